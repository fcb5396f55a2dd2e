"""Stage 14 (the tree stump): the brother's room with three masks on the wall,
the entrance with its front door and the spot where the stump goes, and the
living room with the tall three-part shelf and the music box on top.  Writes
Sprite/Stages/Stage14.
"""

from __future__ import annotations

from art.base import *  # noqa: F401,F403
from art.characters import *  # noqa: F401,F403
from art.furniture import *  # noqa: F401,F403
from art import items as it
from art import stage01

ST = "Stages/Stage14/"
DOOR_BOX = (425, 240, 230, 420)
SHELF = "#B98256"
SHELF_D = "#8E5A34"
KZ_RED = "#E0492F"
MASKS = {"black": ("#3A3540", "#5C5666"), "yellow": (SUN, "#F9E394"), "red": (TOMATO, "#F08A7A")}


def shelf_body(w=300, h=480):
    s = [R(4, 4, w - 8, h - 8, SHELF, OUT, SW, rx=6)]
    for y in (160, 320):
        s.append(R(4, y - 8, w - 8, 16, SHELF_D, OUT, 4))
    s.append(R(14, h - 20, 30, 16, SHELF_D, OUT, 4) + R(w - 44, h - 20, 30, 16, SHELF_D, OUT, 4))
    return "".join(s)


def shelf_door(w=272, h=140, open_=False):
    if not open_:
        return (R(3, 3, w - 6, h - 6, "#D29A68", OUT, SW, rx=4) + R(18, 18, w - 36, h - 36, None, SHELF_D, 4, rx=4)
                + C(w - 30, h / 2, 8, GOLD, OUT, 3.5))
    # open: the dark inside and the door swung out to the left
    return (R(3, 3, w - 6, h - 6, "#4A2C1C", OUT, SW, rx=4)
            + P(f"M3 3 L-30 -6 L-30 {h + 6} L3 {h - 3} Z", "#D29A68", OUT, SW)
            + R(18, h - 30, w - 36, 8, "#3A2214", None, 0))


def music_box(w=150, h=110):
    return "".join([
        R(6, 40, w - 12, h - 46, PLUM, OUT, SW, rx=6),
        R(16, 56, w - 32, h - 76, None, PLUM_LIGHT, 4, rx=4),
        P(f"M6 40 L16 6 L{w-16} 6 L{w-6} 40 Z", PLUM_DARK, OUT, SW),
        C(w / 2, 80, 7, GOLD, OUT, 3),
        P(f"M{w-6} 70 L{w+10} 70 L{w+10} 56", None, OUT, 5),
    ])


def dancer(w=120, h=150):
    """The music box's figure: a tiny Kuzaro dancing on a tree stump."""
    s = [E(w / 2, h - 16, 40, 12, "#C08A5A", OUT, 4), R(w / 2 - 40, h - 46, 80, 30, "#A8744A", OUT, 4),
         E(w / 2, h - 46, 40, 12, "#E6C08E", OUT, 4), E(w / 2, h - 46, 20, 6, None, "#B98256", 3)]
    cx, top = w / 2, 24
    s.append(tube([(cx - 8, h - 56), (cx - 18, h - 76)], 8, "#3B4A7A") + tube([(cx + 8, h - 56), (cx + 16, h - 74)], 8, "#3B4A7A"))
    s.append(R(cx - 16, top + 34, 32, 38, "#F2A33A", OUT, 4, rx=8))
    s.append(tube([(cx - 14, top + 40), (cx - 34, top + 20)], 8, "#F2A33A") + tube([(cx + 14, top + 40), (cx + 34, top + 22)], 8, "#F2A33A"))
    s.append(C(cx, top + 18, 18, PEACH, OUT, 4))
    s.append(P(f"M{cx-18} {top+14} Q{cx-12} {top-10} {cx} {top-4} Q{cx+14} {top-12} {cx+18} {top+12} Q{cx+6} {top+4} {cx} {top+6} Q{cx-8} {top+2} {cx-18} {top+14} Z", KZ_RED, OUT, 3))
    s.append(C(cx - 6, top + 20, 2.5, OUT, None, 0) + C(cx + 6, top + 20, 2.5, OUT, None, 0)
             + P(f"M{cx-6} {top+27} Q{cx} {top+32} {cx+6} {top+27}", None, OUT, 2.5))
    s.append(P(f"M{w-16} 20 l0 -14 l8 4", None, OUT, 3) + C(w - 20, 20, 4, OUT, None, 0))  # a note
    return "".join(s)


def wall_mask(kind, w=120, h=110):
    col, hi = MASKS[kind]
    return "".join([
        L(w / 2, 0, w / 2, 16, OUT, 3), C(w / 2, 4, 4, STEEL, OUT, 2),
        P(f"M10 40 Q{w/2} 10 {w-10} 40 Q{w-4} 80 {w/2+10} 96 L{w/2} 84 L{w/2-10} 96 Q4 80 10 40 Z", col, OUT, SW),
        E(w / 2 - 24, 52, 14, 10, WHITE, OUT, 4), E(w / 2 + 24, 52, 14, 10, WHITE, OUT, 4),
        P(f"M20 34 Q{w/2} 22 {w-20} 34", None, hi, 4),
    ])


def mask_man(kind, w=260, h=360):
    """Kuzaro in a hero suit with the mask from the wall; his red hair gives him away."""
    col, hi = MASKS[kind]
    cx = w / 2
    s = [P(f"M{cx-50} 120 L{cx-90} {h-40} L{cx+90} {h-40} L{cx+50} 120 Z", TOMATO if kind != "red" else "#4E7FC0",
           OUT, SW)]  # cape
    s.append(tube([(cx - 20, 230), (cx - 34, h - 14)], 26, col) + tube([(cx + 20, 230), (cx + 40, h - 14)], 26, col))
    s.append(E(cx - 38, h - 10, 20, 9, OUT, None, 0) + E(cx + 44, h - 10, 20, 9, OUT, None, 0))
    s.append(R(cx - 46, 120, 92, 120, col, OUT, SW, rx=20))
    s.append(poly(star(cx, 170, 22, 10), hi, OUT, 3))
    s.append(tube([(cx - 40, 134), (cx - 86, 80), (cx - 92, 40)], 22, col)
             + tube([(cx + 40, 134), (cx + 84, 150), (cx + 110, 130)], 22, col))
    s.append(C(cx - 92, 34, 14, WHITE, OUT, 4) + C(cx + 112, 128, 14, WHITE, OUT, 4))
    s.append(C(cx, 82, 48, PEACH, OUT, SW))
    s.append(P(f"M{cx-48} 72 Q{cx-36} 18 {cx} 30 Q{cx+40} 14 {cx+48} 70 Q{cx+24} 52 {cx} 56 Q{cx-22} 50 {cx-48} 72 Z",
               KZ_RED, OUT, 4))
    s.append(P(f"M{cx-46} 84 Q{cx} 60 {cx+46} 84 Q{cx+42} 104 {cx+10} 104 L{cx} 96 L{cx-10} 104 Q{cx-42} 104 {cx-46} 84 Z",
               col, OUT, 4))
    s.append(E(cx - 20, 86, 9, 7, WHITE, OUT, 3) + E(cx + 20, 86, 9, 7, WHITE, OUT, 3))
    s.append(P(f"M{cx-16} 114 Q{cx} 126 {cx+16} 114", None, OUT, 4))
    return "".join(s)


def poof(w=260, h=200):
    s = []
    for x, y, r in ((70, 120, 50), (130, 90, 64), (196, 124, 50), (110, 150, 44), (170, 160, 40)):
        s.append(C(x, y, r, WHITE, OUT, 4, 0.95))
    for x, y in ((30, 40), (226, 50), (130, 20)):
        s.append(poly(star(x, y, 14, 6), SUN, OUT, 3))
    return "".join(s)


def stump_spot(w=240, h=70):
    return E(w / 2, h / 2, w / 2 - 6, h / 2 - 8, "#BFB3A1", OUT, 4, 0.9) + E(w / 2, h / 2, w / 2 - 30, h / 2 - 20, None,
                                                                                 "#A89A86", 3)


def room_left():
    s = [room_shell("#E4E6F4", "#BF956A", wall_dots("#CDD0EA"))]
    s.append(place("window", 760, 150, 0.9))
    s.append(place("bed", 60, 452, 0.85))
    # the brother's desk with a lamp and a comic
    s.append(R(560, 520, 300, 24, WOOD, OUT, SW, rx=4) + R(576, 544, 20, 116, WOOD_D, OUT, 4)
             + R(824, 544, 20, 116, WOOD_D, OUT, 4) + R(620, 480, 90, 40, SKY, OUT, 4, rx=3)
             + P("M780 520 L800 450 L830 450", None, OUT, 5) + E(840, 450, 26, 14, SUN, OUT, 4))
    s.append(rug(560, 820, 220, 44, "#C9C1E8", CREAM))
    return s


def room_center():
    x, y, w, h = DOOR_BOX
    s = [room_shell("#F2EAD8", "#C89C6A", wall_dots("#E3D6B8"))]
    s.append(genkan(x - 180, x + w + 180, seam=False, step=False))
    s.append(door_frame(x, y, w, h))
    # a woodland picture: Kuzaro gazing at a stump
    s.append(R(730, 230, 170, 130, CREAM, OUT, SW, rx=4) + R(744, 244, 142, 102, "#CDE6A8", OUT, 3)
             + R(790, 300, 40, 30, "#A8744A", OUT, 3) + E(810, 300, 20, 6, "#E6C08E", OUT, 3)
             + C(860, 290, 12, PEACH, OUT, 3) + P("M848 286 Q860 268 872 286", KZ_RED, OUT, 2.5)
             + R(852, 302, 16, 24, "#F2A33A", OUT, 2.5) + poly(star(836, 262, 8, 4), TOMATO, OUT, 2))
    s.append(place("plant", 180, 440, 0.9))
    return s


def room_right():
    s = [room_shell("#F7E4D4", "#CC9A72", wall_dots("#EECDB4", 80, 4))]
    s.append(place("window", 700, 150, 0.9))
    s.append(place("sofa", 660, 470, 0.9))
    s.append(rug(760, 800, 200, 40, SKY, CREAM))
    return s


def build():
    sprite(ST + "room_left", RW, RH, room_left(), "left room: the brother's room, masks above his bed")
    sprite(ST + "room_center", RW, RH, room_center(), "center room: the entrance, a picture of Kuzaro and a stump")
    sprite(ST + "room_right", RW, RH, room_right(), "right room: the living room where the shelf stands")
    x, y, w, h = DOOR_BOX
    sprite(ST + "door_closed", w, h, stage01.door_closed(w, h), "front door, closed")
    sprite(ST + "door_open", w, h, stage01.door_open(w, h), "front door, open")
    sprite(ST + "shelf_body", 300, 480, shelf_body(), "the tall shelf in three parts", (0.5, 0.0))
    sprite(ST + "shelf_door", 272, 140, shelf_door(), "a shelf door, closed")
    sprite(ST + "shelf_door_open", 272, 140, shelf_door(open_=True), "a shelf door, open")
    sprite(ST + "music_box", 150, 110, music_box(), "the music box on top of the shelf", (0.5, 0.0))
    sprite(ST + "dancer", 120, 150, dancer(), "the music box's figure: tiny Kuzaro dancing on a stump",
           (0.5, 0.0))
    for kind in MASKS:
        sprite(ST + f"mask_{kind}", 120, 110, wall_mask(kind), f"the {kind} mask on the wall")
        sprite(ST + f"maskman_{kind}", 260, 360, mask_man(kind), f"Kuzaro as the {kind} mask man", (0.5, 0.0))
    sprite(ST + "poof", 260, 200, poof(), "a puff of smoke")
    sprite(ST + "stump_spot", 240, 70, stump_spot(), "the worn spot on the floor beside the door")
