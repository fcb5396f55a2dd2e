"""Stage 12 (the endless garden), three rooms that join up into a ring: the same fence runs
through all of them (a post at both edges of every room, so any room fits beside any other),
five painted boards on it that each miss one thing, the things lying on the lawn, crows on the
fence posts, the garden gate and one fence board held by two bolts. Writes Sprite/Stages/Stage12
and the pictures of items 49 to 53.
"""

from __future__ import annotations

from art.base import *  # noqa: F401,F403
from art.characters import *  # noqa: F401,F403
from art.furniture import *  # noqa: F401,F403
from art.items import IW

NN = "12"
FENCE_TOP, FENCE_BOT = 380, 650
LAWN = "#A9D37E"
PLANK = "#E9C893"
PLANK_D = "#C99F68"
GATE_BOX = (490, 330, 160, 330)
BOARD_BOX = (705, 380, 60, 270)  # the bolted fence board in the gate's room
PIC = 170                          # the painted boards, square


# ---- the items ----------------------------------------------------------------------------------

def it_carrot():
    return "".join([P("M40 120 L118 46 Q132 40 128 58 Z", ORANGE, OUT, IW),
                    P("M70 92 L80 100 M88 76 L98 84 M104 62 L112 68", None, "#C4662F", 4),
                    P("M120 48 Q124 18 140 14 M122 46 Q146 34 154 44 M118 44 Q108 20 120 8", None, DARKGREEN, 9),
                    P("M120 48 Q124 18 140 14 M122 46 Q146 34 154 44 M118 44 Q108 20 120 8", None, GREEN, 4)])


def it_candle():
    return "".join([R(62, 58, 36, 88, WHITE, OUT, IW, rx=6),
                    P("M62 78 L98 70 M62 100 L98 92 M62 122 L98 114", None, TOMATO, 5),
                    L(80, 58, 80, 44, OUT, 4),
                    P("M80 12 Q96 30 80 44 Q64 30 80 12 Z", GOLD, OUT, 4), P("M80 26 Q86 34 80 40 Q74 34 80 26 Z", ORANGE, None, 0)])


def it_bone():
    end = lambda x, y: C(x - 8, y - 8, 15, CREAM, OUT, IW) + C(x + 8, y + 8, 15, CREAM, OUT, IW)
    return "".join([end(38, 122), end(122, 38), P("M44 104 L104 44 L116 56 L56 116 Z", CREAM, OUT, IW),
                    C(30, 114, 14, CREAM, None, 0) + C(46, 130, 14, CREAM, None, 0),
                    C(114, 30, 14, CREAM, None, 0) + C(130, 46, 14, CREAM, None, 0), P("M56 98 L98 56", None, WHITE, 4)])


def it_umbrella():
    return "".join([P("M14 84 Q80 -6 146 84 Q130 72 113 84 Q96 72 80 84 Q64 72 47 84 Q30 72 14 84 Z", TOMATO, OUT, IW),
                    P("M80 30 Q70 56 80 84 M80 30 Q58 50 47 84 M80 30 Q102 50 113 84", None, "#B8432F", 4),
                    L(80, 84, 80, 134, OUT, 7), P("M80 134 Q80 150 94 150 Q106 150 106 138", None, OUT, 7),
                    C(80, 28, 5, GOLD, OUT, 3)])


def it_fish():
    return "".join([P("M20 80 Q60 36 110 70 L146 44 L140 80 L146 116 L110 90 Q60 124 20 80 Z", SKY, OUT, IW),
                    P("M40 80 Q70 68 100 80", None, "#6FB5CA", 4), C(44, 74, 6, OUT, None, 0), C(46, 72, 2, WHITE, None, 0),
                    P("M70 60 Q74 80 70 100", None, OUT, 3.5)])


ITEMS = {49: it_carrot, 50: it_candle, 51: it_bone, 52: it_umbrella, 53: it_fish}


# ---- the rooms: the shared fence ------------------------------------------------------------------

def garden():
    """Sky, the fence and the lawn, alike at both edges of every room."""
    s = [R(0, 0, RW, RH, LAWN, None, 0), R(0, 0, RW, FENCE_TOP + 20, SKY, None, 0)]
    for x in range(0, RW, 60):
        s.append(P(f"M{x + 4} {FENCE_TOP + 22} L{x + 4} {FENCE_BOT} L{x + 56} {FENCE_BOT} L{x + 56} {FENCE_TOP + 22} L{x + 30} {FENCE_TOP} Z",
                   PLANK, OUT, 4))
        s.append(L(x + 30, FENCE_TOP + 40, x + 30, FENCE_BOT - 10, PLANK_D, 3, 0.6))
    s.append(R(-10, FENCE_TOP + 60, RW + 20, 22, PLANK_D, OUT, 4) + R(-10, FENCE_BOT - 80, RW + 20, 22, PLANK_D, OUT, 4))
    for x in range(0, RW + 1, 180):
        s.append(R(x - 14, FENCE_TOP - 10, 28, FENCE_BOT - FENCE_TOP + 16, WOOD_D, OUT, SW, rx=4) + R(x - 18, FENCE_TOP - 18, 36, 14, WOOD, OUT, 4, rx=4))
    s.append(P(f"M-10 {FENCE_BOT} L{RW + 10} {FENCE_BOT} L{RW + 10} {FENCE_BOT + 18} L-10 {FENCE_BOT + 18} Z", DARKGREEN, None, 0, 0.35))
    for i in range(30):
        x = 10 + i * 36
        y = 720 + (i * 53) % 160
        if 60 < x < RW - 60:
            s.append(P(f"M{x} {y} L{x + 6} {y - 16} M{x + 10} {y} L{x + 12} {y - 20}", None, DARKGREEN, 4))
    return "".join(s)


def cloud(x, y, k=1.0):
    return G(P("M0 40 Q-4 12 26 14 Q40 -8 66 6 Q92 -4 100 22 Q124 24 118 44 Z", WHITE, OUT, 4), f"translate({x} {y}) scale({k})")


def room_left():
    return [garden(), cloud(300, 90), cloud(640, 170, 0.7), C(760, 80, 36, GOLD, OUT, 4),
            P("M330 840 Q380 820 430 842 M620 860 Q660 836 700 858", None, DARKGREEN, 5)]


def room_center():
    x, y, w, h = GATE_BOX
    s = [garden(), cloud(250, 120, 0.8), cloud(700, 70)]
    s.append(R(x - 30, y - 20, 30, h + 20, WOOD_D, OUT, SW, rx=4) + R(x + w, y - 20, 30, h + 20, WOOD_D, OUT, SW, rx=4))
    s.append(P(f"M{x - 50} {y - 20} Q{x + w / 2} {y - 90} {x + w + 50} {y - 20}", None, WOOD_D, 22))
    s.append(R(x, y, w, h, "#4A2C1C", OUT, 4))
    s.append(E(x + w / 2, y + h + 30, 120, 22, STONE, OUT, 4))
    return s


def room_right():
    s = [garden(), cloud(420, 60, 0.9), cloud(720, 150, 0.6)]
    s.append(P("M280 600 Q300 560 330 600 M760 610 Q790 570 810 612", None, DARKGREEN, 6))
    return s


# ---- the gate, the bolted board, the gap ---------------------------------------------------------

def gate(w, h, open_=False):
    if open_:
        return "".join([R(3, 3, w - 6, h - 6, SKY, OUT, SW),
                        P(f"M3 {h - 110} Q{w / 2} {h - 140} {w - 3} {h - 110} L{w - 3} {h - 3} L3 {h - 3} Z", GREEN, OUT, 4),
                        P(f"M{w / 2 - 40} {h - 3} L{w / 2 - 12} {h - 120} L{w / 2 + 12} {h - 120} L{w / 2 + 40} {h - 3} Z", GREY, OUT, 4),
                        P(f"M3 3 L36 20 L36 {h - 20} L3 {h - 3} Z", LIGHTBROWN, OUT, SW)])
    s = [R(3, 3, w - 6, h - 6, LIGHTBROWN, OUT, SW, rx=3)]
    for i in range(1, 5):
        s.append(L(3 + (w - 6) * i / 5, 8, 3 + (w - 6) * i / 5, h - 8, OUT, 3, 0.35))
    s.append(R(3, 60, w - 6, 20, WOOD_D, OUT, 4) + R(3, h - 90, w - 6, 20, WOOD_D, OUT, 4) + C(w - 28, h / 2, 10, GOLD, OUT, 4))
    return "".join(s)


def bolted_board(w, h):
    bolt = lambda y: C(w / 2, y, 13, STEEL, OUT, 4) + P(f"M{w / 2 - 7} {y - 4} L{w / 2 + 7} {y - 4} L{w / 2 + 7} {y + 4} L{w / 2 - 7} {y + 4} Z", STEEL_D, OUT, 2.5)
    return "".join([P(f"M4 22 L4 {h - 4} L{w - 4} {h - 4} L{w - 4} 22 L{w / 2} 2 Z", "#F2D5A4", OUT, 4),
                    P(f"M{w - 8} 40 L{w - 8} {h - 20}", None, "#3B2418", 2, 0.5), bolt(80), bolt(h - 60)])


def fence_gap(w, h):
    """The board taken off: a gap in the fence with the lane behind, the board leaning aside."""
    return "".join([R(6, 24, w - 12, h - 28, "#CDE6A8", OUT, 4), R(6, 24, w - 12, 70, SKY, None, 0),
                    P(f"M{w - 10} 30 L{w + 34} 50 L{w + 34} {h - 2} L{w - 10} {h - 10} Z", "#F2D5A4", OUT, 4)])


# ---- the painted boards ------------------------------------------------------------------------------

def frame(inner, bg):
    return "".join([R(4, 4, PIC - 8, PIC - 8, WOOD, OUT, SW, rx=6), R(16, 16, PIC - 32, PIC - 32, bg, OUT, 4), inner,
                    C(PIC / 2, 2, 6, STEEL, OUT, 3)])


def ghost(fn, cx, cy, k, rot=0):
    """Where the missing thing goes: its shape, faint, in a dashed ring."""
    t = f"translate({cx} {cy}) rotate({rot}) scale({k}) translate(-80 -80)"
    return (G(fn(), t, 0.42) +
            C(cx, cy, 80 * k + 4, None, OUT, 3, 0.8).replace("/>", ' stroke-dasharray="7 6"/>'))


SPOTS = {  # picture: (item id, the spot in the board's pixels, scale, rotation)
    "snowman": (49, (100, 74), 0.3, 20),
    "cake": (50, (85, 54), 0.3, 0),
    "dog": (51, (110, 96), 0.3, 0),
    "rain": (52, (70, 56), 0.36, -10),
    "cat": (53, (108, 128), 0.28, 0),
}


def pic_snowman():
    s = [C(85, 120, 30, WHITE, OUT, 4), C(85, 74, 22, WHITE, OUT, 4), C(78, 70, 3, OUT, None, 0), C(92, 70, 3, OUT, None, 0),
         P("M76 86 Q85 92 94 86", None, OUT, 3), R(64, 44, 42, 10, OUT, None, 0), R(72, 22, 26, 24, OUT, None, 0),
         L(56, 114, 34, 96, LIGHTBROWN, 4), L(114, 114, 136, 96, LIGHTBROWN, 4)]
    s += [C(x, y, 3, WHITE, None, 0) for x, y in ((30, 40), (130, 30), (40, 80), (140, 70), (120, 140))]
    return frame("".join(s), "#BFDDF0")


def pic_cake():
    s = [R(40, 80, 90, 60, PEACH, OUT, 4, rx=6), P("M40 96 Q55 108 70 96 Q85 108 100 96 Q115 108 130 96", None, WHITE, 8),
         C(60, 80, 6, TOMATO, OUT, 3), C(110, 80, 6, TOMATO, OUT, 3), E(85, 142, 56, 8, WHITE, OUT, 3)]
    return frame("".join(s), "#F6DDE8")


def pic_dog():
    s = [E(70, 120, 34, 24, LIGHTBROWN, OUT, 4), C(90, 88, 22, LIGHTBROWN, OUT, 4), E(74, 82, 8, 16, BROWN, OUT, 3),
         C(96, 84, 3, OUT, None, 0), E(108, 94, 7, 5, OUT, None, 0), P("M100 100 Q106 106 112 100", None, OUT, 3),
         P("M40 116 Q28 100 36 90", None, OUT, 5), E(56, 142, 10, 6, LIGHTBROWN, OUT, 3), E(86, 142, 10, 6, LIGHTBROWN, OUT, 3)]
    return frame("".join(s), "#E4F0D0")


def pic_rain():
    s = [P(f"M{x} {y} L{x - 6} {y + 14}", None, "#6FB5CA", 3) for x in range(30, 150, 18) for y in (30, 70, 110)]
    s += [C(100, 92, 14, PEACH, OUT, 3.5), P("M90 86 Q100 74 112 86", "#3B2A1E", OUT, 3), P("M86 106 L80 146 L120 146 L114 106 Z", PLUM, OUT, 3.5),
          L(88, 110, 74, 70, PEACH, 6), C(96, 92, 2, OUT, None, 0), C(106, 92, 2, OUT, None, 0), P("M96 99 Q101 96 106 99", None, OUT, 2)]
    return frame("".join(s), "#D8E2EA")


def pic_cat():
    s = [cat_small(56, 92), E(108, 132, 30, 9, WHITE, OUT, 3.5)]
    return frame("".join(s), "#F7EBC8")


def cat_small(x, y):
    return G(cat("sit"), f"translate({x - 50} {y - 20}) scale(0.5)")


PICTURES = {"snowman": pic_snowman, "cake": pic_cake, "dog": pic_dog, "rain": pic_rain, "cat": pic_cat}


def picture(name):
    iid, (cx, cy), k, r = SPOTS[name]
    return PICTURES[name]() + ghost(ITEMS[iid], cx, cy, k, r)


def badge(w, h):
    """The gold star a picture gets when it is whole."""
    return poly(star(w / 2, h / 2, w / 2 - 4, w / 4), GOLD, OUT, 4) + C(w / 2, h / 2, 5, WHITE, None, 0)


# ---- the crow -------------------------------------------------------------------------------------

def crow(pose):
    """A crow, side view facing left, in a 140 x 110 box (feet at the bottom middle)."""
    body = "#3A3540"
    s = []
    if pose == "sit":
        s.append(P("M40 60 Q50 30 80 34 Q112 40 118 70 L134 96 L104 84 Q80 96 56 86 Z", body, OUT, 4))
        s.append(P("M70 56 Q92 52 108 74", None, "#5A5566", 4))
        s.append(L(70, 90, 66, 106, GOLD, 4) + L(84, 90, 84, 106, GOLD, 4))
    else:
        up = pose == "fly_1"
        s.append(P("M30 56 Q60 40 96 52 L132 60 L100 70 Q66 78 30 56 Z", body, OUT, 4))
        s.append(P("M60 52 Q70 6 108 2 Q96 32 88 52 Z" if up else "M60 62 Q76 104 112 108 Q96 80 88 62 Z", "#4A4552", OUT, 4))
        s.append(P("M70 70 L64 86 M80 70 L80 88", None, GOLD, 4))
    hx, hy = (40, 46) if pose == "sit" else (30, 52)
    s.append(C(hx, hy, 16, body, OUT, 4))
    s.append(P(f"M{hx - 12} {hy - 4} L{hx - 34} {hy + 2} L{hx - 12} {hy + 6} Z", GOLD, OUT, 3))
    s.append(C(hx - 4, hy - 6, 4, WHITE, None, 0) + C(hx - 5, hy - 6, 2, OUT, None, 0))
    if pose != "sit":
        s.append(P(f"M{hx - 2} {hy - 16} L{hx + 12} {hy - 10}", None, OUT, 4))  # a cross brow
    return "".join(s)


def caw(w, h):
    return "".join([P(f"M10 {h / 2} L30 {h / 2 - 20} M10 {h / 2} L34 {h / 2} M10 {h / 2} L30 {h / 2 + 20}", None, OUT, 5),
                    P(f"M44 {h / 2 - 30} L{w - 10} {h / 2 - 30} L{w - 10} {h / 2 + 30} L44 {h / 2 + 30} Z", WHITE, OUT, 4),
                    P(f"M58 {h / 2 - 10} L{w - 24} {h / 2 - 10} M58 {h / 2 + 10} L{w - 40} {h / 2 + 10}", None, OUT, 5)])


def sparkle(w, h):
    return "".join(poly(star(x, y, r, r / 3, 4), GOLD, OUT, 3) for x, y, r in ((30, 30, 20), (w - 30, 40, 14), (w / 2, h - 24, 16)))


def build():
    for iid, name, what in ((49, "carrot", "a carrot with its leaves: the snowman's nose"),
                            (50, "candle", "a striped birthday candle, lit"),
                            (51, "bone", "a dog's bone"),
                            (52, "umbrella", "a red umbrella"),
                            (53, "fish", "a blue fish")):
        item(iid, ITEMS[iid](), name, what, [12], "stage 12: the thing one painted board misses")
    sprite(f"Stages/Stage{NN}/room_left", RW, RH, room_left(), "a stretch of the garden fence under the sun (the ring's first room)")
    sprite(f"Stages/Stage{NN}/room_center", RW, RH, room_center(), "the garden gate in the fence; the gate sprites go over it")
    sprite(f"Stages/Stage{NN}/room_right", RW, RH, room_right(), "a stretch of the garden fence (the ring's third room)")
    x, y, w, h = GATE_BOX
    sprite(f"Stages/Stage{NN}/gate_closed", w, h, gate(w, h), "the garden gate, shut")
    sprite(f"Stages/Stage{NN}/gate_open", w, h, gate(w, h, True), "the garden gate, open: the lane outside")
    x, y, w, h = BOARD_BOX
    sprite(f"Stages/Stage{NN}/bolted_board", w, h, bolted_board(w, h), "the fence board held by two bolts")
    sprite(f"Stages/Stage{NN}/fence_gap", w, h, fence_gap(w, h), "the gap where the board was, the board leaning aside")
    for name in PICTURES:
        sprite(f"Stages/Stage{NN}/picture_{name}", PIC, PIC, picture(name), f"the painted board: {name}, one thing missing")
    sprite(f"Stages/Stage{NN}/badge", 60, 60, badge(60, 60), "the gold star of a picture made whole")
    for pose in ("sit", "fly_1", "fly_2"):
        sprite(f"Stages/Stage{NN}/crow_{pose}", 140, 110, crow(pose), f"the crow: {pose}", (0.5, 0.0))
    sprite(f"Stages/Stage{NN}/caw", 150, 80, caw(150, 80), "the crow's caw")
    sprite(f"Stages/Stage{NN}/sparkle", 120, 100, sparkle(120, 100), "sparkles round the wrench")
