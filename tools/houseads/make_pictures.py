#!/usr/bin/env python3
"""Writes the sample item pictures item_1.png .. item_3.png next to this file.

Flat shapes on a warm tile with a thick dark outline, drawn pixel by pixel so that
nothing beyond the standard library (zlib, struct) is needed.
"""

import os
import struct
import zlib

SIZE = 96
OUTLINE = (59, 36, 24)
TILES = [(255, 196, 112), (255, 153, 128), (160, 214, 160)]
MARKS = [(214, 84, 56), (92, 132, 214), (240, 214, 80)]


def inside_rounded(x, y, inset, radius):
    lo, hi = inset, SIZE - 1 - inset
    cx = min(max(x, lo + radius), hi - radius)
    cy = min(max(y, lo + radius), hi - radius)
    return lo <= x <= hi and lo <= y <= hi and (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def mark(kind, x, y):
    c = SIZE / 2
    if kind == 0:  # a ball
        return (x - c) ** 2 + (y - c) ** 2 <= 22 ** 2
    if kind == 1:  # a triangle
        return 26 <= y <= 70 and abs(x - c) <= (y - 26) / 2 + 1
    return abs(x - c) + abs(y - c) <= 26  # a diamond


def pixel(kind, x, y):
    if not inside_rounded(x, y, 2, 18):
        return (0, 0, 0, 0)
    if not inside_rounded(x, y, 8, 12):
        return OUTLINE + (255,)
    if mark(kind, x, y):
        # Outline the mark as well: a pixel whose neighbour is outside the mark.
        edge = any(not mark(kind, x + dx, y + dy) for dx in range(-3, 4) for dy in range(-3, 4))
        return (OUTLINE if edge else MARKS[kind]) + (255,)
    return TILES[kind] + (255,)


def png(rows):
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))

    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for kind in range(3):
        rows = [[pixel(kind, x, y) for x in range(SIZE)] for y in range(SIZE)]
        with open(os.path.join(here, f"item_{kind + 1}.png"), "wb") as f:
            f.write(png(rows))


if __name__ == "__main__":
    main()
