#!/usr/bin/env python3
"""Takes the README's pictures from the game itself and writes them to docs/:

- docs/life-strip.png: one good life (seed 7) left to right: the start screen, a gate
  with its question, the level-complete meter, the heaven ending, the life-cycle screen
- docs/hell-ending.png: an evil life's (seed 7) hell ending

Each picture is `lifepath --headless --autoplay S --seed 7 --frames N --screenshot F`
at 360 x 640 (the game's own shape, half size); the frames are the moments of those
lives, so a change to the stages or their timing may move them: look at the strip.

Usage: scripts/screenshots/make_readme_pictures.py [path to lifepath]
       (default: build/release/app/lifepath)
"""

import pathlib
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
WIDTH, HEIGHT = 360, 640
GAP = 8
BACKGROUND = (28, 28, 38)

# (strategy, frame, caption) of each picture of the strip; no strategy: nobody has
# touched the start screen yet.
STRIP = [
    (None, 200, "start"),
    ("good", 1100, "a question and its gates"),
    ("good", 2330, "the meter"),
    ("good", 11950, "heaven"),
    ("good", 12110, "the life"),
]
HELL = ("evil", 11960, "hell")


def read_png(path):
    """RGBA rows of an 8-bit RGB or RGBA PNG (any filter), as written by the game."""
    data = path.read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    at, idat = 8, b""
    while at < len(data):
        length = struct.unpack(">I", data[at:at + 4])[0]
        kind = data[at + 4:at + 8]
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), f"{path}: unsupported PNG"
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    channels = 4 if colour == 6 else 3
    stride = width * channels
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line) if channels == 4 else
                    b"".join(bytes(line[i:i + 3]) + b"\xff" for i in range(0, stride, 3)))
        previous = line
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                     chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def shoot(game, strategy, frame, folder):
    out = folder / f"{strategy}-{frame}.png"
    bot = ["--autoplay", strategy] if strategy else []
    subprocess.run([str(game), "--headless", *bot, "--seed", "7", "--frames", str(frame),
                    "--window", f"{WIDTH}x{HEIGHT}", "--screenshot", str(out),
                    "--data-dir", str(folder / f"data-{strategy}-{frame}")],
                   check=True, stdout=subprocess.DEVNULL)
    return read_png(out)


def strip(pictures):
    width = GAP + len(pictures) * (WIDTH + GAP)
    height = HEIGHT + 2 * GAP
    back = bytes(BACKGROUND) + b"\xff"
    rows = [bytearray(back * width) for _ in range(height)]
    for i, (w, h, picture) in enumerate(pictures):
        left = (GAP + i * (WIDTH + GAP)) * 4
        for y in range(min(h, HEIGHT)):
            rows[GAP + y][left:left + w * 4] = picture[y]
    return width, height, [bytes(row) for row in rows]


def main():
    game = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build" / "release" / "app" / "lifepath"
    docs = ROOT / "docs"
    with tempfile.TemporaryDirectory() as scratch:
        folder = pathlib.Path(scratch)
        pictures = [shoot(game, strategy, frame, folder) for strategy, frame, _ in STRIP]
        write_png(docs / "life-strip.png", *strip(pictures))
        write_png(docs / "hell-ending.png", *strip([shoot(game, HELL[0], HELL[1], folder)]))
    print("wrote docs/life-strip.png and docs/hell-ending.png")


if __name__ == "__main__":
    main()
