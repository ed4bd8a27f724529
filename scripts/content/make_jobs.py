#!/usr/bin/env python3
"""Writes the job tree, one character model per job and one icon per job.

- content/resources/JobTreeData.json: one layer per life stage (BABY ... PENSIONER);
  every job but the pensioners' links to three jobs of the next stage, in the order
  moral, neutral, immoral. The ids are the game's localisation keys ("Jobs.<Name>").
- content/resources/Prefabs/Characters/<Job>.json: the job's character, built of
  primitive meshes (legs, body, arms, head, hair, hat, tool, costume) in the job's
  colours and sized for its life stage, with the runner's animation states. Pensioner
  models carry PensionerCharacter; m_isHellSide says where a neutral life of that job
  ends.
- content/resources/JobSprites/<Job>.png: the model seen from the front on a round
  badge, so a pip looks like the character it stands for.
- content/resources/JobSprites/Unknown.png: the "?" badge of a job not met yet, and
  Disc.png, the round backing of a pip's highlight.

Usage: scripts/content/make_jobs.py [content folder]   (default: content/)
"""

import json
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from pngwrite import Canvas, hex_colour  # noqa: E402

SKIN = "#F2C6A0"
GREY_HAIR = "#D5D8DC"
STAGE_SCALE = {"BABY": 0.5, "CHILD": 0.68, "TEEN": 0.85, "ADULT": 1.0, "PENSIONER": 0.94}
ANIMATIONS = "Prefabs/Player/RunnerAnimations"
ICON_SIZE = 96
UNKNOWN_ICON = "Unknown"
DISC_ICON = "Disc"

# id (after "Jobs."), body colour, legs colour, hat, tool, costume, links (moral, neutral,
# immoral). Pensioners have a hell-side flag instead of links: where a life that ends
# between the heaven and hell thresholds goes.
LAYERS = [
    ("BABY", [
        ("Baby", "#8FD3FF", "#FFFFFF", "bonnet", "rattle", ["pacifier"],
         ["SmartKid", "BoringKid", "TroubledKid"]),
    ]),
    ("CHILD", [
        ("SmartKid", "#2E86C1", "#34495E", None, "book:#C0392B", ["glasses", "hair:#5D4037", "backpack:#F39C12"],
         ["YoungScientist", "Nerd", "CollegeDropout"]),
        ("BoringKid", "#AAB7B8", "#808B96", None, "juicebox", ["hair:#A0522D"],
         ["CollegeStudent", "BasementLoser", "CollegeDropout"]),
        ("TroubledKid", "#C0392B", "#1C2833", "backcap:#1C1C1C", "slingshot", ["plaster"],
         ["CollegeStudent", "BasementLoser", "Thug"]),
    ]),
    ("TEEN", [
        ("Nerd", "#F4D03F", "#5D6D7E", None, "calculator", ["glasses", "bowtie", "hair:#2C3E50", "vest:#7D6608"],
         ["Inventor", "OfficeWorker", "ScamArtist"]),
        ("YoungScientist", "#FDFEFE", "#2E4053", None, "flask", ["labcoat", "goggles:#5DADE2", "hair:#784212"],
         ["Inventor", "Doctor", "Psychopath"]),
        ("CollegeStudent", "#8E44AD", "#2874A6", "mortarboard", "book:#1ABC9C", ["backpack:#1ABC9C"],
         ["Doctor", "OfficeWorker", "ScamArtist"]),
        ("CollegeDropout", "#7E5109", "#5D6D7E", "beanie:#D35400", "guitar", ["hair:#6E2C00"],
         ["Inventor", "Barista", "ScamArtist"]),
        ("BasementLoser", "#566573", "#424949", "headphones", "gamepad", ["stain"],
         ["OfficeWorker", "Barista", "Psychopath"]),
        ("Thug", "#17202A", "#1B2631", "beanie:#111111", "bat", ["chain"],
         ["PoliceOfficer", "Parolee", "Gangster"]),
    ]),
    ("ADULT", [
        ("Inventor", "#F5B041", "#6E2C00", None, "wrench", ["goggles:#F4D03F", "hair:#BA4A00", "apron:#6E2C00"],
         ["Philanthropist", "HappyRetiree", "Billionaire"]),
        ("Doctor", "#F4F6F8", "#3A7BD5", None, "clipboard", ["labcoat", "stethoscope", "cross", "hair:#4A235A"],
         ["Philanthropist", "HappyRetiree", "Prisoner"]),
        ("PoliceOfficer", "#1F3A93", "#1B2631", "policecap:#1F3A93", "baton", ["badge", "tie:#111111"],
         ["HappyRetiree", "BoringOldMan", "MafiaBoss"]),
        ("OfficeWorker", "#D6EAF8", "#2C3E50", None, "briefcase", ["tie:#2E86C1", "hair:#6E2C00"],
         ["HappyRetiree", "BoringOldMan", "Billionaire"]),
        ("Barista", "#6E4B2A", "#1C1C1C", "cap:#1E8449", "coffeecup", ["apron:#1E8449"],
         ["HappyRetiree", "BoringOldMan", "CrazyOldMan"]),
        ("ScamArtist", "#AF601A", "#6E2C00", "bowler:#3B3B3B", "cash", ["tie:#8E44AD", "moustache"],
         ["BoringOldMan", "Billionaire", "Prisoner"]),
        ("Gangster", "#2C2C2C", "#2C2C2C", "fedora:#111111", "suitcase", ["pinstripes", "tie:#C0392B"],
         ["BoringOldMan", "Prisoner", "MafiaBoss"]),
        ("Parolee", "#E67E22", "#E67E22", None, "paperbag", ["anklet", "hair:#1C1C1C"],
         ["BoringOldMan", "CrazyOldMan", "Prisoner"]),
        ("Psychopath", "#4D5656", "#4D5656", None, "axe", ["hockeymask"],
         ["CrazyOldMan", "Prisoner", "AsylumInmate"]),
    ]),
    ("PENSIONER", [
        ("Philanthropist", "#FFF3C4", "#D4AC0D", None, "gift", ["cane", "tie:#D4AC0D", "halo"], False),
        ("Billionaire", "#1B1B1B", "#1B1B1B", "tophat:#111111", "moneybag", ["tuxedo", "bowtie", "monocle", "cane"],
         True),
        ("HappyRetiree", "#48C9B0", "#F5CBA7", "straw", "icecream", ["hawaiian"], False),
        ("BoringOldMan", "#95A5A6", "#717D7E", "flatcap:#7F8C8D", "newspaper", ["glasses", "cane", "vest:#7F8C8D"],
         False),
        ("CrazyOldMan", "#8E44AD", "#F4D03F", "tinfoil", None, ["wildhair", "cane"], False),
        ("MafiaBoss", "#1B1B1B", "#1B1B1B", "fedora:#0E0E0E", "cigar", ["pinstripes", "tie:#C0392B", "chain"], True),
        ("Prisoner", "#F8F9F9", "#F8F9F9", None, "ballchain", ["prisonstripes"], True),
        ("AsylumInmate", "#FDFEFE", "#FDFEFE", None, None, ["straitjacket"], True),
    ]),
]


def part(name, mesh, position, scale, colour, rotation=None):
    obj = {"name": name, "position": position, "scale": scale,
           "components": [{"type": "MeshRenderer", "m_mesh": mesh, "m_materials": [{"color": colour}]}]}
    if rotation:
        obj["rotation"] = rotation
    return obj


def split(choice, default):
    if choice is None:
        return None, default
    name, _, colour = choice.partition(":")
    return name, colour or default


def hat_parts(choice, body):
    kind, colour = split(choice, body)
    if kind is None:
        return []
    parts = {
        "bonnet": [part("Bonnet", "Sphere", [0, 1.72, -0.03], [0.5, 0.42, 0.5], "#FFFFFF")],
        "cap": [part("Cap", "Cylinder", [0, 1.86, 0], [0.44, 0.06, 0.44], colour),
                part("CapPeak", "Cube", [0, 1.8, 0.24], [0.3, 0.03, 0.2], colour)],
        "backcap": [part("Cap", "Cylinder", [0, 1.86, 0], [0.44, 0.06, 0.44], colour),
                    part("CapPeakBack", "Cube", [0, 1.8, -0.24], [0.3, 0.03, 0.2], colour)],
        "policecap": [part("PoliceCap", "Cylinder", [0, 1.9, 0], [0.5, 0.08, 0.5], colour),
                      part("PoliceCapBand", "Cylinder", [0, 1.83, 0], [0.46, 0.03, 0.46], "#111111"),
                      part("PoliceCapPeak", "Cube", [0, 1.8, 0.24], [0.34, 0.03, 0.2], "#111111"),
                      part("PoliceCapBadge", "Cube", [0, 1.9, 0.255], [0.1, 0.08, 0.02], "#F1C40F")],
        "mortarboard": [part("MortarCap", "Cylinder", [0, 1.84, 0], [0.42, 0.06, 0.42], "#111111"),
                        part("MortarBoard", "Cube", [0, 1.91, 0], [0.62, 0.03, 0.62], "#111111"),
                        part("Tassel", "Cube", [0.28, 1.82, 0.22], [0.03, 0.16, 0.03], "#F1C40F")],
        "flatcap": [part("FlatCap", "Cylinder", [0, 1.86, 0.03], [0.48, 0.05, 0.5], colour)],
        "beanie": [part("Beanie", "Sphere", [0, 1.8, 0], [0.47, 0.32, 0.47], colour)],
        "straw": [part("StrawBrim", "Cylinder", [0, 1.85, 0], [0.8, 0.02, 0.8], "#E3C16F"),
                  part("StrawCrown", "Cylinder", [0, 1.92, 0], [0.4, 0.08, 0.4], "#E3C16F")],
        "headphones": [part("Headband", "Cube", [0, 1.9, 0], [0.5, 0.05, 0.08], "#39FF14"),
                       part("EarLeft", "Sphere", [-0.24, 1.66, 0], [0.12, 0.18, 0.18], "#39FF14"),
                       part("EarRight", "Sphere", [0.24, 1.66, 0], [0.12, 0.18, 0.18], "#39FF14")],
        "fedora": [part("FedoraBrim", "Cylinder", [0, 1.84, 0], [0.66, 0.02, 0.66], colour),
                   part("FedoraCrown", "Cylinder", [0, 1.94, 0], [0.38, 0.1, 0.38], colour),
                   part("FedoraBand", "Cylinder", [0, 1.88, 0], [0.39, 0.025, 0.39], "#7B241C")],
        "tophat": [part("TopHatBrim", "Cylinder", [0, 1.84, 0], [0.6, 0.02, 0.6], colour),
                   part("TopHatCrown", "Cylinder", [0, 2.04, 0], [0.38, 0.2, 0.38], colour),
                   part("TopHatBand", "Cylinder", [0, 1.9, 0], [0.39, 0.03, 0.39], "#C0392B")],
        "bowler": [part("BowlerBrim", "Cylinder", [0, 1.84, 0], [0.56, 0.02, 0.56], colour),
                   part("BowlerCrown", "Sphere", [0, 1.88, 0], [0.4, 0.26, 0.4], colour)],
        "tinfoil": [part("FoilHat", "Cylinder", [0, 1.9, 0], [0.36, 0.1, 0.36], "#D0D3D4"),
                    part("FoilTop", "Cylinder", [0, 2.04, 0], [0.2, 0.08, 0.2], "#E5E7E9"),
                    part("FoilTip", "Sphere", [0, 2.14, 0], [0.08, 0.08, 0.08], "#E5E7E9")],
    }
    return parts[kind]


def tool_parts(choice):
    kind, colour = split(choice, "#2E86C1")
    if kind is None:
        return []
    x, y, z = 0.46, 0.98, 0.12
    parts = {
        "rattle": [part("RattleHandle", "Cylinder", [x, y, z], [0.05, 0.12, 0.05], "#F7DC6F"),
                   part("RattleHead", "Sphere", [x, y + 0.16, z], [0.16, 0.16, 0.16], "#F5B041")],
        "book": [part("Book", "Cube", [x, y, z + 0.08], [0.1, 0.3, 0.24], colour)],
        "juicebox": [part("JuiceBox", "Cube", [x, y, z + 0.05], [0.1, 0.16, 0.08], "#F5CBA7"),
                     part("JuiceStraw", "Cylinder", [x, y + 0.12, z + 0.05], [0.015, 0.05, 0.015], "#E74C3C")],
        "slingshot": [part("SlingshotGrip", "Cylinder", [x, y, z], [0.04, 0.1, 0.04], "#8B5A2B"),
                      part("SlingshotForkA", "Cube", [x, y + 0.16, z - 0.06], [0.03, 0.12, 0.03], "#8B5A2B"),
                      part("SlingshotForkB", "Cube", [x, y + 0.16, z + 0.06], [0.03, 0.12, 0.03], "#8B5A2B")],
        "calculator": [part("Calculator", "Cube", [x, y, z + 0.08], [0.06, 0.26, 0.18], "#2C3E50"),
                       part("CalculatorScreen", "Cube", [x + 0.03, y + 0.08, z + 0.08], [0.02, 0.06, 0.14],
                            "#A9DFBF")],
        "flask": [part("FlaskNeck", "Cylinder", [x, y + 0.16, z + 0.06], [0.05, 0.06, 0.05], "#D6EAF8"),
                  part("FlaskBulb", "Sphere", [x, y, z + 0.06], [0.22, 0.22, 0.22], "#58D68D")],
        "guitar": [part("GuitarBody", "Sphere", [0.1, 0.92, 0.26], [0.34, 0.4, 0.1], "#D68910"),
                   part("GuitarHole", "Sphere", [0.1, 0.96, 0.31], [0.1, 0.1, 0.02], "#3E2723"),
                   part("GuitarNeck", "Cube", [-0.2, 1.26, 0.26], [0.06, 0.5, 0.04], "#6E2C00", [0, 0, -45])],
        "gamepad": [part("Gamepad", "Cube", [0, 1.0, 0.34], [0.34, 0.08, 0.16], "#2C3E50"),
                    part("GamepadButton", "Sphere", [0.1, 1.05, 0.4], [0.06, 0.04, 0.06], "#E74C3C")],
        "bat": [part("Bat", "Cylinder", [x, y + 0.3, z], [0.08, 0.36, 0.08], "#A04000")],
        "wrench": [part("WrenchHandle", "Cube", [x, y + 0.05, z + 0.04], [0.05, 0.36, 0.05], "#95A5A6"),
                   part("WrenchHead", "Cube", [x, y + 0.26, z + 0.04], [0.18, 0.08, 0.05], "#95A5A6")],
        "clipboard": [part("Clipboard", "Cube", [x, y, z + 0.08], [0.04, 0.34, 0.26], "#D7BDE2")],
        "baton": [part("Baton", "Cylinder", [x, y, z + 0.04], [0.05, 0.26, 0.05], "#111111")],
        "briefcase": [part("Briefcase", "Cube", [x + 0.04, y - 0.2, z], [0.1, 0.3, 0.4], "#6E2C00"),
                      part("BriefcaseClasp", "Cube", [x + 0.1, y - 0.1, z], [0.02, 0.04, 0.1], "#F1C40F")],
        "coffeecup": [part("Cup", "Cylinder", [x, y, z + 0.06], [0.14, 0.09, 0.14], "#FDFEFE"),
                      part("CupLid", "Cylinder", [x, y + 0.1, z + 0.06], [0.15, 0.02, 0.15], "#6E2C00")],
        "cash": [part("CashA", "Cube", [x, y + 0.05, z + 0.08], [0.03, 0.12, 0.24], "#27AE60", [20, 0, 0]),
                 part("CashB", "Cube", [x + 0.01, y + 0.05, z + 0.08], [0.03, 0.12, 0.24], "#2ECC71", [-20, 0, 0])],
        "suitcase": [part("Suitcase", "Cube", [x + 0.04, y - 0.2, z], [0.12, 0.34, 0.46], "#3E2723"),
                     part("SuitcaseHandle", "Cube", [x + 0.04, y, z], [0.04, 0.06, 0.16], "#1C1C1C")],
        "paperbag": [part("PaperBag", "Cube", [x + 0.04, y - 0.1, z], [0.2, 0.28, 0.16], "#D7BDA0")],
        "axe": [part("AxeHandle", "Cylinder", [x, y, z], [0.05, 0.42, 0.05], "#8B5A2B"),
                part("AxeHead", "Cube", [x, y + 0.36, z + 0.12], [0.04, 0.18, 0.2], "#95A5A6")],
        "gift": [part("Gift", "Cube", [x, y, z + 0.1], [0.3, 0.3, 0.3], "#E74C3C"),
                 part("GiftRibbon", "Cube", [x, y, z + 0.1], [0.32, 0.06, 0.32], "#F1C40F")],
        "moneybag": [part("MoneyBag", "Sphere", [x + 0.06, y - 0.1, z], [0.36, 0.4, 0.36], "#D5C28B"),
                     part("MoneySign", "Cube", [x + 0.06, y - 0.1, z + 0.18], [0.08, 0.16, 0.02], "#27AE60")],
        "icecream": [part("Cone", "Cylinder", [x, y, z + 0.06], [0.08, 0.1, 0.08], "#E59866"),
                     part("Scoop", "Sphere", [x, y + 0.15, z + 0.06], [0.16, 0.16, 0.16], "#F5B7B1")],
        "newspaper": [part("Newspaper", "Cube", [x, y, z + 0.08], [0.05, 0.3, 0.24], "#ECF0F1")],
        "cigar": [part("Cigar", "Cylinder", [0.06, 1.6, 0.27], [0.035, 0.08, 0.035], "#6E2C00", [90, 0, 0]),
                  part("CigarTip", "Sphere", [0.06, 1.6, 0.36], [0.04, 0.04, 0.04], "#FF5733")],
        "ballchain": [part("IronBall", "Sphere", [-0.32, 0.14, 0.3], [0.28, 0.28, 0.28], "#1C1C1C"),
                      part("IronChain", "Cube", [-0.2, 0.1, 0.18], [0.22, 0.03, 0.03], "#7F8C8D", [0, 40, 0])],
    }
    return parts[kind]


def extra_parts(choice, body):
    kind, colour = split(choice, "#000000")
    parts = {
        "pacifier": [part("Pacifier", "Sphere", [0, 1.58, 0.22], [0.12, 0.12, 0.05], "#F5B7B1")],
        "hair": [part("Hair", "Sphere", [0, 1.73, -0.04], [0.47, 0.32, 0.45], colour)],
        "backpack": [part("Backpack", "Cube", [0, 1.1, -0.26], [0.46, 0.5, 0.2], colour),
                     part("StrapLeft", "Cube", [-0.15, 1.2, 0.2], [0.05, 0.42, 0.02], colour),
                     part("StrapRight", "Cube", [0.15, 1.2, 0.2], [0.05, 0.42, 0.02], colour)],
        "plaster": [part("Plaster", "Cube", [0.1, 1.6, 0.21], [0.1, 0.04, 0.02], "#F5CBA7", [0, 0, 30])],
        "apron": [part("Apron", "Cube", [0, 1.0, 0.21], [0.44, 0.56, 0.03], colour)],
        "vest": [part("Vest", "Cube", [0, 1.12, 0.19], [0.5, 0.46, 0.05], colour)],
        "bowtie": [part("BowTie", "Cube", [0, 1.42, 0.22], [0.16, 0.06, 0.04], "#C0392B")],
        "labcoat": [part("CoatSkirt", "Cube", [0, 0.72, 0], [0.66, 0.34, 0.46], "#FDFEFE"),
                    part("CoatLapelLeft", "Cube", [-0.08, 1.3, 0.2], [0.05, 0.26, 0.02], "#D5D8DC", [0, 0, -20]),
                    part("CoatLapelRight", "Cube", [0.08, 1.3, 0.2], [0.05, 0.26, 0.02], "#D5D8DC", [0, 0, 20])],
        "goggles": [part("GogglesStrap", "Cube", [0, 1.72, 0.05], [0.48, 0.05, 0.36], "#2C2C2C"),
                    part("GoggleLeft", "Sphere", [-0.09, 1.72, 0.21], [0.14, 0.12, 0.06], colour),
                    part("GoggleRight", "Sphere", [0.09, 1.72, 0.21], [0.14, 0.12, 0.06], colour)],
        "stethoscope": [part("Stethoscope", "Cube", [0, 1.3, 0.21], [0.34, 0.04, 0.03], "#5D6D7E"),
                        part("StethoscopeBell", "Sphere", [0.1, 1.1, 0.22], [0.08, 0.08, 0.04], "#95A5A6")],
        "cross": [part("CrossUpright", "Cube", [-0.14, 1.22, 0.21], [0.04, 0.14, 0.02], "#E74C3C"),
                  part("CrossBar", "Cube", [-0.14, 1.22, 0.21], [0.14, 0.04, 0.02], "#E74C3C")],
        "badge": [part("Badge", "Cube", [-0.14, 1.26, 0.21], [0.1, 0.11, 0.02], "#F1C40F")],
        "glasses": [part("Glasses", "Cube", [0, 1.68, 0.22], [0.34, 0.06, 0.03], "#1C1C1C")],
        "monocle": [part("Monocle", "Sphere", [0.09, 1.69, 0.22], [0.1, 0.1, 0.02], "#F1C40F")],
        "moustache": [part("Moustache", "Cube", [0, 1.57, 0.21], [0.18, 0.04, 0.03], "#3E2723")],
        "tie": [part("Tie", "Cube", [0, 1.18, 0.21], [0.08, 0.4, 0.03], colour)],
        "tuxedo": [part("ShirtFront", "Cube", [0, 1.22, 0.2], [0.16, 0.4, 0.02], "#FFFFFF")],
        "chain": [part("GoldChain", "Cylinder", [0, 1.38, 0.06], [0.42, 0.02, 0.36], "#F1C40F")],
        "cane": [part("Cane", "Cylinder", [-0.46, 0.45, 0.14], [0.04, 0.45, 0.04], "#6E4B2A"),
                 part("CaneHandle", "Sphere", [-0.46, 0.92, 0.14], [0.09, 0.09, 0.09], "#6E4B2A")],
        "halo": [part("Halo", "Cylinder", [0, 2.02, 0], [0.36, 0.015, 0.36], "#F7DC6F")],
        "stain": [part("Stain", "Sphere", [0.1, 1.0, 0.2], [0.14, 0.1, 0.03], "#7E5109")],
        "anklet": [part("AnkleMonitor", "Cube", [0.12, 0.1, 0.12], [0.16, 0.1, 0.14], "#1C1C1C"),
                   part("AnkleLight", "Sphere", [0.12, 0.1, 0.2], [0.05, 0.05, 0.03], "#2ECC71")],
        "hockeymask": [part("HockeyMask", "Sphere", [0, 1.65, 0.05], [0.42, 0.46, 0.36], "#F2F3F4"),
                       part("EyeHoleLeft", "Cube", [-0.08, 1.7, 0.22], [0.08, 0.04, 0.02], "#111111"),
                       part("EyeHoleRight", "Cube", [0.08, 1.7, 0.22], [0.08, 0.04, 0.02], "#111111"),
                       part("MaskMouth", "Cube", [0, 1.57, 0.22], [0.12, 0.03, 0.02], "#922B21")],
        "hawaiian": [part("FlowerA", "Sphere", [-0.13, 1.24, 0.2], [0.1, 0.1, 0.03], "#F4D03F"),
                     part("FlowerB", "Sphere", [0.12, 1.02, 0.2], [0.1, 0.1, 0.03], "#E74C3C"),
                     part("FlowerC", "Sphere", [-0.06, 0.88, 0.19], [0.09, 0.09, 0.03], "#F5B7B1")],
        "wildhair": [part("WildHairLeft", "Sphere", [-0.27, 1.7, -0.02], [0.24, 0.32, 0.3], "#F8F9F9"),
                     part("WildHairRight", "Sphere", [0.27, 1.7, -0.02], [0.24, 0.32, 0.3], "#F8F9F9")],
        "pinstripes": [part(f"Pinstripe{i}", "Cube", [x, 1.1, 0.2 * math.sqrt(1 - (x / 0.31) ** 2) + 0.01],
                            [0.015, 0.56, 0.02], "#BDC3C7") for i, x in enumerate((-0.2, -0.1, 0.1, 0.2))],
        "prisonstripes": (
            [part(f"BodyStripe{i}", "Cube", [0, y, 0], [0.63, 0.06, 0.43], "#111111")
             for i, y in enumerate((0.86, 1.02, 1.18, 1.34))] +
            [part(f"LegStripe{i}", "Cube", [0, y, 0], [0.48, 0.06, 0.34], "#111111")
             for i, y in enumerate((0.16, 0.36, 0.56))] +
            [part(f"ArmStripe{side}{i}", "Cube", [0.38 * s, y, 0], [0.17, 0.05, 0.17], "#111111")
             for side, s in (("Left", -1), ("Right", 1)) for i, y in enumerate((0.96, 1.16))]),
        "straitjacket": [part("WrappedArms", "Cube", [0, 1.08, 0.22], [0.62, 0.16, 0.1], "#FDFEFE"),
                         part("StrapUpper", "Cube", [0, 1.3, 0], [0.64, 0.05, 0.44], "#8B5A2B"),
                         part("StrapLower", "Cube", [0, 0.9, 0], [0.64, 0.05, 0.44], "#8B5A2B"),
                         part("Buckle", "Cube", [0, 1.3, 0.23], [0.07, 0.07, 0.02], "#BDC3C7")],
    }
    return parts[kind]


def character(job, stage, body, legs, hat, tool, extras, hell_side):
    children = [
        part("Legs", "Cylinder", [0, 0.4, 0], [0.46, 0.4, 0.32], legs),
        part("Body", "Capsule", [0, 1.1, 0], [0.6, 0.38, 0.4], body),
        part("ArmLeft", "Capsule", [-0.38, 1.08, 0], [0.15, 0.28, 0.15], body, [0, 0, -8]),
        part("ArmRight", "Capsule", [0.38, 1.08, 0], [0.15, 0.28, 0.15], body, [0, 0, 8]),
        part("Head", "Sphere", [0, 1.65, 0], [0.44, 0.44, 0.44], SKIN),
    ]
    if stage == "PENSIONER":
        children.append(part("Hair", "Sphere", [0, 1.72, -0.05], [0.46, 0.34, 0.44], GREY_HAIR))
    children += hat_parts(hat, body)
    children += tool_parts(tool)
    for extra in extras:
        children += extra_parts(extra, body)
    scale = STAGE_SCALE[stage]
    components = [{"type": "Animator", "m_controller": {"resource": ANIMATIONS}}]
    if stage == "PENSIONER":
        components.append({"type": "PensionerCharacter", "m_isHellSide": hell_side})
    return {"name": job, "components": components,
            "children": [{"name": "Rig", "scale": [scale, scale, scale], "children": children}]}


# ---- icons: the model's front view

def rotation_matrix(degrees):
    """Euler angles applied z, then x, then y (as the content loader does)."""
    ax, ay, az = (math.radians(a) for a in degrees)

    def rx(v):
        return (v[0], v[1] * math.cos(ax) - v[2] * math.sin(ax), v[1] * math.sin(ax) + v[2] * math.cos(ax))

    def ry(v):
        return (v[0] * math.cos(ay) + v[2] * math.sin(ay), v[1], -v[0] * math.sin(ay) + v[2] * math.cos(ay))

    def rz(v):
        return (v[0] * math.cos(az) - v[1] * math.sin(az), v[0] * math.sin(az) + v[1] * math.cos(az), v[2])

    return lambda v: ry(rx(rz(v)))


def convex_hull(points):
    points = sorted(set(points))
    if len(points) <= 2:
        return points

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for p in points:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(points):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def silhouette(obj):
    """(front depth, colour, inside(x, y), bounds) of one part seen from the front. The
    viewer stands in front of the character (on +z, looking back along -z), so the
    character's +x shows on the picture's left."""
    mesh = obj["components"][0]["m_mesh"]
    colour = obj["components"][0]["m_materials"][0]["color"]
    px, py, pz = obj["position"]
    sx, sy, sz = obj["scale"]
    rotate = rotation_matrix(obj.get("rotation", [0, 0, 0]))
    if mesh in ("Sphere", "Capsule"):
        half_height = sy if mesh == "Capsule" else sy / 2
        rx_, ry_ = sx / 2, sy / 2 if mesh == "Sphere" else sx / 2
        axis = rotate((0, 1, 0))
        ux, uy = -axis[0], axis[1]  # the long axis in the picture (x mirrored)
        length = max(0.0, half_height - ry_)

        def inside(x, y):
            dx, dy = x - (-px), y - py
            along = dx * ux + dy * uy
            across = -dx * uy + dy * ux
            clamped = max(-length, min(length, along))
            return ((across / rx_) ** 2 + ((along - clamped) / ry_) ** 2) <= 1.0

        reach = half_height + max(rx_, ry_)
        bounds = (-px - reach, py - reach, -px + reach, py + reach)
        return pz + sz / 2, colour, inside, bounds
    half = (sx / 2, sy / 2 if mesh == "Cube" else sy, sz / 2)
    corners = []
    for cx in (-1, 1):
        for cy in (-1, 1):
            for cz in (-1, 1):
                v = rotate((cx * half[0], cy * half[1], cz * half[2]))
                corners.append((-(px + v[0]), py + v[1]))
    hull = convex_hull(corners)
    xs = [p[0] for p in hull]
    ys = [p[1] for p in hull]

    def inside_hull(x, y):
        for i, (x0, y0) in enumerate(hull):
            x1, y1 = hull[(i + 1) % len(hull)]
            if (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0) < 0:
                return False
        return True

    return pz + half[2], colour, inside_hull, (min(xs), min(ys), max(xs), max(ys))


def lighten(colour, share):
    r, g, b, _ = hex_colour(colour)
    return "#%02X%02X%02X" % tuple(round(c + (255 - c) * share) for c in (r, g, b))


def backdrop_for(body):
    """A pale tint of the body colour; a white or near-white costume gets a blue-grey
    backdrop so it does not vanish into the badge."""
    r, g, b, _ = hex_colour(body)
    if 0.299 * r + 0.587 * g + 0.114 * b > 215:
        return "#7FA7C9"
    return lighten(body, 0.55)


def icon(model, backdrop, path):
    """The model's parts painted back to front into a round badge."""
    parts = [silhouette(obj) for obj in model["children"][0]["children"]]
    parts.sort(key=lambda item: item[0])
    left = min(p[3][0] for p in parts)
    bottom = min(p[3][1] for p in parts)
    right = max(p[3][2] for p in parts)
    top = max(p[3][3] for p in parts)
    # Fit the figure into the badge's inner circle, feet near its lower edge.
    span = max(right - left, top - bottom)
    scale = 0.8 / span
    centre_x = (left + right) / 2

    def to_world(u, v):
        return centre_x + (u - 0.5) / scale, bottom + (0.9 - v) / scale

    canvas = Canvas(ICON_SIZE)
    canvas.circle(0.5, 0.5, 0.49, hex_colour("#FFFFFF"))
    canvas.circle(0.5, 0.5, 0.45, hex_colour(backdrop_for(backdrop)))
    inner = 0.45 ** 2
    for _, colour, inside, (x0, y0, x1, y1) in parts:
        box = (0.5 + (x0 - centre_x) * scale, 0.9 - (y1 - bottom) * scale,
               0.5 + (x1 - centre_x) * scale, 0.9 - (y0 - bottom) * scale)
        canvas.fill(lambda u, v, inside=inside: (u - 0.5) ** 2 + (v - 0.5) ** 2 <= inner and inside(*to_world(u, v)),
                    hex_colour(colour), box)
    canvas.save(path)


def unknown_icon(path):
    canvas = Canvas(ICON_SIZE)
    canvas.circle(0.5, 0.5, 0.49, hex_colour("#FFFFFF"))
    canvas.circle(0.5, 0.5, 0.45, hex_colour("#7F8C8D"))
    # A question mark: an open arc, a stem and a dot.
    arc = [(0.5 + 0.15 * math.cos(a), 0.38 + 0.14 * math.sin(a))
           for a in (math.radians(d) for d in range(190, 400, 15))]
    for (x0, y0), (x1, y1) in zip(arc, arc[1:]):
        canvas.line(x0, y0, x1, y1, 0.09, hex_colour("#FFFFFF"))
    canvas.line(arc[-1][0], arc[-1][1], 0.5, 0.6, 0.09, hex_colour("#FFFFFF"))
    canvas.circle(0.5, 0.75, 0.055, hex_colour("#FFFFFF"))
    canvas.save(path)


def disc_icon(path):
    """The round backing a pip's highlight is tinted from."""
    canvas = Canvas(ICON_SIZE)
    canvas.circle(0.5, 0.5, 0.5, hex_colour("#FFFFFF"))
    canvas.save(path)


def main():
    content = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "content")
    resources = content / "resources"
    characters = resources / "Prefabs" / "Characters"
    sprites = resources / "JobSprites"
    characters.mkdir(parents=True, exist_ok=True)
    ids = {job for _, jobs in LAYERS for job, *_ in jobs}
    # Models and icons of jobs that left the tree go with them.
    for stale in list(characters.glob("*.json")) + list(sprites.glob("*.png")):
        if stale.stem not in ids and stale.stem not in (UNKNOWN_ICON, DISC_ICON):
            stale.unlink()
    unknown_icon(sprites / f"{UNKNOWN_ICON}.png")
    disc_icon(sprites / f"{DISC_ICON}.png")
    layers = []
    for stage, jobs in LAYERS:
        nodes = []
        for job, body, legs, hat, tool, extras, links in jobs:
            hell_side = links if stage == "PENSIONER" else False
            connections = ["Jobs." + link for link in links] if stage != "PENSIONER" else ["", "", ""]
            for link in (links if stage != "PENSIONER" else []):
                assert link in ids, f"{job} links to unknown job {link}"
            model = character(job, stage, body, legs, hat, tool, extras, hell_side)
            (characters / f"{job}.json").write_text(json.dumps(model, indent=1) + "\n")
            icon(model, body, sprites / f"{job}.png")
            nodes.append({"name": "Jobs." + job, "sprite": "JobSprites/" + job,
                          "characterModel": {"resource": "Prefabs/Characters/" + job}, "connections": connections})
        layers.append({"name": stage, "nodes": nodes})
    (resources / "JobTreeData.json").write_text(json.dumps({"m_layers": layers}, indent=2) + "\n")


if __name__ == "__main__":
    main()
