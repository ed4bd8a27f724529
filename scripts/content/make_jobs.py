#!/usr/bin/env python3
"""Writes the job tree, one character model per job and one icon per job.

- content/resources/JobTreeData.json: one layer per life stage (BABY ... PENSIONER);
  every job but the pensioners' links to three jobs of the next stage, in the order
  moral, neutral, immoral.
- content/resources/Prefabs/Characters/<Job>.json: the job's character, built of
  primitive meshes (legs, body, arms, head, hair, hat, tool) in the job's colours and
  sized for its life stage, with the runner's animation states. Pensioner models carry
  PensionerCharacter; m_isHellSide says where a neutral life of that job ends.
- content/resources/JobSprites/<Job>.png: a round badge in the job's colours.

Usage: scripts/content/make_jobs.py [content folder]   (default: content/)
"""

import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from pngwrite import Canvas, hex_colour  # noqa: E402

SKIN = "#F2C6A0"
STAGE_SCALE = {"BABY": 0.5, "CHILD": 0.68, "TEEN": 0.85, "ADULT": 1.0, "PENSIONER": 0.94}
ANIMATIONS = "Prefabs/Player/RunnerAnimations"

# id (after "Jobs."), body colour, legs colour, hat, tool, extras, links (moral, neutral, immoral)
# Pensioners have a hell-side flag instead of links.
LAYERS = [
    ("BABY", [
        ("Baby", "#8FD3FF", "#8FD3FF", "bonnet", "rattle", [], ["PaperBoy", "LemonadeSeller", "Pickpocket"]),
    ]),
    ("CHILD", [
        ("PaperBoy", "#3C78D8", "#C8B58A", "cap:#D83C3C", "newspaper", ["satchel"], ["Lifeguard", "Cashier", "TicketTout"]),
        ("LemonadeSeller", "#FFD94A", "#4A6FA5", "straw", "jug", [], ["Babysitter", "Waiter", "TicketTout"]),
        ("Pickpocket", "#444A55", "#1E1E1E", "beanie:#2B2B2B", "wallet", [], ["Babysitter", "Waiter", "Shoplifter"]),
    ]),
    ("TEEN", [
        ("Lifeguard", "#E03A3A", "#E03A3A", "visor:#FFFFFF", "buoy", [], ["FireFighter", "Chef", "Smuggler"]),
        ("Babysitter", "#F28DB2", "#5B7DB1", None, "teddy", [], ["Teacher", "Accountant", "Hacker"]),
        ("Cashier", "#3FA34D", "#2F2F3A", "cap:#2E8B3D", "scanner", ["apron:#2E7D32"], ["Doctor", "Accountant", "BankRobber"]),
        ("Waiter", "#FAFAFA", "#1C1C1C", None, "tray", ["vest:#1C1C1C", "bowtie"], ["Teacher", "Chef", "Smuggler"]),
        ("TicketTout", "#8E44AD", "#3B3B3B", "flatcap:#7F8C8D", "tickets", [], ["FireFighter", "TVHost", "BankRobber"]),
        ("Shoplifter", "#222222", "#222222", "balaclava", "sack", [], ["Doctor", "TVHost", "Hacker"]),
    ]),
    ("ADULT", [
        ("Doctor", "#F4F6F8", "#3A7BD5", None, "clipboard", ["stethoscope", "cross"], ["Philanthropist", "Gardener", "Landlord"]),
        ("FireFighter", "#B22222", "#B22222", "helmet:#F1C40F", "axe", ["stripes"], ["Volunteer", "Fisherman", "Swindler"]),
        ("Teacher", "#7D5BA6", "#4B4B4B", None, "book:#2E86C1", ["glasses"], ["Mentor", "Gardener", "LoanShark"]),
        ("TVHost", "#1F3A93", "#1F3A93", None, "microphone", ["tie:#E74C3C"], ["Philanthropist", "Landlord", "Swindler"]),
        ("Accountant", "#7F8C8D", "#5D6D7E", None, "calculator", ["glasses", "tie:#34495E"], ["Mentor", "Landlord", "LoanShark"]),
        ("Chef", "#FFFFFF", "#2C3E50", "chef", "pan", ["neckerchief:#E74C3C"], ["Volunteer", "Fisherman", "CrimeBoss"]),
        ("Hacker", "#1E272E", "#1E272E", "headphones", "laptop", [], ["Mentor", "Fisherman", "CrimeBoss"]),
        ("Smuggler", "#6E4B2A", "#3E2A17", "fedora:#4A3219", "suitcase", [], ["Volunteer", "Landlord", "CrimeBoss"]),
        ("BankRobber", "#2C2C2C", "#2C2C2C", "beanie:#111111", "moneybag", ["mask"], ["Philanthropist", "Gardener", "LoanShark"]),
    ]),
    ("PENSIONER", [
        ("Philanthropist", "#FFF3C4", "#D4AC0D", None, "gift", ["cane"], False),
        ("Volunteer", "#9BE07A", "#4A6FA5", "cap:#58D68D", "ladle", ["cane"], False),
        ("Mentor", "#A67B5B", "#5D4037", None, "book:#1ABC9C", ["glasses", "cane"], False),
        ("Gardener", "#6B8E23", "#556B2F", "straw", "wateringcan", [], False),
        ("Fisherman", "#F4D03F", "#1F618D", "souwester:#F4D03F", "rod", [], False),
        ("Landlord", "#7B241C", "#2C2C2C", "tophat:#1B1B1B", "keys", ["cane"], True),
        ("CrimeBoss", "#1B1B1B", "#1B1B1B", "fedora:#0E0E0E", "cigar", ["tie:#C0392B"], True),
        ("Swindler", "#D35400", "#6E2C00", "bowler:#3B3B3B", "briefcase", [], True),
        ("LoanShark", "#5B2C6F", "#5B2C6F", None, "ledger", ["chain"], True),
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
        "visor": [part("Visor", "Cube", [0, 1.8, 0.22], [0.46, 0.04, 0.22], colour)],
        "flatcap": [part("FlatCap", "Cylinder", [0, 1.86, 0.03], [0.48, 0.05, 0.5], colour)],
        "beanie": [part("Beanie", "Sphere", [0, 1.8, 0], [0.47, 0.32, 0.47], colour)],
        "balaclava": [part("Balaclava", "Sphere", [0, 1.65, 0], [0.47, 0.47, 0.47], "#111111"),
                      part("EyeSlit", "Cube", [0, 1.68, 0.21], [0.28, 0.06, 0.04], SKIN)],
        "straw": [part("StrawBrim", "Cylinder", [0, 1.85, 0], [0.8, 0.02, 0.8], "#E3C16F"),
                  part("StrawCrown", "Cylinder", [0, 1.92, 0], [0.4, 0.08, 0.4], "#E3C16F")],
        "helmet": [part("Helmet", "Sphere", [0, 1.8, 0], [0.5, 0.36, 0.52], colour),
                   part("HelmetBrim", "Cylinder", [0, 1.76, -0.04], [0.64, 0.02, 0.72], colour)],
        "chef": [part("ChefBand", "Cylinder", [0, 1.86, 0], [0.42, 0.05, 0.42], "#FFFFFF"),
                 part("ChefTop", "Cylinder", [0, 2.02, 0], [0.46, 0.13, 0.46], "#FFFFFF")],
        "headphones": [part("Headband", "Cube", [0, 1.9, 0], [0.5, 0.05, 0.08], "#39FF14"),
                       part("EarLeft", "Sphere", [-0.24, 1.66, 0], [0.12, 0.18, 0.18], "#39FF14"),
                       part("EarRight", "Sphere", [0.24, 1.66, 0], [0.12, 0.18, 0.18], "#39FF14")],
        "fedora": [part("FedoraBrim", "Cylinder", [0, 1.84, 0], [0.66, 0.02, 0.66], colour),
                   part("FedoraCrown", "Cylinder", [0, 1.94, 0], [0.38, 0.1, 0.38], colour)],
        "tophat": [part("TopHatBrim", "Cylinder", [0, 1.84, 0], [0.6, 0.02, 0.6], colour),
                   part("TopHatCrown", "Cylinder", [0, 2.04, 0], [0.38, 0.2, 0.38], colour)],
        "bowler": [part("BowlerBrim", "Cylinder", [0, 1.84, 0], [0.56, 0.02, 0.56], colour),
                   part("BowlerCrown", "Sphere", [0, 1.88, 0], [0.4, 0.26, 0.4], colour)],
        "souwester": [part("SouwesterBrim", "Cylinder", [0, 1.82, -0.05], [0.74, 0.02, 0.8], colour),
                      part("SouwesterCrown", "Sphere", [0, 1.86, 0], [0.44, 0.28, 0.44], colour)],
    }
    return parts[kind]


def tool_parts(choice):
    kind, colour = split(choice, "#2E86C1")
    x, y, z = 0.46, 0.98, 0.12
    parts = {
        "rattle": [part("RattleHandle", "Cylinder", [x, y, z], [0.05, 0.12, 0.05], "#F7DC6F"),
                   part("RattleHead", "Sphere", [x, y + 0.16, z], [0.16, 0.16, 0.16], "#F5B041")],
        "newspaper": [part("Newspaper", "Cube", [x, y, z + 0.08], [0.05, 0.3, 0.24], "#ECF0F1")],
        "jug": [part("Jug", "Cylinder", [x, y, z + 0.05], [0.18, 0.16, 0.18], "#F9E79F")],
        "wallet": [part("Wallet", "Cube", [x, y, z + 0.06], [0.06, 0.14, 0.2], "#8B5A2B")],
        "buoy": [part("Buoy", "Cylinder", [x + 0.05, y + 0.05, z], [0.42, 0.05, 0.42], "#FF5733", [0, 0, 90])],
        "teddy": [part("TeddyBody", "Sphere", [x, y, z + 0.08], [0.22, 0.26, 0.2], "#A0522D"),
                  part("TeddyHead", "Sphere", [x, y + 0.22, z + 0.08], [0.16, 0.16, 0.16], "#A0522D")],
        "scanner": [part("Scanner", "Cube", [x, y, z + 0.08], [0.08, 0.12, 0.22], "#1C1C1C"),
                    part("ScannerLight", "Cube", [x, y, z + 0.2], [0.06, 0.04, 0.02], "#FF0000")],
        "tray": [part("Tray", "Cylinder", [x + 0.05, y + 0.28, z], [0.42, 0.02, 0.42], "#BDC3C7")],
        "tickets": [part("Tickets", "Cube", [x, y, z + 0.08], [0.04, 0.1, 0.24], "#FF9F1C")],
        "sack": [part("Sack", "Sphere", [x + 0.05, y + 0.1, -0.22], [0.42, 0.5, 0.4], "#8D6E63")],
        "clipboard": [part("Clipboard", "Cube", [x, y, z + 0.08], [0.04, 0.34, 0.26], "#D7BDE2")],
        "axe": [part("AxeHandle", "Cylinder", [x, y, z], [0.05, 0.42, 0.05], "#8B5A2B"),
                part("AxeHead", "Cube", [x, y + 0.36, z + 0.12], [0.04, 0.18, 0.2], "#95A5A6")],
        "book": [part("Book", "Cube", [x, y, z + 0.08], [0.1, 0.3, 0.24], colour)],
        "microphone": [part("MicHandle", "Cylinder", [x, y + 0.05, z + 0.06], [0.06, 0.14, 0.06], "#1C1C1C"),
                       part("MicHead", "Sphere", [x, y + 0.24, z + 0.06], [0.12, 0.12, 0.12], "#95A5A6")],
        "calculator": [part("Calculator", "Cube", [x, y, z + 0.08], [0.06, 0.26, 0.18], "#2C3E50"),
                       part("CalculatorScreen", "Cube", [x + 0.03, y + 0.08, z + 0.08], [0.02, 0.06, 0.14], "#A9DFBF")],
        "pan": [part("Pan", "Cylinder", [x + 0.05, y + 0.05, z + 0.25], [0.36, 0.03, 0.36], "#2C2C2C"),
                part("PanHandle", "Cube", [x, y + 0.05, z], [0.06, 0.04, 0.3], "#2C2C2C")],
        "laptop": [part("LaptopBase", "Cube", [0, 1.0, 0.4], [0.5, 0.03, 0.34], "#7F8C8D"),
                   part("LaptopScreen", "Cube", [0, 1.17, 0.24], [0.5, 0.32, 0.02], "#39FF14")],
        "suitcase": [part("Suitcase", "Cube", [x + 0.04, y - 0.2, z], [0.12, 0.34, 0.46], "#3E2723"),
                     part("SuitcaseHandle", "Cube", [x + 0.04, y, z], [0.04, 0.06, 0.16], "#1C1C1C")],
        "moneybag": [part("MoneyBag", "Sphere", [x + 0.06, y - 0.1, z], [0.36, 0.4, 0.36], "#D5C28B"),
                     part("MoneySign", "Cube", [x + 0.22, y - 0.1, z], [0.02, 0.16, 0.08], "#27AE60")],
        "gift": [part("Gift", "Cube", [x, y, z + 0.1], [0.3, 0.3, 0.3], "#E74C3C"),
                 part("GiftRibbon", "Cube", [x, y, z + 0.1], [0.32, 0.06, 0.32], "#F1C40F")],
        "ladle": [part("LadleHandle", "Cylinder", [x, y + 0.1, z], [0.04, 0.3, 0.04], "#BDC3C7"),
                  part("LadleBowl", "Sphere", [x, y - 0.2, z + 0.04], [0.16, 0.1, 0.16], "#BDC3C7")],
        "wateringcan": [part("Can", "Cylinder", [x + 0.04, y - 0.1, z], [0.24, 0.16, 0.24], "#27AE60"),
                        part("CanSpout", "Cylinder", [x + 0.04, y - 0.05, z + 0.22], [0.04, 0.14, 0.04], "#27AE60",
                             [60, 0, 0])],
        "rod": [part("Rod", "Cylinder", [x, y + 0.6, z + 0.3], [0.03, 0.75, 0.03], "#8B5A2B", [30, 0, 0]),
                part("Float", "Sphere", [x, y + 1.2, z + 0.98], [0.08, 0.08, 0.08], "#FF3B30")],
        "keys": [part("KeyRing", "Cylinder", [x, y, z + 0.06], [0.12, 0.02, 0.12], "#D4AC0D", [0, 0, 90]),
                 part("Key", "Cube", [x, y - 0.1, z + 0.06], [0.02, 0.14, 0.04], "#D4AC0D")],
        "cigar": [part("Cigar", "Cylinder", [0.06, 1.6, 0.27], [0.035, 0.08, 0.035], "#6E2C00", [90, 0, 0]),
                  part("CigarTip", "Sphere", [0.06, 1.6, 0.36], [0.04, 0.04, 0.04], "#FF5733")],
        "briefcase": [part("Briefcase", "Cube", [x + 0.04, y - 0.2, z], [0.1, 0.3, 0.4], "#6E2C00"),
                      part("BriefcaseClasp", "Cube", [x + 0.1, y - 0.1, z], [0.02, 0.04, 0.1], "#F1C40F")],
        "ledger": [part("Ledger", "Cube", [x, y, z + 0.08], [0.1, 0.32, 0.24], "#145A32")],
    }
    return parts[kind]


def extra_parts(choice, body):
    kind, colour = split(choice, "#000000")
    parts = {
        "satchel": [part("Satchel", "Cube", [-0.34, 0.86, 0], [0.1, 0.26, 0.3], "#8B5A2B"),
                    part("SatchelStrap", "Cube", [0, 1.15, 0.2], [0.7, 0.05, 0.03], "#8B5A2B", [0, 0, 40])],
        "apron": [part("Apron", "Cube", [0, 1.0, 0.21], [0.44, 0.56, 0.03], colour)],
        "vest": [part("Vest", "Cube", [0, 1.12, 0.19], [0.5, 0.46, 0.05], colour)],
        "bowtie": [part("BowTie", "Cube", [0, 1.42, 0.22], [0.16, 0.06, 0.04], "#C0392B")],
        "stethoscope": [part("Stethoscope", "Cube", [0, 1.3, 0.21], [0.34, 0.04, 0.03], "#5D6D7E"),
                        part("StethoscopeBell", "Sphere", [0.1, 1.1, 0.22], [0.08, 0.08, 0.04], "#95A5A6")],
        "cross": [part("CrossUpright", "Cube", [-0.14, 1.22, 0.21], [0.04, 0.14, 0.02], "#E74C3C"),
                  part("CrossBar", "Cube", [-0.14, 1.22, 0.21], [0.14, 0.04, 0.02], "#E74C3C")],
        "stripes": [part("StripeChest", "Cube", [0, 1.0, 0.0], [0.64, 0.06, 0.44], "#F1C40F"),
                    part("StripeLegs", "Cube", [0, 0.3, 0.0], [0.5, 0.05, 0.34], "#F1C40F")],
        "glasses": [part("Glasses", "Cube", [0, 1.68, 0.22], [0.34, 0.06, 0.03], "#1C1C1C")],
        "tie": [part("Tie", "Cube", [0, 1.18, 0.21], [0.08, 0.4, 0.03], colour)],
        "neckerchief": [part("Neckerchief", "Cube", [0, 1.42, 0.18], [0.3, 0.08, 0.08], colour)],
        "mask": [part("Mask", "Cube", [0, 1.7, 0.2], [0.46, 0.1, 0.08], "#111111")],
        "chain": [part("GoldChain", "Cylinder", [0, 1.38, 0.06], [0.42, 0.02, 0.36], "#F1C40F")],
        "cane": [part("Cane", "Cylinder", [-0.46, 0.45, 0.14], [0.04, 0.45, 0.04], "#6E4B2A"),
                 part("CaneHandle", "Sphere", [-0.46, 0.92, 0.14], [0.09, 0.09, 0.09], "#6E4B2A")],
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
        children.append(part("Hair", "Sphere", [0, 1.72, -0.05], [0.46, 0.34, 0.44], "#D5D8DC"))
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


def badge(body, legs, hat, path):
    canvas = Canvas(64)
    canvas.circle(0.5, 0.5, 0.48, hex_colour("#FFFFFF"))
    canvas.circle(0.5, 0.5, 0.43, hex_colour(body))
    canvas.rect(0.2, 0.72, 0.8, 0.8, hex_colour(legs))
    canvas.circle(0.5, 0.42, 0.17, hex_colour(SKIN))
    hat_kind, hat_colour = split(hat, body)
    if hat_kind is not None:
        colour = "#FFFFFF" if hat_kind in ("bonnet", "chef") else ("#E3C16F" if hat_kind == "straw" else hat_colour)
        canvas.rect(0.3, 0.22, 0.7, 0.3, hex_colour(colour))
    canvas.save(path)


def main():
    content = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "content")
    resources = content / "resources"
    characters = resources / "Prefabs" / "Characters"
    characters.mkdir(parents=True, exist_ok=True)
    ids = {job for _, jobs in LAYERS for job, *_ in jobs}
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
            badge(body, legs, hat, resources / "JobSprites" / f"{job}.png")
            nodes.append({"name": "Jobs." + job, "sprite": "JobSprites/" + job,
                          "characterModel": {"resource": "Prefabs/Characters/" + job}, "connections": connections})
        layers.append({"name": stage, "nodes": nodes})
    (resources / "JobTreeData.json").write_text(json.dumps({"m_layers": layers}, indent=2) + "\n")


if __name__ == "__main__":
    main()
