"""Stage 6 (the magician at the window): the storeroom with Kuzaro's magic
pot and Boku's pendant, the entrance hall with its doormat, the sitting room
whose big window hides a magician; his magic, the pendant's shield, the
magic that sinks Kuzaro at the door.  Writes Sprite/Stages/Stage06.
"""

from __future__ import annotations

from art.base import *  # noqa: F401,F403
from art.characters import *  # noqa: F401,F403
from art.furniture import *  # noqa: F401,F403

DOOR_BOX = (425, 240, 230, 420)   # the doorway of the center room, as in stage 1
WIN = (280, 130, 520, 330)        # x, y, w, h of the right room's window opening (picture)
MAGIC = "#B57BD6"
MAGIC_L = "#E3C6F2"


def room_left():
    """The storeroom: shelves of odd things, a dresser with the pendant's stand."""
    s = [room_shell("#EFE4F4", "#CFA070", wall_stars("#E0CDEA"))]
    s.append(place("closet", 760, 290, 1.0))
    # a dresser; the pendant hangs from its little stand (the item lies over it)
    s.append(R(260, 500, 200, 160, WOOD, OUT, SW, rx=6) + R(276, 520, 168, 56, "#C9905F", OUT, 4, rx=4)
             + R(276, 588, 168, 56, "#C9905F", OUT, 4, rx=4) + C(360, 548, 6, GOLD, OUT, 3) + C(360, 616, 6, GOLD, OUT, 3))
    s.append(P("M330 500 L330 420 L390 420 L390 500", None, WOOD_D, 8) + R(320, 496, 80, 10, WOOD_D, OUT, 4, rx=4))
    # a framed star chart, a broom, and a sign over the pot's place: "DO NOT STIR"
    s.append(R(290, 200, 150, 120, "#3E3560", OUT, SW, rx=6)
             + poly(star(330, 240, 14, 6), GOLD, None, 0) + poly(star(390, 270, 10, 4), GOLD, None, 0)
             + poly(star(360, 290, 7, 3), WHITE, None, 0) + C(410, 230, 10, CREAM, None, 0))
    s.append(P("M860 660 L900 390", None, WOOD_D, 10) + P("M846 660 L870 600 L900 604 L890 662 Z", GOLD, OUT, 4.5))
    s.append(R(170, 560, 40, 100, GREY, OUT, SW, rx=6) + R(160, 548, 60, 16, GREY_DARK, OUT, 4, rx=4))
    return s


def room_center():
    x, y, w, h = DOOR_BOX
    s = [room_shell("#F4E3D0", "#CFA070", wall_dots("#E9CDB0"))]
    s.append(genkan())
    s.append(door_frame(x, y, w, h))
    s.append(place("plant", 230, 450, 0.9))
    s.append(C(540, 110, 44, CREAM, OUT, SW) + C(540, 110, 36, None, WOOD, 5)
             + L(540, 110, 540, 84, OUT, 5) + L(540, 110, 560, 118, OUT, 5) + C(540, 110, 4, OUT, None, 0))
    # a picture of a genie rising from a lamp, beside the door
    s.append(R(710, 200, 140, 170, WHITE, OUT, SW, rx=6) + R(722, 212, 116, 146, SKY, None, 0)
             + P("M760 330 Q800 318 812 336 Q820 350 790 352 L760 352 Z", GOLD, OUT, 4)
             + P("M786 322 Q770 300 790 280 Q806 262 786 244", None, MAGIC, 10)
             + C(790, 236, 18, MAGIC_L, OUT, 4) + P("M780 236 L784 238 M796 236 L800 238", None, OUT, 4))
    return s


def room_right():
    """The sitting room with the big window (the panes are their own sprites)."""
    wx, wy, ww, wh = WIN
    s = [room_shell("#E6F0F4", "#D0A77E", wall_dots("#CFE0E8", 80, 4))]
    # outside: garden and the magician's purple tent far away
    s.append(R(wx, wy, ww, wh, SKY, OUT, SW))
    s.append(P(f"M{wx} {wy + 220} Q{wx + 130} {wy + 180} {wx + 260} {wy + 214} Q{wx + 390} {wy + 186} {wx + ww} {wy + 210} "
               f"L{wx + ww} {wy + wh} L{wx} {wy + wh} Z", GREEN, OUT, 4))
    s.append(C(wx + 430, wy + 60, 28, GOLD, OUT, 4))
    s.append(P(f"M{wx + 70} {wy + 220} L{wx + 110} {wy + 150} L{wx + 150} {wy + 220} Z", MAGIC, OUT, 4)
             + poly(star(wx + 110, wy + 190, 8, 3), GOLD, None, 0))
    # frame and sill
    s.append(R(wx - 16, wy - 16, ww + 32, 16, WOOD, OUT, SW) + R(wx - 16, wy + wh, ww + 32, 22, WOOD, OUT, SW, rx=4)
             + R(wx - 16, wy - 16, 16, wh + 16, WOOD, OUT, SW) + R(wx + ww, wy - 16, 16, wh + 16, WOOD, OUT, SW))
    s.append(place("sofa", 120, 470, 0.9))
    s.append(rug(560, 800, 240, 44, MAGIC_L, CREAM))
    s.append(place("lamp", 860, 410, 0.9))
    return s


def pane(w, h, curtain=True):
    s = [R(3, 3, w - 6, h - 6, WOOD, OUT, SW), R(16, 16, w - 32, h - 32, "#CFE7EE", OUT, 4)]
    s.append(P(f"M30 40 Q50 24 74 26 M34 70 L60 46", None, WHITE, 6, 0.8))
    if curtain:
        s.append(P(f"M16 16 L{w - 16} 16 L{w - 16} {h - 16} Q{w / 2} {h - 40} 16 {h - 16} Z", CREAM, OUT, 4, 0.92))
        for i in range(1, 5):
            xx = 16 + (w - 32) * i / 5
            s.append(P(f"M{xx} 20 Q{xx + 6} {h / 2} {xx} {h - 30}", None, PEACH, 4, 0.8))
    s.append(R(w - 28, h / 2 - 30, 12, 60, GOLD, OUT, 3.5, rx=5))
    return "".join(s)


def pane_right(w, h):
    """The sliding pane, with the magician's shadow on its curtain."""
    s = [pane(w, h)]
    s.append(G([P("M-40 150 L0 40 L40 150 Z", OUT, None, 0), E(0, 176, 40, 34, OUT, None, 0),
                P("M-70 300 Q-60 210 0 206 Q60 210 70 300 Z", OUT, None, 0),
                P("M50 230 L110 150", None, OUT, 10)], f"translate({w / 2} 0)", 0.22))
    return "".join(s)


def magician():
    """The magician from the waist up, wand raised (his root: bottom middle)."""
    s = []
    s.append(P("M40 330 Q44 220 130 206 Q216 220 220 330 Z", MAGIC, OUT, SW))  # robe
    s.append(poly(star(96, 270, 12, 5), GOLD, OUT, 3) + poly(star(168, 292, 10, 4), GOLD, OUT, 3))
    s.append(P("M100 214 Q130 300 160 214", WHITE, OUT, 4.5))                    # beard
    s.append(C(130, 166, 50, PEACH, OUT, SW))                                      # face
    s.append(P("M104 158 Q112 150 120 158 M140 158 Q148 150 156 158", None, OUT, 5))
    s.append(P("M100 186 Q116 176 130 186 Q144 176 160 186 Q146 198 130 192 Q114 198 100 186 Z", GREY, OUT, 4))
    s.append(E(130, 176, 9, 7, "#F4A07A", OUT, 3.5))
    s.append(P("M60 126 Q130 94 200 126 L186 140 Q130 118 74 140 Z", PLUM_DARK, OUT, SW))  # hat brim
    s.append(P("M84 128 Q110 40 150 6 Q160 60 178 126 Z", PLUM, OUT, SW))                 # hat
    s.append(poly(star(128, 84, 12, 5), GOLD, OUT, 3) + C(150, 6, 9, GOLD, OUT, 4))
    s.append(P("M210 268 Q236 236 246 204", None, OUT, 30) + P("M210 268 Q236 236 246 204", None, MAGIC, 20))  # arm
    s.append(C(246, 200, 14, PEACH, OUT, 4))
    s.append(L(246, 196, 272, 132, OUT, 12) + L(246, 196, 272, 132, "#3E3560", 6) + poly(star(274, 128, 16, 7), GOLD, OUT, 3.5))
    return "".join(s)


def beam(w, h):
    """The magic, shot from the wand down to the left (drawn from the right end)."""
    s = [P(f"M{w - 10} 14 Q{w * 0.6} {h * 0.2} 30 {h - 30}", None, MAGIC, 34, 0.55),
         P(f"M{w - 10} 14 Q{w * 0.6} {h * 0.2} 30 {h - 30}", None, MAGIC_L, 14),
         P(f"M{w - 10} 14 Q{w * 0.6} {h * 0.2} 30 {h - 30}", None, WHITE, 5)]
    for (px, py, r) in ((w * 0.8, h * 0.12, 14), (w * 0.55, h * 0.3, 11), (w * 0.3, h * 0.58, 13), (w * 0.12, h * 0.8, 10)):
        s.append(poly(star(px, py, r, r * 0.4), GOLD, OUT, 3))
    return "".join(s)


def magic_ring(w, h, col=MAGIC):
    """A magic circle seen from the side (a flat ellipse with runes)."""
    s = [E(w / 2, h / 2, w / 2 - 6, h / 2 - 6, col, OUT, 5, 0.45),
         E(w / 2, h / 2, w / 2 - 22, h / 2 - 14, None, MAGIC_L, 5),
         E(w / 2, h / 2, w / 2 - 44, h / 2 - 24, None, WHITE, 3, 0.8)]
    for i in range(8):
        import math
        a = math.pi * 2 * i / 8
        s.append(poly(star(w / 2 + math.cos(a) * (w / 2 - 30), h / 2 + math.sin(a) * (h / 2 - 18), 7, 3, 4), GOLD, None, 0))
    return "".join(s)


def sparkles(w, h):
    pts = [(0.2, 0.3, 16), (0.5, 0.1, 12), (0.8, 0.35, 18), (0.35, 0.7, 11), (0.7, 0.8, 14), (0.1, 0.85, 9), (0.9, 0.7, 9)]
    return "".join(poly(star(w * x, h * y, r, r * 0.4, 4), GOLD if i % 2 else WHITE, OUT, 3) for i, (x, y, r) in enumerate(pts))


def shield(w, h):
    """The pendant's answer: a ring of light that throws the magic back."""
    return "".join([C(w / 2, h / 2, w / 2 - 6, SKY, None, 0, 0.35), C(w / 2, h / 2, w / 2 - 6, None, WHITE, 8, 0.9),
                    C(w / 2, h / 2, w / 2 - 26, None, SKY, 5, 0.8),
                    P(f"M{w / 2} 20 L{w / 2} 50 M{w / 2} {h - 20} L{w / 2} {h - 50} M20 {h / 2} L50 {h / 2} "
                      f"M{w - 20} {h / 2} L{w - 50} {h / 2}", None, WHITE, 6)])


def cauldron_back(w, h):
    """Kuzaro's magic pot, back half: the dark inside, the rim's far edge, legs."""
    return "".join([E(w / 2, 70, w / 2 - 16, 34, "#2E2A3A", OUT, SW), E(w / 2, 74, w / 2 - 36, 22, "#6FD08C", None, 0, 0.7)])


def cauldron_front(w, h):
    """Kuzaro's magic pot, front half, with his face painted on it."""
    cx = w / 2
    s = [P(f"M16 70 Q14 {h - 10} {cx} {h - 14} Q{w - 14} {h - 10} {w - 16} 70 Q{cx} 116 16 70 Z", "#4B4560", OUT, SW),
         P(f"M16 70 Q{cx} 116 {w - 16} 70", None, GREY_DARK, 10),
         P(f"M16 70 Q{cx} 116 {w - 16} 70", None, OUT, 4),
         R(40, h - 22, 24, 20, "#4B4560", OUT, 4, rx=4), R(w - 64, h - 22, 24, 20, "#4B4560", OUT, 4, rx=4)]
    # the painted face: Kuzaro's spiky hair and grin, in chalky white
    fy = 150
    s.append(P(f"M{cx - 46} {fy - 20} L{cx - 34} {fy - 48} L{cx - 18} {fy - 30} L{cx} {fy - 56} L{cx + 18} {fy - 30} "
               f"L{cx + 34} {fy - 48} L{cx + 46} {fy - 20}", None, CREAM, 6, 0.9))
    s.append(C(cx, fy + 4, 40, None, CREAM, 5, 0.9))
    s.append(C(cx - 14, fy - 4, 5, CREAM, None, 0, 0.9) + C(cx + 14, fy - 4, 5, CREAM, None, 0, 0.9)
             + P(f"M{cx - 18} {fy + 16} Q{cx} {fy + 32} {cx + 18} {fy + 16}", None, CREAM, 5, 0.9))
    return "".join(s)


def pot_smoke(w, h):
    return "".join([P(f"M{w * 0.3} {h} Q{w * 0.1} {h * 0.6} {w * 0.35} {h * 0.45} Q{w * 0.6} {h * 0.3} {w * 0.4} 10",
                      None, "#9CDDB0", 26, 0.6),
                    C(w * 0.65, h * 0.55, 22, "#C6EFD2", OUT, 3, 0.8), C(w * 0.25, h * 0.3, 16, "#C6EFD2", OUT, 3, 0.8),
                    C(w * 0.55, h * 0.15, 12, "#C6EFD2", OUT, 3, 0.8)])


def speech_found(w, h):
    """Kuzaro's shout from the pot: a bubble with Boku's face and a heart."""
    s = [P(f"M20 10 L{w - 20} 10 Q{w - 6} 10 {w - 6} 26 L{w - 6} {h - 46} Q{w - 6} {h - 30} {w - 20} {h - 30} "
           f"L60 {h - 30} L30 {h - 4} L40 {h - 30} L20 {h - 30} Q6 {h - 30} 6 {h - 46} L6 26 Q6 10 20 10 Z", WHITE, OUT, SW)]
    s.append(G(bk_head_front(0, 0, "sleepy", 30), f"translate({w * 0.36} {h * 0.42})"))
    s.append(P(f"M{w * 0.72} {h * 0.5} C{w * 0.62} {h * 0.36} {w * 0.66} {h * 0.2} {w * 0.72} {h * 0.3} "
               f"C{w * 0.78} {h * 0.2} {w * 0.82} {h * 0.36} {w * 0.72} {h * 0.5} Z", TOMATO, OUT, 4))
    return "".join(s)


def lamp_glow(w, h):
    return E(w / 2, h / 2, w / 2 - 4, h / 2 - 4, GOLD, None, 0, 0.35) + E(w / 2, h / 2, w / 2 - 24, h / 2 - 14, GOLD, None, 0, 0.4)


def build():
    wx, wy, ww, wh = WIN
    sprite("Stages/Stage06/room_left", RW, RH, room_left(), "left room: the storeroom (dresser with the pendant's stand)")
    sprite("Stages/Stage06/room_center", RW, RH, room_center(), "center room: entrance hall with a genie picture")
    sprite("Stages/Stage06/room_right", RW, RH, room_right(), "right room: sitting room with the big window")
    sprite("Stages/Stage06/pane_left", ww / 2 + 10, wh, pane(ww / 2 + 10, wh), "the window's fixed left pane")
    sprite("Stages/Stage06/pane_right", ww / 2 + 10, wh, pane_right(ww / 2 + 10, wh),
           "the window's sliding right pane, the magician's shadow on its curtain")
    sprite("Stages/Stage06/magician", 300, 334, magician(), "the magician behind the window, wand raised", (0.43, 0.0))
    sprite("Stages/Stage06/beam", 360, 300, beam(360, 300), "the magician's magic, shot down to the left", (0.97, 0.95))
    sprite("Stages/Stage06/magic_ring", 320, 110, magic_ring(320, 110), "a magic circle on the floor")
    sprite("Stages/Stage06/sparkles", 200, 200, sparkles(200, 200), "magic sparkles")
    sprite("Stages/Stage06/shield", 220, 220, shield(220, 220), "the pendant's shield of light")
    sprite("Stages/Stage06/cauldron_back", 260, 230, cauldron_back(260, 230), "Kuzaro's magic pot: the inside")
    sprite("Stages/Stage06/cauldron_front", 260, 230, cauldron_front(260, 230),
           "Kuzaro's magic pot: the front, his face painted on it")
    sprite("Stages/Stage06/pot_smoke", 160, 220, pot_smoke(160, 220), "green steam from the pot", (0.3, 0.0))
    sprite("Stages/Stage06/speech_found", 200, 150, speech_found(200, 150), "Kuzaro's shout from the pot: found Boku!")
    sprite("Stages/Stage06/lamp_glow", 220, 110, lamp_glow(220, 110), "glow of the magic lamp on the mat")
    sprite("Stages/Stage06/floor_front", 440, 160, floor_front(), "the genkan floor before the door, over Kuzaro's sinking legs")


def floor_front():
    """The genkan floor in front of the door, cut from the center room, to hide sinking legs."""
    return G(room_center(), tr(-320, -740))
