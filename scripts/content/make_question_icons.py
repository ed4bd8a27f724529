#!/usr/bin/env python3
"""Draws the gate answer icons named by the question catalogue.

Reads content/questions/questions.csv and writes one 64 x 64 PNG per icon name into
content/resources/QuestionSprites/ (the catalogue loads "QuestionSprites/<name>").
Fails when the catalogue names an icon that has no drawing here.

Usage: scripts/content/make_question_icons.py [content folder]   (default: content/)
"""

import csv
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from pngwrite import Canvas, hex_colour as c  # noqa: E402

WHITE = c("#FFFFFF")
INK = c("#2B2B2B")


def heart(k):
    k.circle(0.36, 0.38, 0.17, c("#E8384F"))
    k.circle(0.64, 0.38, 0.17, c("#E8384F"))
    k.polygon([(0.2, 0.45), (0.8, 0.45), (0.5, 0.84)], c("#E8384F"))


def star(k):
    k.star(0.5, 0.53, 0.42, 0.18, c("#F7C531"))


def face(k, colour, smile):
    k.circle(0.5, 0.5, 0.42, c(colour))
    k.circle(0.36, 0.4, 0.05, INK)
    k.circle(0.64, 0.4, 0.05, INK)
    centre_y, r = (0.52, 0.2) if smile else (0.82, 0.2)

    def mouth(x, y):
        d = math.hypot(x - 0.5, y - centre_y)
        below = y > centre_y if smile else y < centre_y
        return below and r - 0.035 <= d <= r + 0.035

    k.fill(mouth, INK)


def check(k):
    k.line(0.2, 0.52, 0.42, 0.74, 0.13, c("#2DBE60"))
    k.line(0.42, 0.74, 0.82, 0.28, 0.13, c("#2DBE60"))


def cross(k):
    k.line(0.22, 0.22, 0.78, 0.78, 0.14, c("#E03A3A"))
    k.line(0.78, 0.22, 0.22, 0.78, 0.14, c("#E03A3A"))


def gift(k):
    k.rect(0.18, 0.4, 0.82, 0.86, c("#8E5CD9"))
    k.rect(0.14, 0.3, 0.86, 0.42, c("#A779F0"))
    k.rect(0.45, 0.3, 0.55, 0.86, c("#F7C531"))
    k.circle(0.4, 0.24, 0.08, c("#F7C531"))
    k.circle(0.6, 0.24, 0.08, c("#F7C531"))


def book(k):
    k.rect(0.16, 0.22, 0.84, 0.8, c("#2E86C1"))
    k.rect(0.2, 0.26, 0.48, 0.76, WHITE)
    k.rect(0.52, 0.26, 0.8, 0.76, WHITE)
    for y in (0.36, 0.46, 0.56, 0.66):
        k.rect(0.24, y, 0.44, y + 0.03, c("#9DB4C8"))
        k.rect(0.56, y, 0.76, y + 0.03, c("#9DB4C8"))


def leaf(k):
    def inside(x, y):
        # an ellipse leaning 45 degrees
        u, v = (x - 0.5 + y - 0.5) / math.sqrt(2), (x - 0.5 - (y - 0.5)) / math.sqrt(2)
        return (u / 0.42) ** 2 + (v / 0.2) ** 2 <= 1

    k.fill(inside, c("#3FA34D"))
    k.line(0.26, 0.26, 0.76, 0.76, 0.04, c("#1E6B2A"))


def sun(k):
    for i in range(8):
        a = i * math.pi / 4
        k.line(0.5 + 0.28 * math.cos(a), 0.5 + 0.28 * math.sin(a), 0.5 + 0.44 * math.cos(a),
               0.5 + 0.44 * math.sin(a), 0.07, c("#F5A623"))
    k.circle(0.5, 0.5, 0.24, c("#F7C531"))


def shield(k):
    k.polygon([(0.5, 0.12), (0.84, 0.24), (0.8, 0.56), (0.5, 0.9), (0.2, 0.56), (0.16, 0.24)], c("#3C78D8"))
    k.polygon([(0.5, 0.24), (0.72, 0.32), (0.69, 0.54), (0.5, 0.76)], c("#6FA0EC"))


def drop(k):
    k.circle(0.5, 0.62, 0.26, c("#3DA5E0"))
    k.polygon([(0.5, 0.1), (0.27, 0.52), (0.73, 0.52)], c("#3DA5E0"))
    k.circle(0.42, 0.64, 0.06, c("#A9DCF5"))


def moon(k):
    k.fill(lambda x, y: math.hypot(x - 0.5, y - 0.5) <= 0.38 and math.hypot(x - 0.66, y - 0.4) > 0.3,
           c("#C9B8F0"))


def frown(k):
    face(k, "#8FA3B8", smile=False)


def flame(k):
    k.circle(0.5, 0.64, 0.26, c("#F05A28"))
    k.polygon([(0.52, 0.08), (0.25, 0.56), (0.75, 0.56)], c("#F05A28"))
    k.circle(0.5, 0.7, 0.13, c("#FFC83C"))
    k.polygon([(0.5, 0.42), (0.38, 0.7), (0.62, 0.7)], c("#FFC83C"))


def bomb(k):
    k.circle(0.46, 0.6, 0.3, INK)
    k.rect(0.58, 0.26, 0.7, 0.36, c("#555555"))
    k.line(0.64, 0.26, 0.78, 0.12, 0.04, c("#8B5A2B"))
    k.star(0.8, 0.1, 0.09, 0.04, c("#FFC83C"))
    k.circle(0.36, 0.5, 0.06, c("#6B6B6B"))


def lightning(k):
    k.polygon([(0.58, 0.06), (0.22, 0.56), (0.46, 0.56), (0.38, 0.94), (0.78, 0.4), (0.54, 0.4), (0.66, 0.06)],
              c("#F7C531"))


def coin(k):
    k.circle(0.5, 0.5, 0.4, c("#D4A017"))
    k.circle(0.5, 0.5, 0.32, c("#F7C531"))
    k.rect(0.46, 0.28, 0.54, 0.72, c("#D4A017"))
    k.rect(0.36, 0.36, 0.64, 0.42, c("#D4A017"))
    k.rect(0.36, 0.58, 0.64, 0.64, c("#D4A017"))


def skull(k):
    k.circle(0.5, 0.44, 0.32, c("#EDEDED"))
    k.rect(0.34, 0.6, 0.66, 0.84, c("#EDEDED"))
    k.circle(0.38, 0.44, 0.09, INK)
    k.circle(0.62, 0.44, 0.09, INK)
    k.polygon([(0.5, 0.54), (0.45, 0.64), (0.55, 0.64)], INK)
    for x in (0.42, 0.5, 0.58):
        k.rect(x - 0.015, 0.72, x + 0.015, 0.84, INK)


def trash(k):
    k.rect(0.24, 0.32, 0.76, 0.88, c("#7F8C8D"))
    k.rect(0.18, 0.22, 0.82, 0.3, c("#5D6D7E"))
    k.rect(0.42, 0.14, 0.58, 0.22, c("#5D6D7E"))
    for x in (0.36, 0.5, 0.64):
        k.rect(x - 0.025, 0.4, x + 0.025, 0.8, c("#5D6D7E"))


def mask(k):
    def inside(x, y):
        band = ((x - 0.5) / 0.44) ** 2 + ((y - 0.48) / 0.22) ** 2 <= 1
        eye = math.hypot(x - 0.33, y - 0.47) <= 0.09 or math.hypot(x - 0.67, y - 0.47) <= 0.09
        return band and not eye

    k.fill(inside, INK)


ICONS = {
    "Heart": heart, "Star": star, "Smile": lambda k: face(k, "#FFD23F", smile=True), "Check": check,
    "Cross": cross, "Gift": gift, "Book": book, "Leaf": leaf, "Sun": sun, "Shield": shield, "Drop": drop,
    "Moon": moon, "Frown": frown, "Flame": flame, "Bomb": bomb, "Lightning": lightning, "Coin": coin,
    "Skull": skull, "Trash": trash, "Mask": mask,
}


def main():
    content = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "content")
    with open(content / "questions" / "questions.csv", newline="") as sheet:
        rows = list(csv.DictReader(sheet))
    names = sorted({row["goodIconName"] for row in rows} | {row["badIconName"] for row in rows})
    missing = [name for name in names if name not in ICONS]
    if missing:
        sys.exit("no drawing for icon(s): " + ", ".join(missing))
    folder = content / "resources" / "QuestionSprites"
    for name in names:
        canvas = Canvas(64)
        canvas.circle(0.5, 0.5, 0.5, c("#FFFFFF", 235))
        ICONS[name](canvas)
        canvas.save(folder / f"{name}.png")


if __name__ == "__main__":
    main()
