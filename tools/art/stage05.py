"""Stage 5 (the brother's prank): the party room with the cracker, the
entrance hall where the brother waits by the door, the kitchen with the fire
extinguisher on its bracket.  Writes Sprite/Stages/Stage05.
"""

from __future__ import annotations

from art.base import *  # noqa: F401,F403
from art.characters import *  # noqa: F401,F403
from art.furniture import *  # noqa: F401,F403

DOOR_BOX = (425, 240, 230, 420)   # the doorway of the center room, as in stage 1


def pennants(x0, x1, y, sag, cols):
    """A string of little flags from x0 to x1, sagging by `sag`."""
    s = [P(f"M{x0} {y} Q{(x0 + x1) / 2} {y + 2 * sag} {x1} {y}", None, OUT, 4)]
    n = len(cols)
    for i, col in enumerate(cols):
        t = (i + 0.5) / n
        x = x0 + (x1 - x0) * t
        yy = y + 4 * sag * t * (1 - t)
        s.append(poly([(x - 22, yy), (x + 22, yy), (x, yy + 46)], col, OUT, 4))
    return "".join(s)


def balloon(x, y, col, k=1.0):
    return G([P("M0 60 Q-8 90 6 120", None, OUT, 3),
              E(0, 0, 34, 42, col, OUT, SW), P("M-6 40 L6 40 L0 50 Z", col, OUT, 3.5),
              E(-12, -14, 7, 12, WHITE, None, 0, 0.6)], f"translate({x} {y}) scale({k})")


def room_left():
    """The living room dressed for a party; the cracker lies on the party table."""
    s = [room_shell("#FDE7EC", "#D9A878", wall_stars("#F7C9D4"))]
    s.append(pennants(170, 910, 80, 40, [TOMATO, GOLD, SKY, GREEN, PLUM, ORANGE, SKY, TOMATO, GOLD, GREEN, PLUM, ORANGE]))
    s.append(place("window", 620, 170, 0.9))
    s.append(place("sofa", 560, 470, 1.0))
    s.append(balloon(300, 260, TOMATO) + balloon(370, 230, SKY, 0.9) + balloon(830, 280, GOLD, 0.95))
    # the party table with a cake and paper cups; the cracker lies at its left end
    s.append(place("table", 250, 600, 1.0))
    s.append(R(330, 540, 90, 46, CREAM, OUT, SW, rx=8) + R(330, 524, 90, 22, PEACH, OUT, 4.5, rx=8)
             + R(372, 496, 6, 28, SKY, OUT, 3) + P("M375 482 Q368 492 375 496 Q382 492 375 482 Z", GOLD, OUT, 3))
    for cx, col in ((450, SKY), (484, TOMATO)):
        s.append(P(f"M{cx - 14} 556 L{cx + 14} 556 L{cx + 10} 590 L{cx - 10} 590 Z", col, OUT, 4))
    s.append(rug(540, 800, 260, 46, "#F6C4CF", CREAM))
    # a birthday card on the wall: "a surprise for Kuzaro?"
    s.append(R(850, 360, 110, 130, WHITE, OUT, SW, rx=6) + poly(star(905, 410, 30, 13), GOLD, OUT, 4)
             + P("M870 460 L940 460 M878 474 L932 474", None, PLUM, 5))
    return s


def room_center():
    x, y, w, h = DOOR_BOX
    s = [room_shell("#EAF2DC", "#CFA070", wall_dots("#D3E3BC"))]
    s.append(genkan())
    s.append(door_frame(x, y, w, h))
    # the brother's corner: a poster of a fire-fighter hero and his cap on a hook
    s.append(R(720, 150, 150, 190, WHITE, OUT, SW, rx=6) + R(732, 162, 126, 120, SKY, None, 0)
             + P("M760 282 L760 230 Q795 200 830 230 L830 282 Z", TOMATO, OUT, 4)
             + C(795, 214, 22, PEACH, OUT, 4) + P("M770 206 Q795 182 820 206 Z", GOLD, OUT, 4)
             + P("M830 250 Q856 236 858 212", None, OUT, 6)
             + E(858, 200, 20, 14, WHITE, OUT, 3.5) + E(840, 186, 14, 10, WHITE, OUT, 3)
             + P("M745 304 L845 304 M760 320 L830 320", None, TOMATO, 6))
    # shoe shelf and umbrella stand at the left
    s.append(G([R(0, 0, 160, 140, WOOD, OUT, SW, rx=6), R(14, 16, 62, 108, "#C9905F", OUT, 4, rx=3),
                R(84, 16, 62, 108, "#C9905F", OUT, 4, rx=3), C(68, 70, 5, GOLD, OUT, 3), C(92, 70, 5, GOLD, OUT, 3)],
               tr(200, 520)))
    s.append(place("plant", 225, 330, 0.9))
    s.append(C(540, 110, 44, CREAM, OUT, SW) + C(540, 110, 36, None, WOOD, 5)
             + L(540, 110, 540, 84, OUT, 5) + L(540, 110, 560, 118, OUT, 5) + C(540, 110, 4, OUT, None, 0))
    return s


def room_right():
    """The kitchen; the fire extinguisher hangs on its bracket by the stove."""
    s = [room_shell("#FBEBD0", "#D8AA7C", wall_dots("#F3D2A8", 70, 4))]
    s.append(R(250, 300, 360, 230, "#E8F3F0", OUT, SW))
    for ty in range(340, 530, 40):
        s.append(L(250, ty, 610, ty, SKY, 3))
    for tx in range(290, 610, 40):
        s.append(L(tx, 300, tx, 530, SKY, 3))
    s.append(R(230, 520, 400, 140, WOOD, OUT, SW, rx=4) + R(220, 506, 420, 24, CREAM, OUT, SW, rx=4))
    s.append(R(250, 546, 170, 96, "#C9905F", OUT, 4, rx=3) + R(434, 546, 176, 96, "#C9905F", OUT, 4, rx=3))
    s.append(C(406, 594, 5, GOLD, OUT, 3) + C(448, 594, 5, GOLD, OUT, 3))
    # stove with a pan that smokes a little: why an extinguisher lives here
    s.append(E(480, 498, 40, 8, OUT, OUT, 3) + E(560, 498, 30, 6, OUT, OUT, 3))
    s.append(P("M446 470 L514 470 L508 494 L452 494 Z", STEEL_D, OUT, 4.5) + L(514, 476, 548, 466, OUT, 7))
    s.append(P("M470 460 Q460 440 474 424 Q488 408 478 390", None, GREY, 6, 0.8)
             + P("M494 458 Q486 436 500 420", None, GREY, 5, 0.7))
    # the bracket and a red sign above it
    s.append(R(672, 390, 96, 20, STEEL, OUT, 4, rx=4) + R(700, 410, 40, 150, None, STEEL_D, 4, rx=6))
    s.append(R(660, 300, 120, 70, TOMATO, OUT, SW, rx=8) + P("M690 352 Q700 320 720 314 Q714 334 730 340 "
                                                           "Q740 326 738 312 Q756 330 752 352 Z", GOLD, OUT, 4))
    # fridge and kitchen window
    s.append(R(800, 300, 150, 360, CREAM, OUT, SW, rx=16) + L(800, 420, 950, 420, OUT, 4)
             + R(814, 340, 10, 60, STEEL_D, OUT, 3, rx=4) + R(814, 440, 10, 80, STEEL_D, OUT, 3, rx=4))
    s.append(place("window", 20, 160, 0.9))
    s.append(place("table", 240, 690, 0.9))
    return s



def build():
    sprite("Stages/Stage05/room_left", RW, RH, room_left(), "left room: the living room dressed for a party")
    sprite("Stages/Stage05/room_center", RW, RH, room_center(),
           "center room: entrance hall; the brother waits right of the door")
    sprite("Stages/Stage05/room_right", RW, RH, room_right(),
           "right room: kitchen; the fire extinguisher's bracket by the stove")
    sprite("Stages/Stage05/sparkle", 120, 120, sparkle(), "sparkle when the brother takes what he is handed")


def sparkle():
    return "".join([poly(star(60, 60, 54, 18, 4), GOLD, OUT, 4), poly(star(60, 60, 26, 9, 4, -45), WHITE, None, 0),
                    poly(star(18, 22, 12, 4, 4), GOLD, OUT, 3), poly(star(102, 96, 10, 4, 4), GOLD, OUT, 3)])
