"""Stage 10 (the caltrops): Boku's room with the ninja toy chest, the
entrance hall with the step where the sandals stand, the veranda with the
boots; the caltrops strewn in front of the door.  Writes
Sprite/Stages/Stage10.
"""

from __future__ import annotations

import math

from art.base import *  # noqa: F401,F403
from art.characters import *  # noqa: F401,F403
from art.furniture import *  # noqa: F401,F403
from art import stage01

ST = "Stages/Stage10/"
DOOR_BOX = (565, 240, 230, 420)          # centre room: the front door
NINJA = "#3D3F5C"


def caltrop(cx, cy, k=1.0, a=0):
    """One caltrop: four spikes, one of them always up."""
    s = []
    for i in range(3):
        ang = math.radians(a + i * 120)
        x2, y2 = cx + math.cos(ang) * 24 * k, cy + math.sin(ang) * 10 * k
        s.append(poly([(cx - 7 * k, cy - 2 * k), (cx + 7 * k, cy + 2 * k), (x2, y2)], STEEL, OUT, 3))
    s.append(poly([(cx - 7 * k, cy), (cx + 7 * k, cy), (cx, cy - 26 * k)], STEEL, OUT, 3))
    s.append(P(f"M{cx - 2 * k} {cy - 6 * k} L{cx} {cy - 20 * k}", None, WHITE, 2.5))
    s.append(C(cx, cy, 5 * k, STEEL_D, OUT, 2.5))
    return "".join(s)


def caltrops_strewn(w=380, h=90):
    s = []
    pts = [(34, 62, 1.0, 10), (96, 44, 0.9, 40), (150, 72, 1.05, 80), (212, 46, 1.0, 20), (262, 74, 0.9, 70),
           (318, 48, 1.05, 5), (350, 76, 0.85, 55), (70, 80, 0.8, 90), (200, 82, 0.8, 15)]
    for x, y, k, a in sorted(pts, key=lambda p: p[1]):
        s.append(caltrop(x, y, k, a))
    return "".join(s)


def ninja_chest_open(w=260, h=200):
    s = [P(f"M10 56 L30 6 L{w-30} 6 L{w-10} 56 Z", "#505378", OUT, SW)]
    s.append(R(10, 50, w - 20, h - 60, NINJA, OUT, SW, rx=10))
    s.append(R(10, 96, w - 20, 20, TOMATO, OUT, 4))
    s.append(poly(star(w / 2, 150, 28, 8, 4, 45), STEEL, OUT, 3.5) + C(w / 2, 150, 6, NINJA, OUT, 2.5))
    s.append(R(40, 40, 40, 26, "#2A2C44", None, 0))
    return "".join(s)


def shoe_step(w=300, h=70):
    """The wooden step of the entrance where shoes are left."""
    return (R(4, 10, w - 8, h - 20, WOOD, OUT, SW, rx=6) + L(14, 30, w - 14, 30, WOOD_D, 4, 0.6))


def umbrella_stand(w=120, h=200):
    return (R(14, 60, w - 28, h - 64, SKY, OUT, SW, rx=10) + E(w / 2, 62, w / 2 - 14, 10, "#7CC0D4", OUT, 4)
            + P(f"M40 62 L30 8 Q26 0 36 0", None, OUT, 7) + P(f"M74 62 L86 16", None, OUT, 12)
            + P(f"M74 62 L86 16", None, TOMATO, 6))


def room_left():
    s = [room_shell("#FCE3C4", "#D9A878", wall_stars("#F6C99A"))]
    s.append(place("window", 356, 120, 0.9))
    s.append(place("bed", 560, 466, 0.85))
    s.append(place("lamp", 880, 430, 0.9))
    # a ninja poster
    s.append(R(250, 250, 120, 150, CREAM, OUT, SW, rx=4) + C(310, 300, 26, NINJA, OUT, 4)
             + R(284, 294, 52, 12, PEACH, OUT, 3) + R(282, 326, 56, 60, NINJA, OUT, 4, rx=6))
    s.append(rug(420, 790, 200, 44, SKY, CREAM))
    return s


def room_center():
    x, y, w, h = DOOR_BOX
    s = [room_shell("#F7E6C8", "#CFA070", wall_dots("#EBCB9F"))]
    s.append(genkan(x - 150, x + w + 90, seam=False))
    s.append(door_frame(x, y, w, h))
    s.append(C(330, 130, 44, CREAM, OUT, SW) + C(330, 130, 36, None, WOOD, 5)
             + L(330, 130, 330, 104, OUT, 5) + L(330, 130, 348, 140, OUT, 5))
    s.append(G([R(0, 0, 160, 140, WOOD, OUT, SW, rx=6), R(14, 16, 62, 108, "#C9905F", OUT, 4, rx=3),
                R(84, 16, 62, 108, "#C9905F", OUT, 4, rx=3), C(68, 70, 5, GOLD, OUT, 3), C(92, 70, 5, GOLD, OUT, 3)],
               tr(240, 520)))
    s.append(place("plant", 880, 440, 0.9))
    return s


def room_right():
    s = [R(0, 0, RW, FLOOR, SKY, None, 0)]
    s.append(C(200, 120, 46, SUN, OUT, SW))
    s.append(P(f"M0 {FLOOR-140} Q260 {FLOOR-220} 540 {FLOOR-140} Q800 {FLOOR-220} {RW} {FLOOR-140} "
               f"L{RW} {FLOOR} L0 {FLOOR} Z", GREEN, OUT, SW))
    for tx in (300, 780):
        s.append(R(tx - 14, FLOOR - 260, 28, 180, WOOD_D, OUT, 4) + C(tx, FLOOR - 300, 80, DARKGREEN, OUT, SW)
                 + C(tx - 40, FLOOR - 270, 40, GREEN, OUT, 4))
    # veranda boards
    s.append(R(0, FLOOR, RW, RH - FLOOR, "#B07A4F", None, 0))
    for y in range(FLOOR + 40, RH, 50):
        s.append(L(0, y, RW, y, OUT, 3, 0.3))
    s.append(L(0, FLOOR, RW, FLOOR, OUT, SW))
    s.append(R(-6, FLOOR - 22, RW + 12, 26, WOOD_D, OUT, SW))
    # a puddle outside: boots weather
    s.append(E(880, FLOOR - 40, 80, 14, "#BFE6F0", OUT, 4))
    return s


def build():
    sprite(ST + "room_left", RW, RH, room_left(), "left room: Boku's bedroom with the ninja poster")
    sprite(ST + "room_center", RW, RH, room_center(), "center room: entrance hall with the stone floor before the door")
    sprite(ST + "room_right", RW, RH, room_right(), "right room: the veranda after the rain")
    x, y, w, h = DOOR_BOX
    sprite(ST + "door_closed", w, h, stage01.door_closed(w, h), "front door, closed")
    sprite(ST + "door_open", w, h, stage01.door_open(w, h), "front door, open")
    sprite(ST + "caltrops_strewn", 380, 90, caltrops_strewn(), "caltrops strewn over the entrance floor")
    sprite(ST + "ninja_chest_open", 260, 200, ninja_chest_open(), "the ninja chest, lid up", (0.5, 0.0))
    sprite(ST + "shoe_step", 300, 70, shoe_step(), "the wooden step of the entrance")
    sprite(ST + "umbrella_stand", 120, 200, umbrella_stand(), "umbrella stand on the veranda", (0.5, 0.0))
