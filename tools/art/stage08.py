"""Stage 8 (Cinderella and the prince): the living room with its garden
window, the entrance hall, the back room with the pumpkin playhouse;
Cinderella, the prince, the hearts and the pumpkin's door.  Writes
Sprite/Stages/Stage08.
"""

from __future__ import annotations

from art.base import *  # noqa: F401,F403
from art.characters import *  # noqa: F401,F403
from art.furniture import *  # noqa: F401,F403
from art import stage01

ST = "Stages/Stage08/"
GOWN = "#8FCBEA"
GOWN_D = "#5FA6CF"
BLOND = "#F2C65A"
BLOND_D = "#D9A23A"
ROYAL = "#4E6FB8"
ROYAL_D = "#3A548F"
CAPE = TOMATO
PUMPKIN = "#F39A3D"
PUMPKIN_D = "#D27424"
GLASS = "#DDF3FA"

# where the pictures sit in the rooms (picture pixels, x right, y down from the top-left)
WINDOW_BOX = (300, 210, 300, 450)        # left room: the garden window
DOOR_BOX = (565, 240, 230, 420)          # centre room: the front door


# ---------------------------------------------------------------------------
# People
# ---------------------------------------------------------------------------
def face(cx, cy, kind, r=44):
    f = []
    ex1, ex2, ey = cx - 16, cx + 16, cy + 2
    if kind == "sad":
        for ex in (ex1, ex2):
            f.append(E(ex, ey, 6, 8, OUT, None, 0) + C(ex + 2, ey - 3, 2.2, WHITE, None, 0))
        f.append(P(f"M{ex1-10} {ey-11} L{ex1+6} {ey-17} M{ex2+10} {ey-11} L{ex2-6} {ey-17}", None, OUT, 3.5))
        f.append(P(f"M{cx-9} {cy+24} Q{cx} {cy+17} {cx+9} {cy+24}", None, OUT, 3.5))
        f.append(P(f"M{ex2+4} {ey+8} Q{ex2+1} {ey+20} {ex2+5} {ey+23} Q{ex2+9} {ey+20} {ex2+6} {ey+8} Z", SKY, OUT, 2))
    elif kind == "smile":
        f.append(P(f"M{ex1-8} {ey+2} Q{ex1} {ey-8} {ex1+8} {ey+2}", None, OUT, 4))
        f.append(P(f"M{ex2-8} {ey+2} Q{ex2} {ey-8} {ex2+8} {ey+2}", None, OUT, 4))
        f.append(P(f"M{cx-11} {cy+17} Q{cx} {cy+32} {cx+11} {cy+17} Z", "#C8524A", OUT, 3))
    elif kind == "proud":
        for ex in (ex1, ex2):
            f.append(E(ex, ey, 5.5, 7.5, OUT, None, 0) + C(ex + 2, ey - 3, 2, WHITE, None, 0))
        f.append(P(f"M{ex1-9} {ey-14} L{ex1+7} {ey-16} M{ex2+9} {ey-14} L{ex2-7} {ey-16}", None, OUT, 3.5))
        f.append(P(f"M{cx-10} {cy+20} Q{cx} {cy+27} {cx+10} {cy+20}", None, OUT, 3.5))
    elif kind == "love":
        for ex in (ex1, ex2):
            f.append(P(f"M{ex} {ey+8} L{ex-9} {ey-1} Q{ex-9} {ey-9} {ex-3} {ey-8} Q{ex} {ey-7} {ex} {ey-3} "
                       f"Q{ex} {ey-7} {ex+3} {ey-8} Q{ex+9} {ey-9} {ex+9} {ey-1} Z", TOMATO, OUT, 2.5))
        f.append(P(f"M{cx-12} {cy+17} Q{cx} {cy+33} {cx+12} {cy+17} Z", "#C8524A", OUT, 3))
    elif kind == "eager":
        for ex in (ex1, ex2):
            f.append(C(ex, ey, 8, WHITE, OUT, 3) + C(ex + 2, ey, 4, OUT, None, 0))
        f.append(E(cx, cy + 22, 9, 8, "#C8524A", OUT, 3))
    f.append(E(cx - 28, cy + 16, 8, 4.5, TOMATO, None, 0, 0.3) + E(cx + 28, cy + 16, 8, 4.5, TOMATO, None, 0, 0.3))
    return "".join(f)


def cinderella(kind):
    """240 x 420, feet at the bottom centre (120, 410)."""
    s = []
    cx = 120
    # bun behind the head
    s.append(C(cx, 48, 30, BLOND, OUT, SW))
    # arms (behind the gown)
    if kind == "smile":
        s.append(tube([(80, 150), (52, 120), (70, 84)], 18, PEACH))
        s.append(tube([(160, 150), (188, 120), (170, 84)], 18, PEACH))
    else:
        s.append(tube([(80, 150), (58, 196), (96, 222)], 18, PEACH))
        s.append(tube([(160, 150), (182, 196), (144, 222)], 18, PEACH))
    # ball gown: bodice and a wide bell skirt with a ruffle
    s.append(P("M92 136 Q120 128 148 136 L156 204 L84 204 Z", GOWN, OUT, SW))
    s.append(P("M86 200 Q120 190 154 200 Q206 290 222 378 Q120 398 18 378 Q34 290 86 200 Z", GOWN, OUT, SW))
    s.append(P("M26 360 Q70 376 120 376 Q170 376 214 360 L222 378 Q120 398 18 378 Z", WHITE, OUT, 4))
    s.append(P("M100 214 Q92 290 70 372 M140 214 Q148 290 170 372", None, GOWN_D, 5))
    s.append(E(120, 204, 40, 10, GOWN_D, OUT, 4))
    s.append(P("M98 140 Q120 160 142 140", None, WHITE, 5))
    # puff sleeves
    s.append(C(88, 146, 17, GOWN, OUT, 4.5) + C(152, 146, 17, GOWN, OUT, 4.5))
    # feet: one glass slipper, one bare foot on tiptoe
    s.append(P("M82 380 Q80 404 100 408 L118 408 Q114 392 108 382 Z", GLASS, OUT, 4))
    s.append(P("M138 382 Q132 400 138 410 Q152 412 160 404 Q156 390 152 382 Z", PEACH, OUT, 4))
    # head
    s.append(C(cx, 96, 44, PEACH, OUT, SW))
    s.append(P(f"M{cx-44} 96 Q{cx-46} 52 {cx} 50 Q{cx+46} 52 {cx+44} 96 Q{cx+34} 70 {cx+8} 66 "
               f"Q{cx-2} 78 {cx-16} 70 Q{cx-34} 72 {cx-44} 96 Z", BLOND, OUT, 4.5))
    s.append(P(f"M{cx-22} 58 Q{cx-8} 52 {cx+6} 56", None, "#FBE39A", 4))
    # tiara
    s.append(P(f"M{cx-22} 56 L{cx-14} 34 L{cx-4} 48 L{cx} 28 L{cx+6} 48 L{cx+16} 34 L{cx+22} 56 Z", GOLD, OUT, 3.5))
    s.append(C(cx, 42, 4, SKY, OUT, 2))
    s.append(face(cx, 100, "smile" if kind == "smile" else "sad"))
    if kind == "smile":
        s.append(poly(star(30, 40, 12, 4, 4), GOLD, OUT, 2.5) + poly(star(214, 70, 10, 3.5, 4), GOLD, OUT, 2.5))
    return "".join(s)


def slipper_on():
    """70 x 44: the second glass slipper on her foot, with a glint."""
    return (P("M10 12 Q6 36 28 40 L62 40 Q58 22 44 12 Z", GLASS, OUT, 4)
            + P("M18 18 Q22 30 34 32", None, WHITE, 4)
            + poly(star(58, 10, 9, 3, 4), GOLD, OUT, 2))


def prince_body(cx, pose):
    """The prince, 220 x 400, feet at (cx, 392). pose: stand, happy, run, walk1, walk2."""
    s = []
    # cape behind
    s.append(P(f"M{cx-44} 150 Q{cx-66} 270 {cx-56} 330 L{cx+56} 330 Q{cx+66} 270 {cx+44} 150 Z", CAPE, OUT, SW))
    # legs
    legs = {"stand": ((-16, 0), (16, 0)), "happy": ((-16, 0), (16, 0)), "run": ((-34, 18), (30, -16)),
            "walk1": ((-24, 8), (22, -6)), "walk2": ((-8, -4), (10, 4))}[pose]
    for dx, lift in legs:
        x = cx + dx
        s.append(R(x - 12, 262, 24, 110 - max(0, lift), "#F8F1E0", OUT, 4.5, rx=8))
        s.append(P(f"M{x-16} {372 - max(0, lift)} L{x+20} {372 - max(0, lift)} L{x+22} {390 - max(0, lift)} "
                   f"L{x-16} {390 - max(0, lift)} Z", BROWN, OUT, 4))
    # tunic with gold buttons and a sash
    s.append(P(f"M{cx-40} 148 Q{cx} 138 {cx+40} 148 L{cx+46} 270 L{cx-46} 270 Z", ROYAL, OUT, SW))
    s.append(P(f"M{cx-36} 152 L{cx+42} 252", None, GOLD, 9) + P(f"M{cx-36} 152 L{cx+42} 252", None, OUT, 1.5, 0.4))
    for by in (176, 204, 232):
        s.append(C(cx - 8, by, 4.5, GOLD, OUT, 2.5))
    s.append(R(cx - 46, 256, 92, 16, GOLD, OUT, 4, rx=4))
    # epaulettes
    s.append(E(cx - 44, 152, 16, 9, GOLD, OUT, 3.5) + E(cx + 44, 152, 16, 9, GOLD, OUT, 3.5))
    # arms
    arms = {"stand": ([(cx - 48, 158), (cx - 62, 210), (cx - 52, 256)], [(cx + 48, 158), (cx + 62, 210), (cx + 52, 256)]),
            "happy": ([(cx - 48, 158), (cx - 62, 210), (cx - 52, 256)], [(cx + 48, 158), (cx + 70, 118), (cx + 62, 74)]),
            "run": ([(cx - 48, 158), (cx - 80, 190), (cx - 96, 170)], [(cx + 48, 158), (cx + 72, 128), (cx + 76, 92)]),
            "walk1": ([(cx - 48, 158), (cx - 66, 206), (cx - 70, 246)], [(cx + 48, 158), (cx + 56, 210), (cx + 40, 250)]),
            "walk2": ([(cx - 48, 158), (cx - 54, 210), (cx - 40, 252)], [(cx + 48, 158), (cx + 66, 206), (cx + 70, 246)])}[pose]
    for arm in arms:
        s.append(tube(arm, 20, ROYAL))
        s.append(C(arm[-1][0], arm[-1][1], 11, PEACH, OUT, 4))
    if pose in ("happy", "run"):
        hx, hy = arms[1][-1]
        s.append(P(f"M{hx-24} {hy-16} Q{hx-28} {hy+6} {hx-8} {hy+10} L{hx+22} {hy+10} Q{hx+18} {hy-6} {hx+4} {hy-16} Z",
                   GLASS, OUT, 4) + poly(star(hx + 24, hy - 22, 10, 3.5, 4), GOLD, OUT, 2))
    # head with a crown
    s.append(C(cx, 96, 44, PEACH, OUT, SW))
    s.append(P(f"M{cx-44} 100 Q{cx-48} 54 {cx} 52 Q{cx+48} 54 {cx+44} 100 Q{cx+40} 74 {cx+20} 70 "
               f"Q{cx+6} 82 {cx-10} 72 Q{cx-30} 74 {cx-44} 100 Z", "#6E4630", OUT, 4.5))
    s.append(P(f"M{cx-28} 60 L{cx-30} 24 L{cx-14} 40 L{cx} 18 L{cx+14} 40 L{cx+30} 24 L{cx+28} 60 Z", GOLD, OUT, 4))
    s.append(C(cx, 44, 5, TOMATO, OUT, 2.5))
    s.append(face(cx, 100, {"stand": "proud", "happy": "eager", "run": "eager", "walk1": "love",
                            "walk2": "love"}[pose]))
    return "".join(s)


def heart(w=90, h=80):
    return (P(f"M{w/2} {h-6} L8 {h*0.42} Q0 12 {w*0.28} 8 Q{w*0.44} 6 {w/2} {h*0.28} "
              f"Q{w*0.56} 6 {w*0.72} 8 Q{w-0} 12 {w-8} {h*0.42} Z", TOMATO, OUT, SW)
            + P(f"M{w*0.24} {h*0.3} Q{w*0.26} {h*0.2} {w*0.36} {h*0.2}", None, WHITE, 5))


# ---------------------------------------------------------------------------
# Props
# ---------------------------------------------------------------------------
def french_window(w, h):
    """The garden window: frame, mullions and pale glass that lets the garden show through."""
    s = [R(4, 4, w - 8, h - 8, None, OUT, 16, rx=6), R(4, 4, w - 8, h - 8, None, "#FFFFFF", 10, rx=6)]
    s.append(R(16, 16, w - 32, h - 32, GLASS, OUT, 4, opacity=0.38))
    s.append(L(w / 2, 16, w / 2, h - 16, "#FFFFFF", 12) + L(w / 2, 16, w / 2, h - 16, OUT, 3, 0.5))
    s.append(L(16, h * 0.42, w - 16, h * 0.42, "#FFFFFF", 12) + L(16, h * 0.42, w - 16, h * 0.42, OUT, 3, 0.5))
    s.append(P(f"M36 {h*0.36} L{w/2 - 30} 40 M40 {h*0.36 + 40} L{w/2 - 16} 70", None, "#FFFFFF", 7, 0.8))
    s.append(P(f"M{w/2 + 24} {h - 40} L{w - 40} {h*0.56}", None, "#FFFFFF", 7, 0.7))
    s.append(R(w / 2 + 10, h * 0.5, 10, 36, GOLD, OUT, 3, rx=4) + R(w / 2 - 20, h * 0.5, 10, 36, GOLD, OUT, 3, rx=4))
    return "".join(s)


def pumpkin_house(w=320, h=300):
    s = []
    s.append(P(f"M{w/2-8} 40 Q{w/2-14} 10 {w/2+10} 2 L{w/2+16} 14 Q{w/2+4} 22 {w/2+8} 44 Z", DARKGREEN, OUT, 4.5))
    s.append(P(f"M{w/2+10} 24 Q{w/2+50} 0 {w/2+74} 26 Q{w/2+46} 34 {w/2+10} 24 Z", GREEN, OUT, 4))
    for dx, k in ((-88, 0.7), (88, 0.7), (-46, 0.9), (46, 0.9), (0, 1.0)):
        s.append(E(w / 2 + dx, h / 2 + 24, 70 * k + 20, h / 2 - 26, PUMPKIN, OUT, SW))
    s.append(E(w / 2, h / 2 + 24, 62, h / 2 - 26, PUMPKIN, OUT, SW))
    s.append(P(f"M{w/2-40} 70 Q{w/2-52} 150 {w/2-40} 250 M{w/2+40} 70 Q{w/2+52} 150 {w/2+40} 250", None, PUMPKIN_D, 5))
    # round window and a dark doorway that the door sprite covers
    s.append(C(w / 2 + 94, 120, 22, GLASS, OUT, 4) + L(w / 2 + 94, 98, w / 2 + 94, 142, OUT, 3)
             + L(w / 2 + 72, 120, w / 2 + 116, 120, OUT, 3))
    s.append(P(f"M{w/2-45} {h-8} L{w/2-45} 190 Q{w/2} 136 {w/2+45} 190 L{w/2+45} {h-8} Z", "#4A2C1C", OUT, 4.5))
    s.append(R(w / 2 - 70, h - 14, 140, 12, "#C9905F", OUT, 4, rx=4))
    return "".join(s)


def pumpkin_door(opened):
    w, h = 90, 120
    if opened:
        return (P(f"M4 {h-4} L4 30 Q14 18 24 26 L24 {h-4} Z", "#7FA550", OUT, 4)
                + C(16, 76, 4, GOLD, OUT, 2))
    return (P(f"M4 {h-4} L4 54 Q{w/2} 0 {w-4} 54 L{w-4} {h-4} Z", "#7FA550", OUT, 4.5)
            + L(w / 2, 12, w / 2, h - 6, DARKGREEN, 4) + C(w - 20, 80, 5, GOLD, OUT, 2.5)
            + P(f"M{w/2} 58 L{w/2-12} 46 Q{w/2-12} 38 {w/2-5} 38 Q{w/2} 38 {w/2} 44 Q{w/2} 38 {w/2+5} 38 "
                f"Q{w/2+12} 38 {w/2+12} 46 Z", TOMATO, OUT, 2.5))


def cushion():
    return (P("M10 40 Q6 16 40 14 L120 14 Q154 16 150 40 Q154 62 120 64 L40 64 Q6 62 10 40 Z", "#B0457A", OUT, SW)
            + C(14, 16, 7, GOLD, OUT, 3) + C(146, 16, 7, GOLD, OUT, 3) + C(14, 62, 7, GOLD, OUT, 3)
            + C(146, 62, 7, GOLD, OUT, 3) + P("M36 30 Q80 22 124 30", None, "#D877A4", 5))


# ---------------------------------------------------------------------------
# Rooms: 1080 x 900, the screen shows the middle 640 columns (x 220..860)
# ---------------------------------------------------------------------------
def garden(x, y, w, h):
    return "".join([
        R(x, y, w, h, SKY, OUT, 4),
        C(x + w - 60, y + 70, 30, SUN, OUT, 4),
        P(f"M{x} {y + h*0.62} Q{x + w*0.25} {y + h*0.5} {x + w*0.5} {y + h*0.6} Q{x + w*0.75} {y + h*0.5} "
          f"{x + w} {y + h*0.6} L{x + w} {y + h} L{x} {y + h} Z", GREEN, OUT, 4),
        R(x, y + h * 0.8, w, h * 0.2, "#CDE6A8", None, 0),
        C(x + 60, y + h * 0.58, 14, TOMATO, OUT, 3) + C(x + 100, y + h * 0.6, 12, GOLD, OUT, 3),
    ])


def room_left():
    x, y, w, h = WINDOW_BOX
    s = [room_shell("#EADCF2", "#CFA070", wall_stars("#D9C3E6"))]
    s.append(R(x - 14, y - 14, w + 28, h + 14, "#FFFFFF", OUT, SW, rx=6))
    s.append(garden(x, y, w, h))
    s.append(R(x - 30, y - 40, w + 60, 28, WOOD, OUT, SW, rx=6))
    s.append(place("sofa", 610, 470, 0.9))
    s.append(place("lamp", 880, 410, 0.95))
    s.append(rug(640, 780, 200, 44, "#C9A2C3", CREAM))
    # a clock and a framed silhouette of a castle
    s.append(R(640, 230, 150, 120, CREAM, OUT, SW, rx=4)
             + P("M660 330 L660 280 L680 280 L680 262 L700 262 L700 290 L730 290 L730 250 L750 250 L750 290 "
                 "L770 290 L770 330 Z", PLUM_LIGHT, OUT, 3.5))
    return s


def room_center():
    x, y, w, h = DOOR_BOX
    s = [room_shell("#F7E6C8", "#CFA070", wall_dots("#EBCB9F"))]
    s.append(genkan(x - 90, x + w + 90, seam=False))
    s.append(door_frame(x, y, w, h))
    # a red carpet runner leading to the door, as if for a royal visit
    s.append(P(f"M230 {FLOOR + 60} L{x - 80} {FLOOR + 60} L{x - 60} {FLOOR + 110} L210 {FLOOR + 110} Z", TOMATO, OUT, 4))
    s.append(L(240, FLOOR + 72, x - 80, FLOOR + 72, GOLD, 4))
    # bunting over the hall
    pts = []
    for i in range(9):
        bx = 240 + i * 44
        pts.append(poly([(bx, 150), (bx + 40, 150), (bx + 20, 190)], [GOLD, SKY, TOMATO][i % 3], OUT, 3))
    s.append(P("M236 150 Q420 170 640 150", None, OUT, 3) + "".join(pts))
    s.append(place("plant", 890, 440, 0.9))
    s.append(place("closet", 70, 300, 0.95))
    return s


def room_right():
    s = [room_shell("#E4F0E0", "#C9996A", wall_dots("#CFE2C6", 80, 4))]
    s.append(place("window", 640, 150, 0.9))
    # shoe shelf where the slipper's cushion sits
    s.append(R(280, 470, 200, 24, WOOD, OUT, SW, rx=4) + R(290, 494, 16, 166, WOOD_D, OUT, 4)
             + R(454, 494, 16, 166, WOOD_D, OUT, 4) + R(280, 580, 200, 20, WOOD, OUT, SW, rx=4))
    s.append(P("M300 580 L300 560 Q300 548 316 548 L346 548 L350 580 Z", BROWN, OUT, 4)
             + P("M380 580 L380 556 Q384 546 398 548 L430 552 L432 580 Z", TOMATO, OUT, 4))
    s.append(place("plant", 180, 450, 0.9))
    s.append(rug(700, 790, 220, 44, "#F6C99A", CREAM))
    # a sign on the wall: a little pumpkin carriage drawing
    s.append(R(860, 250, 120, 100, CREAM, OUT, SW, rx=4) + C(920, 306, 26, PUMPKIN, OUT, 3.5)
             + C(896, 330, 9, WHITE, OUT, 3) + C(944, 330, 9, WHITE, OUT, 3))
    return s


def build():
    sprite(ST + "room_left", RW, RH, room_left(), "left room: living room with the garden window")
    sprite(ST + "room_center", RW, RH, room_center(), "center room: entrance hall dressed for a royal visit")
    sprite(ST + "room_right", RW, RH, room_right(), "right room: back room with the shoe shelf")
    x, y, w, h = DOOR_BOX
    sprite(ST + "door_closed", w, h, stage01.door_closed(w, h), "front door, closed")
    sprite(ST + "door_open", w, h, stage01.door_open(w, h), "front door, open")
    sprite(ST + "window", WINDOW_BOX[2], WINDOW_BOX[3], french_window(WINDOW_BOX[2], WINDOW_BOX[3]),
           "the garden window (pale glass): drawn in front of or behind Cinderella")
    sprite(ST + "cinderella_sad", 240, 420, cinderella("sad"), "Cinderella, one slipper lost", (0.5, 0.024))
    sprite(ST + "cinderella_smile", 240, 420, cinderella("smile"), "Cinderella smiling", (0.5, 0.024))
    sprite(ST + "slipper_on", 70, 44, slipper_on(), "the glass slipper back on her foot")
    for pose in ("stand", "happy", "run", "walk1", "walk2"):
        sprite(ST + "prince_" + pose, 220, 400, prince_body(110, pose), "the prince: " + pose, (0.5, 0.02))
    sprite(ST + "heart", 90, 80, heart(), "a heart over the couple")
    sprite(ST + "pumpkin_house", 320, 300, pumpkin_house(), "the small room: a pumpkin playhouse", (0.5, 0.0))
    sprite(ST + "pumpkin_door_closed", 90, 120, pumpkin_door(False), "pumpkin door, shut", (0.5, 0.0))
    sprite(ST + "pumpkin_door_open", 90, 120, pumpkin_door(True), "pumpkin door, open", (0.5, 0.0))
    sprite(ST + "cushion", 160, 80, cushion(), "velvet cushion on the shoe shelf")
