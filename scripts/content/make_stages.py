#!/usr/bin/env python3
"""Writes the five life-stage scenes and the level list that orders them.

Each stage scene is one SceneRoot holding a PathChunksRoot with four chunks laid end
to end along +z: a start chunk with the spawn point, two middle chunks (the second
carries the camera-transition trigger near its end) and the finish chunk with the
"Finish" trigger and the heaven and hell platforms. Every chunk's path starts and
ends heading +z at x = 0 and swings left and right in between, so a chunk starts
where the previous one ends and the stitched path runs on without a kink.

Usage: scripts/content/make_stages.py [content folder]   (default: content/)
"""

import json
import pathlib
import re
import sys

STAGES = [
    # scene name, life stage, swing of the curves (world units)
    ("StageBaby", "BABY", 3.0),
    ("StageChild", "CHILD", 4.0),
    ("StageTeen", "TEEN", 5.0),
    ("StageAdult", "ADULT", 5.5),
    ("StagePensioner", "PENSIONER", 3.5),
]
LIVES_BEFORE_LOOPING = 3


def chunk_points(kind, swing):
    """Control points (x, z) of a chunk's path in the chunk's own frame."""
    if kind == "start":
        return [(0, 0), (0, 8), (0.6 * swing, 20), (0, 32), (0, 40)]
    if kind == "left-right":
        return [(0, 0), (0, 6), (-swing, 18), (swing, 32), (0, 44), (0, 50)]
    if kind == "right-left":
        return [(0, 0), (0, 6), (swing, 16), (swing, 26), (-swing, 38), (0, 48), (0, 54)]
    if kind == "finish":
        return [(0, 0), (0, 6), (-0.6 * swing, 18), (0, 30), (0, 50)]
    raise ValueError(kind)


CHUNKS = ["start", "left-right", "right-left", "finish"]


class Ids:
    def __init__(self):
        self.next = 1

    def take(self):
        value = self.next
        self.next += 1
        return value


def trigger(ids, name, tag, z):
    return {
        "id": ids.take(),
        "name": name,
        "tag": tag,
        "position": [0, 1, z],
        "components": [{"type": "BoxCollider", "m_isTrigger": True, "m_size": [14, 4, 1]}],
    }


def platform(ids, name, z, active):
    return {
        "id": ids.take(),
        "name": name,
        "active": active,
        "position": [0, -0.25, z],
        "scale": [10, 0.5, 10],
    }


def chunk(ids, index, kind, swing, start_z):
    chunk_id = ids.take()
    points = chunk_points(kind, swing)
    length = points[-1][1]
    obj = {
        "id": chunk_id,
        "name": f"Chunk{index}-{kind}",
        "position": [0, 0, start_z],
        "components": [
            {"type": "PathSpline", "m_controlPoints": [{"m_position": [round(x, 3), 0, z]} for x, z in points]},
            {"type": "ProjectSceneRoot", "m_spline": {"ref": chunk_id, "component": "PathSpline"}},
        ],
        "children": [],
    }
    if kind == "start":
        obj["children"].append({"id": ids.take(), "name": "SpawnPoint", "position": [0, 0, 0.5],
                                "components": [{"type": "SpawnPoint"}]})
    if kind == "right-left":
        obj["children"].append(trigger(ids, "CamTransitionTrigger", "CamTransitionTrigger", length - 6))
    if kind == "finish":
        hell = platform(ids, "HellPlatform", length - 4, False)
        heaven = platform(ids, "HeavenPlatform", length - 4, True)
        obj["components"].append({"type": "EndChunkController", "m_hellPlatform": {"ref": hell["id"]},
                                  "m_heavenPlatform": {"ref": heaven["id"]}})
        obj["children"] += [trigger(ids, "FinishTrigger", "Finish", length - 12), heaven, hell]
    return obj, length


def stage_scene(name, swing):
    ids = Ids()
    root_id = ids.take()
    chunks_id = ids.take()
    chunks = []
    z = 0
    for index, kind in enumerate(CHUNKS):
        obj, length = chunk(ids, index, kind, swing, z)
        chunks.append(obj)
        z += length
    return {"objects": [{
        "id": root_id,
        "name": name,
        "components": [{"type": "SceneRoot", "m_startPosition": [0, 0, 0], "m_endPosition": [0, 0, z],
                        "m_endPointForward": [0, 0, 1]}],
        "children": [{"id": chunks_id, "name": "PathChunks", "components": [{"type": "PathChunksRoot"}],
                      "children": chunks}],
    }]}


def level_list():
    # One entry per global stage (stages per life x level + stage) for three lives;
    # the loop buffer covers whole lives, so stage types stay aligned after looping.
    levels = []
    for life in range(LIVES_BEFORE_LOOPING):
        for name, stage, _ in STAGES:
            levels.append({"clientId": f"life{life + 1}-{stage.lower()}", "scenes": [{"m_name": name}]})
    return {
        "isDifficultyScaleData": False,
        "startScene": {"m_name": ""},
        "inbetweenScene": {"m_name": ""},
        "finalScene": {"m_name": ""},
        "levels": levels,
    }


NUMBER_LIST = re.compile(r"\[\s*(-?[\d.]+(?:,\s*-?[\d.]+)*)\s*\]")


def to_text(value):
    """Indented JSON with lists of numbers (vectors) kept on one line."""
    text = json.dumps(value, indent=2)
    return NUMBER_LIST.sub(lambda m: "[" + ", ".join(n.strip() for n in m.group(1).split(",")) + "]", text) + "\n"


def write(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(to_text(value))


def main():
    content = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "content")
    for name, _, swing in STAGES:
        write(content / "scenes" / f"{name}.json", stage_scene(name, swing))
    write(content / "resources" / "Levels" / "LifeStages.json", level_list())


if __name__ == "__main__":
    main()
