#!/usr/bin/env python3
"""Writes the five life-stage scenes and the level list that orders them.

Each stage scene is one SceneRoot holding a PathChunksRoot with four chunks laid end
to end along +z: a start chunk with the spawn point, two middle chunks (the second
carries the camera-transition trigger near its end) and the finish chunk with the
"Finish" trigger and the heaven and hell platforms. Every chunk's path starts and
ends heading +z at x = 0 and swings left and right in between, so a chunk starts
where the previous one ends and the stitched path runs on without a kink.

Beside the chunks each stage has a "Mood" object: a director on the stage's mood
timeline (resources/Timelines/StageMood<Stage>.json, also written here) scrubbed
by a LevelTimelineController, and the ground plane whose material
(resources/Materials/MoodGround<Stage>.json) the timeline colours. The timeline's
start is the hellish look, its end the heavenly one; the two cross-fade in between.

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

MOOD_DURATION = 10.0
# The cross-fade from hell to heaven spans the middle of the timeline, so the two ends
# of the morality show each look unmixed.
MOOD_BLEND_START = 2.0
MOOD_BLEND_END = 8.0

# Per stage: the hellish and heavenly fog colour, fog start and end distances and the
# ground colour. The hells darken from stage to stage; the pensioner's heaven, nearest
# the end of the life, is the palest and clearest.
MOODS = {
    "BABY": {"hell": ("#6A2A22", 10, 90, "#4A2418"), "heaven": ("#E4EEFA", 40, 200, "#9CD27A")},
    "CHILD": {"hell": ("#66241C", 8, 80, "#452016"), "heaven": ("#DDEAF7", 38, 190, "#8CC86C")},
    "TEEN": {"hell": ("#5E1E16", 6, 70, "#3E1C12"), "heaven": ("#D6E6F5", 35, 180, "#80BE62")},
    "ADULT": {"hell": ("#561812", 5, 60, "#38180F"), "heaven": ("#D0E2F2", 32, 170, "#76B45A")},
    "PENSIONER": {"hell": ("#4E140E", 4, 50, "#30140C"), "heaven": ("#F0F4FA", 45, 220, "#A8D888")},
}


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


def template(ids, path, name, z):
    return {"id": ids.take(), "template": path, "name": name, "position": [0, 0, z]}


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
    if kind in ("left-right", "right-left"):
        # A question shown on the way in, its gate pair on the straight at the chunk's end.
        obj["children"] += [template(ids, "Prefabs/Questions/QuestionTrigger", "QuestionTrigger", length - 16),
                            template(ids, "Prefabs/Gates/GatePair", "GatePair", length - 3)]
    if kind == "right-left":
        obj["children"].append(trigger(ids, "CamTransitionTrigger", "CamTransitionTrigger", length - 6))
    if kind == "finish":
        hell = platform(ids, "HellPlatform", length - 4, False)
        heaven = platform(ids, "HeavenPlatform", length - 4, True)
        obj["components"].append({"type": "EndChunkController", "m_hellPlatform": {"ref": hell["id"]},
                                  "m_heavenPlatform": {"ref": heaven["id"]}})
        obj["children"] += [trigger(ids, "FinishTrigger", "Finish", length - 12), heaven, hell]
    return obj, length


def mood_paths(name):
    return f"Timelines/StageMood{name[len('Stage'):]}", f"Materials/MoodGround{name[len('Stage'):]}"


def mood_object(ids, name, length):
    mood_id = ids.take()
    timeline, ground = mood_paths(name)
    return {
        "id": mood_id,
        "name": "Mood",
        "components": [
            {"type": "PlayableDirector", "m_playableAsset": {"resource": timeline}, "m_playOnAwake": False,
             "m_extrapolationMode": "Hold", "m_timeUpdateMode": "Manual"},
            {"type": "LevelTimelineController",
             "m_timelinePlayer": {"ref": mood_id, "component": "PlayableDirector"}},
        ],
        "children": [{
            "id": ids.take(),
            "name": "Ground",
            "position": [0, -0.6, length / 2],
            "scale": [60, 0.2, length + 80],
            "components": [{"type": "MeshRenderer", "m_mesh": "Cube", "m_materials": [{"resource": ground}]}],
        }],
    }


def mood_timeline(stage, ground):
    mood = MOODS[stage]
    hell, heaven = mood["hell"], mood["heaven"]
    spans = {"Hell": (0.0, MOOD_BLEND_END), "Heaven": (MOOD_BLEND_START, MOOD_DURATION)}

    def fog_clip(clip_name, look):
        start, end = spans[clip_name]
        return {"name": clip_name, "start": start, "duration": end - start, "fogColor": look[0],
                "fogMode": "Linear", "fogStartDistance": look[1], "fogEndDistance": look[2]}

    def ground_clip(clip_name, look):
        start, end = spans[clip_name]
        return {"name": clip_name, "start": start, "duration": end - start, "propertyName": "_Color",
                "propertyType": "Color", "color": look[3]}

    return {
        "duration": MOOD_DURATION,
        "tracks": [
            {"type": "FogTrack", "name": "Fog", "clips": [fog_clip("Hell", hell), fog_clip("Heaven", heaven)]},
            {"type": "MaterialPropertyTrack", "name": "Ground", "material": {"resource": ground},
             "clips": [ground_clip("Hell", hell), ground_clip("Heaven", heaven)]},
        ],
    }


def ground_material(stage):
    return {"name": f"MoodGround{stage.capitalize()}", "color": MOODS[stage]["heaven"][3]}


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
                      "children": chunks},
                     mood_object(ids, name, z)],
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
    for name, stage, swing in STAGES:
        write(content / "scenes" / f"{name}.json", stage_scene(name, swing))
        timeline, ground = mood_paths(name)
        write(content / "resources" / f"{timeline}.json", mood_timeline(stage, ground))
        write(content / "resources" / f"{ground}.json", ground_material(stage))
    write(content / "resources" / "Levels" / "LifeStages.json", level_list())


if __name__ == "__main__":
    main()
