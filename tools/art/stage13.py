"""Stage 13 (the box trap): the brother's room where he guards his pocket money,
the entrance with Kuzaro's cushion beside the door and the doormat, and the
garden with the apple tree that has a bat stuck in its branches.  Writes
Sprite/Stages/Stage13.
"""

from __future__ import annotations

from art.base import *  # noqa: F401,F403
from art.characters import *  # noqa: F401,F403
from art.furniture import *  # noqa: F401,F403
from art import items as it
from art import stage01

ST = "Stages/Stage13/"
DOOR_BOX = (425, 240, 230, 420)   # centre room: the front door
BOX = "#D9A86A"                   # cardboard
BOX_D = "#B78548"


def kuzaro_face_patch(cx, cy, r):
    """Kuzaro's face as embroidered on his cushion: the hint that he sits there."""
    return "".join([
        C(cx, cy, r, CREAM, OUT, 4),
        P(f"M{cx-r} {cy-2} Q{cx-r*0.7} {cy-r*1.2} {cx} {cy-r} Q{cx+r*0.7} {cy-r*1.2} {cx+r} {cy-2} "
          f"Q{cx+r*0.5} {cy-r*0.5} {cx} {cy-r*0.55} Q{cx-r*0.5} {cy-r*0.5} {cx-r} {cy-2} Z", "#E0492F", OUT, 3),
        C(cx - r * 0.35, cy + r * 0.1, 3, OUT, None, 0), C(cx + r * 0.35, cy + r * 0.1, 3, OUT, None, 0),
        P(f"M{cx-r*0.3} {cy+r*0.45} Q{cx} {cy+r*0.7} {cx+r*0.3} {cy+r*0.45}", None, OUT, 3),
    ])


def cushion(w=220, h=90):
    return "".join([
        P(f"M14 40 Q{w/2} 14 {w-14} 40 L{w-6} {h-22} Q{w/2} {h-4} 6 {h-22} Z", PLUM, OUT, SW),
        P(f"M24 44 Q{w/2} 26 {w-24} 44", None, PLUM_LIGHT, 4),
        C(12, 40, 7, GOLD, OUT, 3), C(w - 12, 40, 7, GOLD, OUT, 3),
        kuzaro_face_patch(w / 2, h / 2 + 4, 22),
    ])


def doormat(w=320, h=84):
    s = [R(6, 12, w - 12, h - 24, "#7E9A5A", OUT, SW, rx=10), R(22, 24, w - 44, h - 48, None, "#B7CF8E", 4, rx=6)]
    for x in range(40, w - 30, 24):
        s.append(L(x, 30, x, h - 30, "#5F7A40", 3, 0.6))
    return "".join(s)


def trap_set(w=240, h=220):
    """The box propped up on the bat over the cushion, a coin underneath as bait."""
    s = [cushion_small(w / 2, h - 26)]
    s.append(C(w / 2 - 30, h - 44, 12, GOLD, OUT, 4) + P(f"M{w/2-36} {h-46} L{w/2-24} {h-42}", None, "#C99A2E", 3))
    # the bat standing on its knob, holding up the front edge
    s.append(tube([(w / 2 + 46, h - 36), (w / 2 + 40, 86)], 16, LIGHTBROWN))
    s.append(E(w / 2 + 46, h - 34, 12, 6, LIGHTBROWN, OUT, 4))
    # the box, tilted up at the front
    s.append(P(f"M16 {h-40} L40 40 L{w-20} 68 L{w-30} 98 Z", BOX_D, OUT, SW))
    s.append(P(f"M40 40 L{w-20} 68 L{w-34} 52 L60 22 Z", BOX, OUT, SW))
    s.append(P(f"M70 60 L{w-60} 82", None, "#C28D4E", 4))
    return "".join(s)


def cushion_small(cx, cy):
    return (E(cx, cy, 96, 22, PLUM, OUT, SW) + E(cx, cy - 4, 80, 12, None, PLUM_LIGHT, 3)
            + C(cx - 96, cy, 6, GOLD, OUT, 3) + C(cx + 96, cy, 6, GOLD, OUT, 3))


def trap_sprung(w=240, h=220, squash=False):
    """The box fallen over Kuzaro: his hair tuft through the flap, his shoes out at the front."""
    s = [cushion_small(w / 2, h - 26)]
    s.append(tube([(w / 2 + 70, h - 22), (w / 2 + 104, h - 14)], 16, LIGHTBROWN))  # the bat, knocked over
    top = 70 if not squash else 84
    s.append(E(70, h - 26, 18, 10, "#3B4A7A", OUT, 4) + E(168, h - 24, 18, 10, "#3B4A7A", OUT, 4))
    s.append(R(24, top, w - 48, h - 30 - top, BOX, OUT, SW, rx=4))
    s.append(P(f"M24 {top} L44 {top-22} L{w-4} {top-22} L{w-24} {top} Z", "#E8C590", OUT, SW))
    s.append(P(f"M{w-24} {top} L{w-4} {top-22} L{w-4} {h-52} L{w-24} {h-30} Z", BOX_D, OUT, SW))
    s.append(P(f"M50 {top+30} L{w-70} {top+30}", None, "#C28D4E", 4))
    s.append(P(f"M{w/2-10} {top-20} Q{w/2} {top-58} {w/2+18} {top-40} Q{w/2+8} {top-34} {w/2+6} {top-20}",
               "#E0492F", OUT, 4))
    # "?!" above the box
    s.append(P(f"M{w-46} {top-70} Q{w-30} {top-92} {w-44} {top-104}", None, OUT, 5)
             + C(w - 50, top - 56, 3.5, OUT, None, 0))
    return "".join(s)


def apple(cx, cy, r=14):
    return C(cx, cy, r, TOMATO, OUT, 4) + P(f"M{cx} {cy-r+2} L{cx+3} {cy-r-8}", None, OUT, 3) + \
        C(cx - r * 0.35, cy - r * 0.35, r * 0.22, WHITE, None, 0, 0.7)


def tree(w=420, h=560):
    s = [P(f"M{w/2-34} {h-6} Q{w/2-22} {h-150} {w/2-26} {h-250} L{w/2+24} {h-250} Q{w/2+22} {h-150} "
           f"{w/2+40} {h-6} Z", WOOD_D, OUT, SW)]
    s.append(P(f"M{w/2-10} {h-240} Q{w/2-70} {h-300} {w/2-110} {h-330}", None, OUT, 22)
             + P(f"M{w/2-10} {h-240} Q{w/2-70} {h-300} {w/2-110} {h-330}", None, WOOD_D, 12))
    s.append(P(f"M{w/2+6} {h-250} Q{w/2+60} {h-310} {w/2+100} {h-350}", None, OUT, 20)
             + P(f"M{w/2+6} {h-250} Q{w/2+60} {h-310} {w/2+100} {h-350}", None, WOOD_D, 10))
    s.append(P(f"M{w/2-16} {h-90} Q{w/2-4} {h-120} {w/2+6} {h-150}", None, OUT, 3, 0.35))
    blobs = [(w / 2, 150, 140), (w / 2 - 110, 220, 96), (w / 2 + 110, 220, 96), (w / 2 - 60, 100, 90),
             (w / 2 + 70, 96, 90), (w / 2, 270, 100)]
    for x, y, r in blobs:
        s.append(C(x, y, r, DARKGREEN, OUT, SW))
    for x, y, r in blobs:
        s.append(C(x - r * 0.15, y - r * 0.15, r * 0.72, GREEN, None, 0))
    for x, y in ((w / 2 - 130, 210), (w / 2 + 40, 60), (w / 2 + 130, 250), (w / 2 - 40, 300), (w / 2 + 90, 160),
                 (w / 2 - 90, 120)):
        s.append(apple(x, y))
    return "".join(s)


def bench_with_basket(w=300, h=170):
    s = [R(10, 70, w - 20, 22, WOOD, OUT, SW, rx=4), R(30, 92, 18, 76, WOOD_D, OUT, 4), R(w - 48, 92, 18, 76, WOOD_D, OUT, 4)]
    s.append(R(0, 40, w, 14, WOOD, OUT, 4, rx=4))
    # an empty basket (the mikan is the item on it)
    s.append(P(f"M{w-130} 70 L{w-120} 30 L{w-30} 30 L{w-20} 70 Z", "#D8B070", OUT, 4)
             + P(f"M{w-120} 30 Q{w-75} -14 {w-30} 30", None, OUT, 5))
    return "".join(s)


def brother_mikan(frame):
    """The brother busy with the mikan: peeling (0) and munching (1)."""
    if frame == 0:
        body, _, _ = brother((-40, 150), (40, -150), "smug",
                             hand_l_item=lambda hnd: G(it.it_mikan(), f"translate({hnd[0]-24} {hnd[1]-34}) scale(0.3)"),
                             hand_r_item=lambda hnd: "")
    else:
        body, _, _ = brother((-8, -4), (20, 190), "munch",
                             hand_r_item=lambda hnd: G(it.it_mikan(), f"translate({hnd[0]-24} {hnd[1]-40}) scale(0.3)"))
    return body


def room_left():
    s = [room_shell("#E6F0D8", "#C39A6E", wall_dots("#CFE0BA"))]
    s.append(place("window", 240, 150, 0.9))
    s.append(place("bed", 640, 452, 0.85))
    # a football poster and the low table where the brother keeps his money
    s.append(R(400, 200, 120, 150, CREAM, OUT, SW, rx=4) + C(460, 270, 34, WHITE, OUT, 4)
             + poly(star(460, 270, 14, 8, 5), OUT, None, 0) + R(420, 318, 80, 14, GREEN, OUT, 3))
    s.append(R(300, 740, 240, 26, WOOD, OUT, SW, rx=6) + R(316, 766, 18, 60, WOOD_D, OUT, 4)
             + R(506, 766, 18, 60, WOOD_D, OUT, 4))
    s.append(rug(430, 830, 200, 40, "#F6C99A", CREAM))
    return s


def room_center():
    x, y, w, h = DOOR_BOX
    s = [room_shell("#F4E6D0", "#C89C6A", wall_dots("#E8D2AE"))]
    s.append(genkan(x - 180, x + w + 180, seam=False, step=False))
    s.append(door_frame(x, y, w, h))
    # a shoe rack and a coat hook
    s.append(R(740, 560, 200, 100, WOOD, OUT, SW, rx=6) + L(750, 610, 930, 610, OUT, 4, 0.6)
             + E(790, 598, 26, 10, TOMATO, OUT, 3) + E(880, 598, 26, 10, SKY, OUT, 3))
    s.append(C(250, 260, 8, WOOD_D, OUT, 3) + P("M226 270 Q250 420 274 270 Z", "#E0492F", OUT, 4))
    return s


def room_right():
    s = [R(0, 0, RW, FLOOR, SKY, None, 0)]
    s.append(C(880, 120, 46, SUN, OUT, SW))
    s.append(P(f"M0 {FLOOR-120} Q300 {FLOOR-200} 600 {FLOOR-130} Q850 {FLOOR-190} {RW} {FLOOR-120} "
               f"L{RW} {FLOOR} L0 {FLOOR} Z", "#B5D98E", OUT, SW))
    # fence
    s.append(R(0, FLOOR - 110, RW, 16, WOOD, OUT, 4) + R(0, FLOOR - 60, RW, 16, WOOD, OUT, 4))
    for fx in range(20, RW, 80):
        s.append(P(f"M{fx} {FLOOR} L{fx} {FLOOR-140} L{fx+20} {FLOOR-160} L{fx+40} {FLOOR-140} L{fx+40} {FLOOR} Z",
                   CREAM, OUT, 4))
    s.append(R(0, FLOOR, RW, RH - FLOOR, GREEN, None, 0))
    for gx, gy in ((80, 720), (240, 800), (620, 760), (900, 840), (1000, 700), (420, 860)):
        s.append(P(f"M{gx} {gy} l6 -16 l6 16 l6 -14 l6 14", None, DARKGREEN, 4))
    s.append(L(0, FLOOR, RW, FLOOR, OUT, SW))
    s.append(E(330, 740, 70, 14, "#A68A68", OUT, 4))   # a flat stone where the stick lies
    return s


def build():
    sprite(ST + "room_left", RW, RH, room_left(), "left room: the brother's room, his money on the low table")
    sprite(ST + "room_center", RW, RH, room_center(), "center room: the entrance with the front door")
    sprite(ST + "room_right", RW, RH, room_right(), "right room: the garden behind the fence")
    x, y, w, h = DOOR_BOX
    sprite(ST + "door_closed", w, h, stage01.door_closed(w, h), "front door, closed")
    sprite(ST + "door_open", w, h, stage01.door_open(w, h), "front door, open")
    sprite(ST + "cushion", 220, 90, cushion(), "Kuzaro's cushion by the door, his face stitched on it")
    sprite(ST + "doormat", 320, 84, doormat(), "the doormat: one thing can be laid on it")
    sprite(ST + "trap_set", 240, 220, trap_set(), "the box trap set over the cushion, a coin under it",
           (0.5, 0.0))
    sprite(ST + "trap_sprung", 240, 220, trap_sprung(), "the box fallen over Kuzaro", (0.5, 0.0))
    sprite(ST + "trap_sprung_2", 240, 220, trap_sprung(squash=True), "the box hopping as Kuzaro struggles",
           (0.5, 0.0))
    sprite(ST + "tree", 420, 560, tree(), "the apple tree; the stuck bat and Kuzaro are drawn over it",
           (0.5, 0.0))
    sprite(ST + "bench", 300, 170, bench_with_basket(), "garden bench with a basket", (0.5, 0.0))
    sprite(ST + "brother_mikan_1", BR_W, BR_H, brother_mikan(0), "the brother peeling the mikan",
           (0.5, round(6 / BR_H, 3)))
    sprite(ST + "brother_mikan_2", BR_W, BR_H, brother_mikan(1), "the brother eating the mikan",
           (0.5, round(6 / BR_H, 3)))
