"""Stage 9 (the carpet): the brother's corridor, the hall with the coat
stand, the garden with the washing line; the coats Boku hides among, the
carpet laid out and the carpet with Boku under it, the brother's door and
the three pieces of laundry.  Writes Sprite/Stages/Stage09.
"""

from __future__ import annotations

from art.base import *  # noqa: F401,F403
from art.characters import *  # noqa: F401,F403
from art.furniture import *  # noqa: F401,F403
from art import stage01

ST = "Stages/Stage09/"
DOOR_BOX = (565, 240, 230, 420)          # centre room: the front door
CARPET = "#C8524A"
CARPET_D = "#9E3A34"
CARPET_TRIM = GOLD
COAT_A = "#7A8FB8"
COAT_B = "#C98A3E"
COAT_C = DARKGREEN


# ---------------------------------------------------------------------------
# Props
# ---------------------------------------------------------------------------
def coat_stand(w=260, h=440):
    """The stand alone, 260 x 440, foot at the bottom centre."""
    cx = w / 2
    s = [R(cx - 8, 40, 16, h - 60, WOOD, OUT, 4.5, rx=6)]
    s.append(P(f"M{cx-70} {h-6} Q{cx} {h-40} {cx+70} {h-6} Z", WOOD_D, OUT, 4.5))
    s.append(C(cx, 36, 14, WOOD, OUT, 4.5))
    for dx in (-1, 1):
        s.append(P(f"M{cx} 70 Q{cx + dx*40} 60 {cx + dx*54} 40", None, OUT, 9)
                 + P(f"M{cx} 70 Q{cx + dx*40} 60 {cx + dx*54} 40", None, WOOD, 4))
    return "".join(s)


def coats(w=260, h=440):
    """The coats on the stand: a long blue coat, a brown duffel and a green mac."""
    cx = w / 2
    s = []
    s.append(P(f"M{cx-40} 60 Q{cx-100} 120 {cx-104} 330 L{cx-30} 340 L{cx-10} 80 Z", COAT_C, OUT, SW))
    s.append(P(f"M{cx+40} 60 Q{cx+104} 120 {cx+100} 320 L{cx+30} 330 L{cx+10} 80 Z", COAT_B, OUT, SW))
    for by in (150, 200, 250):
        s.append(R(cx + 50, by, 18, 8, CREAM, OUT, 3, rx=3))
    s.append(P(f"M{cx-30} 56 Q{cx} 44 {cx+30} 56 Q{cx+74} 140 {cx+66} 350 L{cx-66} 350 Q{cx-74} 140 {cx-30} 56 Z",
               COAT_A, OUT, SW))
    s.append(P(f"M{cx} 62 L{cx} 350", None, OUT, 4) + P(f"M{cx-30} 56 L{cx} 110 L{cx+30} 56", None, "#5E72A0", 6))
    for by in (150, 210, 270):
        s.append(C(cx + 10, by, 6, GOLD, OUT, 3))
    s.append(R(cx - 54, 230, 40, 30, "#6A7FA8", OUT, 4, rx=4) + R(cx + 14, 230, 40, 30, "#6A7FA8", OUT, 4, rx=4))
    return "".join(s)


def boku_in_coats(w=260, h=440):
    """Boku's bits that show among the coats: eyes in the gap, pyjama legs and slippers below."""
    cx = w / 2
    s = []
    # legs and slippers under the coats
    for dx in (-18, 18):
        s.append(R(cx + dx - 10, 344, 20, 50, SKY, OUT, 4, rx=6))
        s.append(E(cx + dx + (4 if dx > 0 else -4), 398, 18, 9, PLUM, OUT, 4))
    s.append(C(cx - 10, 364, 4, WHITE, None, 0) + C(cx + 22, 378, 4, WHITE, None, 0))
    # a face peeking between the coats
    s.append(P(f"M{cx-4} 96 Q{cx-26} 100 {cx-26} 130 Q{cx-26} 162 {cx-4} 166 Z", PEACH, OUT, 4))
    s.append(E(cx - 14, 124, 5, 7, OUT, None, 0) + C(cx - 12, 121, 2, WHITE, None, 0))
    s.append(P(f"M{cx-4} 96 Q{cx-16} 86 {cx-28} 100 Q{cx-20} 96 {cx-14} 104", "#4A2C1C", OUT, 3.5))
    return "".join(s)


def carpet_laid(w=440, h=100):
    s = [P(f"M30 8 L{w-30} 8 L{w-6} {h-10} L6 {h-10} Z", CARPET, OUT, SW)]
    s.append(P(f"M46 20 L{w-46} 20 L{w-26} {h-22} L26 {h-22} Z", None, CARPET_TRIM, 5))
    s.append(P(f"M{w/2-40} {h/2} L{w/2} 30 L{w/2+40} {h/2} L{w/2} {h-30} Z", CARPET_D, OUT, 3.5))
    for x in range(14, w - 6, 18):
        s.append(L(x, h - 10, x - 2, h - 2, CARPET_TRIM, 4))
    return "".join(s)


def carpet_lump(w=440, h=150):
    """The carpet with Boku curled up under it: a telltale lump."""
    d = 50
    s = [P(f"M30 {8+d} L{w/2-110} {8+d} Q{w/2-80} 10 {w/2+10} 8 Q{w/2+100} 10 {w/2+120} {8+d} "
           f"L{w-30} {8+d} L{w-6} {h-10} L6 {h-10} Z", CARPET, OUT, SW)]
    s.append(P(f"M{w/2-60} 40 Q{w/2} 24 {w/2+70} 44", None, "#E07A70", 6))
    s.append(P(f"M26 {h-22} L{w-26} {h-22}", None, CARPET_TRIM, 5))
    s.append(P(f"M{w/2-40} {h-40} Q{w/2} {h-62} {w/2+40} {h-40}", None, CARPET_D, 5))
    for x in range(14, w - 6, 18):
        s.append(L(x, h - 10, x - 2, h - 2, CARPET_TRIM, 4))
    # one slipper sticks out
    s.append(E(w / 2 + 150, h - 18, 20, 9, PLUM, OUT, 4))
    return "".join(s)


def brother_door(w=240, h=430):
    s = [R(4, 4, w - 8, h - 4, "#8BB2C9", OUT, SW, rx=4)]
    s.append(R(26, 30, w - 52, 150, None, "#6E9AB4", 5, rx=6) + R(26, 210, w - 52, 190, None, "#6E9AB4", 5, rx=6))
    s.append(C(w - 34, 240, 12, GOLD, OUT, 4))
    # "Do not disturb": a hanging sign with a sleeping face
    s.append(P(f"M{w/2-40} 96 L{w/2} 60 L{w/2+40} 96", None, OUT, 4))
    s.append(R(w / 2 - 56, 96, 112, 74, CREAM, OUT, 4.5, rx=10))
    s.append(P(f"M{w/2-30} 130 Q{w/2-20} 138 {w/2-10} 130 M{w/2+10} 130 Q{w/2+20} 138 {w/2+30} 130", None, OUT, 4))
    s.append(P(f"M{w/2-12} 152 Q{w/2} 160 {w/2+12} 152", None, OUT, 4))
    s.append(L(w / 2 - 46, 108, w / 2 + 46, 160, TOMATO, 6, 0.85))
    return "".join(s)


def zzz():
    s = []
    for i, (x, y, k) in enumerate(((10, 70, 0.7), (40, 44, 0.9), (76, 14, 1.1))):
        q = 26 * k
        s.append(P(f"M{x} {y} L{x+q} {y} L{x} {y+q} L{x+q} {y+q}", None, OUT, 9))
        s.append(P(f"M{x} {y} L{x+q} {y} L{x} {y+q} L{x+q} {y+q}", None, WHITE, 4.5))
    return "".join(s)


def laundry(kind):
    """Pieces on the line, 180 x 230, pegged at the top."""
    w, h = 180, 230
    s = []
    if kind == "shirt":
        s.append(P("M40 14 L70 8 Q90 26 110 8 L140 14 L176 60 L150 84 L136 70 L136 206 L44 206 L44 70 L30 84 L4 60 Z",
                   TOMATO, OUT, SW))
        s.append(P("M70 8 Q90 40 110 8", None, OUT, 4) + C(90, 90, 5, CREAM, OUT, 3) + C(90, 130, 5, CREAM, OUT, 3))
        s.append(L(60, 150, 120, 150, "#F0907F", 8))
    elif kind == "towel":
        s.append(R(20, 10, 140, 210, SKY, OUT, SW, rx=6))
        for y in (40, 180):
            s.append(L(24, y, 156, y, WHITE, 9))
        s.append(P("M40 100 L140 100 M40 130 L120 130", None, "#7CC0D4", 6))
    else:
        s.append(P("M6 10 L174 10 L168 220 Q130 208 90 222 Q50 208 12 220 Z", WHITE, OUT, SW))
        for y in (60, 110, 160):
            s.append(P(f"M14 {y} Q90 {y - 10} 166 {y}", None, GOLD, 6, 0.7))
    for px in (40, 140):
        s.append(R(px - 6, 0, 12, 26, WOOD, OUT, 3.5, rx=3))
    return "".join(s)


# ---------------------------------------------------------------------------
# Rooms
# ---------------------------------------------------------------------------
def room_left():
    s = [room_shell("#E3ECF5", "#C9996A", wall_dots("#CCDAE8"))]
    # the brother's door frame (the door sprite goes on it) and a poster
    s.append(R(560, 216, 280, 450, WOOD_D, OUT, SW, rx=6))
    s.append(R(580, 234, 240, 430, "#4A2C1C", OUT, 4))
    s.append(R(300, 250, 140, 180, CREAM, OUT, SW, rx=4) + C(370, 320, 40, ORANGE, OUT, 4)
             + poly(star(370, 320, 22, 9), GOLD, OUT, 3))
    s.append(place("plant", 900, 450, 0.9))
    s.append(rug(420, 790, 200, 40, "#B7CFE0", CREAM))
    # a shelf in the corner where the rolled carpet leans
    s.append(R(220, 560, 120, 100, WOOD, OUT, SW, rx=4) + R(232, 576, 96, 70, "#C9905F", OUT, 4, rx=3))
    return s


def room_center():
    x, y, w, h = DOOR_BOX
    s = [room_shell("#F7E6C8", "#CFA070", wall_dots("#EBCB9F"))]
    s.append(genkan(x - 90, x + w + 90, seam=False))
    s.append(door_frame(x, y, w, h))
    s.append(C(300, 130, 44, CREAM, OUT, SW) + C(300, 130, 36, None, WOOD, 5)
             + L(300, 130, 300, 104, OUT, 5) + L(300, 130, 318, 140, OUT, 5))
    s.append(place("plant", 890, 440, 0.9))
    s.append(place("shelf", 60, 420, 0.9))
    return s


def room_right():
    s = [R(0, 0, RW, FLOOR, SKY, None, 0)]
    s.append(C(880, 120, 46, SUN, OUT, SW))
    s.append(P(f"M0 {FLOOR-120} Q200 {FLOOR-200} 420 {FLOOR-130} Q640 {FLOOR-220} 860 {FLOOR-130} "
               f"Q980 {FLOOR-180} {RW} {FLOOR-140} L{RW} {FLOOR} L0 {FLOOR} Z", GREEN, OUT, SW))
    s.append(R(0, FLOOR, RW, RH - FLOOR, "#A8CF82", None, 0))
    s.append(L(0, FLOOR, RW, FLOOR, OUT, SW))
    for gx in range(30, RW, 70):
        s.append(P(f"M{gx} {FLOOR + 60} l8 -18 l8 18", None, DARKGREEN, 4))
    # fence behind, the washing-line poles in front
    for fx in range(10, RW, 60):
        s.append(R(fx, FLOOR - 110, 40, 110, CREAM, OUT, 4, rx=4))
    s.append(R(0, FLOOR - 80, RW, 16, CREAM, OUT, 4))
    for px in (250, 830):
        s.append(R(px - 10, 250, 20, FLOOR - 250 + 40, WOOD, OUT, 4.5, rx=4))
        s.append(E(px, FLOOR + 40, 36, 10, "#7FA550", OUT, 3))
    s.append(P("M250 270 Q540 300 830 270", None, OUT, 4))
    s.append(R(60, 560, 120, 90, "#C9905F", OUT, SW, rx=14) + P("M70 560 Q120 520 170 560", None, OUT, 5))
    return s


def build():
    sprite(ST + "room_left", RW, RH, room_left(), "left room: the corridor with the brother's door")
    sprite(ST + "room_center", RW, RH, room_center(), "center room: entrance hall")
    sprite(ST + "room_right", RW, RH, room_right(), "right room: garden with the washing line")
    x, y, w, h = DOOR_BOX
    sprite(ST + "door_closed", w, h, stage01.door_closed(w, h), "front door, closed")
    sprite(ST + "door_open", w, h, stage01.door_open(w, h), "front door, open")
    sprite(ST + "coat_stand", 260, 440, coat_stand(), "the coat stand", (0.5, 0.0))
    sprite(ST + "coats", 260, 440, coats(), "the coats on the stand", (0.5, 0.0))
    sprite(ST + "boku_in_coats", 260, 440, boku_in_coats(), "Boku among the coats (eyes and slippers)", (0.5, 0.0))
    sprite(ST + "carpet_laid", 440, 100, carpet_laid(), "the carpet laid out on the floor")
    sprite(ST + "carpet_lump", 440, 150, carpet_lump(), "the carpet with Boku curled up under it", (0.5, 0.0))
    sprite(ST + "brother_door", 240, 430, brother_door(), "the brother's door with its do-not-disturb sign")
    sprite(ST + "zzz", 120, 110, zzz(), "snoring behind the brother's door")
    for kind in ("shirt", "towel", "sheet"):
        sprite(ST + "laundry_" + kind, 180, 230, laundry(kind), "laundry on the line: " + kind, (0.5, 1.0))
