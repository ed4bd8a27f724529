"""Small RGBA canvas and PNG writer on the standard library only (zlib + struct).

Shapes are drawn with 4 x 4 supersampling, so edges come out smooth at icon size.
"""

import math
import struct
import zlib

SUPER = 4


def hex_colour(text, alpha=255):
    text = text.lstrip("#")
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), alpha)


class Canvas:
    """An RGBA picture of size x size pixels, transparent at first."""

    def __init__(self, size):
        self.size = size
        self.pixels = [[(0, 0, 0, 0) for _ in range(size)] for _ in range(size)]

    def _blend(self, x, y, colour, coverage):
        if coverage <= 0:
            return
        r, g, b, a = colour
        a = a * coverage / 255.0
        dr, dg, db, da = self.pixels[y][x]
        da /= 255.0
        out_a = a + da * (1 - a)
        if out_a <= 0:
            return
        mix = lambda s, d: (s * a + d * da * (1 - a)) / out_a
        self.pixels[y][x] = (round(mix(r, dr)), round(mix(g, dg)), round(mix(b, db)), round(out_a * 255))

    def fill(self, inside, colour, box=None):
        """Fills every pixel by the share of its subsamples for which inside(x, y) holds;
        x and y run over 0..1 across the picture, y downwards. With a box (x0, y0, x1, y1)
        only the pixels it touches are tested."""
        n = self.size * SUPER
        rows, columns = range(self.size), range(self.size)
        if box is not None:
            clamp = lambda t: max(0, min(self.size, t))
            columns = range(clamp(math.floor(box[0] * self.size)), clamp(math.ceil(box[2] * self.size)))
            rows = range(clamp(math.floor(box[1] * self.size)), clamp(math.ceil(box[3] * self.size)))
        for py in rows:
            for px in columns:
                hits = 0
                for sy in range(SUPER):
                    for sx in range(SUPER):
                        if inside((px * SUPER + sx + 0.5) / n, (py * SUPER + sy + 0.5) / n):
                            hits += 1
                self._blend(px, py, colour, hits / (SUPER * SUPER))

    def circle(self, cx, cy, r, colour):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)

    def ring(self, cx, cy, r_outer, r_inner, colour):
        self.fill(lambda x, y: r_inner * r_inner <= (x - cx) ** 2 + (y - cy) ** 2 <= r_outer * r_outer, colour)

    def rect(self, x0, y0, x1, y1, colour):
        self.fill(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1, colour)

    def polygon(self, points, colour):
        def inside(x, y):
            hit = False
            j = len(points) - 1
            for i, (xi, yi) in enumerate(points):
                xj, yj = points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    hit = not hit
                j = i
            return hit

        self.fill(inside, colour)

    def line(self, x0, y0, x1, y1, width, colour):
        def inside(x, y):
            dx, dy = x1 - x0, y1 - y0
            length2 = dx * dx + dy * dy
            t = 0 if length2 == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
            px, py = x0 + t * dx, y0 + t * dy
            return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2

        self.fill(inside, colour)

    def star(self, cx, cy, r_outer, r_inner, colour, points=5):
        corners = []
        for k in range(points * 2):
            angle = -math.pi / 2 + k * math.pi / points
            r = r_outer if k % 2 == 0 else r_inner
            corners.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
        self.polygon(corners, colour)

    def png_bytes(self):
        raw = bytearray()
        for row in self.pixels:
            raw.append(0)  # no filter
            for r, g, b, a in row:
                raw.extend((r, g, b, a))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                chunk(b"IEND", b""))

    def save(self, path):
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(self.png_bytes())
