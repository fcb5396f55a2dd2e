"""Stage 18 (the cat's shadow): Boku's room with the torch and the bat, the
hall with the cat on the window sill, its food box and the bag of cat food,
the door with Kuzaro waiting outside its little window, and the magician's
corner with the magic stick.  Writes Sprite/Stages/Stage18.
"""

from __future__ import annotations

from art.base import *  # noqa: F401,F403
from art.characters import *  # noqa: F401,F403
from art.furniture import *  # noqa: F401,F403
from art import stage01

NN = "18"
ST = "Stages/Stage18/"
DOOR_BOX = (325, 240, 230, 420)   # centre room: the front door, local (-100, 0), clear of the left arrow


def room_left():
    s = [room_shell("#E8EEDA", "#BD9066", wall_dots("#D2DDBC"))]
    # the shelf and the umbrella stand stand left of the right arrow
    s.append(place("bed", 210, 470, 1.0))
    s.append(place("shelf", 510, 430, 1.0))
    s.append(R(655, 520, 90, 140, "#6A8FB8", OUT, SW, rx=10))  # the umbrella stand the bat is in
    s.append(P("M655 540 L745 540", None, "#55739A", 6))
    return s


def room_center():
    x, y, w, h = DOOR_BOX
    s = [room_shell("#FBEBD8", "#C49468", wall_dots("#F0D3B3"))]
    s.append(door_frame(x, y, w, h))
    # the window over the sill where the cat sits, high enough that the cat sits above the right arrow
    s.append(R(610, 150, 260, 200, WOOD, OUT, SW, rx=8))
    s.append(R(626, 166, 228, 168, SKY, OUT, 4, rx=4))
    s.append(P("M740 166 L740 334 M626 250 L854 250", None, WOOD, 9))
    s.append(R(590, 340, 300, 22, WOOD_D, OUT, SW, rx=6))
    s.append(rug(560, 800, 200, 46, "#B7D39A", GOLD))
    return s


def room_right():
    s = [room_shell("#EDE2F6", "#B48A64", wall_stars("#D8C6EA"))]
    # the magician's table with a star cloth
    s.append(R(360, 520, 360, 36, PLUM, OUT, SW, rx=6))
    s.append(P("M380 556 L400 660 M700 556 L680 660", None, WOOD_D, 12))
    s.append(P("M360 556 L390 640 L450 560 L540 640 L630 560 L690 640 L720 556 Z", "#A774A5", OUT, 4))
    s.append(poly(star(540, 600, 18, 8), GOLD, OUT, 3))
    s.append(place("lamp", 820, 410, 1.0))
    s.append(E(430, 300, 60, 60, "#F3E5FA", OUT, SW) + poly(star(430, 300, 34, 15), GOLD, OUT, 3))
    return s


def door_closed(w, h):
    """The door with Kuzaro's face in its little window and a warning sign under it."""
    base = stage01.door_closed(w, h)
    peek = G(kz_head("look"), f"translate({w/2 - 67} 34) scale(0.42)")
    sign = (R(40, 190, w - 80, 80, CREAM, OUT, SW, rx=8)
            + C(w / 2, 230, 28, None, TOMATO, 7) + L(w / 2 - 20, 250, w / 2 + 20, 210, TOMATO, 7)
            + P(f"M{w/2-12} 236 L{w/2-6} 222 L{w/2} 236 L{w/2+6} 222 L{w/2+12} 236", None, OUT, 4))
    return base + R(44, 30, w - 88, 110, SKY, OUT, 5, rx=40) + peek + R(44, 30, w - 88, 110, None, OUT, 5, rx=40) + sign


def food_box(w=170, h=90, food=False):
    s = [P(f"M10 20 L{w-10} 20 L{w-24} {h-6} L24 {h-6} Z", "#E7773F", OUT, SW)]
    s.append(R(6, 12, w - 12, 18, "#F39B61", OUT, 4, rx=6))
    s.append(C(w / 2, 56, 14, CREAM, OUT, 3) + E(w / 2, 58, 6, 4, OUT, None, 0))
    return "".join(s)


def food_in_box(w=150, h=50):
    s = [E(w / 2, h - 14, w / 2 - 12, 14, "#9A5B32", OUT, 4)]
    for i, xx in enumerate(range(30, int(w) - 20, 18)):
        s.append(C(xx, h - 22 - (i % 2) * 6, 8, "#B86E3C", OUT, 3))
    return "".join(s)


def food_bag(w=110, h=150):
    s = [P(f"M14 24 L{w-14} 24 L{w-6} {h-6} L6 {h-6} Z", "#5FA0C8", OUT, SW)]
    s.append(P(f"M14 24 L24 8 L{w-24} 8 L{w-14} 24", "#7BB7DA", OUT, 4))
    s.append(G(cat("sit"), f"translate(10 60) scale(0.45)"))
    s.append(C(w - 28, 50, 10, GOLD, OUT, 3))
    return "".join(s)


def build():
    sprite(ST + "room_left", RW, RH, room_left(), "left room: Boku's room with the shelf and the umbrella stand")
    sprite(ST + "room_center", RW, RH, room_center(), "center room: the hall with the cat's window")
    sprite(ST + "room_right", RW, RH, room_right(), "right room: the magician's corner")
    x, y, w, h = DOOR_BOX
    sprite(ST + "door_closed", w, h, door_closed(w, h),
           "front door, closed: Kuzaro is waiting outside its little window, a no-entry sign under it")
    sprite(ST + "door_open", w, h, stage01.door_open(w, h), "front door, open")
    sprite(ST + "food_box", 170, 90, food_box(), "the cat-food box", (0.5, 0.0))
    sprite(ST + "food_in_box", 150, 50, food_in_box(), "cat food heaped in the box", (0.5, 0.0))
    sprite(ST + "food_bag", 110, 150, food_bag(), "the bag of cat food: a tap fills the box", (0.5, 0.0))
