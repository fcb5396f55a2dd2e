"""Stage 19: the hall with the gilt picture frame, the cracked wall and the front door; the
left room's tool shelf and spell book; the right room's dresser mirror; Boku powdered, spelled
into a ham, and the frames he hides in.
"""

from __future__ import annotations

from art.base import *  # noqa: F401,F403  palette, P/C/E/R/L/G/poly/star, sprite(), item()
from art.characters import *  # noqa: F401,F403  kz_posed, boku_front, brother, cat, ...
from art.furniture import *  # noqa: F401,F403  RW, RH, FLOOR, room_shell, place, rug, ...

NN = "19"  # the stage number, two digits
DOOR_BOX = (330, 240, 230, 420)  # x, y, w, h of the door sprites in the center room (local (-95, 0))
FRAME_BOX = (560, 120, 240, 290)  # the frame on the wall
CRACK_BOX = (560, 490, 180, 150)  # the cracked wall low down under the frame, clear of the right arrow
GILT, GILT_D = GOLD, "#E0A944"
PLASTER = "#EFE6CC"
HAM, HAM_D, BONE = "#E58C7A", "#C46A5A", "#FFF6E4"


def gilt_frame(w, h, inner):
    return "".join([
        R(4, 4, w - 8, h - 8, GILT, OUT, SW, rx=6),
        R(18, 18, w - 36, h - 36, GILT_D, OUT, 3.5, rx=3),
        *[C(x, y, 6, WHITE, OUT, 2.5) for x in (16, w - 16) for y in (16, h - 16)],
        R(28, 28, w - 56, h - 56, "#F6E7C8", OUT, 4),
        G(inner, tr(28, 28)),
    ])


def painting(w, h):
    # a mountain landscape: sky, a snowy peak, a lake and a pine
    return "".join([
        R(0, 0, w, h, SKY_LIGHT, None, 0),
        C(w * 0.75, h * 0.2, 18, SUN, OUT, 3),
        poly([(0, h * 0.62), (w * 0.45, h * 0.22), (w, h * 0.62)], "#8FA7C8", OUT, 3.5),
        poly([(w * 0.36, h * 0.32), (w * 0.45, h * 0.22), (w * 0.55, h * 0.32), (w * 0.49, h * 0.36),
              (w * 0.42, h * 0.33)], WHITE, OUT, 3),
        R(0, h * 0.62, w, h * 0.38, GREEN, None, 0),
        E(w * 0.5, h * 0.8, w * 0.32, h * 0.07, SKY, OUT, 3),
        poly([(w * 0.15, h * 0.72), (w * 0.24, h * 0.5), (w * 0.33, h * 0.72)], DARKGREEN, OUT, 3),
        L(w * 0.24, h * 0.72, w * 0.24, h * 0.78, OUT, 4),
    ])


def ham_body(cx, cy, k=1.0, face=True):
    s = [
        G("".join([
            tube([(0, 0), (0, 70)], 18, BONE, 4),
            C(-10, 76, 11, BONE, OUT, 4), C(10, 76, 11, BONE, OUT, 4),
            P("M-62 -10 Q-70 -90 0 -100 Q70 -90 62 -10 Q50 30 0 34 Q-50 30 -62 -10 Z", HAM, OUT, SW),
            P("M-44 -30 Q-40 -76 0 -82 Q40 -76 44 -30", None, HAM_D, 6),
            *[C(x, y, 4.5, HAM_D, None, 0) for x, y in ((-30, -50), (22, -60), (34, -20), (-8, -14))],
        ]), f"translate({f2(cx)} {f2(cy)}) scale({f2(k)})")
    ]
    if face:  # Boku's sleepy eyes and cowlick, so the ham is plainly him
        s.append(G("".join([
            P("M-22 -56 Q-14 -50 -6 -56", None, OUT, 4), P("M6 -56 Q14 -50 22 -56", None, OUT, 4),
            P("M-8 -36 Q0 -30 8 -36", None, OUT, 3.5),
            E(-28, -40, 8, 5, "#F7A6A0", None, 0, 0.8), E(28, -40, 8, 5, "#F7A6A0", None, 0, 0.8),
            P("M0 -100 Q-6 -122 10 -126 Q2 -114 8 -102", "#5A3A28", OUT, 3.5),
        ]), f"translate({f2(cx)} {f2(cy)}) scale({f2(k)})"))
    return "".join(s)


def room_left():
    # the study: a tool shelf with the toolbox, and a lectern with an old spell book
    s = [room_shell("#E3F1F7", "#C4966C", wall_dots("#CBE2EE"))]
    s.append(place("window", 520, 120, 0.8))
    # tool shelf (the screwdriver lies on its top board)
    s.append(R(250, 330, 260, 22, WOOD, OUT, SW, rx=4))
    s.append(R(262, 352, 16, 308, WOOD_D, OUT, 4))
    s.append(R(482, 352, 16, 308, WOOD_D, OUT, 4))
    s.append(R(250, 500, 260, 22, WOOD, OUT, SW, rx=4))
    s.append(R(290, 440, 180, 60, TOMATO, OUT, SW, rx=6))   # toolbox
    s.append(R(345, 420, 70, 24, None, OUT, 5, rx=8))
    s.append(R(290, 462, 180, 8, TOMATO_DARK, None, 0))
    s.append(R(250, 636, 260, 22, WOOD, OUT, SW, rx=4))
    s.append(R(300, 590, 50, 46, GREY, OUT, 4, rx=4))          # paint tins
    s.append(R(360, 600, 40, 36, SKY, OUT, 4, rx=4))
    # lectern with the spell book's stand
    s.append(poly([(650, 640), (670, 470), (740, 470), (760, 640)], WOOD_D, OUT, SW))
    s.append(poly([(610, 470), (800, 470), (780, 430), (630, 430)], WOOD, OUT, SW))
    for x, y in ((650, 250), (760, 190), (700, 330)):
        s.append(P(f"M{x} {y - 14} L{x + 4} {y - 4} L{x + 14} {y} "
                   f"L{x + 4} {y + 4} L{x} {y + 14} L{x - 4} {y + 4} L{x - 14} {y} L{x - 4} {y - 4} Z",
                   GOLD, OUT, 3))
    return s


def room_center():
    # the hall: the front door on the left, the gilt frame and the cracked wall on the right
    x, y, w, h = DOOR_BOX
    s = [room_shell("#F4F0D8", "#C89C6A", wall_dots("#E6DEB6"))]
    s.append(R(x - 50, FLOOR + 4, w + 100, 150, "#C8BFB0", OUT, SW))
    s.append(door_frame(x, y, w, h))
    # the frame's place: a pale patch and the nail it hangs from
    fx, fy, fw, fh = FRAME_BOX
    s.append(R(fx + 10, fy + 10, fw - 20, fh - 20, "#FBF7E6", None, 0, opacity=0.9))
    s.append(L(fx + fw / 2 - 50, fy + 30, fx + fw / 2, fy - 20, OUT, 3))
    s.append(L(fx + fw / 2 + 50, fy + 30, fx + fw / 2, fy - 20, OUT, 3))
    s.append(C(fx + fw / 2, fy - 20, 7, STEEL, OUT, 3))
    # a little bench by the door
    s.append(R(215, 600, 96, 20, WOOD, OUT, SW, rx=4))
    s.append(R(224, 620, 14, 40, WOOD_D, OUT, 4))
    s.append(R(288, 620, 14, 40, WOOD_D, OUT, 4))
    return s


def room_right():
    # the bedroom: the dresser with its round mirror
    s = [room_shell("#F7E2DA", "#CC9A72", wall_dots("#EDC9BC", 70, 4))]
    s.append(place("window", 260, 130, 0.8))
    s.append(place("plant", 720, 450, 0.9))
    return s


def dresser(w=320, h=420):
    return "".join([
        R(60, 4, 200, 220, WOOD, OUT, SW, rx=100),
        E(160, 114, 82, 96, SKY_LIGHT, OUT, SW),
        P("M110 70 Q130 50 150 52", None, WHITE, 8),
        P("M120 100 Q136 84 150 86", None, WHITE, 5),
        R(140, 214, 40, 30, WOOD_D, OUT, 4),
        R(10, 240, w - 20, 40, WOOD, OUT, SW, rx=6),
        R(24, 280, w - 48, 130, WOOD_D, OUT, SW, rx=4),
        R(40, 296, 112, 46, WOOD, OUT, 4, rx=4), R(168, 296, 112, 46, WOOD, OUT, 4, rx=4),
        R(40, 352, 112, 46, WOOD, OUT, 4, rx=4), R(168, 352, 112, 46, WOOD, OUT, 4, rx=4),
        *[C(cx, cy, 6, GOLD, OUT, 3) for cx in (96, 224) for cy in (319, 375)],
        R(40, 218, 40, 24, PLUM_LIGHT, OUT, 3.5, rx=6), C(240, 226, 14, "#F6E7C8", OUT, 3.5),
    ])


def wall_crack(w, h):
    return "".join([
        E(w / 2, h / 2, w / 2 - 6, h / 2 - 6, "#E9DDBA", OUT, 3.5, opacity=0.9),
        P(f"M{w*0.2} {h*0.3} L{w*0.4} {h*0.45} L{w*0.35} {h*0.6} L{w*0.55} {h*0.7} L{w*0.7} {h*0.85}", None, OUT, 4),
        P(f"M{w*0.4} {h*0.45} L{w*0.6} {h*0.35} L{w*0.78} {h*0.4}", None, OUT, 3.5),
        P(f"M{w*0.55} {h*0.7} L{w*0.8} {h*0.62}", None, OUT, 3),
        P(f"M{w*0.35} {h*0.6} L{w*0.18} {h*0.72}", None, OUT, 3),
    ])


def wall_hole(w, h):
    return "".join([
        P(f"M{w*0.12} {h*0.5} L{w*0.2} {h*0.2} L{w*0.42} {h*0.1} L{w*0.62} {h*0.16} L{w*0.86} {h*0.24} "
          f"L{w*0.92} {h*0.56} L{w*0.8} {h*0.88} L{w*0.5} {h*0.94} L{w*0.22} {h*0.84} Z", "#E9DDBA", OUT, 3.5),
        P(f"M{w*0.22} {h*0.5} L{w*0.28} {h*0.28} L{w*0.45} {h*0.2} L{w*0.62} {h*0.26} L{w*0.8} {h*0.32} "
          f"L{w*0.84} {h*0.56} L{w*0.74} {h*0.8} L{w*0.5} {h*0.85} L{w*0.3} {h*0.76} Z", "#5A4034", OUT, 4),
        R(w * 0.28, h * 0.66, w * 0.5, 10, "#8C6A52", None, 0),
        *[R(bx, by, 34, 16, "#C9785A", OUT, 2.5, rx=2) for bx, by in ((w * 0.12, h * 0.42), (w * 0.8, h * 0.4),
                                                                      (w * 0.6, h * 0.86))],
    ])


def chip():
    return poly([(4, 10), (16, 2), (28, 8), (24, 26), (8, 24)], "#E9DDBA", OUT, 3)


def boku_pose(arm_l, arm_r, face, extra=""):
    return boku_front((100, 218), arm_l, arm_r, face=face, extra_front=extra)


def puff(x, y):
    return "".join([E(x, y, 22, 14, "#FFE6EE", OUT, 3.5), E(x, y - 8, 8, 5, PLUM_LIGHT, OUT, 2.5)])


def spell_book(x, y):
    return "".join([
        poly([(x - 34, y), (x, y + 8), (x, y - 30), (x - 34, y - 38)], PLUM, OUT, 3.5),
        poly([(x + 34, y), (x, y + 8), (x, y - 30), (x + 34, y - 38)], PLUM, OUT, 3.5),
        poly([(x - 28, y - 6), (x, y + 1), (x, y - 26), (x - 28, y - 33)], CREAM, OUT, 2.5),
        poly([(x + 28, y - 6), (x, y + 1), (x, y - 26), (x + 28, y - 33)], CREAM, OUT, 2.5),
    ])


def sparkles(w, h):
    s = []
    for x, y, r in ((40, 50, 16), (150, 40, 20), (100, 110, 12), (170, 130, 14), (30, 140, 12)):
        s.append(P(f"M{x} {y - r} L{x + r * .3} {y - r * .3} L{x + r} {y} L{x + r * .3} {y + r * .3} L{x} {y + r} "
                   f"L{x - r * .3} {y + r * .3} L{x - r} {y} L{x - r * .3} {y - r * .3} Z", GOLD, OUT, 3))
    return "".join(s)


def cloud(w, h, col):
    return "".join([C(w * 0.3, h * 0.6, h * 0.3, col, OUT, 4), C(w * 0.55, h * 0.45, h * 0.38, col, OUT, 4),
                    C(w * 0.75, h * 0.62, h * 0.28, col, OUT, 4),
                    R(w * 0.2, h * 0.6, w * 0.6, h * 0.3, col, None, 0),
                    L(w * 0.18, h * 0.9, w * 0.84, h * 0.9, OUT, 4)])


def door_closed(w, h):
    return plain_door(w, h) + C(w - 36, 250, 12, GOLD, OUT, 4.5) + R(w - 42, 262, 12, 22, GOLD, OUT, 3.5, rx=3)


def door_open(w, h):
    return plain_door_open(w, h)


def build():
    st = f"Stages/Stage{NN}"
    sprite(f"{st}/room_left", RW, RH, room_left(), "left room: the tool shelf with its toolbox, the spell book's lectern")
    sprite(f"{st}/room_center", RW, RH, room_center(),
           "center room: the front door on the left, the frame's nail and pale patch on the right")
    sprite(f"{st}/room_right", RW, RH, room_right(), "right room: the dresser's corner")
    x, y, w, h = DOOR_BOX
    sprite(f"{st}/door_closed", w, h, door_closed(w, h), "front door, closed")
    sprite(f"{st}/door_open", w, h, door_open(w, h), "front door, open: morning outside")
    fw, fh = FRAME_BOX[2], FRAME_BOX[3]
    sprite(f"{st}/frame_painting", fw, fh, gilt_frame(fw, fh, painting(fw - 56, fh - 56)),
           "the gilt frame with its mountain painting")
    sprite(f"{st}/frame_empty", fw, fh, gilt_frame(fw, fh, R(0, 0, fw - 56, fh - 56, "#F6E7C8", None, 0)),
           "the gilt frame, its picture gone (carried off by Kuzaro)")
    sprite(f"{st}/frame_niku", fw, fh, gilt_frame(fw, fh, R(0, 0, fw - 56, fh - 56, "#F3D9C4", None, 0)
                                               + ham_body((fw - 56) / 2, 130, 0.95)),
           "the frame with Boku spelled into a ham on the bone")
    sprite(f"{st}/ham", 200, 222, ham_body(100, 130, 1.0), "Boku spelled into a ham, by the mirror",
           pivot=(0.5, 0.018))
    sprite(f"{st}/dresser", 320, 420, dresser(), "the dresser with its round mirror", pivot=(0.5, 0.0))
    sprite(f"{st}/wall_crack", *CRACK_BOX[2:], wall_crack(*CRACK_BOX[2:]), "the cracked plaster low on the wall")
    sprite(f"{st}/wall_hole", *CRACK_BOX[2:], wall_hole(*CRACK_BOX[2:]), "the wall kicked in: a hole with bricks")
    sprite(f"{st}/chip", 32, 32, chip(), "a plaster chip flying off the wall")
    sprite(f"{st}/boku_puff", 200, 222, boku_pose((-60, -150), (12, 4), "sleepy", puff(72, 96)),
           "Boku patting the powder puff on his face", pivot=(0.5, 0.018))
    sprite(f"{st}/boku_powdered", 200, 222, boku_pose((-12, -4), (12, 4), "powder"),
           "Boku powdered white", pivot=(0.5, 0.018))
    sprite(f"{st}/boku_spell", 200, 222, boku_pose((-40, -120), (40, 120), "happy", spell_book(100, 150)),
           "Boku reading the spell from the book", pivot=(0.5, 0.018))
    sprite(f"{st}/powder_cloud", 200, 140, cloud(200, 140, WHITE), "a puff of white powder")
    sprite(f"{st}/smoke", 200, 140, cloud(200, 140, PLUM_LIGHT), "the spell's puff of smoke")
    sprite(f"{st}/sparkles", 200, 160, sparkles(200, 160), "the spell's sparkles")
