"""Stage 2 (the pit): Boku's bedroom with the curtained window Kuzaro peers
in at, the entrance hall whose earthen floor takes the pit, and the sun
porch where the shovel stands in a flower tub.  Writes Sprite/Stages/Stage02.

The front door pictures (door_closed / door_open) are furniture's `front_door`
in this stage's colours.
"""

from __future__ import annotations

import math

from art.base import *  # noqa: F401,F403
from art.characters import *  # noqa: F401,F403
from art.furniture import *  # noqa: F401,F403

NN = "02"
DOOR_BOX = (425, 240, 230, 420)   # x, y, w, h of the door sprites in the center room

# The earthen floor (doma) of the entrance: from the door's foot to the bottom edge.
DOMA_X0, DOMA_X1 = 300, 780
# The pit (and the soft earth it is dug in): an ellipse on the doma.
PIT_CX, PIT_CY, PIT_RX, PIT_RY = 540, 750, 150, 44
SOIL = "#B58A5E"
SOIL_D = "#8E6440"
SOIL_L = "#CDA77A"
PIT_DARK = "#3B2418"

# The bedroom window: its pieces share one box.
WIN_BOX = (380, 150, 320, 270)


# ---------------------------------------------------------------------------
# Shared with stages 3 and 4
# ---------------------------------------------------------------------------

def wall_clock(cx, cy, r=44):
    return (C(cx, cy, r, CREAM, OUT, SW) + C(cx, cy, r - 8, None, WOOD, 5)
            + L(cx, cy, cx, cy - 26, OUT, 5) + L(cx, cy, cx + 20, cy + 8, OUT, 5) + C(cx, cy, 4, OUT, None, 0))


# ---------------------------------------------------------------------------
# The doma and the pit
# ---------------------------------------------------------------------------
PEBBLES = [(336, 700, 7), (372, 850, 9), (420, 690, 5), (452, 880, 6), (610, 872, 8), (700, 694, 6),
           (742, 840, 7), (760, 716, 5), (330, 790, 6), (668, 824, 5), (404, 812, 4), (560, 884, 5)]


def in_pit(x, y, pad=0):
    return ((x - PIT_CX) / (PIT_RX + pad)) ** 2 + ((y - PIT_CY) / (PIT_RY + pad)) ** 2 <= 1


def doma(dx=0, dy=0, below=None):
    """The earthen floor with its wooden edges and pebbles, shifted by (dx, dy).
    With `below` only the part under that line, outside the pit (the pit's front)."""
    s = []
    x0, x1 = DOMA_X0 + dx, DOMA_X1 + dx
    if below is None:
        s.append(R(x0, 664 + dy, x1 - x0, RH - 664, SOIL, None, 0))
    else:
        # top edge: the pit's lower rim, and the line `below` beside it
        n = 24
        pts = [f"M{f2(x0)} {f2(below + dy)} L{f2(PIT_CX - PIT_RX + dx)} {f2(PIT_CY + dy)}"]
        for i in range(1, n + 1):
            a = math.pi - math.pi * i / n
            pts.append(f"L{f2(PIT_CX + dx + PIT_RX * math.cos(a))} {f2(PIT_CY + dy + PIT_RY * math.sin(a))}")
        pts.append(f"L{f2(x1)} {f2(below + dy)} L{f2(x1)} {f2(RH + dy)} L{f2(x0)} {f2(RH + dy)} Z")
        s.append(P(" ".join(pts), SOIL, None, 0))
    for (px, py, r) in PEBBLES:
        if below is not None and (py - r < below or in_pit(px, py, r + 4)):
            continue
        if below is None or py - r >= below:
            s.append(E(px + dx, py + dy, r * 1.4, r, SOIL_L, OUT, 3))
    # wooden edges of the raised floor on both sides
    for ex in (x0 - 16, x1):
        top = 664 + dy if below is None else below + dy
        s.append(R(ex, top, 16, RH + dy - top + 6, WOOD, OUT, 4))
    if below is not None:
        # the rim's line, drawn over the soft earth's own outline so the seam cannot show
        arc = [f"M{f2(PIT_CX - PIT_RX + dx)} {f2(PIT_CY + dy)}"]
        for i in range(1, 25):
            a = math.pi - math.pi * i / 24
            arc.append(f"L{f2(PIT_CX + dx + PIT_RX * math.cos(a))} {f2(PIT_CY + dy + PIT_RY * math.sin(a))}")
        s.append(P(" ".join(arc), None, SOIL_D, 6))
    return "".join(s)


def soft_earth(w, h):
    """The dig zone: loose earth in the pit's ellipse, a few sprouts and a worm."""
    cx, cy = w / 2, h / 2
    return "".join([
        E(cx, cy, PIT_RX, PIT_RY, "#A57A50", SOIL_D, 6),
        E(cx - 30, cy - 6, 80, 20, "#9A6E46", None, 0, 0.8),
        P(f"M{cx - 96} {cy + 6} q10 -8 20 0 q10 8 20 0 M{cx + 40} {cy + 14} q10 -8 20 0 q10 8 20 0 "
          f"M{cx - 20} {cy - 20} q8 -6 16 0 q8 6 16 0", None, SOIL_D, 4),
        # sprouts
        P(f"M{cx + 70} {cy - 4} L{cx + 70} {cy - 26} M{cx + 70} {cy - 20} Q{cx + 56} {cy - 34} {cx + 54} {cy - 24} Z "
          f"M{cx + 70} {cy - 22} Q{cx + 86} {cy - 38} {cx + 88} {cy - 26} Z", GREEN, OUT, 3.5),
        P(f"M{cx - 80} {cy - 2} L{cx - 80} {cy - 20} M{cx - 80} {cy - 16} Q{cx - 94} {cy - 28} {cx - 96} {cy - 18} Z",
          GREEN, OUT, 3.5),
        # a worm poking out
        ctube(f"M{cx + 8} {cy + 10} Q{cx + 14} {cy - 12} {cx + 28} {cy - 10}", 8, "#E9938A", 3),
        C(cx + 26, cy - 12, 1.8, OUT, None, 0),
    ])


def pit_open(w, h):
    cx, cy = w / 2, h / 2
    return "".join([
        E(cx, cy, PIT_RX, PIT_RY, SOIL_D, OUT, 5),
        E(cx, cy + 6, PIT_RX - 16, PIT_RY - 10, PIT_DARK, None, 0),
        P(f"M{cx - PIT_RX + 16} {cy - 2} Q{cx} {cy - PIT_RY - 6} {cx + PIT_RX - 16} {cy - 2}", None, "#6E4A2E", 8),
    ])


def pit_covered(w, h):
    """The pit under a sheet of newspaper with earth sprinkled over it."""
    cx, cy = w / 2, h / 2
    s = [E(cx, cy, PIT_RX, PIT_RY, "#A57A50", SOIL_D, 6)]
    s.append(P(f"M{cx - 128} {cy - 10} L{cx - 20} {cy - 34} L{cx + 118} {cy - 22} L{cx + 132} {cy + 12} "
               f"L{cx + 24} {cy + 36} L{cx - 118} {cy + 24} Z", "#EDE6D6", OUT, 3.5))
    for i in range(5):
        y = cy - 14 + i * 9
        s.append(L(cx - 100 + i * 4, y, cx - 10 + i * 3, y - 4 + i, GREY_DARK, 3, 0.6))
        s.append(L(cx + 6, y - 3, cx + 96 - i * 6, y - 2, GREY_DARK, 3, 0.6))
    s.append(R(cx - 104, cy - 28, 60, 14, GREY_DARK, None, 0, opacity=0.5, rot=-10))
    # earth over the paper, thicker at the edges
    for (x, y, rx, ry) in [(-96, 8, 40, 12), (90, 0, 44, 13), (-10, 22, 56, 10), (10, -20, 46, 9), (-50, -8, 22, 7),
                           (48, 14, 24, 7)]:
        s.append(E(cx + x, cy + y, rx, ry, SOIL, None, 0, 0.92))
    for (x, y) in [(-70, -4), (36, -10), (60, 20), (-30, 14), (104, -8), (-112, 4)]:
        s.append(C(cx + x, cy + y, 3.5, SOIL_D, None, 0))
    return "".join(s)


def pit_broken(w, h):
    """The pit after the newspaper gave way: dark hole, torn paper at the rim."""
    cx, cy = w / 2, h / 2
    s = [E(cx, cy, PIT_RX, PIT_RY, SOIL_D, OUT, 5),
         E(cx, cy + 5, PIT_RX - 12, PIT_RY - 8, PIT_DARK, None, 0)]
    for (x, y, a) in [(-118, -6, -20), (112, -10, 24), (-40, -34, 6), (64, -30, -12)]:
        s.append(G(P("M-22 0 L-8 -10 L6 -4 L22 -12 L18 6 L-16 10 Z", "#EDE6D6", OUT, 3),
                   f"translate({f2(cx + x)} {f2(cy + y)}) rotate({a})"))
    return "".join(s)


def dirt_clump():
    return (E(30, 30, 24, 16, SOIL, OUT, 4) + C(18, 24, 8, SOIL_L, None, 0)
            + C(44, 34, 5, SOIL_D, None, 0) + C(26, 38, 3.5, SOIL_D, None, 0))


def dust_puff():
    puffs = [(40, 60, 30), (90, 46, 38), (150, 56, 34), (200, 64, 26), (120, 76, 30), (64, 80, 22), (176, 84, 20)]
    return "".join(C(x, y, r, "#E7D3B6", OUT, 4, 0.95) for x, y, r in puffs)


# ---------------------------------------------------------------------------
# Boku with the shovel
# ---------------------------------------------------------------------------
def _boku_hand(root, params):
    rx, ry = root
    bob = params.get("bob", 0)
    lean = params.get("lean", 0)
    hip = (rx, ry - 14 - bk_leg_drop(params["leg_near"], params["leg_far"]) + bob)
    sh = jp(hip, 180 + lean, 42)
    a1, a2 = params["arm_near"]
    return jp(jp(sh, a1, 22), a2, 22)


def shovel(hand, tip, k=1.0):
    """A long-handled shovel held at `hand`, blade at `tip`."""
    hx, hy = hand
    tx, ty = tip
    ang = math.degrees(math.atan2(ty - hy, tx - hx))
    length = math.hypot(tx - hx, ty - hy)
    return G([ctube(f"M-30 0 L{f2(length - 30)} 0", 7, LIGHTBROWN, 3.5),
              R(-44, -8, 20, 16, TOMATO, OUT, 3.5, rx=6),
              P(f"M{f2(length - 34)} -16 L{f2(length + 10)} -18 Q{f2(length + 30)} 0 {f2(length + 10)} 18 "
                f"L{f2(length - 34)} 16 Z", STEEL, OUT, 4),
              P(f"M{f2(length - 24)} -8 L{f2(length + 4)} -9", None, WHITE, 3.5)],
             f"translate({f2(hx)} {f2(hy)}) rotate({f2(ang)})")


def boku_dig(frame):
    """Boku digging, seen from the side facing right (mirror it to face left)."""
    root = BK_ROOT
    if frame == 1:   # blade pushed into the earth
        pr = {"lean": 24, "tilt": 10, "leg_near": (30, 0), "leg_far": (-20, -30), "arm_near": (40, 10),
              "arm_far": (50, 20), "bob": -2}
        tip = (186, 214)
        extra = ""
    else:            # heaving the earth up
        pr = {"lean": -10, "tilt": -6, "leg_near": (14, 0), "leg_far": (-14, -10), "arm_near": (110, 150),
              "arm_far": (120, 160), "bob": 0}
        tip = (196, 60)
        extra = E(200, 52, 20, 12, SOIL, OUT, 3.5)
    hand = _boku_hand(root, pr)
    body = boku_side(BK_W, BK_H, root, pr, "happy")
    return bk_scale(shovel(hand, tip) + extra + body)


# ---------------------------------------------------------------------------
# The bedroom window
# ---------------------------------------------------------------------------
def window_outside(w, h):
    return "".join([
        R(0, 0, w, h, SKY, None, 0),
        C(w - 60, 56, 26, GOLD, OUT, 4),
        P(f"M36 90 Q32 70 54 70 Q62 54 84 62 Q104 58 104 78 Q116 84 104 92 L44 92 Z", WHITE, OUT, 3.5),
        P(f"M0 {h - 90} Q40 {h - 124} 86 {h - 100} Q130 {h - 130} 180 {h - 104} Q232 {h - 128} {w} {h - 100} "
          f"L{w} {h} L0 {h} Z", GREEN, OUT, 4),
        P(f"M20 {h - 70} q8 -10 16 0 M120 {h - 80} q8 -10 16 0 M240 {h - 74} q8 -10 16 0", None, DARKGREEN, 4),
        R(0, h - 40, w, 40, "#D8C8AE", OUT, 4),
    ])


def window_frame(w, h):
    g = []
    # faint glass: a pale sheen and two glints in front of whatever is outside
    g.append(R(18, 18, w - 36, h - 46, SKY_LIGHT, None, 0, opacity=0.16))
    g.append(P(f"M40 {h - 60} L110 30 M70 {h - 56} L130 50", None, WHITE, 7, 0.55))
    g.append(P(f"M{w - 100} {h - 50} L{w - 40} 60", None, WHITE, 6, 0.45))
    g.append(R(6, 6, w - 12, h - 30, None, WOOD_D, 16, rx=8))
    g.append(R(6, 6, w - 12, h - 30, None, OUT, 3, rx=8))
    g.append(R(-2, -2, w + 4, h - 14, None, OUT, SW, rx=10))
    g.append(L(w / 2, 12, w / 2, h - 28, WOOD_D, 12))
    g.append(P(f"M{w/2 - 6} 14 L{w/2 - 6} {h - 30} M{w/2 + 6} 14 L{w/2 + 6} {h - 30}", None, OUT, 2.5))
    g.append(L(14, h * 0.45, w - 14, h * 0.45, WOOD_D, 10))
    g.append(P(f"M14 {h * 0.45 - 5} L{w - 14} {h * 0.45 - 5} M14 {h * 0.45 + 5} L{w - 14} {h * 0.45 + 5}", None, OUT, 2.5))
    g.append(R(-14, h - 28, w + 28, 24, WOOD, OUT, SW, rx=6))
    return "".join(g)


def curtain(w, h, side):
    """One curtain, closed (side -1: the left one)."""
    folds = []
    for i in range(1, 4):
        x = w * i / 4
        folds.append(f"M{f2(x)} 14 Q{f2(x - 6)} {f2(h / 2)} {f2(x + 4)} {f2(h - 12)}")
    body = (P(f"M0 0 L{w} 0 L{w} {h - 6} Q{w * 0.75} {h + 4} {w / 2} {h - 6} Q{w / 4} {h + 4} 0 {h - 6} Z",
              "#F6B0A0", OUT, SW)
            + P(" ".join(folds), None, "#E38E80", 5)
            + R(0, 0, w, 16, "#E38E80", OUT, 4))
    for (x, y) in [(w * 0.25, h * 0.3), (w * 0.7, h * 0.55), (w * 0.35, h * 0.78), (w * 0.8, h * 0.18)]:
        body += poly(star(x, y, 9, 4), CREAM, None, 0, 0.8)
    if side > 0:
        body = G(body, f"translate({w} 0) scale(-1 1)")
    return body


def kuzaro_hands(w, h):
    """Kuzaro's two hands flat against the glass."""
    s = []
    for cx in (40, w - 40):
        s.append(E(cx, 46, 26, 24, PEACH, OUT, 4.5))
        for i, a in enumerate((-50, -22, 6, 34)):
            fx = cx + 30 * math.sin(math.radians(a))
            fy = 46 - 30 * math.cos(math.radians(a))
            s.append(ctube(f"M{f2(cx + 14 * math.sin(math.radians(a)))} {f2(46 - 14 * math.cos(math.radians(a)))} "
                           f"L{f2(fx)} {f2(fy)}", 9, PEACH, 3.5))
        s.append(E(cx, 52, 14, 10, SKIN_SH, None, 0, 0.5))
    return "".join(s)


def exclaim(w, h):
    return (P(f"M{w/2 - 16} 8 L{w/2 + 16} 8 L{w/2 + 8} {h - 34} L{w/2 - 8} {h - 34} Z", TOMATO, OUT, 4.5)
            + C(w / 2, h - 14, 10, TOMATO, OUT, 4.5)
            + P(f"M{w/2 - 30} 20 L{w/2 - 44} 6 M{w/2 + 30} 20 L{w/2 + 44} 6", None, OUT, 4))


# ---------------------------------------------------------------------------
# Rooms
# ---------------------------------------------------------------------------
def room_left():
    """Boku's bedroom: the window (its pieces go over the plain wall patch)."""
    s = [room_shell("#E8F0D8", "#C9A070", wall_stars("#D2E0B8"))]
    x, y, w, h = WIN_BOX
    s.append(R(x - 24, y - 34, w + 48, 18, WOOD_D, OUT, 4, rx=8))   # curtain rail
    s.append(place("bed", 160, 470, 0.85))
    s.append(place("shelf", 720, 436, 0.9))
    s.append(rug(560, 790, 240, 50, PEACH, CREAM))
    s.append(place("lamp", 620, 420, 0.85))
    # alarm clock on the shelf, school bag on the floor
    s.append(C(790, 400, 26, TOMATO, OUT, SW) + C(790, 400, 18, CREAM, OUT, 3) + L(790, 400, 790, 388, OUT, 3.5)
             + L(790, 400, 800, 404, OUT, 3.5) + C(772, 374, 8, GOLD, OUT, 3) + C(808, 374, 8, GOLD, OUT, 3))
    s.append(R(300, 700, 100, 80, TOMATO, OUT, SW, rx=18) + P("M300 730 Q350 746 400 730", None, OUT, 4)
             + R(340, 736, 20, 14, GOLD, OUT, 3, rx=3))
    return s


def room_center():
    x, y, w, h = DOOR_BOX
    s = [room_shell("#F5E4CF", "#CFA070", wall_dots("#E9CDA9"))]
    s.append(doma())
    s.append(door_frame(x, y, w, h))
    s.append(wall_clock(540, 110))
    # a framed drawing of the garden: someone digging (the kind of thing that gives ideas)
    s.append(R(250, 160, 120, 96, CREAM, OUT, SW, rx=4) + R(260, 170, 100, 76, SKY_LIGHT, OUT, 3)
             + R(260, 218, 100, 28, SOIL, OUT, 3) + E(304, 226, 24, 7, PIT_DARK, None, 0)
             + P("M332 182 L316 222", None, OUT, 5) + P("M310 216 L322 226 L316 232 L306 222 Z", STEEL, OUT, 3))
    # coat hooks with Boku's cap
    hooks = [R(240, 290, 140, 22, WOOD, OUT, SW, rx=6)]
    for hx in (262, 310, 356):
        hooks.append(P(f"M{hx} 312 L{hx} 330 Q{hx} 340 {hx + 10} 336", None, OUT, 6))
    hooks.append(P("M296 330 Q318 312 340 330 L344 340 L288 340 Z", SKY, OUT, 4.5) + R(314, 338, 36, 8, SKY, OUT, 4, rx=4))
    s.append("".join(hooks))
    # shoe cupboard with a pair of Boku's shoes on it, and a calendar above
    s.append(G([R(0, 0, 150, 140, WOOD, OUT, SW, rx=6), R(12, 16, 58, 108, "#C9905F", OUT, 4, rx=3),
                R(80, 16, 58, 108, "#C9905F", OUT, 4, rx=3), C(62, 70, 5, GOLD, OUT, 3), C(88, 70, 5, GOLD, OUT, 3)],
               tr(700, 520)))
    s.append(E(740, 512, 22, 10, TOMATO, OUT, 4) + E(790, 512, 22, 10, TOMATO, OUT, 4))
    s.append(R(712, 170, 110, 130, WHITE, OUT, SW, rx=4) + R(712, 170, 110, 30, TOMATO, OUT, SW, rx=4)
             + "".join(R(724 + (i % 4) * 24, 212 + (i // 4) * 22, 14, 12, GREY, None, 0) for i in range(16))
             + C(796, 256, 12, None, TOMATO, 4))
    # umbrella stand
    s.append(R(236, 560, 70, 100, SKY, OUT, SW, rx=8) + P("M254 560 L246 470 Q240 450 254 446", None, OUT, 6)
             + P("M286 560 L290 480 L302 470", None, OUT, 12) + P("M286 560 L290 480 L302 470", None, TOMATO, 5))
    return s


def room_right():
    """The sun porch: flower tubs, a watering can, the shovel in the big tub."""
    s = [room_shell("#FFF0D4", "#D4B488", wall_dots("#F5DDB4", 80, 4))]
    # big glass doors to the garden
    s.append(R(300, 120, 480, 420, SKY, OUT, SW, rx=8))
    s.append(P("M300 420 Q380 380 460 410 Q560 370 640 404 Q720 376 780 400 L780 540 L300 540 Z", GREEN, OUT, 4))
    s.append(C(700, 190, 34, GOLD, OUT, 4))
    s.append(R(292, 112, 496, 436, None, WOOD_D, 12, rx=10) + L(540, 120, 540, 540, WOOD_D, 12))
    s.append(R(288, 540, 504, 22, WOOD, OUT, SW, rx=6))
    # flower tubs along the floor
    for (cx, col, fl) in [(250, TOMATO, SUN), (880, PLUM, TOMATO)]:
        s.append(P(f"M{cx - 60} 570 L{cx + 60} 570 L{cx + 46} 660 L{cx - 46} 660 Z", col, OUT, SW))
        s.append(R(cx - 66, 560, 132, 18, col, OUT, SW, rx=6))
        for dx in (-30, 0, 30):
            s.append(L(cx + dx, 560, cx + dx * 1.3, 500, DARKGREEN, 6))
            s.append(C(cx + dx * 1.3, 496, 14, fl, OUT, 4) + C(cx + dx * 1.3, 496, 5, GOLD, OUT, 2.5))
    # the big tub in front where the shovel stands (its picture goes at picture (470, 600))
    s.append(P("M380 640 L560 640 L540 760 L400 760 Z", "#7FA6B8", OUT, SW))
    s.append(R(370, 628, 200, 22, "#6F93A4", OUT, SW, rx=6))
    s.append(E(470, 640, 90, 10, SOIL_D, None, 0))
    s.append(P("M420 636 Q414 600 430 580 M500 636 Q510 596 524 588", None, DARKGREEN, 6))
    s.append(C(430, 576, 10, SUN, OUT, 3.5) + C(526, 586, 10, PLUM_LIGHT, OUT, 3.5))
    # watering can and a little bench
    s.append(P("M640 700 L720 700 L712 770 L648 770 Z", GREEN, OUT, SW) + P("M720 716 L770 690 L776 700 L722 730", GREEN, OUT, 4)
             + P("M648 704 Q680 660 712 704", None, OUT, 6))
    s.append(R(140, 700, 150, 20, WOOD, OUT, SW, rx=5) + R(150, 718, 14, 60, WOOD_D, OUT, 4) + R(266, 718, 14, 60, WOOD_D, OUT, 4))
    return s


def build():
    path = f"Stages/Stage{NN}/"
    sprite(path + "room_left", RW, RH, room_left(),
           "left room: Boku's bedroom; the window pieces go over the wall at picture (540, 285)")
    sprite(path + "room_center", RW, RH, room_center(),
           "center room: entrance hall with an earthen floor from the door to the front edge")
    sprite(path + "room_right", RW, RH, room_right(),
           "right room: sun porch; the shovel stands in the blue tub at picture (470, 600)")
    x, y, w, h = DOOR_BOX
    sprite(path + "door_closed", w, h, front_door(w, h, GREEN, DARKGREEN), "front door, closed")
    sprite(path + "door_open", w, h, front_door_open(w, h, GREEN), "front door, open: the street outside")
    pw, ph = 2 * PIT_RX + 12, 2 * PIT_RY + 12
    sprite(path + "soft_earth", pw, ph, soft_earth(pw, ph),
           "dig zone: loose earth with sprouts, at picture (540, 750)")
    sprite(path + "pit_open", pw, ph, pit_open(pw, ph), "the pit while it is dug")
    sprite(path + "pit_covered", pw, ph, pit_covered(pw, ph), "the pit hidden under newspaper and earth")
    sprite(path + "pit_broken", pw, ph, pit_broken(pw, ph), "the pit once the paper gave way (in front of Kuzaro)")
    fw = DOMA_X1 - DOMA_X0 + 40
    sprite(path + "fall_front", fw, RH - PIT_CY, doma(-(DOMA_X0 - 20), -PIT_CY, below=PIT_CY),
           "the doma in front of the pit's rim, drawn in front of the falling Kuzaro; top edge at picture y 750")
    sprite(path + "dirt", 60, 60, dirt_clump(), "a clod of earth thrown up by the shovel")
    sprite(path + "dust", 240, 110, dust_puff(), "dust rising from the pit")
    for f in (1, 2):
        sprite(path + f"boku_dig_{f}", BK_W, BK_H, boku_dig(f),
               f"Boku digging with the shovel, frame {f} of 2, facing right", (0.5, round((BK_H - BK_ROOT[1]) / BK_H, 3)))
    wx, wy, ww, wh = WIN_BOX
    sprite(path + "window_outside", ww, wh, window_outside(ww, wh), "bedroom window: the garden through the glass")
    sprite(path + "window_frame", ww, wh, window_frame(ww, wh), "bedroom window: frame, glass sheen and sill")
    sprite(path + "curtain", 170, 262, curtain(170, 262, -1), "the left curtain, closed (mirror for the right)")
    sprite(path + "kuzaro_hands", 220, 90, kuzaro_hands(220, 90), "Kuzaro's hands pressed against the glass")
    sprite(path + "exclaim", 120, 130, exclaim(120, 130), "a startled mark")
