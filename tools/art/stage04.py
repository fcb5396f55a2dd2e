"""Stage 4 (the banana): the kitchen with a banana in the fruit bowl, the
entrance with the doormat in front of the door, and the living room where
Boku's hungry brother stands by the sofa and the TV waits to be switched on.
Writes Sprite/Stages/Stage04.
"""

from __future__ import annotations

import math

from art.base import *  # noqa: F401,F403
from art.characters import *  # noqa: F401,F403
from art.furniture import *  # noqa: F401,F403
from art.stage02 import DOOR_BOX, wall_clock

NN = "04"
DOOR_FACE, DOOR_PANEL = ORANGE, "#C4662F"
TV_W, TV_H = 280, 230
SCREEN = (24, 22, 232, 150)  # x, y, w, h of the picture tube inside the TV


def brother_face(cx, cy, kind):
    """Faces the brother's own set lacks: hungry (sad, drooping) and full (eyes shut, content)."""
    ey = cy + 4
    s = []
    if kind == "hungry":
        s.append(P(f"M{cx-28} {ey-8} L{cx-10} {ey-14} M{cx+10} {ey-14} L{cx+28} {ey-8}", None, OUT, 5))
        s.append(E(cx - 18, ey + 2, 6, 7, OUT, None, 0) + E(cx + 18, ey + 2, 6, 7, OUT, None, 0))
        s.append(C(cx - 16, ey, 2, WHITE, None, 0) + C(cx + 20, ey, 2, WHITE, None, 0))
        s.append(P(f"M{cx-14} {cy+30} Q{cx-7} {cy+24} {cx} {cy+30} Q{cx+7} {cy+36} {cx+14} {cy+30}", None, OUT, 4))
        s.append(P(f"M{cx+36} {cy-20} Q{cx+44} {cy-8} {cx+38} {cy-3} Q{cx+30} {cy-4} {cx+32} {cy-12} Z", SKY, OUT, 3))
    else:
        s.append(P(f"M{cx-28} {ey+2} Q{cx-18} {ey-8} {cx-8} {ey+2} M{cx+8} {ey+2} Q{cx+18} {ey-8} {cx+28} {ey+2}", None, OUT, 5))
        s.append(P(f"M{cx-16} {cy+24} Q{cx} {cy+40} {cx+16} {cy+24}", "#8A3A2C", OUT, 4))
        s.append(E(cx - 30, cy + 18, 9, 5, TOMATO, None, 0, 0.45) + E(cx + 30, cy + 18, 9, 5, TOMATO, None, 0, 0.45))
    return "".join(s)


def brother_hungry():
    body, _, _ = brother((40, 120), (-40, -120), "none")
    rumble = P("M92 250 q6 -6 12 0 q6 6 12 0 M150 262 q6 -6 12 0 q6 6 12 0", None, OUT, 3.5, 0.7)
    return body + brother_face(130, 80, "hungry") + rumble


def brother_full():
    body, _, _ = brother((30, 100), (-20, -70), "none")
    sparkle = poly(star(212, 60, 12, 5, 4), GOLD, OUT, 3) + poly(star(44, 96, 9, 4, 4), GOLD, OUT, 2.5)
    return body + brother_face(130, 80, "full") + sparkle


def thought_bubble(w, h):
    s = [C(26, h - 14, 8, WHITE, OUT, 4), C(44, h - 36, 12, WHITE, OUT, 4)]
    puffs = [(80, 58, 30), (120, 40, 34), (160, 56, 30), (140, 82, 28), (96, 86, 26)]
    s += [C(x, y, r, WHITE, OUT, 4) for x, y, r in puffs]
    s += [C(x, y, r - 4, WHITE, None, 0) for x, y, r in puffs]
    s.append(banana(122, 66, -10, 0.9))
    return "".join(s)


def tv_body(w, h):
    sx, sy, sw, sh = SCREEN
    return "".join([
        R(80, h - 22, 16, 22, WOOD_D, OUT, 4), R(w - 96, h - 22, 16, 22, WOOD_D, OUT, 4),
        R(6, 6, w - 12, h - 34, "#5A6470", OUT, SW, rx=18),
        R(sx, sy, sw, sh, "#2C3440", OUT, 4, rx=14),
        P(f"M{sx + 16} {sy + 20} Q{sx + 30} {sy + 10} {sx + 60} {sy + 12}", None, "#6C7886", 6),
        C(w - 40, h - 46, 6, TOMATO, OUT, 2.5), R(30, h - 50, 60, 8, "#3E4650", None, 0, rx=4),
        P(f"M{w / 2 - 40} 6 L{w / 2 - 70} -40 M{w / 2 + 40} 6 L{w / 2 + 70} -44", None, OUT, 4),
    ])


def tv_screen_on(w, h):
    """The lit screen: a morning show's set (the box is the picture tube)."""
    return "".join([
        R(0, 0, w, h, "#BFE8F2", None, 0, rx=14),
        P(f"M0 {h - 40} Q{w / 3} {h - 62} {w / 2} {h - 44} Q{w * 0.75} {h - 64} {w} {h - 46} L{w} {h} L0 {h} Z", GREEN, None, 0),
        C(w - 40, 34, 18, GOLD, None, 0),
        R(12, 12, 46, 20, TOMATO, None, 0, rx=6), C(24, 22, 5, WHITE, None, 0),
        R(0, h - 22, w, 22, PLUM, None, 0, rx=0),
        R(8, h - 16, 120, 10, CREAM, None, 0, rx=5),
    ])


def tv_glass(w, h):
    return (R(0, 0, w, h, WHITE, None, 0, opacity=0.08, rx=14)
            + P(f"M18 {h - 30} L70 16 M40 {h - 20} L88 30", None, WHITE, 6, 0.35)
            + "".join(L(0, y, w, y, OUT, 1.5, 0.12) for y in range(6, int(h), 8)))


def kuzaro_wave_hand(w, h):
    cx, cy = w / 2, h - 24
    s = [ctube(f"M{cx} {h} L{cx} {cy}", 22, ORANGE, 4)]
    s.append(C(cx, cy - 16, 20, PEACH, OUT, 4))
    for a in (-40, -14, 12, 38):
        fx = cx + 30 * math.sin(math.radians(a))
        fy = cy - 16 - 30 * math.cos(math.radians(a))
        s.append(ctube(f"M{f2(cx + 10 * math.sin(math.radians(a)))} {f2(cy - 16 - 10 * math.cos(math.radians(a)))} "
                       f"L{f2(fx)} {f2(fy)}", 8, PEACH, 3.5))
    s.append(P(f"M{cx - 40} {cy - 40} q-8 -10 -4 -20 M{cx + 40} {cy - 40} q8 -10 4 -20", None, OUT, 3.5, 0.6))
    return "".join(s)


def trap_mat(w, h):
    return "".join([
        R(10, 10, w - 20, h - 20, "#9CB58A", OUT, 4, rx=18),
        R(26, 22, w - 52, h - 44, None, "#7F9A6E", 4, rx=12),
        P(f"M60 {h / 2} L{w - 60} {h / 2}", None, "#B9CDA8", 5, 0.8),
    ])


def fruit_bowl():
    return "".join([
        C(-44, -14, 20, TOMATO, OUT, 4), P("M-44 -34 L-40 -42", None, OUT, 4),
        C(-10, -22, 18, ORANGE, OUT, 4), C(-8, -40, 3, GREEN, None, 0),
        C(28, -16, 19, "#B65A8E", OUT, 4), C(48, -10, 12, "#8E5A8C", OUT, 3.5),
        P("M-80 -8 L80 -8 Q70 34 0 36 Q-70 34 -80 -8 Z", SKY, OUT, SW),
        P("M-60 6 Q0 18 60 6", None, WHITE, 5, 0.7),
        R(-26, 32, 52, 10, SKY_DARK, OUT, 4, rx=4),
    ])


# ---------------------------------------------------------------------------
# Rooms
# ---------------------------------------------------------------------------
def room_left():
    """The kitchen: counter and stove, fridge, the table with the fruit bowl (the banana on top)."""
    s = [room_shell("#FFF1D8", "#D8AA7C", wall_dots("#F3D2A8", 70, 4))]
    s.append(R(230, 300, 300, 230, "#E8F3F0", OUT, SW))
    for ty in range(340, 530, 40):
        s.append(L(230, ty, 530, ty, SKY, 3))
    for tx in range(270, 530, 40):
        s.append(L(tx, 300, tx, 530, SKY, 3))
    s.append(R(210, 520, 340, 140, WOOD, OUT, SW, rx=4) + R(200, 506, 360, 24, CREAM, OUT, SW, rx=4))
    s.append(R(230, 546, 140, 96, "#C9905F", OUT, 4, rx=3) + R(384, 546, 150, 96, "#C9905F", OUT, 4, rx=3))
    s.append(E(300, 498, 40, 9, OUT, OUT, 3) + P("M276 470 L324 470 L320 492 L280 492 Z", TOMATO, OUT, 4.5))
    s.append(L(460, 330, 460, 352, OUT, 4) + C(460, 378, 26, STEEL_D, OUT, 4.5) + L(460, 404, 460, 430, OUT, 8))
    s.append(R(610, 280, 160, 380, CREAM, OUT, SW, rx=16) + L(610, 410, 770, 410, OUT, 4)
             + R(624, 330, 10, 60, STEEL_D, OUT, 3, rx=4) + R(624, 430, 10, 80, STEEL_D, OUT, 3, rx=4)
             + C(720, 350, 12, GOLD, OUT, 3) + R(680, 440, 56, 40, WHITE, OUT, 3, rx=2))
    # the dining table in front, with the fruit bowl
    s.append(place("table", 300, 700, 1.1))
    s.append(G(fruit_bowl(), tr(440, 690)))
    s.append(place("window", 780, 140, 0.7))
    return s


def room_center():
    x, y, w, h = DOOR_BOX
    s = [room_shell("#F4E6D0", "#CFA070", wall_dots("#EACCA6"))]
    s.append(genkan())
    s.append(door_frame(x, y, w, h))
    s.append(wall_clock(540, 110))
    hooks = [R(240, 290, 140, 22, WOOD, OUT, SW, rx=6)]
    for hx in (262, 310, 356):
        hooks.append(P(f"M{hx} 312 L{hx} 330 Q{hx} 340 {hx + 10} 336", None, OUT, 6))
    hooks.append(P("M338 332 L368 332 L372 420 L358 420 L354 360 L350 420 L336 420 Z", GREEN, OUT, 4.5))
    s.append("".join(hooks))
    s.append(G([R(0, 0, 150, 140, WOOD, OUT, SW, rx=6), R(12, 16, 58, 108, "#C9905F", OUT, 4, rx=3),
                R(80, 16, 58, 108, "#C9905F", OUT, 4, rx=3), C(62, 70, 5, GOLD, OUT, 3), C(88, 70, 5, GOLD, OUT, 3)],
               tr(700, 520)))
    s.append(place("plant", 720, 320, 0.85))
    s.append(R(236, 560, 70, 100, SKY, OUT, SW, rx=8) + P("M254 560 L246 470 Q240 450 254 446", None, OUT, 6))
    return s


def room_right():
    """The living room: the sofa (the brother stands by it), a rug, a shelf; the TV goes on the low stand."""
    s = [room_shell("#EEF0DA", "#C9A070", wall_stars("#DDE2BE"))]
    s.append(place("window", 250, 130, 0.8))
    s.append(place("sofa", 190, 470, 1.0))
    s.append(rug(560, 800, 260, 50, TOMATO, CREAM))
    # the TV's low stand
    s.append(R(560, 590, 260, 70, WOOD, OUT, SW, rx=6) + R(576, 604, 110, 42, "#C9905F", OUT, 4, rx=3)
             + R(694, 604, 110, 42, "#C9905F", OUT, 4, rx=3))
    s.append(place("lamp", 860, 410, 0.9))
    s.append(R(840, 240, 110, 90, CREAM, OUT, SW, rx=4) + P("M852 320 L880 280 L900 300 L920 270 L940 320 Z", GREEN, OUT, 3))
    return s


def build():
    path = f"Stages/Stage{NN}/"
    sprite(path + "room_left", RW, RH, room_left(), "left room: the kitchen; the banana lies on the fruit bowl at picture (440, 660)")
    sprite(path + "room_center", RW, RH, room_center(), "center room: entrance; the doormat goes at picture (540, 716)")
    sprite(path + "room_right", RW, RH, room_right(),
           "right room: living room; the brother stands at picture (400, 760), the TV on its stand at picture (690, 590)")
    x, y, w, h = DOOR_BOX
    sprite(path + "door_closed", w, h, front_door(w, h, DOOR_FACE, DOOR_PANEL), "front door, closed")
    sprite(path + "door_open", w, h, front_door_open(w, h, DOOR_FACE), "front door, open: the street outside")
    sprite(path + "trap_mat", 320, 84, trap_mat(320, 84), "the doormat in front of the door (the trap zone)")
    bp = (0.5, round(6 / BR_H, 3))
    sprite(path + "brother_hungry", BR_W, BR_H, brother_hungry(), "the brother, starving, holding his tummy", bp)
    sprite(path + "brother_full", BR_W, BR_H, brother_full(), "the brother after the banana, happy", bp)
    sprite(path + "bubble", 200, 130, thought_bubble(200, 130), "a thought bubble with a banana")
    sprite(path + "tv", TV_W, TV_H, tv_body(TV_W, TV_H), "the TV, switched off", (0.5, 0.0))
    sx, sy, sw, sh = SCREEN
    sprite(path + "tv_screen", sw, sh, tv_screen_on(sw, sh), "the TV's picture: a morning show's set")
    sprite(path + "tv_glass", sw, sh, tv_glass(sw, sh), "the TV's glass and scan lines, over the picture")
    sprite(path + "kuzaro_hand", 90, 110, kuzaro_wave_hand(90, 110), "Kuzaro's hand waving on the TV")
