#!/usr/bin/env python3
"""Draws the tutorial's pointing hand and highlight ring as PNGs (content/media/ui/).

Run from the repository root: tools/art/tutorial_art.py. Only the standard library: the shapes
are signed distance functions, sampled 4 x 4 per pixel for smooth edges.
"""
import math
import os
import struct
import sys
import zlib


def write_png(path, width, height, pixels):
    """pixels: rows top to bottom of (r, g, b, a) bytes."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def rounded_rect(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def sdf(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r

    return sdf


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry, degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))

    def sdf(x, y):
        dx, dy = x - cx, y - cy
        u, v = dx * c + dy * s, -dx * s + dy * c
        k = math.hypot(u / rx, v / ry)
        return (k - 1) * min(rx, ry)

    return sdf


def union(*shapes):
    return lambda x, y: min(shape(x, y) for shape in shapes)


def render(size, layers):
    """layers: (sdf, colour) from the bottom up; a sample takes the top layer it is inside."""
    rows = []
    n = 4
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(n):
                for sx in range(n):
                    x, y = (px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size
                    for sdf, colour in reversed(layers):
                        if sdf(x, y) <= 0:
                            a = colour[3] / 255
                            for i in range(3):
                                acc[i] += colour[i] * a
                            acc[3] += a
                            break
            alpha = acc[3] / (n * n)
            if alpha <= 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(acc[i] / acc[3]) for i in range(3)) + (round(alpha * 255),))
        rows.append(row)
    return rows


def hand(size):
    finger = rounded_rect(0.33, 0.04, 0.50, 0.62, 0.085)
    palm = rounded_rect(0.28, 0.42, 0.84, 0.88, 0.15)
    knuckles = union(circle(0.575, 0.47, 0.08), circle(0.675, 0.50, 0.078), circle(0.765, 0.55, 0.07))
    body = union(finger, palm, knuckles)
    outline = lambda x, y: body(x, y) - 0.035
    # The thumb lies across the folded fingers, drawn over the palm with its own outline.
    thumb = ellipse(0.50, 0.68, 0.21, 0.075, -18)
    thumb_outline = lambda x, y: thumb(x, y) - 0.03
    cuff = rounded_rect(0.34, 0.84, 0.82, 0.98, 0.03)
    cuff_outline = lambda x, y: cuff(x, y) - 0.03
    nail = rounded_rect(0.375, 0.07, 0.455, 0.17, 0.035)
    dark, skin, sleeve = (58, 40, 30, 255), (255, 246, 236, 255), (79, 139, 230, 255)
    return render(size, [(outline, dark), (body, skin), (nail, (240, 214, 200, 255)), (thumb_outline, dark),
                         (thumb, (250, 234, 220, 255)), (cuff_outline, dark), (cuff, sleeve)])


def ring(size):
    outer = circle(0.5, 0.5, 0.46)
    band = lambda x, y: max(outer(x, y), -circle(0.5, 0.5, 0.37)(x, y))
    glow = lambda x, y: max(circle(0.5, 0.5, 0.49)(x, y), -circle(0.5, 0.5, 0.34)(x, y))
    return render(size, [(glow, (255, 255, 255, 90)), (band, (255, 255, 255, 255))])


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "content/media/ui"
    os.makedirs(root, exist_ok=True)
    write_png(os.path.join(root, "hand.png"), 128, 128, hand(128))
    write_png(os.path.join(root, "ring.png"), 128, 128, ring(128))


if __name__ == "__main__":
    main()
