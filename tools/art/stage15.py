"""Stage 15 (Kuzaro's board): the tatami room with the kotatsu and its basket
of mikans, the entrance hall where Kuzaro's two-sided circle-or-cross board
hangs by the front door, and the hallway where a child's drawing tells how
Kuzaro reads the board.  Writes Sprite/Stages/Stage15.
"""

from __future__ import annotations

from art.base import *  # noqa: F401,F403
from art.characters import *  # noqa: F401,F403
from art.furniture import *  # noqa: F401,F403
from art import items, stage01

ST = "Stages/Stage15/"
DOOR_BOX = (545, 240, 230, 420)   # centre room: the front door (local (120, 0))
KZ_ORANGE = "#F08A4B"
RED_MARK = "#D8432F"
BLUE_MARK = "#3A78C2"


def mark_circle(cx, cy, r, sw=16, col=RED_MARK):
    return C(cx, cy, r, None, OUT, sw + 8) + C(cx, cy, r, None, col, sw)


def mark_cross(cx, cy, r, sw=16, col=BLUE_MARK):
    d = f"M{cx - r} {cy - r} L{cx + r} {cy + r} M{cx + r} {cy - r} L{cx - r} {cy + r}"
    return P(d, None, OUT, sw + 8) + P(d, None, col, sw)


def kz_badge(cx, cy, k=1.0):
    """Kuzaro's little face, painted on the front of his board."""
    return "".join([
        C(cx, cy, 22 * k, PEACH, OUT, 3.5),
        P(f"M{cx - 22 * k} {cy - 4 * k} Q{cx} {cy - 36 * k} {cx + 22 * k} {cy - 4 * k} Z", BROWN, OUT, 3),
        C(cx - 8 * k, cy + 2 * k, 2.6 * k, OUT, None, 0), C(cx + 8 * k, cy + 2 * k, 2.6 * k, OUT, None, 0),
        P(f"M{cx - 8 * k} {cy + 11 * k} Q{cx} {cy + 17 * k} {cx + 9 * k} {cy + 9 * k}", None, OUT, 3),
    ])


def board_front(w=240, h=260):
    """The front: an orange frame, Kuzaro's face at the top, a white field for the mark."""
    return "".join([
        R(6, 6, w - 12, h - 12, KZ_ORANGE, OUT, SW, rx=18),
        R(26, 62, w - 52, h - 88, WHITE, OUT, 4, rx=10),
        kz_badge(w / 2, 36, 0.9),
        P(f"M{w/2 - 60} 14 L{w/2 - 40} 4 M{w/2 + 60} 14 L{w/2 + 40} 4", None, OUT, 4),
    ])


def board_back(w=240, h=260):
    """The back: bare plywood with its grain, four screws and the hanging cord's knot."""
    s = [R(6, 6, w - 12, h - 12, "#D9B27C", OUT, SW, rx=18)]
    for y in (40, 96, 150, 206):
        s.append(P(f"M24 {y} Q{w/2} {y - 14} {w - 24} {y + 4}", None, "#B98C57", 4))
    for x, y in ((28, 28), (w - 28, 28), (28, h - 28), (w - 28, h - 28)):
        s.append(C(x, y, 7, STEEL, OUT, 3) + L(x - 4, y, x + 4, y, OUT, 2.5))
    s.append(R(26, 62, w - 52, h - 88, "#EAD2A8", OUT, 4, rx=10, opacity=0.9))
    return "".join(s)


def face_mark(kind, w=170, h=170):
    return mark_circle(w / 2, h / 2, 58) if kind == "circle" else mark_cross(w / 2, h / 2, 54)


def turn_arrow(w=120, h=120):
    """A round 'turn over' arrow on a card hung under the board."""
    return "".join([
        C(w / 2, h / 2, 54, CREAM, OUT, SW),
        P(f"M30 64 A32 32 0 1 1 62 92", None, OUT, 14),
        P(f"M30 64 A32 32 0 1 1 62 92", None, ORANGE, 8),
        poly([(16, 58), (44, 58), (30, 82)], ORANGE, OUT, 4),
    ])


def placard(kind, w=200, h=240):
    """The card Kuzaro holds up at the door, on a stick."""
    s = [R(w / 2 - 9, 150, 18, h - 154, WOOD, OUT, 4, rx=4)]
    s.append(R(8, 8, w - 16, 160, WHITE, OUT, SW, rx=14))
    s.append(mark_circle(w / 2, 88, 50, 14) if kind == "circle" else mark_cross(w / 2, 88, 46, 14))
    return "".join(s)


def kotatsu(w=460, h=230):
    """The kotatsu: its table top and the quilt hanging to the floor (drawn in front of Kuzaro)."""
    return "".join([
        P(f"M20 {h - 6} Q4 90 40 52 L{w - 40} 52 Q{w - 4} 90 {w - 20} {h - 6} Z", "#E46F63", OUT, SW),
        P(f"M60 {h - 30} Q{w/2} {h - 60} {w - 60} {h - 30}", None, "#F29B8E", 6),
        *[C(x, y, 7, "#F7C9A8", None, 0, 0.8) for x, y in ((90, 120), (170, 160), (260, 116), (340, 170), (390, 120), (130, 190))],
        R(10, 28, w - 20, 34, WOOD, OUT, SW, rx=8),
        L(22, 40, w - 22, 40, "#E2B07A", 4),
    ])


def basket(w=220, h=110):
    s = [P(f"M10 20 L{w - 10} 20 L{w - 30} {h - 6} L30 {h - 6} Z", "#D6A25C", OUT, SW)]
    for y in range(36, h - 6, 18):
        s.append(L(18, y, w - 18, y, "#A8743A", 3))
    for x in range(40, w - 20, 28):
        s.append(L(x, 22, x + 4, h - 8, "#A8743A", 3))
    s.append(R(4, 12, w - 8, 16, "#E8BC78", OUT, 4, rx=8))
    return "".join(s)


def rule_panel(front, back, outcome, w=300, h=250):
    """One box of the child's drawing: the board's two sides and what Kuzaro then does."""
    s = [R(4, 4, w - 8, h - 8, WHITE, OUT, 4, rx=6)]
    # front, small
    s.append(R(20, 24, 100, 110, KZ_ORANGE, OUT, 4, rx=10) + R(30, 50, 80, 76, WHITE, OUT, 3, rx=6)
             + kz_badge(70, 38, 0.45))
    s.append(mark_circle(70, 88, 24, 7) if front == "circle" else mark_cross(70, 88, 22, 7))
    # a turn arrow between, and the back
    s.append(P("M126 60 Q150 40 174 60", None, OUT, 5) + poly([(170, 50), (182, 64), (166, 68)], OUT, OUT, 2))
    s.append(R(180, 24, 100, 110, "#D9B27C", OUT, 4, rx=10) + R(190, 50, 80, 76, "#EAD2A8", OUT, 3, rx=6))
    s.append(mark_circle(230, 88, 24, 7) if back == "circle" else mark_cross(230, 88, 22, 7))
    # the outcome, drawn in crayon
    if outcome == "home":
        # Kuzaro walking off waving, a little house with "zzz" (Boku is asleep, safe)
        s.append(C(80, 186, 22, PEACH, OUT, 3.5) + P("M58 182 Q80 156 102 182 Z", BROWN, OUT, 3)
                 + R(66, 208, 28, 30, KZ_ORANGE, OUT, 3.5, rx=6) + P("M96 214 L118 196", None, OUT, 5)
                 + P("M58 192 Q80 204 100 190", None, OUT, 2.5))
        s.append(P("M130 206 L160 206 M150 196 L162 206 L150 216", None, OUT, 5))
        s.append(poly([(190, 232), (190, 196), (222, 170), (254, 196), (254, 232)], CREAM, OUT, 4)
                 + R(212, 206, 20, 26, WOOD, OUT, 3))
        s.append(mark_circle(268, 180, 14, 5, GREEN))
    else:
        # Kuzaro carrying Boku away under his arm
        s.append(C(100, 186, 22, PEACH, OUT, 3.5) + P("M78 182 Q100 156 122 182 Z", BROWN, OUT, 3)
                 + R(86, 208, 28, 30, KZ_ORANGE, OUT, 3.5, rx=6))
        s.append(E(140, 216, 26, 14, SKY, OUT, 3.5) + C(166, 210, 12, PEACH, OUT, 3))
        s.append(P("M190 216 L230 216 M220 206 L232 216 L220 226", None, OUT, 5))
        s.append(mark_cross(266, 184, 14, 5, TOMATO))
    return "".join(s)


def room_left():
    s = [room_shell("#F3E6C9", "#CDBB86", wall_dots("#E6D2A6", 100, 4))]
    # tatami edges
    for x in range(0, RW, 270):
        s.append(L(x, FLOOR + 4, x + 40, RH, "#8C7B4A", 4, 0.4))
    s.append(place("window", 540, 110, 0.9))
    s.append(place("shelf", 320, 430, 0.75))
    # a hanging scroll with a mikan
    s.append(R(740, 110, 90, 220, CREAM, OUT, 4, rx=3) + R(730, 100, 110, 14, WOOD_D, OUT, 3, rx=4)
             + R(730, 328, 110, 14, WOOD_D, OUT, 3, rx=4)
             + G(items.it_mikan(), "translate(755 170) scale(0.38)"))
    return s


def room_center():
    x, y, w, h = DOOR_BOX
    s = [room_shell("#E9EEDA", "#C79A6B", wall_dots("#D3DDBA"))]
    s.append(R(x - 40, FLOOR + 4, w + 100, 150, "#C8BFB0", OUT, SW))
    s.append(door_frame(x, y, w, h))
    # the hook and cord the board hangs from (board centre at art (445, 410), clear of the left arrow)
    s.append(C(445, 214, 9, STEEL, OUT, 4))
    s.append(P("M445 222 L349 276 M445 222 L541 276", None, OUT, 4))
    # a shoe rack under the board
    s.append(R(270, 610, 200, 50, WOOD, OUT, SW, rx=6) + R(280, 596, 60, 20, TOMATO, OUT, 3.5, rx=8)
             + R(370, 598, 60, 18, SKY, OUT, 3.5, rx=8))
    return s


def room_right():
    s = [room_shell("#F5E9DA", "#BF8F63", wall_stars("#EDD6B4"))]
    # the child's drawing: Kuzaro's rule, two boxes on a big sheet taped to the wall
    s.append(R(226, 96, 628, 560, CREAM_LIGHT, OUT, SW, rx=6, rot=-1.2))
    for tx, ty in ((236, 100), (834, 100), (236, 640), (834, 640)):
        s.append(R(tx - 18, ty - 8, 36, 16, "#E7DDB4", OUT, 2.5, opacity=0.9))
    s.append(G(rule_panel("circle", "cross", "home"), "translate(390 120)"))
    s.append(G(rule_panel("cross", "circle", "away"), "translate(390 390)"))
    # crayon arrows from the boxes' numbers
    s.append(C(300, 240, 34, SUN, OUT, 4) + P("M292 226 L300 220 L300 262", None, OUT, 6))
    s.append(C(300, 510, 34, PLUM_LIGHT, OUT, 4) + P("M286 500 Q300 486 312 500 Q312 512 288 530 L314 530", None, OUT, 6))
    s.append(place("plant", 880, 460, 0.85))
    return s


def build():
    sprite(ST + "room_left", RW, RH, room_left(), "left room: the tatami room with the hanging scroll")
    sprite(ST + "room_center", RW, RH, room_center(),
           "center room: the entrance hall, the hook Kuzaro's board hangs from, the front door")
    sprite(ST + "room_right", RW, RH, room_right(),
           "right room: the hallway with the child's drawing of how Kuzaro reads his board")
    x, y, w, h = DOOR_BOX
    sprite(ST + "door_closed", w, h, stage01.door_closed(w, h), "front door, closed")
    sprite(ST + "door_open", w, h, stage01.door_open(w, h), "front door, open")
    sprite(ST + "kotatsu", 460, 230, kotatsu(), "the kotatsu, its quilt in front of Kuzaro", (0.5, 0.0))
    sprite(ST + "basket", 220, 110, basket(), "the mikan basket on the kotatsu", (0.5, 0.0))
    sprite(ST + "board_front", 240, 260, board_front(), "Kuzaro's board, the front (orange, his face)")
    sprite(ST + "board_back", 240, 260, board_back(), "Kuzaro's board, the back (bare plywood)")
    sprite(ST + "mark_circle", 170, 170, face_mark("circle"), "a red circle on the board")
    sprite(ST + "mark_cross", 170, 170, face_mark("cross"), "a blue cross on the board")
    sprite(ST + "turn_arrow", 120, 120, turn_arrow(), "the card that turns the board over")
    sprite(ST + "placard_circle", 200, 240, placard("circle"), "Kuzaro's card at the door: a circle", (0.5, 0.0))
    sprite(ST + "placard_cross", 200, 240, placard("cross"), "Kuzaro's card at the door: a cross", (0.5, 0.0))
