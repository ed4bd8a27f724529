#!/usr/bin/env python3
"""Writes the five life-stage scenes and the level list that orders them.

Each stage scene is one SceneRoot holding a PathChunksRoot with four chunks laid end
to end along +z, each path drawn as the road (a PathRibbonRenderer): a start chunk with the spawn point, two middle chunks (the second
carries the camera-transition trigger near its end) and the finish chunk with the
"Finish" trigger and the heaven and hell platforms. Every chunk's path starts and
ends heading +z at x = 0 and swings left and right in between, so a chunk starts
where the previous one ends and the stitched path runs on without a kink.

Beside the chunks each stage has a "Mood" object: a director on the stage's mood
timeline (resources/Timelines/StageMood<Stage>.json, also written here) scrubbed
by a LevelTimelineController, and the ground plane whose material
(resources/Materials/MoodGround<Stage>.json) the timeline colours. The timeline's
start is the hellish look, its middle an ordinary day and its end the heavenly look;
neighbouring looks cross-fade.

Usage: scripts/content/make_stages.py [content folder]   (default: content/)
"""

import json
import math
import pathlib
import re
import sys

STAGES = [
    # scene name, life stage, swing of the curves (world units). The swings stay small:
    # the portrait camera looks along the runner's heading, and a sharper bend would
    # turn it off the road ahead.
    ("StageBaby", "BABY", 1.6),
    ("StageChild", "CHILD", 2.0),
    ("StageTeen", "TEEN", 2.4),
    ("StageAdult", "ADULT", 2.6),
    ("StagePensioner", "PENSIONER", 1.8),
]
LIVES_BEFORE_LOOPING = 3

MOOD_DURATION = 10.0
# Three looks along the timeline: hell at its start, an ordinary sunny day in the
# middle (where a stage begins, at morality 0) and heaven at its end. Each look holds
# unmixed over the outer quarters and cross-fades into the next over the inner ones.
MOOD_SPANS = {"Hell": (0.0, 5.0), "Earth": (2.5, 7.5), "Heaven": (5.0, MOOD_DURATION)}

# Per stage and look: fog colour, fog start and end distances and the ground colour.
# The hells darken from stage to stage; the pensioner's heaven, nearest the end of the
# life, is the palest and clearest.
MOODS = {
    "BABY": {"hell": ("#A0422A", 12, 110, "#5A2A1C"), "earth": ("#CFE4F6", 45, 230, "#8CCB64"),
             "heaven": ("#FFF3DC", 55, 260, "#EAF4DC")},
    "CHILD": {"hell": ("#983A24", 11, 100, "#542618"), "earth": ("#C8E0F4", 42, 220, "#84C45C"),
              "heaven": ("#FFF1D8", 52, 250, "#E6F2D6")},
    "TEEN": {"hell": ("#8E3220", 10, 90, "#4E2214"), "earth": ("#C2DCF2", 40, 210, "#7CBD56"),
             "heaven": ("#FFEFD4", 50, 240, "#E2F0D0")},
    "ADULT": {"hell": ("#842A1A", 9, 80, "#481E12"), "earth": ("#BCD8F0", 38, 200, "#74B650"),
              "heaven": ("#FFEDD0", 48, 230, "#DEEECA")},
    "PENSIONER": {"hell": ("#7A2416", 8, 70, "#421A10"), "earth": ("#D2E4F4", 45, 230, "#94CC70"),
                  "heaven": ("#FFF8EA", 60, 280, "#F2F8EA")},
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

# How far before its gates a question is shown: the runner covers 5 units a second
# going straight (playerSettings.movementSpeed), so this is about 4 s to read.
QUESTION_LEAD = 20

# Every chunk's path is drawn as the road: 9.2 units wide, as the runner steers up to
# 4 units off the path, a sandy surface with a brick-red stripe along each border.
ROAD = {"type": "PathRibbonRenderer", "m_width": 9.2, "m_color": [0.93, 0.85, 0.74], "m_edgeWidth": 0.45,
        "m_edgeColor": [0.86, 0.45, 0.38]}

# Collectible rows: pairs of placeholders (good and bad, sides drawn per row) laid out
# at run time by a CollectibleSplinePopulator along a copy of the chunk's path whose
# visible control points span only the rows' stretch, so the rows keep clear of the
# spawn point, the question trigger and the gate pair. The runner steers up to 4 units
# off the path with a 0.4 radius and an item's trigger is about 0.55 across, so rows
# 1.75 to each side are both reachable and pass by a runner that goes straight on.
COLLECTIBLE_SEPARATION = 1.75
COLLECTIBLE_SPACING = 8.0
# Per chunk kind: the first and last control point of the rows' stretch.
COLLECTIBLE_STRETCH = {"start": (1, 3), "left-right": (0, 2), "right-left": (1, 3)}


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


def mesh(ids, name, kind, position, scale, colour, transparent=False, active=True, rotation=None):
    material = {"color": colour}
    if transparent:
        material["transparent"] = True
    obj = {"id": ids.take(), "name": name, "position": position, "scale": scale,
           "components": [{"type": "MeshRenderer", "m_mesh": kind, "m_materials": [material]}]}
    if not active:
        obj["active"] = False
    if rotation:
        obj["rotation"] = rotation
    return obj


# The finish platforms: a disc across the whole road where the runner stops, in the
# colours of the side the morality points to. Each carries its ending, switched on by
# EndChunkController.ShowEnding when a life ends there: heaven's shaft of light and
# clouds, hell's glowing fissures and embers.
PLATFORM_RADIUS = 4.6
# Light gives off light: colours above 1 stay bright where the sun's shading would grey
# them (the shaded colour is clamped to white).
LIGHT_SHAFT = {"r": 2.2, "g": 2.0, "b": 1.4, "a": 0.3}
LIGHT_CORE = {"r": 2.6, "g": 2.6, "b": 2.3, "a": 0.35}
GLOWING_CLOUD = {"r": 1.45, "g": 1.45, "b": 1.4, "a": 1.0}
EMBER = {"r": 2.0, "g": 0.9, "b": 0.3, "a": 1.0}
FLAME = {"r": 2.2, "g": 0.55, "b": 0.15, "a": 1.0}


def heaven_platform(ids, z):
    # Clouds round the disc, beside it rather than over it: the painter's order of the
    # software renderer draws overlapping flat shapes unreliably.
    clouds = []
    for i, angle in enumerate(range(0, 360, 40)):
        x = round(math.cos(math.radians(angle)) * (PLATFORM_RADIUS + 1.1), 2)
        zz = round(math.sin(math.radians(angle)) * (PLATFORM_RADIUS + 1.1), 2)
        clouds.append(mesh(ids, f"Cloud{i}", "Sphere", [x, 0.2, zz], [1.8, 0.8, 1.5], GLOWING_CLOUD))
    ending = {"id": ids.take(), "name": "Ending", "active": False, "children": [
        mesh(ids, "LightShaft", "Cylinder", [0, 12, 0], [2.6, 12, 2.6], LIGHT_SHAFT, transparent=True),
        mesh(ids, "LightCore", "Cylinder", [0, 12, 0], [1.2, 12, 1.2], LIGHT_CORE, transparent=True),
    ] + clouds}
    return {"id": ids.take(), "name": "HeavenPlatform", "position": [0, 0, z], "children": [
        mesh(ids, "Disc", "Cylinder", [0, 0.05, 0], [2 * PLATFORM_RADIUS, 0.05, 2 * PLATFORM_RADIUS], "#F7EBC0"),
        ending]}


def hell_platform(ids, z):
    embers = [mesh(ids, f"Ember{i}", "Sphere",
                   [round(math.cos(math.radians(a)) * r, 2), h, round(math.sin(math.radians(a)) * r, 2)],
                   [0.22, 0.22, 0.22], EMBER)
              for i, (a, r, h) in enumerate(((30, 2.4, 1.2), (110, 3.1, 2.0), (190, 2.0, 0.8), (250, 3.4, 1.6),
                                             (300, 1.6, 2.6), (350, 3.8, 0.6)))]
    flames = []
    for i, angle in enumerate(range(0, 360, 30)):
        x = round(math.cos(math.radians(angle)) * (PLATFORM_RADIUS + 0.8), 2)
        zz = round(math.sin(math.radians(angle)) * (PLATFORM_RADIUS + 0.8), 2)
        flames.append(mesh(ids, f"Flame{i}", "Sphere", [x, 0.35, zz], [0.7, 1.0 + 0.4 * (i % 3), 0.7],
                           FLAME if i % 2 else EMBER))
    ending = {"id": ids.take(), "name": "Ending", "active": False, "children": embers + flames}
    return {"id": ids.take(), "name": "HellPlatform", "active": False, "position": [0, 0, z], "children": [
        mesh(ids, "Disc", "Cylinder", [0, 0.05, 0], [2 * PLATFORM_RADIUS, 0.05, 2 * PLATFORM_RADIUS], "#4A120C"),
        ending]}


def collectible_rows(ids, points, kind):
    """The object that lays the chunk's collectible placeholders out along its path."""
    first, last = COLLECTIBLE_STRETCH[kind]
    rows_id = ids.take()
    return {
        "id": rows_id,
        "name": "CollectibleRows",
        "components": [
            {"type": "PathSpline", "m_controlPoints": [
                {"m_position": [round(x, 3), 0, z], "m_visible": first <= i <= last}
                for i, (x, z) in enumerate(points)]},
            {"type": "CollectibleSplinePopulator",
             "m_populatedSpline": {"ref": rows_id, "component": "PathSpline"},
             "m_populateRoot": {"ref": rows_id},
             "m_splineSeparation": COLLECTIBLE_SEPARATION,
             "m_spacing": COLLECTIBLE_SPACING,
             "m_goodCollectiblePrefab": {"resource": "Prefabs/Collectibles/GoodPlaceholder"},
             "m_badCollectiblePrefab": {"resource": "Prefabs/Collectibles/BadPlaceholder"}},
        ],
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
            ROAD,
            {"type": "ProjectSceneRoot", "m_spline": {"ref": chunk_id, "component": "PathSpline"}},
        ],
        "children": [],
    }
    if kind in COLLECTIBLE_STRETCH:
        obj["components"].append({"type": "ChunkCollectibleSpawner"})
        obj["children"].append(collectible_rows(ids, points, kind))
    if kind == "start":
        obj["children"].append({"id": ids.take(), "name": "SpawnPoint", "position": [0, 0, 0.5],
                                "components": [{"type": "SpawnPoint"}]})
    if kind in ("left-right", "right-left"):
        # A question shown on the way in, its gate pair on the straight at the chunk's end:
        # QUESTION_LEAD units ahead, about four seconds of reading at the running speed.
        obj["children"] += [template(ids, "Prefabs/Questions/QuestionTrigger", "QuestionTrigger",
                                     length - 3 - QUESTION_LEAD),
                            template(ids, "Prefabs/Gates/GatePair", "GatePair", length - 3)]
    if kind == "right-left":
        obj["children"].append(trigger(ids, "CamTransitionTrigger", "CamTransitionTrigger", length - 6))
    if kind == "finish":
        # The runner stops on entering the trigger, its collider's radius short of it: the
        # platforms are centred where it stands.
        finish_z = length - 12
        hell = hell_platform(ids, finish_z - 0.5)
        heaven = heaven_platform(ids, finish_z - 0.5)
        obj["components"].append({"type": "EndChunkController", "m_hellPlatform": {"ref": hell["id"]},
                                  "m_heavenPlatform": {"ref": heaven["id"]}})
        obj["children"] += [trigger(ids, "FinishTrigger", "Finish", finish_z), heaven, hell]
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
            # A plane (10 x 10 units unscaled) is drawn as ground, under the road.
            "position": [0, -0.05, length / 2],
            "scale": [12, 1, (length + 80) / 10],
            "components": [{"type": "MeshRenderer", "m_mesh": "Plane", "m_materials": [{"resource": ground}]}],
        }],
    }


def mood_timeline(stage, ground):
    looks = {"Hell": MOODS[stage]["hell"], "Earth": MOODS[stage]["earth"], "Heaven": MOODS[stage]["heaven"]}

    def span(clip_name):
        start, end = MOOD_SPANS[clip_name]
        return {"name": clip_name, "start": start, "duration": end - start}

    def fog_clip(clip_name):
        look = looks[clip_name]
        return {**span(clip_name), "fogColor": look[0], "fogMode": "Linear", "fogStartDistance": look[1],
                "fogEndDistance": look[2]}

    def ground_clip(clip_name):
        return {**span(clip_name), "propertyName": "_Color", "propertyType": "Color", "color": looks[clip_name][3]}

    return {
        "duration": MOOD_DURATION,
        "tracks": [
            {"type": "FogTrackAsset", "name": "Fog", "clips": [fog_clip(name) for name in MOOD_SPANS]},
            {"type": "MaterialTrackAsset", "name": "Ground", "material": {"resource": ground},
             "clips": [ground_clip(name) for name in MOOD_SPANS]},
        ],
    }


def ground_material(stage):
    return {"name": f"MoodGround{stage.capitalize()}", "color": MOODS[stage]["earth"][3]}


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
