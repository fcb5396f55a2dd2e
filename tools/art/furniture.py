"""Furniture every stage may reuse (Sprite/Stages/Common/*) and the shell of
a 1080 x 900 room picture (walls, skirting, floor boards, wallpaper
patterns, rugs).  `place(name, x, y, k)` draws a piece of furniture inside
a room picture.
"""

from __future__ import annotations

import math

from art.base import *  # noqa: F401,F403
from art.characters import *  # noqa: F401,F403


# ===========================================================================
WOOD = LIGHTBROWN
WOOD_D = BROWN


def fu_window(w=240, h=210, curtains=True):
    s = [R(10, 10, w - 20, h - 36, SKY, OUT, SW, rx=6)]
    # a morning sky: a sun corner and a cloud
    s.append(C(w - 54, 48, 20, GOLD, OUT, 4))
    s.append(P(f"M40 {h - 80} Q36 {h - 104} 60 {h - 104} Q70 {h - 124} 92 {h - 112} Q116 {h - 116} 114 {h - 92} "
               f"Q124 {h - 80} 110 {h - 76} L48 {h - 76} Q36 {h - 76} 40 {h - 80} Z", WHITE, OUT, 4))
    s.append(R(4, 4, w - 8, h - 24, None, WOOD_D, 12, rx=8))
    s.append(R(4, 4, w - 8, h - 24, None, OUT, 3, rx=8))
    s.append(R(0, 0, w, h - 16, None, OUT, SW, rx=10))
    s.append(L(w / 2, 10, w / 2, h - 26, WOOD_D, 10))
    s.append(P(f"M{w/2 - 5} 12 L{w/2 - 5} {h - 28} M{w/2 + 5} 12 L{w/2 + 5} {h - 28}", None, OUT, 2.5))
    s.append(R(-10, h - 24, w + 20, 20, WOOD, OUT, SW, rx=6))
    if curtains:
        s.append(P(f"M-6 -6 L44 -6 Q30 {h * 0.4} 50 {h - 40} Q20 {h - 30} -6 {h - 34} Z", CREAM, OUT, SW))
        s.append(P(f"M{w + 6} -6 L{w - 44} -6 Q{w - 30} {h * 0.4} {w - 50} {h - 40} Q{w - 20} {h - 30} {w + 6} {h - 34} Z",
                   CREAM, OUT, SW))
        s.append(P(f"M14 10 Q10 {h * 0.4} 22 {h - 44} M{w - 14} 10 Q{w - 10} {h * 0.4} {w - 22} {h - 44}",
                   None, PEACH, 4))
        s.append(R(-16, -14, w + 32, 14, WOOD_D, OUT, 4, rx=7))
    return G(s, tr(20, 20))


def fu_shelf(w=200, h=230):
    s = [R(0, 0, w, h, WOOD, OUT, SW, rx=6), R(14, 14, w - 28, h - 28, WOOD_D, OUT, 4)]
    rows = 3
    rh = (h - 28) / rows
    cols = [TOMATO, SKY, GOLD, GREEN, PLUM, ORANGE, CREAM]
    for r in range(rows):
        y0 = 14 + r * rh
        s.append(R(14, y0 + rh - 8, w - 28, 8, WOOD, OUT, 3))
        x = 20
        i = r * 3
        while x < w - 40:
            bw = 14 + (i * 7) % 12
            bh = rh - 18 - (i * 5) % 14
            if r == 1 and x > w / 2:
                # a little potted cactus instead of books
                s.append(R(x + 8, y0 + rh - 30, 26, 22, TOMATO, OUT, 3.5, rx=3))
                s.append(R(x + 13, y0 + rh - 58, 16, 30, GREEN, OUT, 3.5, rx=8))
                break
            s.append(R(x, y0 + rh - 8 - bh, bw, bh, cols[i % len(cols)], OUT, 3.5, rx=2))
            x += bw + 3
            i += 1
    return G(s, tr(4, 4))


def fu_bed(w=380, h=220):
    s = [R(0, 20, 40, h - 20, WOOD, OUT, SW, rx=10),
         R(w - 30, 80, 30, h - 80, WOOD, OUT, SW, rx=8),
         R(20, 110, w - 40, 60, CREAM, OUT, SW, rx=8),
         R(30, 70, 110, 50, WHITE, OUT, SW, rx=22),
         P(f"M120 96 Q{w/2} 84 {w - 24} 100 L{w - 20} 170 Q{w/2} 184 110 170 Z", ORANGE, OUT, SW),
         P(f"M150 100 L150 176 M200 96 L200 178 M250 96 L250 178 M300 98 L300 176", None, "#F6A878", 6),
         P(f"M118 130 Q{w/2} 120 {w - 22} 134", None, "#F6A878", 6),
         R(20, 168, w - 40, 20, WOOD_D, OUT, SW, rx=4),
         R(24, h - 30, 16, 30, WOOD_D, OUT, 4), R(w - 40, h - 30, 16, 30, WOOD_D, OUT, 4)]
    return G(s, tr(4, 4))


def fu_table(w=270, h=150):
    s = [R(20, 20, 18, h - 20, WOOD_D, OUT, SW), R(w - 38, 20, 18, h - 20, WOOD_D, OUT, SW),
         R(0, 0, w, 26, WOOD, OUT, SW, rx=6), P(f"M16 12 L{w - 16} 12", None, "#D6A57A", 4)]
    return G(s, tr(4, 4))


def fu_sofa(w=340, h=190):
    s = [R(20, 10, w - 40, 110, PLUM, OUT, SW, rx=30),
         R(34, 80, w - 68, 60, "#A8739F", OUT, SW, rx=16),
         R(0, 60, 56, 110, PLUM, OUT, SW, rx=24), R(w - 56, 60, 56, 110, PLUM, OUT, SW, rx=24),
         R(44, 40, 90, 56, GOLD, OUT, 4.5, rx=18, rot=-8),
         R(10, 150, 24, 32, WOOD_D, OUT, 4), R(w - 34, 150, 24, 32, WOOD_D, OUT, 4),
         P(f"M{w/2} 86 L{w/2} 138", None, OUT, 3.5)]
    return G(s, tr(4, 4))


def fu_plant(w=120, h=210):
    s = [P("M58 130 Q20 110 8 70 Q40 76 58 120 Z", GREEN, OUT, 4.5),
         P("M62 130 Q100 104 110 60 Q76 70 62 120 Z", GREEN, OUT, 4.5),
         P("M60 130 Q40 70 62 10 Q84 70 60 130 Z", DARKGREEN, OUT, 4.5),
         P("M60 126 L60 40 M58 120 L26 82 M62 120 L96 76", None, OUT, 3),
         P("M24 130 L96 130 L86 200 L34 200 Z", TOMATO, OUT, SW),
         R(18, 122, 84, 18, "#C34A3A", OUT, SW, rx=5)]
    return G(s, tr(0, 4))


def fu_lamp(w=120, h=250):
    s = [E(60, 236, 40, 10, WOOD_D, OUT, SW),
         L(60, 90, 60, 232, OUT, 12), L(60, 90, 60, 232, WOOD_D, 4),
         P("M22 90 L40 14 L80 14 L98 90 Z", CREAM, OUT, SW),
         P("M30 70 L90 70", None, PEACH, 6),
         poly([(26, 96), (94, 96), (110, 140), (10, 140)], GOLD, None, 0, 0.25)]
    return G(s, tr(0, 4))


def fu_closet(w=230, h=350):
    s = [R(0, 10, w, h - 30, WOOD, OUT, SW, rx=8),
         R(-6, 0, w + 12, 22, WOOD_D, OUT, SW, rx=6),
         R(14, 30, w / 2 - 18, h - 80, "#C9905F", OUT, 4.5, rx=4),
         R(w / 2 + 4, 30, w / 2 - 18, h - 80, "#C9905F", OUT, 4.5, rx=4),
         C(w / 2 - 14, h / 2, 7, GOLD, OUT, 4), C(w / 2 + 14, h / 2, 7, GOLD, OUT, 4),
         R(14, h - 44, w - 28, 20, WOOD_D, OUT, 4),
         R(10, h - 22, 20, 18, WOOD_D, OUT, 4), R(w - 30, h - 22, 20, 18, WOOD_D, OUT, 4)]
    return G(s, tr(12, 4))


COMMON = {
    # name: (drawer, w, h, purpose)
    "window": (fu_window, 280, 236, "window with curtains and a morning sky"),
    "shelf": (fu_shelf, 208, 238, "bookshelf with books and a cactus"),
    "bed": (fu_bed, 388, 228, "child's bed with pillow and blanket"),
    "table": (fu_table, 278, 158, "wooden table"),
    "sofa": (fu_sofa, 348, 198, "plum sofa with a cushion"),
    "plant": (fu_plant, 120, 214, "potted plant"),
    "lamp": (fu_lamp, 120, 254, "floor lamp"),
    "closet": (fu_closet, 254, 354, "wardrobe with two doors"),
}


def place(name, x, y, k=1.0):
    fn = COMMON[name][0]
    return G(fn(), f"translate({f2(x)} {f2(y)}) scale({f2(k)})")



# ===========================================================================
# STAGE 1 ROOMS — 1080 x 900 each; the screen shows the middle 640 columns
# (x 220..860).  Floor line at y = 660.
# ===========================================================================
RW, RH, FLOOR = 1080, 900, 660


def room_shell(wall, floor, pattern):
    s = [R(0, 0, RW, FLOOR, wall, None, 0)]
    s.append(pattern)
    s.append(R(0, 0, RW, 28, WOOD, OUT, SW))
    s.append(R(0, FLOOR, RW, RH - FLOOR, floor, None, 0))
    for i, y in enumerate(range(FLOOR + 40, RH, 56)):
        s.append(L(0, y, RW, y, OUT, 3, 0.25))
        off = 90 if i % 2 else 0
        for x in range(off, RW, 180):
            s.append(L(x, y - 56 + 1, x, y, OUT, 3, 0.18) if y - 56 > FLOOR else "")
    s.append(R(-6, FLOOR - 22, RW + 12, 26, WOOD_D, OUT, SW))
    s.append(L(0, FLOOR + 4, RW, FLOOR + 4, OUT, SW))
    return "".join(s)


def wall_dots(col, step=90, r=5, op=0.5):
    s = []
    for j, y in enumerate(range(70, FLOOR - 40, step)):
        for x in range(40 + (step // 2 if j % 2 else 0), RW, step):
            s.append(C(x, y, r, col, None, 0, op))
    return "".join(s)


def wall_stars(col):
    s = []
    for j, y in enumerate(range(80, FLOOR - 40, 110)):
        for x in range(50 + (55 if j % 2 else 0), RW, 110):
            s.append(poly(star(x, y, 9, 4), col, None, 0, 0.55))
    return "".join(s)


def rug(cx, cy, rx, ry, col, trim):
    return E(cx, cy, rx, ry, col, OUT, SW) + E(cx, cy, rx - 16, ry - 8, None, trim, 5)




# The front door, shared by the stages

def front_door(w, h, face, panel, glass=SKY):
    """The closed front door, `face` coloured, `panel` the inset lines."""
    return "".join([
        R(3, 3, w - 6, h - 6, face, OUT, SW, rx=4),
        R(24, 24, w - 48, 130, glass, OUT, 4.5, rx=40),
        P(f"M{w/2} 24 L{w/2} 154 M24 100 L{w - 24} 100", None, face, 8),
        P("M44 60 Q56 44 74 44", None, WHITE, 6),
        R(24, 180, w - 48, 100, None, panel, 5, rx=6),
        R(24, 300, w - 48, 90, None, panel, 5, rx=6),
        C(w - 36, 250, 12, GOLD, OUT, 4.5), R(w - 42, 262, 12, 22, GOLD, OUT, 3.5, rx=3),
        R(w / 2 - 30, 200, 60, 14, GOLD, OUT, 3.5, rx=4),
    ])


def front_door_open(w, h, face, ground="#CDE6A8"):
    """The same door opened inwards: the morning street outside."""
    return "".join([
        R(3, 3, w - 6, h - 6, SKY, OUT, SW),
        C(170, 70, 26, GOLD, OUT, 4),
        P(f"M120 120 Q112 100 134 98 Q142 82 162 92 Q184 88 182 108 Q194 116 180 122 L128 122 Z", WHITE, OUT, 3.5),
        P(f"M3 {h - 170} Q40 {h - 200} 80 {h - 176} Q120 {h - 204} 160 {h - 178} Q200 {h - 200} {w - 3} {h - 176} "
          f"L{w - 3} {h - 110} L3 {h - 110} Z", GREEN, OUT, 4.5),
        R(3, h - 112, w - 6, 109, ground, OUT, 4),
        P(f"M{w/2 - 40} {h - 3} L{w/2 - 14} {h - 112} L{w/2 + 14} {h - 112} L{w/2 + 40} {h - 3} Z", CREAM, OUT, 4),
        P(f"M3 3 L46 18 L46 {h - 18} L3 {h - 3} Z", face, OUT, SW),
        C(36, h * 0.6, 6, GOLD, OUT, 3),
    ])


def door_frame(x, y, w, h, doorway="#4A2C1C"):
    """Round the front door's box: the frame, the dark doorway the door sprites cover, the lintel."""
    return "".join([R(x - 22, y - 26, w + 44, h + 26, WOOD_D, OUT, SW, rx=6),
                    R(x, y, w, h, doorway, OUT, 4),
                    R(x - 40, y - 50, w + 80, 30, WOOD, OUT, SW, rx=6)])


def plain_door(w, h):
    """The plain orange front door leaf without its lock: each stage adds the knob or lock it needs."""
    return "".join([
        R(3, 3, w - 6, h - 6, ORANGE, OUT, SW, rx=4),
        R(24, 24, w - 48, 130, SKY, OUT, 4.5, rx=40),
        P(f"M{w/2} 24 L{w/2} 154 M24 100 L{w - 24} 100", None, ORANGE, 8),
        R(24, 180, w - 48, 100, None, "#C4662F", 5, rx=6),
        R(24, 300, w - 48, 90, None, "#C4662F", 5, rx=6),
    ])


def plain_door_open(w, h):
    """The plain door opened inwards onto a sunny morning."""
    return "".join([
        R(3, 3, w - 6, h - 6, SKY, OUT, SW),
        C(170, 70, 26, GOLD, OUT, 4),
        R(3, h - 112, w - 6, 109, "#CDE6A8", OUT, 4),
        P(f"M3 3 L46 18 L46 {h - 18} L3 {h - 3} Z", ORANGE, OUT, SW),
        C(36, h * 0.6, 6, GOLD, OUT, 3),
    ])


def genkan(x0=330, x1=750, seam=True, step=True):
    """The tiled entrance floor in front of the door, from x0 to x1, with the wooden step at its foot."""
    s = [R(x0, FLOOR + 4, x1 - x0, 150, "#C8BFB0", OUT, SW)]
    for gx in range(x0 + 70, x1, 70):
        s.append(L(gx, FLOOR + 8, gx, FLOOR + 150, OUT, 3, 0.25))
    if seam:
        s.append(L(x0, FLOOR + 80, x1, FLOOR + 80, OUT, 3, 0.25))
    if step:
        s.append(R(x0 - 10, FLOOR + 146, x1 - x0 + 20, 22, WOOD, OUT, SW, rx=4))
    return "".join(s)


def build():
    for name, (fn, w, h, purpose) in COMMON.items():
        write(f"Stages/Common/{name}", w, h, fn(), purpose, "common", (0.5, 0.0))
