"""Stage 16 (the sun in a mitten): the kitchen with the oven mitten on its hook and the
microwave that Kuzaro hides in, the entrance hall with the empty lamp shade by the front door,
and the balcony under the sun with a little cloud caught on the washing line.  Writes
Sprite/Stages/Stage16.
"""

from __future__ import annotations

from art.base import *  # noqa: F401,F403
from art.characters import *  # noqa: F401,F403
from art.furniture import *  # noqa: F401,F403
from art import stage01

ST = "Stages/Stage16/"
DOOR_BOX = (525, 240, 230, 420)   # centre room: the front door (local (100, 0)), off the right arrow


def microwave(open_, w=300, h=200):
    s = [R(4, 4, w - 8, h - 8, WHITE, OUT, SW, rx=16)]
    # the control panel with its dial and start button
    s.append(R(w - 84, 18, 64, h - 36, "#E6E1D6", OUT, 4, rx=8))
    s.append(C(w - 52, 64, 20, STEEL, OUT, 4) + L(w - 52, 64, w - 52, 48, OUT, 4))
    s.append(R(w - 70, 110, 36, 22, TOMATO, OUT, 3.5, rx=6) + R(w - 70, 142, 36, 22, GREEN, OUT, 3.5, rx=6))
    if not open_:
        s.append(R(18, 18, w - 116, h - 36, "#3E4A52", OUT, 4, rx=10))
        # Kuzaro's eyes and spiky hair glimpsed through the glass
        s.append(P(f"M60 {h - 40} L70 80 L84 104 L98 70 L112 102 L128 66 L140 100 L156 78 L162 {h - 40} Z",
                   "#5A3A22", None, 0, 0.85))
        s.append(C(92, 130, 10, WHITE, None, 0, 0.9) + C(126, 130, 10, WHITE, None, 0, 0.9)
                 + C(95, 132, 4.5, OUT, None, 0) + C(129, 132, 4.5, OUT, None, 0))
        s.append(P(f"M30 34 L70 34", None, WHITE, 5, 0.5))
        s.append(R(w - 112, 60, 10, 80, STEEL, OUT, 3, rx=4))
    else:
        s.append(R(18, 18, w - 116, h - 36, "#2A2E33", OUT, 4, rx=10))
        s.append(E((w - 98) / 2 + 9, h - 40, 70, 10, "#55606A", None, 0))
        # the door swung open to the left
        s.append(P(f"M18 18 L-2 8 L-2 {h - 8} L18 {h - 18} Z", "#3E4A52", OUT, 4))
    return "".join(s)


def lamp_shade(w=200, h=150):
    return "".join([
        P(f"M40 20 L{w - 40} 20 L{w - 6} {h - 30} L6 {h - 30} Z", "#F6E3B4", OUT, SW),
        P(f"M24 {h - 58} L{w - 24} {h - 58}", None, "#E2C98C", 6),
        E(w / 2, h - 30, w / 2 - 6, 12, "#D9C08A", OUT, 4),
        R(w / 2 - 14, 6, 28, 18, BROWN, OUT, 4, rx=4),
    ])


def lamp_cord(w=40, h=200):
    return R(w / 2 - 3, 0, 6, h - 14, OUT, None, 0) + C(w / 2, h - 10, 10, BROWN, OUT, 4)


def glow(w=260, h=260):
    return (C(w / 2, h / 2, 126, SUN, None, 0, 0.25) + C(w / 2, h / 2, 96, SUN, None, 0, 0.35)
            + C(w / 2, h / 2, 66, "#FFF1B0", None, 0, 0.5))


def mitten_hook(w=80, h=60):
    return C(w / 2, 14, 8, STEEL, OUT, 4) + P(f"M{w/2} 22 Q{w/2} 46 {w/2 - 16} 46", None, STEEL_D, 6)


def smoke(w=120, h=120):
    return "".join(C(x, y, r, "#9C958C", OUT, 3, 0.8) for x, y, r in ((40, 80, 26), (70, 56, 30), (88, 84, 22), (56, 30, 20)))


def room_left():
    s = [room_shell("#EAF3F2", "#C9A27A", "")]
    for y in range(260, 620, 60):
        for x in range(0, RW, 60):
            s.append(R(x + 2, y + 2, 56, 56, "#DCEBEA", "#C4D8D6", 2))
    # counter and cupboard doors
    s.append(R(200, 500, 700, 40, WOOD, OUT, SW, rx=6))
    s.append(R(220, 540, 660, 120, "#D6A77A", OUT, SW))
    for x in (220, 440, 660):
        s.append(R(x + 10, 552, 200, 96, None, "#B8875A", 4, rx=6) + C(x + 110, 600, 6, GOLD, OUT, 3))
    # fridge at the right and a window
    s.append(R(860, 200, 170, 460, "#DDEEF2", OUT, SW, rx=14) + L(860, 360, 1030, 360, OUT, 4)
             + R(880, 260, 12, 60, STEEL, OUT, 3, rx=4) + R(880, 400, 12, 80, STEEL, OUT, 3, rx=4))
    s.append(place("window", 330, 60, 0.8))
    return s


def room_center():
    x, y, w, h = DOOR_BOX
    s = [room_shell("#F4EBDC", "#C79A6B", wall_dots("#E6D6BB"))]
    s.append(R(x - 40, FLOOR + 4, w + 100, 150, "#C8BFB0", OUT, SW))
    s.append(door_frame(x, y, w, h))
    # the ceiling rose the lamp hangs from, and a shoe cupboard
    s.append(E(390, 30, 40, 12, CREAM, OUT, 4))
    s.append(R(260, 540, 240, 120, WOOD, OUT, SW, rx=6) + L(380, 548, 380, 652, OUT, 4)
             + C(366, 600, 5, GOLD, OUT, 3) + C(394, 600, 5, GOLD, OUT, 3))
    return s


def room_right():
    s = [R(0, 0, RW, FLOOR, "#BFE8F5", None, 0)]
    s.append(P(f"M0 {FLOOR - 120} Q300 {FLOOR - 200} 560 {FLOOR - 130} Q820 {FLOOR - 190} {RW} {FLOOR - 120} "
               f"L{RW} {FLOOR} L0 {FLOOR} Z", GREEN, OUT, SW))
    s.append(R(0, FLOOR - 20, RW, RH - FLOOR + 20, "#B9ADA0", None, 0))
    for xx in range(0, RW, 90):
        s.append(L(xx, FLOOR - 20, xx + 30, RH, OUT, 3, 0.2))
    # railing
    s.append(R(0, FLOOR - 150, RW, 16, WHITE, OUT, 4))
    for xx in range(20, RW, 60):
        s.append(R(xx, FLOOR - 136, 10, 120, WHITE, OUT, 3))
    # washing line between two poles, with a sock and a towel
    s.append(R(236, 180, 14, 420, STEEL, OUT, 4) + R(830, 180, 14, 420, STEEL, OUT, 4))
    s.append(P("M250 200 Q540 250 830 200", None, OUT, 4))
    s.append(R(300, 212, 90, 110, SKY, OUT, 4, rx=6) + P("M650 222 L690 222 L690 290 L710 310 L670 310 L650 290 Z", TOMATO, OUT, 4))
    return s



def build():
    sprite(ST + "room_left", RW, RH, room_left(), "left room: the kitchen with its counter and fridge")
    sprite(ST + "room_center", RW, RH, room_center(), "center room: the entrance hall, the ceiling rose, the front door")
    sprite(ST + "room_right", RW, RH, room_right(), "right room: the balcony with the washing line")
    x, y, w, h = DOOR_BOX
    sprite(ST + "door_closed", w, h, stage01.door_closed(w, h), "front door, closed")
    sprite(ST + "door_open", w, h, stage01.door_open(w, h), "front door, open")
    sprite(ST + "microwave_closed", 300, 200, microwave(False), "the microwave, shut: Kuzaro's eyes behind the glass")
    sprite(ST + "microwave_open", 300, 200, microwave(True), "the microwave, door open, empty")
    sprite(ST + "lamp_shade", 200, 150, lamp_shade(), "the hall's lamp shade with no bulb (the drop zone)", (0.5, 1.0))
    sprite(ST + "lamp_cord", 40, 200, lamp_cord(), "the lamp's cord and hanger from the ceiling", (0.5, 1.0))
    sprite(ST + "glow", 260, 260, glow(), "the sun's glow in the lamp shade")
    sprite(ST + "mitten_hook", 80, 60, mitten_hook(), "the hook the oven mitten hangs on")
    sprite(ST + "smoke", 120, 120, smoke(), "a puff of smoke")
