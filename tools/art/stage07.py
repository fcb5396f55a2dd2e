"""Stage 7 (Boku in the pond), two rooms: the front garden with its gate, the
pond (Boku hides under water with a snorkel), the plate by the gate and a
conch on the wall; the side of the house where the cat sits at the kitchen
window.  Writes Sprite/Stages/Stage07.
"""

from __future__ import annotations

from art.base import *  # noqa: F401,F403
from art.characters import *  # noqa: F401,F403
from art.furniture import *  # noqa: F401,F403
from art.items import it_fishcake

GATE_BOX = (425, 250, 230, 410)     # the gate in the garden wall (picture)
WATER = "#7CC6DE"
WATER_D = "#5BA9C4"
LAWN = "#A9D37E"


def outdoor_shell(sky_to=470):
    """Sky, a far row of roofs, the lawn from the garden wall's foot down."""
    s = [R(0, 0, RW, RH, LAWN, None, 0), R(0, 0, RW, sky_to, SKY, None, 0)]
    s.append(C(900, 90, 40, GOLD, OUT, 4))
    for x, w in ((0, 200), (360, 240), (760, 320)):
        s.append(P(f"M{x} 200 L{x + w / 2} 130 L{x + w} 200 Z", TOMATO, OUT, 4, 0.8))
    s.append(P(f"M0 {sky_to + 40} Q270 {sky_to + 10} 540 {sky_to + 36} Q810 {sky_to + 10} {RW} {sky_to + 40} L{RW} {RH} L0 {RH} Z",
               LAWN, OUT, 4))
    for i in range(24):
        x = 30 + i * 46
        y = 720 + (i * 37) % 150
        s.append(P(f"M{x} {y} L{x + 6} {y - 16} M{x + 10} {y} L{x + 12} {y - 20}", None, DARKGREEN, 4))
    return "".join(s)


def room_center():
    """The front garden: the wall with its gate, the pond, a stone lantern."""
    x, y, w, h = GATE_BOX
    s = [outdoor_shell(470)]
    # garden wall left and right of the gate
    s.append(R(-10, 330, RW + 20, 330, "#E8DCC2", OUT, SW))
    for yy in range(370, 660, 40):
        off = 0 if (yy // 40) % 2 else 40
        for xx in range(-10 + off, RW, 80):
            s.append(L(xx, yy - 40, xx, yy, OUT, 3, 0.2))
        s.append(L(-10, yy, RW + 10, yy, OUT, 3, 0.2))
    s.append(R(-10, 316, RW + 20, 24, "#9A8C76", OUT, SW, rx=4))
    # gate posts and roof; the doorway the gate sprites cover
    s.append(R(x - 36, y - 10, 36, h + 10, WOOD_D, OUT, SW) + R(x + w, y - 10, 36, h + 10, WOOD_D, OUT, SW))
    s.append(P(f"M{x - 70} {y - 10} L{x + w / 2} {y - 70} L{x + w + 70} {y - 10} Z", "#5A4A64", OUT, SW))
    s.append(R(x, y, w, h, "#4A2C1C", OUT, 4))
    # stepping stones to the gate
    for i, (sx, sy) in enumerate(((560, 700), (610, 770), (580, 846))):
        s.append(E(sx, sy, 60 - i * 4, 20, STONE, OUT, 4))
    # the pond (Boku hides in it) with reeds and rocks
    s.append(E(390, 800, 150, 58, WATER, OUT, SW) + E(390, 806, 124, 40, WATER_D, None, 0, 0.5)
             + P("M290 790 Q316 782 342 790 M420 818 Q446 810 472 818", None, WHITE, 4, 0.7))
    s.append(E(238, 770, 34, 20, STONE, OUT, 4) + E(546, 826, 30, 18, STONE, OUT, 4) + E(530, 764, 22, 13, STONE, OUT, 3.5))
    s.append(P("M248 752 L238 672 M262 754 L268 662 M276 756 L290 682", None, DARKGREEN, 6))
    s.append(E(480, 790, 26, 9, GREEN, OUT, 3.5))
    # a child's drawing taped to the wall (left of the gate, where no arrow is): Kuzaro running
    # away from a fish cake
    s.append(R(240, 392, 130, 84, WHITE, OUT, 4, rx=3, rot=-3)
             + R(244, 386, 26, 11, "#F3E6B0", None, 0, 0.9) + R(338, 384, 26, 11, "#F3E6B0", None, 0, 0.9))
    s.append(G(it_fishcake(), "translate(244 414) scale(0.36)"))
    s.append(P("M304 448 L322 448 M315 441 L324 448 L315 455", None, TOMATO, 4))
    s.append(G(kz_head("scared"), "translate(320 408) scale(0.14)"))
    s.append(P("M366 414 L371 409 M366 424 L373 422", None, SKY, 3))
    # a stone lantern right of the gate
    s.append(R(800, 560, 40, 100, STONE, OUT, SW) + R(776, 520, 88, 44, STONE, OUT, SW, rx=6)
             + R(796, 532, 48, 22, GOLD, OUT, 3) + P("M770 520 L820 480 L870 520 Z", STONE, OUT, SW) + R(780, 650, 80, 14, STONE, OUT, 4))
    return s


def room_right():
    """The side of the house: wall, the kitchen window, a flower bed."""
    s = [outdoor_shell(470)]
    s.append(R(200, 150, 700, 510, "#F3E2C4", OUT, SW))
    s.append(P("M170 160 L550 60 L930 160 Z", TOMATO, OUT, SW))
    # the window (the cat sits in it when tapped); the opening is its own sprite
    s.append(R(330, 250, 300, 240, WOOD, OUT, SW, rx=4) + R(310, 480, 340, 24, WOOD_D, OUT, SW, rx=4))
    # a rain barrel and a watering can by the wall
    s.append(R(700, 520, 110, 140, WOOD, OUT, SW, rx=14) + L(700, 560, 810, 560, OUT, 5) + L(700, 620, 810, 620, OUT, 5)
             + E(755, 520, 55, 12, WATER, OUT, 4))
    s.append(P("M840 640 L850 590 L900 590 L906 640 Z", GREEN, OUT, 4.5) + P("M850 600 L820 576", None, OUT, 8)
             + P("M860 590 Q876 566 894 590", None, OUT, 5))
    # a flower bed along the wall
    s.append(R(180, 640, 720, 40, LIGHTBROWN, OUT, SW, rx=8))
    for i, col in enumerate((TOMATO, GOLD, PLUM, TOMATO, GOLD, PLUM, TOMATO, GOLD)):
        fx = 220 + i * 85
        s.append(L(fx, 640, fx, 600, DARKGREEN, 5) + C(fx, 592, 14, col, OUT, 3.5) + C(fx, 592, 5, WHITE, None, 0))
    return s


def window_glass(w, h):
    s = [R(8, 8, w - 16, h - 16, "#D8EEF3", OUT, 4), P(f"M{w / 2} 8 L{w / 2} {h - 8} M8 {h / 2} L{w - 8} {h / 2}", None, WOOD, 10),
         P("M30 40 Q50 24 74 26 M34 70 L60 46", None, WHITE, 6, 0.8)]
    # a curtain drawn a little
    s.append(P(f"M8 8 L70 8 Q54 {h / 2} 78 {h - 8} L8 {h - 8} Z", CREAM, OUT, 4))
    return "".join(s)


def cat_ears(w, h):
    """The cat's ears peeking over the sill, behind the glass."""
    return P(f"M4 {h - 2} L14 6 L28 {h - 22} L46 {h - 22} L60 6 L68 {h - 2} Z", ORANGE, OUT, 4)


def gate(w, h, open_=False):
    if open_:
        return "".join([R(3, 3, w - 6, h - 6, SKY, OUT, SW),
                        P(f"M3 {h - 150} Q60 {h - 180} 120 {h - 156} Q180 {h - 180} {w - 3} {h - 156} L{w - 3} {h - 3} L3 {h - 3} Z",
                          GREEN, OUT, 4),
                        P(f"M{w / 2 - 50} {h - 3} L{w / 2 - 16} {h - 150} L{w / 2 + 16} {h - 150} L{w / 2 + 50} {h - 3} Z", GREY, OUT, 4),
                        P(f"M3 3 L40 20 L40 {h - 20} L3 {h - 3} Z", LIGHTBROWN, OUT, SW)])
    s = [R(3, 3, w - 6, h - 6, LIGHTBROWN, OUT, SW, rx=3)]
    for i in range(1, 6):
        xx = 3 + (w - 6) * i / 6
        s.append(L(xx, 8, xx, h - 8, OUT, 3, 0.35))
    s.append(R(3, 60, w - 6, 20, WOOD_D, OUT, 4) + R(3, h - 90, w - 6, 20, WOOD_D, OUT, 4))
    s.append(C(w - 30, h / 2, 10, GOLD, OUT, 4))
    return "".join(s)


def plate(w, h):
    return E(w / 2, h / 2, w / 2 - 6, h / 2 - 6, WHITE, OUT, SW) + E(w / 2, h / 2, w / 2 - 26, h / 2 - 14, None, SKY, 4)


def snorkel(w, h):
    """Boku under water: the top of his snorkel, his hair tuft and a few rings."""
    return "".join([E(w / 2, h - 30, 70, 16, None, WHITE, 4, 0.8), E(w / 2 + 40, h - 24, 40, 9, None, WHITE, 3, 0.6),
                    P(f"M{w / 2 - 20} {h - 34} Q{w / 2 - 14} {h - 52} {w / 2 - 4} {h - 36}", "#3B2A1E", OUT, 3.5),
                    R(w / 2 + 8, 18, 16, h - 50, TOMATO, OUT, 4, rx=6), R(w / 2 + 4, 10, 24, 18, GOLD, OUT, 4, rx=5)])


def bubbles(w, h):
    return "".join(C(x, y, r, WHITE, OUT, 3, 0.85) for x, y, r in ((20, h - 16, 10), (36, h - 50, 7), (24, h - 80, 5)))


def boku_float():
    """Boku floating belly-up on the pond, eyes shut, arms out (root: the water line)."""
    s = [E(130, 70, 120, 22, None, WHITE, 4, 0.7)]
    s.append(R(60, 40, 140, 44, "#BFE3F2", OUT, SW, rx=22))             # pyjama body
    s.append(bk_dots([(90, 56), (120, 64), (150, 54), (176, 62)]) if "bk_dots" in globals() else "")
    s.append(P("M70 46 Q40 30 24 40", None, OUT, 18) + P("M70 46 Q40 30 24 40", None, "#BFE3F2", 10))
    s.append(P("M190 46 Q220 30 236 44", None, OUT, 18) + P("M190 46 Q220 30 236 44", None, "#BFE3F2", 10))
    s.append(G(bk_head_front(0, 0, "sleepy", 40), "translate(52 48) rotate(-80)"))
    s.append(E(130, 82, 130, 16, WATER, None, 0, 0.85) + P("M10 82 Q60 74 110 82 Q160 90 250 80", None, WHITE, 4, 0.8))
    return "".join(s)


def drops(w, h):
    return "".join(P(f"M{x} {y} Q{x - 7} {y + 12} {x} {y + 16} Q{x + 7} {y + 12} {x} {y} Z", WATER, OUT, 3)
                   for x, y in ((20, 10), (60, 40), (110, 6), (150, 34), (190, 14)))


def sound_lines(w, h):
    return "".join(P(f"M{10 + i * 24} {h / 2 - 20 - i * 10} Q{24 + i * 24} {h / 2} {10 + i * 24} {h / 2 + 20 + i * 10}",
                     None, PLUM, 6, 0.9 - i * 0.2) for i in range(3))


def build():
    x, y, w, h = GATE_BOX
    sprite("Stages/Stage07/room_center", RW, RH, room_center(), "center room: the front garden, its gate and the pond")
    sprite("Stages/Stage07/room_right", RW, RH, room_right(), "right room: the side of the house with the kitchen window")
    sprite("Stages/Stage07/gate_closed", w, h, gate(w, h), "the garden gate, closed")
    sprite("Stages/Stage07/gate_open", w, h, gate(w, h, True), "the garden gate, open: the street outside")
    sprite("Stages/Stage07/window_glass", 280, 220, window_glass(280, 220), "the kitchen window, its curtain drawn a little")
    sprite("Stages/Stage07/cat_ears", 72, 34, cat_ears(72, 34), "the cat's ears peeking over the kitchen window's sill")
    sprite("Stages/Stage07/plate", 180, 70, plate(180, 70), "the plate on the step by the gate")
    sprite("Stages/Stage07/snorkel", 200, 160, snorkel(200, 160), "Boku under the water: his snorkel and hair tuft", (0.5, 0.1))
    sprite("Stages/Stage07/bubbles", 60, 100, bubbles(60, 100), "bubbles from the snorkel")
    sprite("Stages/Stage07/boku_float", 260, 110, boku_float(), "Boku floating belly-up on the pond", (0.5, 0.25))
    sprite("Stages/Stage07/drops", 210, 60, drops(210, 60), "drops of pond water")
    sprite("Stages/Stage07/sound_lines", 90, 100, sound_lines(90, 100), "the conch's call")
