"""Stage 11 (the cat and the konnyaku), three rooms: the living room with its window, where a cat
sits outside on the sill, and the cat food on the shelf; the hall with the front door, the cat's
bowl and the coat rack Boku hides behind; the kitchen with the konnyaku on the counter and a sink
cabinet whose door stands open a crack. Writes Sprite/Stages/Stage11.
"""

from __future__ import annotations

from art.base import *  # noqa: F401,F403
from art.characters import *  # noqa: F401,F403
from art.furniture import *  # noqa: F401,F403
from art.items import it_catfood, it_konnyaku

NN = "11"
DOOR_BOX = (365, 240, 230, 420)   # the front door in the hall (sprites 230 x 420), local (-60, 0)
WIN_BOX = (270, 150, 280, 250)    # the living-room window (opening), sprites 280 x 250
SINK_BOX = (592, 470, 260, 190)   # the sink cabinet in the kitchen, sprite 260 x 190


def outside(x, y, w, h):
    """What a window shows: sky, a hedge, the top of a garden wall and its sill."""
    return "".join([R(x, y, w, h, SKY, None, 0), C(x + w - 50, y + 50, 22, GOLD, OUT, 4),
                    P(f"M{x} {y + h - 70} Q{x + w / 4} {y + h - 110} {x + w / 2} {y + h - 80} Q{x + 3 * w / 4} {y + h - 116} {x + w} {y + h - 76} L{x + w} {y + h} L{x} {y + h} Z",
                      GREEN, OUT, 4),
                    R(x, y + h - 40, w, 40, "#E8DCC2", OUT, 4)])


def room_left():
    """The living room: the window (the cat outside), the shelf with the cat food, a sofa."""
    x, y, w, h = WIN_BOX
    s = [room_shell("#F7EBD9", "#BF8F63", wall_dots("#EDD6B4"))]
    s.append(R(x - 22, y - 22, w + 44, h + 44, WOOD, OUT, SW, rx=6))
    s.append(outside(x, y, w, h))
    s.append(R(x - 34, y + h + 10, w + 68, 26, WOOD_D, OUT, SW, rx=6))   # the inside sill
    s.append(place("shelf", 590, 336, 0.75))  # clear of the right arrow, the cat food on top
    s.append(place("sofa", 300, 486, 0.85))
    s.append(rug(540, 780, 250, 60, "#E7B9A0", TOMATO))
    s.append(place("lamp", 230, 420, 0.8))
    return s


def window_closed(w, h):
    """The window's two casements shut: glass the cat can be seen through, the latch."""
    s = [R(3, 3, w / 2 - 3, h - 6, None, WOOD_D, 14), R(w / 2, 3, w / 2 - 3, h - 6, None, WOOD_D, 14),
         R(3, 3, w - 6, h - 6, None, OUT, SW), L(w / 2, 3, w / 2, h - 3, OUT, 4),
         R(10, 10, w - 20, h - 20, "#D8EEF3", None, 0, opacity=0.35),
         P("M36 44 Q58 26 84 30 M40 78 L70 50 M170 40 L196 18", None, WHITE, 7, 0.85),
         R(w / 2 - 10, h / 2 - 22, 20, 44, GOLD, OUT, 4, rx=5)]
    return "".join(s)


def window_open(w, h):
    """The casements swung open into the room: they stand at both sides of the opening."""
    s = [P(f"M3 3 L-30 -20 L-30 {h + 20} L3 {h - 3} Z", "#D8EEF3", OUT, SW, 0.9),
         P(f"M3 3 L-30 -20 L-30 {h + 20} L3 {h - 3}", None, WOOD_D, 10),
         P(f"M{w - 3} 3 L{w + 30} -20 L{w + 30} {h + 20} L{w - 3} {h - 3} Z", "#D8EEF3", OUT, SW, 0.9),
         P(f"M{w - 3} 3 L{w + 30} -20 L{w + 30} {h + 20} L{w - 3} {h - 3}", None, WOOD_D, 10),
         P(f"M40 30 Q60 40 74 30 M180 24 Q196 36 214 26", None, OUT, 3, 0.6)]
    return G("".join(s), "translate(34 22) scale(0.76 0.82)")


def room_center():
    """The hall: the front door, a doormat, the cat's bowl spot, the coat rack."""
    x, y, w, h = DOOR_BOX
    s = [room_shell("#EEE3F2", "#C79A74", wall_stars("#E0CBE7"))]
    s.append(R(270, FLOOR + 4, 420, 150, "#C8BFB0", OUT, SW))          # the step down to the door
    s.append(door_frame(x, y, w, h, doorway="#2E2018"))
    s.append(R(x + 20, FLOOR + 40, w - 40, 60, "#8E5A8C", OUT, 4, rx=8))  # doormat
    s.append(P(f"M{x + 40} {FLOOR + 70} L{x + w - 40} {FLOOR + 70}", None, "#C9A2C3", 5))
    # a shoe rack left, a coat rack right (Boku hides behind its coats), both clear of the arrows' reach
    s.append(R(225, 540, 110, 120, WOOD, OUT, SW, rx=6) + L(225, 600, 335, 600, OUT, 4)
             + E(255, 584, 20, 12, TOMATO, OUT, 4) + E(303, 584, 20, 12, TOMATO, OUT, 4)
             + E(255, 644, 20, 12, SKY, OUT, 4) + E(303, 644, 20, 12, SKY, OUT, 4))
    s.append(R(663, 230, 14, 430, WOOD_D, OUT, SW) + E(670, 662, 60, 12, WOOD_D, OUT, SW) + C(670, 226, 12, WOOD, OUT, 4))
    # a framed picture of a cat over the shoe rack (the house has a cat), above the left arrow
    s.append(R(228, 250, 100, 82, WHITE, OUT, SW, rx=4) + G(cat("sit"), "translate(235 266) scale(0.41)"))
    return s


def coats(w, h):
    """The coats on the rack's hooks, in front of Boku."""
    return "".join([P(f"M30 10 Q6 60 14 {h - 10} L84 {h - 10} Q94 60 66 10 Z", TOMATO, OUT, SW),
                    P(f"M40 12 L48 60 L56 12", None, OUT, 4),
                    P(f"M{w - 80} 18 Q{w - 108} 70 {w - 100} {h - 40} L{w - 20} {h - 40} Q{w - 10} 70 {w - 40} 18 Z",
                      SKY, OUT, SW),
                    C(w - 60, 70, 5, OUT, None, 0) + C(w - 60, 110, 5, OUT, None, 0)])


def door_closed(w, h):
    return plain_door(w, h) + C(w - 36, 250, 12, GOLD, OUT, 4.5) + R(w - 56, 244, 34, 12, GOLD, OUT, 3.5, rx=4)


def door_ajar(w, h):
    """The door pulled open a crack from outside the frame: a dark gap at the handle side."""
    return "".join([
        R(w - 30, 3, 27, h - 6, "#1E140E", OUT, 4),
        P(f"M3 3 L{w - 30} 10 L{w - 30} {h - 10} L3 {h - 3} Z", ORANGE, OUT, SW),
        P(f"M24 24 L{w - 50} 30 L{w - 50} 150 L24 154 Z", SKY, OUT, 4.5),
        P(f"M24 180 L{w - 50} 184 L{w - 50} 280 L24 282 Z", None, "#C4662F", 5),
        C(w - 58, 250, 12, GOLD, OUT, 4.5),
        P(f"M{w - 16} 120 L{w - 16} 150 M{w - 16} 300 L{w - 16} 330", None, GOLD, 3, 0.7),
    ])


def door_konnyaku(w, h):
    """The ajar door pulled to again on the konnyaku's string: the string runs out over its top."""
    return door_closed(w, h) + P(f"M{w - 60} 0 L{w - 60} 14", None, WHITE, 3)


def konnyaku_hanging(w, h):
    """The konnyaku on its string, hanging in front of the door at face height."""
    return "".join([L(w / 2, 0, w / 2, h - 84, WHITE, 3), L(w / 2, 0, w / 2, h - 84, OUT, 1),
                    G(it_konnyaku(), f"translate({w / 2 - 56} {h - 112}) scale(0.7)")])


def door_open(w, h):
    return plain_door_open(w, h)


def bowl(w, h):
    """The cat's empty bowl on the floor by the door, a fish on its side."""
    return "".join([P(f"M10 20 L{w - 10} 20 L{w - 26} {h - 6} L26 {h - 6} Z", SKY, OUT, SW),
                    E(w / 2, 20, w / 2 - 10, 12, "#EAF6F8", OUT, 4),
                    P(f"M{w / 2 - 22} 44 Q{w / 2} 32 {w / 2 + 16} 44 Q{w / 2} 56 {w / 2 - 22} 44 Z M{w / 2 + 16} 44 L{w / 2 + 28} 36 L{w / 2 + 28} 52 Z",
                      WHITE, OUT, 3)])


def food_full(w, h):
    return "".join([E(w / 2, h - 14, w / 2 - 12, 12, "#B8683A", OUT, 4)]
                   + [C(30 + i * 18, h - 18 - (i % 2) * 6, 7, "#9A5530", OUT, 2.5) for i in range(6)])


def food_empty(w, h):
    return "".join([C(34, h - 10, 4, "#9A5530", OUT, 2), C(w - 40, h - 12, 3, "#9A5530", OUT, 2)])


def purr(w, h):
    """The cat's purr: music notes and a little heart."""
    return "".join([P("M20 60 L20 22 L44 16 L44 52", None, OUT, 5), E(14, 62, 10, 8, OUT, None, 0), E(38, 54, 10, 8, OUT, None, 0),
                    P(f"M{w - 30} 40 Q{w - 44} 22 {w - 30} 26 Q{w - 16} 22 {w - 30} 40 Z", TOMATO, OUT, 3)])


def room_right():
    """The kitchen: the fridge, the counter with the konnyaku, the sink and its cabinet."""
    s = [room_shell("#E3F1F7", "#C4966C", wall_dots("#CBE2EE", 70, 4))]
    # tiles over the counter
    for yy in range(300, 470, 34):
        s.append(L(472, yy, 860, yy, "#B7D6E2", 3))
    for xx in range(472, 860, 40):
        s.append(L(xx, 300, xx, 470, "#B7D6E2", 3))
    s.append(place("window", 560, 120, 0.85))
    # the fridge, right of the left arrow
    s.append(R(332, 240, 140, 420, WHITE, OUT, SW, rx=12) + L(332, 400, 472, 400, OUT, 4)
             + R(448, 300, 10, 60, STEEL, OUT, 3, rx=4) + R(448, 430, 10, 80, STEEL, OUT, 3, rx=4)
             + R(360, 272, 40, 30, GOLD, OUT, 3, rx=4))
    # the counter left of the sink (the konnyaku lies on a plate here)
    s.append(R(472, 470, 120, 190, "#D7B48A", OUT, SW) + R(462, 456, 400, 20, "#E9E1D2", OUT, SW, rx=4)
             + C(532, 560, 5, OUT, None, 0))
    s.append(E(532, 452, 56, 12, WHITE, OUT, 4))
    # the tap over the sink
    s.append(P("M722 456 L722 400 Q722 380 744 380 L762 380 L762 396", None, STEEL_D, 12)
             + P("M722 456 L722 400 Q722 380 744 380 L762 380 L762 396", None, STEEL, 6))
    return s


def sink_cabinet(w, h):
    """The cabinet under the sink, one door standing open a crack: eyes glint in the dark."""
    s = [R(3, 3, w - 6, h - 6, "#D7B48A", OUT, SW),
         R(16, 18, w / 2 - 22, h - 34, "#E2C49C", OUT, 4),
         R(w / 2 + 6, 18, w / 2 - 22, h - 34, "#1E140E", OUT, 4),
         P(f"M{w / 2 + 6} 18 L{w - 40} 8 L{w - 40} {h - 8} L{w / 2 + 6} {h - 16} Z", "#E2C49C", OUT, 4),
         C(w / 2 - 16, h / 2, 6, OUT, None, 0),
         E(w - 30, h / 2 - 8, 5, 7, GOLD, None, 0), E(w - 16, h / 2 - 8, 5, 7, GOLD, None, 0)]
    return "".join(s)


def build():
    sprite(f"Stages/Stage{NN}/room_left", RW, RH, room_left(),
           "left room: the living room; a cat sits outside the window")
    sprite(f"Stages/Stage{NN}/room_center", RW, RH, room_center(),
           "center room: the hall; the door sprites go over its doorway")
    sprite(f"Stages/Stage{NN}/room_right", RW, RH, room_right(), "right room: the kitchen")
    x, y, w, h = DOOR_BOX
    sprite(f"Stages/Stage{NN}/door_closed", w, h, door_closed(w, h), "front door, closed")
    sprite(f"Stages/Stage{NN}/door_ajar", w, h, door_ajar(w, h), "front door, left ajar by the cat")
    sprite(f"Stages/Stage{NN}/door_konnyaku", w, h, door_konnyaku(w, h),
           "front door pulled to on the konnyaku's string")
    sprite(f"Stages/Stage{NN}/door_open", w, h, door_open(w, h), "front door, open: morning outside")
    sprite(f"Stages/Stage{NN}/konnyaku_hanging", 120, 260, konnyaku_hanging(120, 260),
           "the konnyaku hanging on its string (pivot: the string's top)", (0.5, 1.0))
    x, y, w, h = WIN_BOX
    sprite(f"Stages/Stage{NN}/window_closed", w, h, window_closed(w, h), "the living-room window, shut")
    sprite(f"Stages/Stage{NN}/window_open", w, h, window_open(w, h), "the living-room window, open")
    sprite(f"Stages/Stage{NN}/coats", 200, 300, coats(200, 300), "coats on the rack (Boku hides behind them)")
    sprite(f"Stages/Stage{NN}/bowl", 160, 70, bowl(160, 70), "the cat's empty bowl by the door")
    sprite(f"Stages/Stage{NN}/food_full", 160, 40, food_full(160, 40), "cat food heaped in the bowl")
    sprite(f"Stages/Stage{NN}/food_empty", 160, 40, food_empty(160, 40), "the crumbs the cat leaves")
    sprite(f"Stages/Stage{NN}/purr", 120, 80, purr(120, 80), "the cat's purr")
    x, y, w, h = SINK_BOX
    sprite(f"Stages/Stage{NN}/sink_cabinet", w, h, sink_cabinet(w, h),
           "the cabinet under the sink, a door open a crack, eyes in the dark")
