"""Stage 20: the last morning, a house of locks: the kitchen with the onion, the cupboard and the
refrigerator; the hall with the chest and the heart-locked front door; the playroom with the
robot, the sliding window where the cat waits, and the safe.
"""

from __future__ import annotations

from art.base import *  # noqa: F401,F403  palette, P/C/E/R/L/G/poly/star, sprite(), item()
from art.characters import *  # noqa: F401,F403  kz_posed, boku_front, brother, cat, ...
from art.furniture import *  # noqa: F401,F403  RW, RH, FLOOR, room_shell, place, rug, ...

NN = "20"  # the stage number, two digits
DOOR_BOX = (525, 240, 230, 420)  # x, y, w, h of the door sprites in the center room (local (100, 0))
LOCK_RED = "#E05A47"


def padlock(x, y, n, k=1.0):
    """A padlock with the number of the key that opens it."""
    return G("".join([
        P("M-14 0 L-14 -14 Q-14 -30 0 -30 Q14 -30 14 -14 L14 0", None, STEEL_D, 6),
        R(-22, -2, 44, 36, GOLD, OUT, 4, rx=6),
        f'<text x="0" y="26" font-family="sans-serif" font-weight="bold" font-size="24" '
        f'text-anchor="middle" fill="{OUT}">{n}</text>',
    ]), f"translate({f2(x)} {f2(y)}) scale({f2(k)})")


def heart_lock(x, y, k=1.0):
    return G("".join([
        P("M0 30 L-26 4 Q-38 -12 -24 -24 Q-10 -32 0 -16 Q10 -32 24 -24 Q38 -12 26 4 Z", TOMATO, OUT, 4),
        C(0, -2, 5, OUT, None, 0), R(-2, 0, 4, 12, OUT, None, 0),
    ]), f"translate({f2(x)} {f2(y)}) scale({f2(k)})")


def cupboard(open_, w=260, h=200):
    s = [R(4, 4, w - 8, h - 8, WOOD_D, OUT, SW, rx=6), R(18, 18, w - 36, h - 36, "#5A3A28", OUT, 4)]
    if open_:
        s += [R(18, h / 2 - 4, w - 36, 8, WOOD, OUT, 3),
              R(40, h / 2 - 50, 30, 46, WHITE, OUT, 3.5, rx=4), R(80, h / 2 - 40, 36, 36, SKY, OUT, 3.5, rx=4),
              R(170, h - 70, 50, 40, "#F0D28C", OUT, 3.5, rx=6),
              poly([(-40, 14), (18, 4), (18, h - 4), (-40, h - 14)], WOOD, OUT, SW),
              poly([(w + 40, 14), (w - 18, 4), (w - 18, h - 4), (w + 40, h - 14)], WOOD, OUT, SW)]
    else:
        s += [R(18, 18, w / 2 - 20, h - 36, WOOD, OUT, 4), R(w / 2 + 2, 18, w / 2 - 20, h - 36, WOOD, OUT, 4),
              C(w / 2 - 12, h / 2, 6, GOLD, OUT, 3), C(w / 2 + 12, h / 2, 6, GOLD, OUT, 3)]
    return "".join(s)


def fridge(open_, w=220, h=400):
    s = [R(4, 4, w - 8, h - 8, WHITE, OUT, SW, rx=18), L(4, 140, w - 4, 140, OUT, 4)]
    if open_:
        s += [R(18, 150, w - 36, h - 170, SKY_LIGHT, OUT, 4, rx=8), L(22, 240, w - 22, 240, OUT, 3),
              L(22, 320, w - 22, 320, OUT, 3), C(60, 220, 18, TOMATO, OUT, 3.5), R(110, 200, 40, 38, "#F6E7C8", OUT, 3.5),
              R(60, 290, 90, 28, GREEN, OUT, 3.5, rx=10),
              poly([(w - 4, 146), (w + 60, 160), (w + 60, h - 20), (w - 4, h - 6)], "#EDE6DA", OUT, SW)]
    else:
        s += [R(w - 34, 60, 12, 60, STEEL, OUT, 3.5, rx=5), R(w - 34, 170, 12, 90, STEEL, OUT, 3.5, rx=5)]
    return "".join(s)


def onion(cut):
    if cut:
        return "".join([E(50, 80, 44, 40, "#F6E3F0", OUT, 4), E(50, 80, 30, 27, None, PLUM_LIGHT, 3),
                        E(50, 80, 16, 14, None, PLUM_LIGHT, 3),
                        E(130, 80, 44, 40, "#F6E3F0", OUT, 4), E(130, 80, 30, 27, None, PLUM_LIGHT, 3),
                        R(0, 112, 180, 16, WOOD, OUT, 3.5, rx=4)])
    return "".join([P("M90 20 Q96 4 104 0 M90 20 Q84 6 76 2", None, GREEN, 5),
                    P("M90 22 Q140 40 136 84 Q130 120 90 122 Q50 120 44 84 Q40 40 90 22 Z", PLUM_LIGHT, OUT, 4),
                    P("M90 30 Q70 70 80 116 M90 30 Q110 70 100 116", None, PLUM, 3),
                    R(0, 112, 180, 16, WOOD, OUT, 3.5, rx=4)])


def chest(top_open, w=300, h=360):
    s = [R(4, 110, w - 8, h - 114, WOOD, OUT, SW, rx=6)]
    for i in range(2):
        y = 140 + i * 105
        s += [R(22, y, w - 44, 90, "#C9946A", OUT, 4, rx=4), R(w / 2 - 24, y + 38, 48, 12, GOLD, OUT, 3, rx=5)]
    s.append(R(4, 4, w - 8, 112, WOOD_D, OUT, SW, rx=6))
    if top_open:
        s += [R(20, 18, w - 40, 86, "#5A3A28", OUT, 4), poly([(20, 18), (-30, 0), (-30, 116), (20, 104)], "#C9946A", OUT, SW)]
    else:
        s.append(R(20, 18, w - 40, 86, "#C9946A", OUT, 4))
    return "".join(s)


def robot(open_, w=220, h=320):
    s = [R(80, 0, 60, 14, STEEL_D, OUT, 3.5, rx=4), L(110, 14, 110, 34, OUT, 4), C(110, 10, 10, TOMATO, OUT, 3.5),
         R(40, 34, 140, 100, STEEL, OUT, SW, rx=20), C(82, 80, 16, WHITE, OUT, 4), C(138, 80, 16, WHITE, OUT, 4),
         C(84, 82, 7, OUT, None, 0), C(140, 82, 7, OUT, None, 0), R(90, 110, 40, 8, OUT, None, 0, rx=4),
         R(20, 140, 180, 130, SKY, OUT, SW, rx=14),
         R(-10, 150, 30, 90, STEEL, OUT, 4, rx=12), R(200, 150, 30, 90, STEEL, OUT, 4, rx=12),
         R(50, 270, 40, 46, STEEL_D, OUT, 4, rx=6), R(130, 270, 40, 46, STEEL_D, OUT, 4, rx=6)]
    if open_:
        s += [R(60, 160, 100, 90, "#35506A", OUT, 4, rx=6),
              poly([(160, 160), (214, 150), (214, 260), (160, 250)], SKY_DARK, OUT, 4)]
    else:
        s += [R(60, 160, 100, 90, SKY_DARK, OUT, 4, rx=6), C(146, 205, 5, GOLD, OUT, 2.5)]
    return "".join(s)


def window_frame(w=300, h=260):
    return "".join([R(0, 0, w, h, WOOD_D, OUT, SW, rx=6), R(16, 16, w - 32, h - 32, SKY, OUT, 4),
                    C(w - 70, 60, 24, SUN, OUT, 3.5), R(16, h - 70, w - 32, 54, GREEN, None, 0),
                    L(16, h - 70, w - 16, h - 70, OUT, 3), R(-10, h - 12, w + 20, 20, WOOD, OUT, SW, rx=4)])


def shutter(w=270, h=230):
    s = [R(0, 0, w, h, "#C9946A", OUT, SW, rx=4)]
    s += [L(10, y, w - 10, y, OUT, 3) for y in range(26, h - 10, 26)]
    return "".join(s)


def pane(w=270, h=230):
    return "".join([R(0, 0, w, h, "#DCEFF4", OUT, SW, rx=4), L(w / 2, 0, w / 2, h, OUT, 4),
                    P("M30 40 L80 20 M30 80 L110 40", None, WHITE, 8)])


def safe(open_, w=220, h=220):
    s = [R(4, 4, w - 8, h - 8, GREY_DARK, OUT, SW, rx=12)]
    if open_:
        s += [R(20, 20, w - 40, h - 40, "#4A4A52", OUT, 4, rx=6),
              poly([(20, 20), (-40, 6), (-40, h - 6), (20, h - 20)], GREY, OUT, SW)]
    else:
        s += [R(20, 20, w - 40, h - 40, GREY, OUT, 4, rx=6), C(w / 2, h / 2, 34, STEEL, OUT, 4),
              C(w / 2, h / 2, 8, OUT, None, 0), *[L(w / 2, h / 2 - 34, w / 2, h / 2 - 24, OUT, 3)]]
    return "".join(s)


def room_left():
    s = [room_shell("#E8F4E4", "#C4966C", wall_dots("#CFE6C8"))]
    s.append(R(200, 470, 520, 190, "#F3E6CC", OUT, SW))        # the counter
    s.append(R(190, 450, 540, 28, WOOD, OUT, SW, rx=4))
    s += [R(230 + i * 160, 500, 130, 130, "#E9D7B3", OUT, 4, rx=4) for i in range(3)]
    return s


def room_center():
    x, y, w, h = DOOR_BOX
    s = [room_shell("#F4F0D8", "#C89C6A", wall_dots("#E6DEB6"))]
    s.append(R(430, FLOOR + 4, 420, 150, "#C8BFB0", OUT, SW))
    s.append(door_frame(x, y, w, h))
    s.append(place("plant", 770, 570, 0.7))  # on the floor right of the door, below the arrow
    return s


def room_right():
    s = [room_shell("#F1E4F4", "#CC9A72", wall_stars("#E2CDE8"))]
    s.append(rug(540, 760, 260, 50, "#F7C9A0", ORANGE))
    return s


def door_closed(w, h):
    return plain_door(w, h) + heart_lock(w - 44, 240, 0.8)


def door_open(w, h):
    return plain_door_open(w, h)


def lock_sprite(n):
    return padlock(30, 34, n)


def build():
    st = f"Stages/Stage{NN}"
    sprite(f"{st}/room_left", RW, RH, room_left(), "left room: the kitchen counter")
    sprite(f"{st}/room_center", RW, RH, room_center(), "center room: the hall, the front door, a plant")
    sprite(f"{st}/room_right", RW, RH, room_right(), "right room: the playroom")
    x, y, w, h = DOOR_BOX
    sprite(f"{st}/door_closed", w, h, door_closed(w, h), "front door, closed, with its heart lock")
    sprite(f"{st}/door_open", w, h, door_open(w, h), "front door, open: morning outside")
    for n in range(1, 7):
        sprite(f"{st}/lock_{n}", 60, 70, lock_sprite(n), f"padlock {n}: key {n} opens it")
    sprite(f"{st}/cupboard_closed", 260, 200, cupboard(False), "the kitchen wall cupboard, shut")
    sprite(f"{st}/cupboard_open", 260, 200, cupboard(True), "the kitchen wall cupboard, open")
    sprite(f"{st}/fridge_closed", 220, 400, fridge(False), "the refrigerator, shut", pivot=(0.5, 0))
    sprite(f"{st}/fridge_open", 220, 400, fridge(True), "the refrigerator, open", pivot=(0.5, 0))
    sprite(f"{st}/onion", 180, 130, onion(False), "an onion on its board")
    sprite(f"{st}/onion_cut", 180, 130, onion(True), "the onion cut in two")
    sprite(f"{st}/chest_closed", 300, 360, chest(False), "the chest, its top door shut", pivot=(0.5, 0))
    sprite(f"{st}/chest_open", 300, 360, chest(True), "the chest, its top door open", pivot=(0.5, 0))
    sprite(f"{st}/robot", 220, 320, robot(False), "the toy robot, its chest hatch locked", pivot=(0.5, 0))
    sprite(f"{st}/robot_open", 220, 320, robot(True), "the toy robot, its chest hatch open", pivot=(0.5, 0))
    sprite(f"{st}/window", 300, 260, window_frame(), "the right window's frame and the garden")
    sprite(f"{st}/shutter", 270, 230, shutter(), "the window's locked shutter")
    sprite(f"{st}/pane", 270, 230, pane(), "the window's sliding pane")
    sprite(f"{st}/safe_closed", 220, 220, safe(False), "the safe, shut", pivot=(0.5, 0))
    sprite(f"{st}/safe_open", 220, 220, safe(True), "the safe, open", pivot=(0.5, 0))
