"""Stage 3 (the puppy): the living room with the big vase Kuzaro hides in,
the entrance with the cushion in front of the door and a photo of Kuzaro
hugging a puppy, and Boku's play room where a puppy sleeps in a cardboard
box.  Writes Sprite/Stages/Stage03.
"""

from __future__ import annotations

import math

from art.base import *  # noqa: F401,F403
from art.characters import *  # noqa: F401,F403
from art.furniture import *  # noqa: F401,F403
from art.items import it_puppy
from art.stage02 import DOOR_BOX, exclaim, wall_clock

NN = "03"
DOOR_FACE, DOOR_PANEL = "#6FB5CA", "#4F93A8"

VASE_W, VASE_H = 220, 300
MOUTH_CX, MOUTH_CY, MOUTH_RX, MOUTH_RY = 110, 44, 56, 16
PORCELAIN = "#F4F7F2"
VASE_BLUE = "#4F7FB8"


def heart(cx, cy, r, fill=TOMATO, sw=4):
    return P(f"M{f2(cx)} {f2(cy + r)} C{f2(cx - r * 1.9)} {f2(cy - r * 0.2)} {f2(cx - r * 0.9)} {f2(cy - r * 1.5)} "
             f"{f2(cx)} {f2(cy - r * 0.5)} C{f2(cx + r * 0.9)} {f2(cy - r * 1.5)} {f2(cx + r * 1.9)} {f2(cy - r * 0.2)} "
             f"{f2(cx)} {f2(cy + r)} Z", fill, OUT, sw)


def puppy(x, y, k=1.0):
    """The item picture of the puppy, its 160 x 160 box centred at (x, y)."""
    return G(it_puppy(), f"translate({f2(x - 80 * k)} {f2(y - 80 * k)}) scale({f2(k)})")


# ---------------------------------------------------------------------------
# The vase
# ---------------------------------------------------------------------------
def _vase_outline():
    m, r = MOUTH_CX, MOUTH_RX
    return (f"M{m - r} {MOUTH_CY} Q{m - r + 6} 70 {m - 40} 86 Q{m - 104} 130 {m - 100} 200 "
            f"Q{m - 96} 262 {m - 56} {VASE_H - 8} L{m + 56} {VASE_H - 8} Q{m + 96} 262 {m + 100} 200 "
            f"Q{m + 104} 130 {m + 40} 86 Q{m + r - 6} 70 {m + r} {MOUTH_CY}")


def _vase_pattern():
    m = MOUTH_CX
    s = [P(f"M{m - 96} 150 Q{m} 170 {m + 96} 150", None, VASE_BLUE, 6),
         P(f"M{m - 98} 240 Q{m} 258 {m + 98} 240", None, VASE_BLUE, 6)]
    # a blue flower spray between the bands
    for (x, y, r) in [(m - 40, 200, 16), (m + 30, 192, 20), (m + 70, 214, 11)]:
        for a in range(0, 360, 72):
            s.append(E(x + r * 0.6 * math.cos(math.radians(a)), y + r * 0.6 * math.sin(math.radians(a)),
                       r * 0.45, r * 0.3, VASE_BLUE, None, 0, rot=a))
        s.append(C(x, y, r * 0.25, "#2F5F98", None, 0))
    s.append(P(f"M{m - 70} 222 Q{m - 20} 180 {m + 50} 220", None, "#2F5F98", 3.5))
    s.append(P(f"M{m - 80} 110 L{m - 60} 100 L{m - 40} 110 L{m - 20} 100 L{m} 110 L{m + 20} 100 L{m + 40} 110 "
               f"L{m + 60} 100 L{m + 80} 110", None, VASE_BLUE, 4))
    return "".join(s)


def vase_whole():
    """The vase as it stands: mouth, dark inside, body and pattern."""
    m = MOUTH_CX
    return "".join([
        E(m, VASE_H - 8, 70, 9, OUT, None, 0, 0.18),
        P(_vase_outline() + " Z", PORCELAIN, OUT, SW),
        _vase_pattern(),
        P(f"M{m - 84} 150 Q{m - 92} 200 {m - 70} 250", None, WHITE, 8, 0.8),
        E(m, MOUTH_CY, MOUTH_RX, MOUTH_RY, PORCELAIN, OUT, SW),
        E(m, MOUTH_CY + 2, MOUTH_RX - 10, MOUTH_RY - 6, "#3B2A28", None, 0),
    ])


def vase_front():
    """The vase's body below the mouth's front rim: drawn in front of whoever is inside."""
    m = MOUTH_CX
    n = 16
    rim = []
    for i in range(n + 1):
        a = math.pi - math.pi * i / n
        rim.append(f"L{f2(m + MOUTH_RX * math.cos(a))} {f2(MOUTH_CY + MOUTH_RY * math.sin(a))}")
    body = ("M" + _vase_outline()[1:].split(" Q", 1)[0]  # the mouth's left end
            + " " + " ".join(rim) + " "
            # back down the right side and round the body
            + f"Q{m + MOUTH_RX - 6} 70 {m + 40} 86 Q{m + 104} 130 {m + 100} 200 Q{m + 96} 262 {m + 56} {VASE_H - 8} "
              f"L{m - 56} {VASE_H - 8} Q{m - 96} 262 {m - 100} 200 Q{m - 104} 130 {m - 40} 86 "
              f"Q{m - MOUTH_RX + 6} 70 {m - MOUTH_RX} {MOUTH_CY} Z")
    return "".join([
        P(body, PORCELAIN, None, 0),
        P(_vase_outline(), None, OUT, SW),
        _vase_pattern(),
        P(f"M{m - 84} 150 Q{m - 92} 200 {m - 70} 250", None, WHITE, 8, 0.8),
        P(f"M{m - MOUTH_RX} {MOUTH_CY} " + " ".join(rim), None, OUT, SW),
    ])


def vase_flowers(w, h):
    """Three tulips on long stems, stems meeting at the bottom middle."""
    s = []
    for (tx, ty, col) in [(40, 40, TOMATO), (w / 2, 20, SUN), (w - 40, 46, PLUM_LIGHT)]:
        s.append(P(f"M{w / 2} {h} Q{(w / 2 + tx) / 2} {h * 0.6} {tx} {ty + 26}", None, DARKGREEN, 6))
        s.append(P(f"M{tx - 18} {ty + 4} L{tx - 10} {ty + 30} Q{tx} {ty + 36} {tx + 10} {ty + 30} L{tx + 18} {ty + 4} "
                   f"L{tx + 8} {ty + 14} L{tx} {ty} L{tx - 8} {ty + 14} Z", col, OUT, 4))
    s.append(P(f"M{w / 2} {h - 10} Q{w / 2 - 40} {h - 40} {w / 2 - 50} {h - 70} Q{w / 2 - 20} {h - 60} {w / 2} {h - 20} Z",
               GREEN, OUT, 3.5))
    return "".join(s)


def kuzaro_vase():
    """Kuzaro's top half, arms flung up, grinning: he has been waiting in the vase."""
    up = kz_posed({"face": "happy", "arm_left": 150, "arm_right": -150, "legs": "", "arms_front": True})
    return G(up, tr(0, 0))


# ---------------------------------------------------------------------------
# Kuzaro and the puppy
# ---------------------------------------------------------------------------
def kuzaro_sit_pet(frame):
    """Kuzaro sitting on the floor, facing left to the puppy and patting it (pose_sit's box)."""
    sit_legs = []
    for side in (-1, 1):
        hx = 160 + side * 24
        kx = 160 + side * 84
        sit_legs.append(tube([(hx, 318), (kx, 328)], 24, PEACH))
        sit_legs.append(R(kx - 7, 314, 14, 26, CREAM, OUT, 4, rx=4))
        sx = 160 + side * 104
        sit_legs.append(E(sx, 322, 15, 21, BROWN))
        sit_legs.append(E(sx, 326, 8, 12, "#9C6640", None, 0))
    arm = 70 if frame == 1 else 92
    body = kz_posed({"face": "happy", "arm_left": arm, "arm_right": 30, "legs": "".join(sit_legs),
                     "body": (6, 0, 40), "head": -8})
    hearts = ([heart(60, 60, 16), heart(250, 40, 12, PLUM_LIGHT), heart(110, 20, 10)] if frame == 1 else
              [heart(70, 36, 18), heart(236, 22, 14, PLUM_LIGHT), heart(130, 6, 9)])
    blush = E(120, 150, 16, 8, TOMATO, None, 0, 0.35) + E(200, 150, 16, 8, TOMATO, None, 0, 0.35)
    return G(body + blush, tr(0, -28)) + "".join(hearts)


def kuzaro_standing(face):
    """Kuzaro standing in the doorway, in the full poses' 320 x 340 box (feet at (160, 332))."""
    return kz_posed({"face": face, "arm_left": -6, "arm_right": 6})


def cushion(w, h):
    return "".join([
        E(w / 2, h / 2 + 6, w / 2 - 6, h / 2 - 12, OUT, None, 0, 0.15),
        E(w / 2, h / 2, w / 2 - 8, h / 2 - 14, "#E98A8A", OUT, SW),
        E(w / 2, h / 2 - 4, w / 2 - 30, h / 2 - 26, "#F4B2A6", "#D06F6F", 4),
        P(f"M{w / 2 - 60} {h / 2 - 2} Q{w / 2} {h / 2 + 8} {w / 2 + 60} {h / 2 - 2}", None, "#D06F6F", 3.5),
        C(w / 2 - 70, h / 2 - 10, 6, CREAM, None, 0), C(w / 2 + 64, h / 2 - 8, 5, CREAM, None, 0),
        C(w / 2 + 20, h / 2 + 10, 5, CREAM, None, 0),
    ])


def photo_frame():
    """Kuzaro hugging a puppy, hearts all round: the photo by the door."""
    s = [R(0, 0, 150, 124, GOLD, OUT, SW, rx=6), R(12, 12, 126, 100, SKY_LIGHT, OUT, 3.5)]
    s.append(G(kz_head("happy"), "translate(30 22) scale(0.42)"))
    s.append(puppy(96, 84, 0.42))
    s.append(P("M54 104 Q74 84 92 96", None, PEACH, 10) + P("M54 104 Q74 84 92 96", None, OUT, 2.5, 0.5))
    s.append(heart(124, 30, 8) + heart(24, 34, 6) + heart(112, 56, 5, PLUM_LIGHT))
    return G(s)


def box_front(w, h):
    """The cardboard box's front and flaps, in front of the puppy."""
    return "".join([
        P(f"M6 30 L{w - 6} 30 L{w - 14} {h - 4} L14 {h - 4} Z", "#D9A86C", OUT, SW),
        P(f"M6 30 L-10 4 L{w * 0.42} 10 L{w * 0.46} 30 Z", "#E7BA80", OUT, 4.5),
        P(f"M{w - 6} 30 L{w + 4} 2 L{w * 0.56} 12 L{w * 0.54} 30 Z", "#E7BA80", OUT, 4.5),
        R(w / 2 - 40, 60, 80, 34, CREAM, OUT, 3.5, rx=4),
        P(f"M{w / 2 - 26} 72 L{w / 2 + 26} 72 M{w / 2 - 26} 82 L{w / 2 + 12} 82", None, GREY_DARK, 3.5),
        heart(w / 2 + 26, 82, 5, TOMATO, 2.5),
    ])


def zzz(w, h):
    return "".join(P(f"M{x} {y} l{s} 0 l-{s} {s} l{s} 0", None, OUT, 4, 0.7)
                   for x, y, s in [(6, 40, 14), (30, 22, 11), (50, 6, 9)])


# ---------------------------------------------------------------------------
# Rooms
# ---------------------------------------------------------------------------
def room_left():
    """The living room: sofa, low table, a shelf; the vase (its own picture) stands right."""
    s = [room_shell("#F3E2F0", "#C9A070", wall_dots("#E4C9E0"))]
    s.append(place("window", 240, 150, 0.8))
    s.append(place("sofa", 190, 480, 0.9))
    s.append(rug(460, 790, 260, 48, SKY, CREAM))
    s.append(R(380, 690, 200, 22, WOOD, OUT, SW, rx=6) + R(396, 710, 14, 50, WOOD_D, OUT, 4) + R(550, 710, 14, 50, WOOD_D, OUT, 4))
    s.append(C(430, 680, 12, CREAM, OUT, 4) + R(500, 670, 50, 20, SKY, OUT, 4, rx=4))
    s.append(place("lamp", 830, 410, 0.9))
    # a little ornament shelf above where the vase stands
    s.append(R(600, 300, 200, 18, WOOD, OUT, SW, rx=5) + C(640, 284, 16, GOLD, OUT, 4) + R(690, 262, 40, 38, PLUM, OUT, 4, rx=4)
             + P("M752 300 L766 262 L780 300 Z", GREEN, OUT, 4))
    return s


def room_center():
    x, y, w, h = DOOR_BOX
    s = [room_shell("#F5E8D5", "#CFA070", wall_dots("#EBD1B0"))]
    s.append(genkan())
    s.append(door_frame(x, y, w, h))
    s.append(wall_clock(540, 110))
    s.append(G(photo_frame(), tr(248, 190)))
    # a dog lead on a hook and a bowl: somebody here likes dogs
    s.append(R(250, 350, 60, 14, WOOD, OUT, 4, rx=4) + P("M270 364 Q262 420 284 450 Q300 470 290 500", None, TOMATO, 6)
             + C(290, 504, 8, GOLD, OUT, 3))
    s.append(G([R(0, 0, 150, 140, WOOD, OUT, SW, rx=6), R(12, 16, 58, 108, "#C9905F", OUT, 4, rx=3),
                R(80, 16, 58, 108, "#C9905F", OUT, 4, rx=3), C(62, 70, 5, GOLD, OUT, 3), C(88, 70, 5, GOLD, OUT, 3)],
               tr(700, 520)))
    s.append(place("plant", 710, 320, 0.85))
    return s


def room_right():
    """Boku's play room: toy shelf, a rocket drawing, the puppy's box (back half) on the floor."""
    s = [room_shell("#E6F2F6", "#C9A070", wall_stars("#CFE6EE"))]
    s.append(place("window", 520, 130, 0.85))
    s.append(place("shelf", 250, 436, 0.9))
    s.append(rug(600, 800, 240, 46, GOLD, CREAM))
    # rocket drawing
    s.append(R(330, 170, 120, 150, WHITE, OUT, SW, rx=4) + P("M390 190 Q416 230 408 280 L372 280 Q364 230 390 190 Z", TOMATO, OUT, 4)
             + C(390, 236, 9, SKY, OUT, 3) + P("M372 280 L362 300 L378 292 M408 280 L418 300 L402 292", ORANGE, OUT, 3.5))
    # toy blocks and a ball
    s.append(R(760, 720, 44, 44, TOMATO, OUT, 4, rx=4) + R(808, 720, 44, 44, SKY, OUT, 4, rx=4) + R(784, 676, 44, 44, GOLD, OUT, 4, rx=4))
    s.append(C(300, 760, 28, GREEN, OUT, SW) + P("M276 752 Q300 770 326 750", None, CREAM, 6))
    # the box's inside and back flap (its front is its own picture)
    bx, by, bw = 500, 650, 220
    s.append(P(f"M{bx - 4} {by + 10} L{bx + 30} {by - 50} L{bx + bw - 30} {by - 50} L{bx + bw + 4} {by + 10} Z", "#C99558", OUT, 4.5))
    s.append(R(bx + 6, by - 4, bw - 12, 40, "#8A6238", OUT, 4))
    return s


def build():
    path = f"Stages/Stage{NN}/"
    sprite(path + "room_left", RW, RH, room_left(), "left room: the living room; the vase stands at picture (660, 560)")
    sprite(path + "room_center", RW, RH, room_center(),
           "center room: entrance with the photo of Kuzaro hugging a puppy, a dog lead; the cushion goes at picture (400, 770)")
    sprite(path + "room_right", RW, RH, room_right(),
           "right room: Boku's play room; the puppy's box at picture (610, 700), its front is box_front")
    x, y, w, h = DOOR_BOX
    sprite(path + "door_closed", w, h, front_door(w, h, DOOR_FACE, DOOR_PANEL), "front door, closed")
    sprite(path + "door_open", w, h, front_door_open(w, h, DOOR_FACE), "front door, open: the street outside")
    sprite(path + "vase", VASE_W, VASE_H, vase_whole(), "the big vase (its mouth's inside at (110, 46))", (0.5, 0.0))
    sprite(path + "vase_front", VASE_W, VASE_H, vase_front(), "the vase below its mouth's front rim, in front of Kuzaro",
           (0.5, 0.0))
    sprite(path + "vase_flowers", 160, 150, vase_flowers(160, 150), "three tulips in the vase (stems at the bottom)",
           (0.5, 0.0))
    sprite(path + "kuzaro_vase", 320, 272, kuzaro_vase(), "Kuzaro's top half, arms up, bursting out of the vase",
           (0.5, 0.0))
    for f in (1, 2):
        sprite(path + f"kuzaro_puppy_{f}", 320, 320, kuzaro_sit_pet(f),
               f"Kuzaro sitting and patting the puppy, frame {f} of 2 (pose_sit's box and pivot)", (0.5, 0.016))
    sprite(path + "kuzaro_stand", 320, 340, kuzaro_standing("normal"), "Kuzaro standing in the doorway",
           (0.5, round(8 / 340, 3)))
    sprite(path + "kuzaro_look", 320, 340, kuzaro_standing("look"), "Kuzaro looking round (mirror it to look the other way)",
           (0.5, round(8 / 340, 3)))
    sprite(path + "cushion", 220, 90, cushion(220, 90), "the cushion in front of the door (the puppy's place)")
    sprite(path + "box_front", 240, 120, box_front(240, 120), "the cardboard box's front and flaps")
    sprite(path + "zzz", 70, 60, zzz(70, 60), "the sleeping puppy's Zzz")
    sprite(path + "heart", 60, 56, heart(30, 30, 18), "a heart")
    sprite(path + "exclaim", 120, 130, exclaim(120, 130), "a startled mark")
