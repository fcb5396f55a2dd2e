"""Stage 17 (the stone light): the cellar-boarded left room with its loose
floorboard and the chocolate under it, the hall with the sunny window that
turns whoever it touches to stone, the hook by the door for the mirror, and
the gentleman's dressing room with the hand mirror and the silk hat; the
light beam, its bounce off the mirror and the spark on the hat's brim.
Writes Sprite/Stages/Stage17.
"""

from __future__ import annotations

from art.base import *  # noqa: F401,F403
from art.characters import *  # noqa: F401,F403
from art.furniture import *  # noqa: F401,F403
from art import stage01

NN = "17"
ST = "Stages/Stage17/"
DOOR_BOX = (575, 240, 230, 420)   # centre room: the front door, local (150, 0), off the right arrow
WALL_L, FLOOR_L = "#EDE3F4", "#B98B62"
WALL_C, FLOOR_C = "#FFF4D8", "#C49468"
WALL_R, FLOOR_R = "#E2EEF2", "#A97C58"
SUN = "#FFE58A"
SUN_D = "#F4C542"
STONE = "#B9B4AC"


def sun_rays(cx, cy, r, n=10, col=SUN_D):
    s = []
    for i in range(n):
        a = math.radians(360 / n * i)
        s.append(L(cx + math.cos(a) * r * 0.7, cy + math.sin(a) * r * 0.7,
                   cx + math.cos(a) * r * 1.2, cy + math.sin(a) * r * 1.2, col, 6))
    return "".join(s)


def room_left():
    s = [room_shell(WALL_L, FLOOR_L, wall_dots("#D7C6E6"))]
    s.append(place("shelf", 160, 430, 0.9))
    s.append(place("lamp", 820, 410, 1.0))
    # the hole in the floor the loose board covers (the board is its own picture over it)
    s.append(R(400, 716, 280, 90, "#4A2C1C", OUT, SW, rx=6))
    s.append(R(412, 728, 256, 66, "#2E1A10", None, 0, rx=4))
    # a sign pinned on the wall: an arrow pointing down at the board
    s.append(R(470, 430, 140, 110, CREAM, OUT, SW, rx=10))
    s.append(P("M540 452 L540 505 M518 485 L540 510 L562 485", None, TOMATO, 9))
    s.append(C(540, 436, 7, TOMATO, OUT, 3))
    return s


def room_center():
    x, y, w, h = DOOR_BOX
    s = [room_shell(WALL_C, FLOOR_C, wall_dots("#F1DFAE"))]
    s.append(rug(420, 780, 220, 50, "#E7A96B", GOLD))
    s.append(door_frame(x, y, w, h))
    s.append(R(x + 30, FLOOR + 10, w - 60, 40, "#8BBF6A", OUT, 4, rx=8))  # doormat
    # the window's frame on the wall; the pane is its own picture (it lights up)
    s.append(R(200, 110, 280, 240, WOOD, OUT, SW, rx=8))
    s.append(R(186, 338, 308, 22, WOOD_D, OUT, SW, rx=6))
    s.append(place("plant", 960, 470, 0.8))
    # a warning poster: a stick figure turned to stone under a sun
    # a warning poster over the door: the sun, an arrow, a little figure gone grey
    s.append(R(x + 15, 50, 200, 120, CREAM, OUT, SW, rx=8))
    s.append(C(x + 60, 110, 22, SUN, OUT, 4) + sun_rays(x + 60, 110, 28, 8))
    s.append(P(f"M{x+98} 110 L{x+140} 110 M{x+128} 98 L{x+142} 110 L{x+128} 122", None, TOMATO, 6))
    s.append(C(x + 175, 88, 12, STONE, OUT, 4) + R(x + 162, 101, 26, 42, STONE, OUT, 4, rx=6))
    return s


def room_right():
    s = [room_shell(WALL_R, FLOOR_R, wall_stars("#C6DCE4"))]
    # the dressing table with the hand mirror's place
    s.append(R(300, 480, 360, 40, WOOD, OUT, SW, rx=6))
    s.append(R(320, 520, 40, 140, WOOD_D, OUT, SW, rx=4) + R(600, 520, 40, 140, WOOD_D, OUT, SW, rx=4))
    s.append(R(380, 520, 200, 70, WOOD, OUT, SW, rx=4) + C(480, 555, 8, GOLD, OUT, 3))
    s.append(E(480, 330, 120, 140, "#D9EEF4", OUT, SW) + P("M420 270 Q450 230 500 226", None, WHITE, 8))
    # the hat stand, whose top hook holds the silk hat (the hat is its own picture)
    s.append(R(757, 240, 16, 420, WOOD_D, OUT, SW, rx=6))
    s.append(P("M705 660 Q765 620 825 660 Z", WOOD, OUT, SW))
    s.append(P("M765 300 Q725 290 715 260 M765 300 Q805 290 815 260", None, WOOD_D, 9))
    return s


def floor_board(w=300, h=110):
    """The loose floorboard over the hole, a nail sticking up at one end."""
    s = [R(6, 20, w - 12, h - 40, "#C99A6C", OUT, SW, rx=6)]
    for yy in (44, 66):
        s.append(L(20, yy, w - 20, yy, OUT, 3, 0.35))
    s.append(C(30, 55, 5, "#8A8A8A", OUT, 3) + C(w - 30, 55, 5, "#8A8A8A", OUT, 3))
    s.append(P(f"M{w-60} 30 Q{w-40} 6 {w-20} 14", None, OUT, 4))  # curled-up corner
    return "".join(s)


def window_pane(w=240, h=210, lit=False):
    s = [R(4, 4, w - 8, h - 8, SUN if lit else SKY, OUT, SW, rx=6)]
    s.append(C(w * 0.66, h * 0.38, 34, SUN, OUT, 4) + sun_rays(w * 0.66, h * 0.38, 42))
    s.append(P(f"M{w/2} 4 L{w/2} {h-4} M4 {h/2} L{w-4} {h/2}", None, WOOD, 10))
    # curtains, tied back
    s.append(P(f"M4 4 Q40 {h/2} 14 {h-4} L4 {h-4} Z", TOMATO, OUT, 4))
    s.append(P(f"M{w-4} 4 Q{w-40} {h/2} {w-14} {h-4} L{w-4} {h-4} Z", TOMATO, OUT, 4))
    return "".join(s)


def light_beam(w=360, h=460):
    """The sunbeam from the window down to Boku: a wedge of light, top left to bottom right."""
    s = [P(f"M0 0 L110 0 L{w} {h-60} L{w-80} {h} Z", SUN, None, 0, 0.55)]
    s.append(P(f"M30 0 L{w-20} {h-30}", None, WHITE, 10, 0.6))
    for i, (xx, yy) in enumerate(((120, 150), (210, 270), (290, 380))):
        s.append(poly(star(xx, yy, 14, 6), WHITE, SUN_D, 3))
    return "".join(s)


def light_bounce(w=200, h=200):
    """The light thrown back by the mirror: a bright burst with rays."""
    s = [C(w / 2, h / 2, 60, SUN, None, 0, 0.7), C(w / 2, h / 2, 34, WHITE, None, 0, 0.9)]
    s.append(sun_rays(w / 2, h / 2, 80, 12, SUN_D))
    return "".join(s)


def spark(w=120, h=120):
    return poly(star(w / 2, h / 2, 50, 16, 4), SUN, OUT, 4) + poly(star(w / 2, h / 2, 22, 8, 4), WHITE, None, 0)


def hook(w=120, h=120):
    """A brass hook on the wall by the door, a small frame drawn round where a mirror would hang."""
    s = [R(10, 10, w - 20, h - 20, None, GOLD, 5, rx=14, opacity=0.8)]
    s.append(P(f"M{w/2} 26 L{w/2} 44 Q{w/2} 60 {w/2+14} 56", None, OUT, 9) + P(f"M{w/2} 26 L{w/2} 44 Q{w/2} 60 {w/2+14} 56", None, GOLD, 5))
    s.append(C(w / 2, 24, 7, GOLD, OUT, 3))
    return "".join(s)


def mirror_hung(w=120, h=150):
    """The hand mirror hung on the hook, its glass facing the door."""
    return G(hand_mirror(0, 0, 180, 1.6), f"translate({w/2} {h*0.42})") + C(w / 2, 12, 7, GOLD, OUT, 3)


def silk_hat(w=140, h=110):
    """The gentleman's silk hat, black with a plum band."""
    s = [E(w / 2, h - 16, w / 2 - 6, 12, "#2B2B33", OUT, 4)]
    s.append(P(f"M{w/2-40} {h-18} L{w/2-36} 14 Q{w/2} 4 {w/2+36} 14 L{w/2+40} {h-18} Z", "#2B2B33", OUT, 4))
    s.append(R(w / 2 - 40, h - 44, 80, 16, PLUM, OUT, 3))
    s.append(P(f"M{w/2-24} 22 L{w/2-24} {h-50}", None, "#55556A", 5))
    return "".join(s)


def build():
    sprite(ST + "room_left", RW, RH, room_left(), "left room: a bare room with a hole under a loose floorboard")
    sprite(ST + "room_center", RW, RH, room_center(),
           "center room: the hall with the sunny window and the stone-sun poster")
    sprite(ST + "room_right", RW, RH, room_right(), "right room: the gentleman's dressing room")
    x, y, w, h = DOOR_BOX
    sprite(ST + "door_closed", w, h, stage01.door_closed(w, h), "front door, closed")
    sprite(ST + "door_open", w, h, stage01.door_open(w, h), "front door, open: the morning sun outside")
    sprite(ST + "floor_board", 300, 110, floor_board(), "the loose floorboard")
    sprite(ST + "window", 240, 210, window_pane(), "the window, morning sun outside")
    sprite(ST + "window_lit", 240, 210, window_pane(lit=True), "the window with the light pouring in")
    sprite(ST + "light_beam", 360, 460, light_beam(), "the stone-making sunbeam", (0.0, 1.0))
    sprite(ST + "light_bounce", 200, 200, light_bounce(), "the light bounced off the mirror")
    sprite(ST + "spark", 120, 120, spark(), "a spark where the light hits the hat's brim")
    sprite(ST + "hook", 120, 120, hook(), "the hook by the door where the mirror can hang")
    sprite(ST + "mirror_hung", 120, 150, mirror_hung(), "the hand mirror hung on the hook")
    sprite(ST + "silk_hat", 140, 110, silk_hat(), "the silk hat (on its stand and on Boku's head)", (0.5, 0.1))
    sprite(ST + "kuzaro_surprised", 320, 340, kz_posed({"face": "surprised", "arm_left": 30, "arm_right": -30}),
           "Kuzaro in the doorway, dazzled: the pose he turns to stone in", (0.5, round(8 / 340, 3)))
