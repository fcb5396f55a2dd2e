"""The characters: Kuzaro (a cut-out rig plus full poses), Boku, his big
brother and the cat.  Writes Sprite/Characters/{Kuzaro,Boku,Brother,Cat}.

The figure functions (kz_head, kz_posed, boku_front, brother, cat, ...) are
also what other modules draw the characters with, so a character looks the
same in every picture: import this module rather than copying them.
"""

from __future__ import annotations

import math

from art.base import *  # noqa: F401,F403


# ===========================================================================
# KUZARO
# ===========================================================================
# Figure frame 320 x 340, root (feet centre) at (160, 332).
KZ_RX, KZ_RY = 160, 332
KZ_HEAD_C = (160, 112)
KZ_NECK = (160, 190)
KZ_SHOULDER_L = (110, 196)
KZ_SHOULDER_R = (210, 196)
KZ_HIP_L = (138, 268)
KZ_HIP_R = (182, 268)
KZ_HIP = (160, 262)


def kz_hair_back():
    # a darker tuft behind the head so the spikes read as volume
    return P("M86 120 Q78 70 108 44 L96 30 L128 36 L134 12 L156 30 L170 6 "
             "L184 30 L210 14 L210 42 L238 40 L226 66 Q246 90 236 124 Z",
             BROWN, OUT, SW)


def kz_hair_front():
    return (P("M84 112 Q80 64 116 42 L110 20 L140 34 L150 6 L168 30 L188 8 "
              "L196 36 L226 24 L218 52 Q240 72 238 110 "
              "L224 96 L214 104 L206 84 L192 96 L180 76 L166 92 L150 74 "
              "L138 92 L124 78 L114 98 L102 86 L96 106 Z",
              BROWN, OUT, SW)
            + P("M128 40 L142 20 M170 32 L186 14 M200 40 L218 30", None,
                "#9C6640", 4))


def kz_ears():
    return (C(82, 120, 17, PEACH) + P("M78 113 Q88 120 80 128", None, OUT, 3.5)
            + C(238, 120, 17, PEACH) + P("M242 113 Q232 120 240 128", None, OUT, 3.5))


def kz_skull():
    return C(160, 112, 80, PEACH)


def kz_plaster():
    # sticking plaster high on the cheek: a scraped-knee kind of kid
    return G([R(198, 124, 30, 13, CREAM, OUT, 3.5, rx=6),
              L(208, 126, 208, 135, OUT, 2), L(218, 126, 218, 135, OUT, 2)],
             rot(-32, 213, 130.5))


def kz_freckles():
    return "".join(C(x, y, 2.2, BROWN, None, 0) for x, y in
                   ((112, 140), (120, 146), (106, 147), (208, 156), (200, 160)))


def kz_blush(op=0.35):
    return E(116, 146, 14, 8, TOMATO, None, 0, op) + E(204, 146, 14, 8, TOMATO, None, 0, op)


def kz_nose():
    return P("M154 128 Q160 136 166 128", None, OUT, 4)


def kz_face(kind):
    f = []
    if kind == "normal":
        # cocky grin, one brow up
        f.append(P("M112 94 Q126 84 142 92", None, OUT, 7))
        f.append(P("M178 88 Q194 80 208 90", None, OUT, 7))
        f.append(E(130, 110, 8, 11, OUT, None, 0) + C(133, 106, 3, WHITE, None, 0))
        f.append(E(190, 110, 8, 11, OUT, None, 0) + C(193, 106, 3, WHITE, None, 0))
        f.append(kz_nose())
        f.append(P("M128 150 Q160 176 196 146 Q190 164 162 168 Q138 168 128 150 Z",
                   "#8A3A2C", OUT, 4.5))
        f.append(P("M150 158 L150 166 L160 167 L160 159 Z", WHITE, OUT, 2.5))
        f.append(kz_freckles() + kz_plaster())
    elif kind == "look":
        # eyes to the side: looking for Boku
        f.append(P("M112 90 Q126 84 142 90", None, OUT, 7))
        f.append(P("M178 90 Q194 84 208 90", None, OUT, 7))
        f.append(E(130, 112, 13, 14, WHITE, OUT, 3.5) + C(138, 113, 7, OUT, None, 0))
        f.append(E(190, 112, 13, 14, WHITE, OUT, 3.5) + C(198, 113, 7, OUT, None, 0))
        f.append(kz_nose())
        f.append(P("M140 154 Q158 160 180 150", None, OUT, 5))
        f.append(kz_freckles() + kz_plaster())
    elif kind == "surprised":
        f.append(P("M110 80 Q126 70 142 78", None, OUT, 7))
        f.append(P("M178 78 Q194 70 210 80", None, OUT, 7))
        f.append(E(128, 108, 15, 18, WHITE, OUT, 4) + C(128, 110, 6, OUT, None, 0))
        f.append(E(192, 108, 15, 18, WHITE, OUT, 4) + C(192, 110, 6, OUT, None, 0))
        f.append(kz_nose())
        f.append(E(160, 160, 14, 17, "#8A3A2C", OUT, 4.5))
        f.append(kz_freckles() + kz_plaster())
    elif kind == "angry":
        f.append(P("M108 86 L144 102", None, OUT, 8))
        f.append(P("M212 86 L176 102", None, OUT, 8))
        f.append(P("M118 110 Q130 104 142 110 Q136 122 124 120 Z", WHITE, OUT, 3.5)
                 + C(132, 113, 4.5, OUT, None, 0))
        f.append(P("M202 110 Q190 104 178 110 Q184 122 196 120 Z", WHITE, OUT, 3.5)
                 + C(188, 113, 4.5, OUT, None, 0))
        f.append(kz_nose())
        f.append(R(132, 146, 56, 22, WHITE, OUT, 4.5, rx=8))
        f.append(L(132, 157, 188, 157, OUT, 3) + L(146, 147, 146, 167, OUT, 2.5)
                 + L(160, 147, 160, 167, OUT, 2.5) + L(174, 147, 174, 167, OUT, 2.5))
        # cross-shaped anger mark on the forehead
        f.append(P("M196 58 Q204 66 212 58 M214 60 Q206 68 214 76 M212 78 Q204 70 196 78 "
                   "M194 76 Q202 68 194 60", None, TOMATO, 5))
        f.append(kz_blush(0.45) + kz_plaster())
    elif kind == "dizzy":
        f.append(P("M114 90 Q128 96 142 90", None, OUT, 6))
        f.append(P("M178 90 Q192 96 206 90", None, OUT, 6))
        for cx in (130, 190):
            f.append(P(f"M{cx} 112 m0 0 a3 3 0 1 1 4 -2 a7 7 0 1 1 -12 6 "
                       f"a11 11 0 1 1 20 -8", None, OUT, 4))
        f.append(kz_nose())
        f.append(P("M132 156 Q142 148 152 156 Q162 164 172 156 Q180 150 188 156",
                   None, OUT, 5))
        f.append(P("M168 158 Q170 172 178 170 Q184 166 180 158", "#E58B8B", OUT, 3))
        f.append(kz_freckles() + kz_plaster())
    elif kind == "happy":
        f.append(P("M112 88 Q126 80 142 88", None, OUT, 7))
        f.append(P("M178 88 Q194 80 208 88", None, OUT, 7))
        f.append(P("M116 114 Q130 98 144 114", None, OUT, 6))
        f.append(P("M176 114 Q190 98 204 114", None, OUT, 6))
        f.append(kz_nose())
        f.append(P("M124 142 Q160 148 196 142 Q192 178 160 180 Q128 178 124 142 Z",
                   "#8A3A2C", OUT, 4.5))
        f.append(P("M142 168 Q160 160 178 168 Q170 178 160 178 Q150 178 142 168 Z",
                   "#E58B8B", None, 0))
        f.append(P("M130 145 Q160 150 190 145 L188 152 Q160 156 132 152 Z", WHITE, None, 0))
        f.append(kz_blush(0.45) + kz_plaster())
    elif kind == "scared":
        f.append(P("M112 92 Q124 80 140 80", None, OUT, 6))
        f.append(P("M208 92 Q196 80 180 80", None, OUT, 6))
        f.append(E(130, 110, 12, 15, WHITE, OUT, 4) + C(130, 113, 4, OUT, None, 0))
        f.append(E(190, 110, 12, 15, WHITE, OUT, 4) + C(190, 113, 4, OUT, None, 0))
        f.append(kz_nose())
        f.append(P("M132 160 L142 152 L152 160 L162 152 L172 160 L182 152 L190 160",
                   None, OUT, 5))
        # sweat drops and shiver lines
        f.append(P("M222 76 Q230 90 224 96 Q214 96 216 86 Z", SKY, OUT, 3))
        f.append(P("M96 84 Q104 98 98 104 Q88 104 90 94 Z", SKY, OUT, 3))
        f.append(P("M112 58 L112 74 M124 52 L124 70 M136 48 L136 66", None, SKY, 4))
        f.append(kz_plaster())
    return "".join(f)


def kz_head(kind="normal"):
    return (kz_hair_back() + kz_ears() + kz_skull()
            + P("M96 150 Q116 186 160 192 Q204 186 224 150 Q206 176 160 180 Q114 176 96 150 Z",
                SKIN_SH, None, 0, 0.6)
            + kz_hair_front() + kz_face(kind))


def kz_bag():
    # red school satchel (randoseru) worn on the back
    return (R(92, 150, 136, 118, TOMATO, OUT, SW, rx=22)
            + P("M92 196 Q160 214 228 196", None, OUT, 4)
            + R(150, 200, 20, 14, GOLD, OUT, 3.5, rx=4)
            + P("M100 160 Q160 150 220 160", None, "#F08A7A", 5))


def kz_body():
    torso = P("M112 186 Q160 176 208 186 Q226 196 226 222 L228 258 "
              "Q160 272 92 258 L94 222 Q94 196 112 186 Z", ORANGE)
    collar = P("M138 184 Q160 204 182 184", CREAM, OUT, 4)
    shorts = P("M94 248 Q160 262 226 248 L230 284 Q206 292 186 286 L162 270 "
               "L138 286 Q114 292 90 284 Z", PLUM)
    straps = (P("M120 186 Q118 214 122 244", None, OUT, 15) + P("M120 186 Q118 214 122 244", None, TOMATO, 8)
              + P("M200 186 Q202 214 198 244", None, OUT, 15) + P("M200 186 Q202 214 198 244", None, TOMATO, 8))
    emblem = poly(star(160, 222, 17, 8), CREAM, OUT, 3.5)
    belly_shade = shade("M96 230 Q160 250 224 230 L226 256 Q160 270 94 256 Z", 0.12)
    return torso + belly_shade + collar + emblem + straps + shorts


def kz_arm(side, fist=True):
    # side: -1 screen left, +1 screen right.  Shoulder at the pivot, hand down.
    sx = KZ_SHOULDER_L[0] if side < 0 else KZ_SHOULDER_R[0]
    sy = KZ_SHOULDER_L[1]
    ex, ey = sx + side * 10, sy + 34
    hx, hy = sx + side * 16, sy + 66
    s = []
    s.append(tube([(ex, ey), (hx, hy)], 19, PEACH))
    s.append(C(hx + side * 1, hy + 6, 14, PEACH))
    s.append(P(f"M{hx - side * 6} {hy + 2} Q{hx + side * 2} {hy + 8} {hx - side * 4} {hy + 13}",
               None, OUT, 3))
    s.append(tube([(sx, sy), (sx + side * 7, sy + 24)], 30, ORANGE))
    return "".join(s)


def kz_leg(side):
    hx = KZ_HIP_L[0] if side < 0 else KZ_HIP_R[0]
    hy = KZ_HIP_L[1]
    kx = hx + side * 2
    s = []
    s.append(tube([(hx, hy), (kx, hy + 36)], 24, PEACH))
    s.append(R(kx - 14, hy + 32, 28, 14, CREAM, OUT, 4, rx=4))
    # shoe, toe pointing outwards
    cx = kx + side * 8
    s.append(P(f"M{cx - 24} {hy + 64} Q{cx - 26} {hy + 46} {cx - side * 4} {hy + 44} "
               f"Q{cx + 24} {hy + 46} {cx + 24} {hy + 64} Z", BROWN))
    s.append(P(f"M{cx - 22} {hy + 58} L{cx + 22} {hy + 58}", None, "#9C6640", 3))
    return "".join(s)


KZ_FACES = ["normal", "surprised", "angry", "dizzy", "happy", "scared", "look"]
KZ_FACE_TEXT = {"normal": "normal face (cocky grin)", "surprised": "surprised face",
                "angry": "angry face", "dizzy": "dizzy face (spiral eyes)", "happy": "happy face (laughing)",
                "scared": "scared face (sweat drops)", "look": "eyes turned to the side (looking around)"}


def build_kuzaro():
    fig = Figure("Kuzaro", KZ_RX, KZ_RY)
    fig.part("bag", (86, 144, 234, 274), (160, 156), kz_bag(),
             "school satchel worn on the back; draw behind the body", 0, "body")
    fig.part("leg_left", (98, 244, 162, 338), KZ_HIP_L, kz_leg(-1),
             "leg on the screen left; pivot at the hip joint", 1, "root")
    fig.part("leg_right", (158, 244, 222, 338), KZ_HIP_R, kz_leg(1),
             "leg on the screen right; pivot at the hip joint", 2, "root")
    fig.part("body", (84, 170, 236, 298), KZ_HIP, kz_body(),
             "torso with shirt, satchel straps and shorts; pivot at the hips", 3, "root")
    fig.part("arm_left", (68, 172, 134, 292), KZ_SHOULDER_L, kz_arm(-1),
             "arm on the screen left; pivot at the shoulder", 4, "body")
    fig.part("arm_right", (186, 172, 252, 292), KZ_SHOULDER_R, kz_arm(1),
             "arm on the screen right; pivot at the shoulder", 5, "body")
    for face in KZ_FACES:
        name = "head" if face == "normal" else f"head_{face}"
        fig.part(name, (60, 0, 260, 202), KZ_NECK, kz_head(face),
                 f"head, {KZ_FACE_TEXT[face]}; all heads share size and pivot (neck) so they swap in place",
                 6, "body")
    RIGS["Kuzaro"] = fig
    return fig


# ===========================================================================
# Shared pose helpers
# ===========================================================================
def jp(p, ang, length):
    """Point at `length` from p; ang in degrees, 0 = straight down,
    positive = towards +x (forward for a figure facing right)."""
    a = math.radians(ang)
    return (p[0] + length * math.sin(a), p[1] + length * math.cos(a))


# ===========================================================================
# BOKU — the small boy, in sky-blue polka-dot pyjamas
# ===========================================================================
BK_HAIR = "#4A2C1C"
BK_PJ = SKY
BK_PJ_D = "#7CC0D4"
BK_SLIPPER = PLUM


def bk_face_front(cx, cy, kind):
    f = []
    ex1, ex2, ey = cx - 19, cx + 19, cy + 4
    if kind in ("sleepy", "normal"):
        f.append(P(f"M{ex1-9} {ey} Q{ex1} {ey+7} {ex1+9} {ey}", WHITE, OUT, 3.5))
        f.append(P(f"M{ex2-9} {ey} Q{ex2} {ey+7} {ex2+9} {ey}", WHITE, OUT, 3.5))
        f.append(P(f"M{ex1-10} {ey-1} L{ex1+10} {ey-1} M{ex2-10} {ey-1} L{ex2+10} {ey-1}", None, OUT, 4))
        f.append(P(f"M{cx-6} {cy+26} Q{cx} {cy+30} {cx+6} {cy+26}", None, OUT, 3.5))
    elif kind == "scared":
        f.append(E(ex1, ey, 8, 10, WHITE, OUT, 3.5) + C(ex1, ey + 2, 3.5, OUT, None, 0))
        f.append(E(ex2, ey, 8, 10, WHITE, OUT, 3.5) + C(ex2, ey + 2, 3.5, OUT, None, 0))
        f.append(P(f"M{ex1-9} {ey-16} L{ex1+7} {ey-20} M{ex2+9} {ey-16} L{ex2-7} {ey-20}", None, OUT, 4))
        f.append(E(cx, cy + 28, 7, 8, "#8A3A2C", OUT, 3.5))
        f.append(P(f"M{cx+42} {cy-18} Q{cx+50} {cy-6} {cx+44} {cy-1} Q{cx+36} {cy-2} {cx+38} {cy-10} Z", SKY, OUT, 3))
    elif kind == "happy":
        f.append(P(f"M{ex1-9} {ey+2} Q{ex1} {ey-9} {ex1+9} {ey+2}", None, OUT, 4.5))
        f.append(P(f"M{ex2-9} {ey+2} Q{ex2} {ey-9} {ex2+9} {ey+2}", None, OUT, 4.5))
        f.append(P(f"M{cx-12} {cy+22} Q{cx} {cy+24} {cx+12} {cy+22} Q{cx+9} {cy+36} {cx} {cy+36} "
                   f"Q{cx-9} {cy+36} {cx-12} {cy+22} Z", "#8A3A2C", OUT, 3.5))
    elif kind == "shut":
        f.append(P(f"M{ex1-9} {ey} L{ex1+8} {ey+4} M{ex2+9} {ey} L{ex2-8} {ey+4}", None, OUT, 4.5))
        f.append(P(f"M{cx-8} {cy+28} Q{cx} {cy+22} {cx+8} {cy+28}", None, OUT, 3.5))
    elif kind == "cry":
        f.append(P(f"M{ex1-9} {ey+2} Q{ex1} {ey-7} {ex1+9} {ey+2}", None, OUT, 4.5))
        f.append(P(f"M{ex2-9} {ey+2} Q{ex2} {ey-7} {ex2+9} {ey+2}", None, OUT, 4.5))
        f.append(P(f"M{ex1-2} {ey+6} Q{ex1-6} {ey+26} {ex1} {ey+30} Q{ex1+6} {ey+26} {ex1+2} {ey+6} Z", SKY, OUT, 2.5))
        f.append(P(f"M{ex2-2} {ey+6} Q{ex2-6} {ey+26} {ex2} {ey+30} Q{ex2+6} {ey+26} {ex2+2} {ey+6} Z", SKY, OUT, 2.5))
        f.append(P(f"M{cx-12} {cy+32} Q{cx} {cy+18} {cx+12} {cy+32} Z", "#8A3A2C", OUT, 3.5))
    f.append(E(cx - 32, cy + 20, 9, 5, TOMATO, None, 0, 0.3) + E(cx + 32, cy + 20, 9, 5, TOMATO, None, 0, 0.3))
    return "".join(f)


def bk_head_front(cx, cy, kind="sleepy", r=54):
    s = []
    s.append(C(cx - r + 2, cy + 8, 12, PEACH) + C(cx + r - 2, cy + 8, 12, PEACH))
    s.append(C(cx, cy, r, PEACH))
    # bed hair: a rounded cap with a cowlick sticking up
    s.append(P(f"M{cx-r+2} {cy+4} Q{cx-r-4} {cy-r+8} {cx-8} {cy-r-2} "
               f"Q{cx+r-2} {cy-r-2} {cx+r-2} {cy+4} "
               f"Q{cx+r-10} {cy-14} {cx+22} {cy-20} Q{cx+14} {cy-10} {cx+4} {cy-22} "
               f"Q{cx-10} {cy-12} {cx-18} {cy-22} Q{cx-34} {cy-14} {cx-r+2} {cy+4} Z", BK_HAIR))
    s.append(P(f"M{cx+2} {cy-r} Q{cx+6} {cy-r-22} {cx+26} {cy-r-18} Q{cx+14} {cy-r-12} {cx+14} {cy-r+2}",
               BK_HAIR, OUT, 4.5))
    s.append(P(f"M{cx-30} {cy-r+14} Q{cx-18} {cy-r+6} {cx-6} {cy-r+8}", None, "#6E4630", 4))
    s.append(bk_face_front(cx, cy, kind))
    return "".join(s)


def bk_head_side(cx, cy, kind="happy", r=54):
    """Head turned towards +x (three-quarter view)."""
    s = []
    s.append(C(cx, cy, r, PEACH))
    s.append(P(f"M{cx+r-4} {cy+10} Q{cx+r+8} {cy+12} {cx+r-2} {cy+22}", PEACH, OUT, 4))
    s.append(P(f"M{cx-r} {cy+10} Q{cx-r-6} {cy-r+4} {cx-6} {cy-r-2} "
               f"Q{cx+r-4} {cy-r+2} {cx+r-2} {cy-4} "
               f"Q{cx+30} {cy-16} {cx+18} {cy-26} Q{cx+10} {cy-14} {cx-2} {cy-24} "
               f"Q{cx-10} {cy-6} {cx-20} {cy+2} Q{cx-28} {cy+10} {cx-26} {cy+20} "
               f"Q{cx-44} {cy+24} {cx-r} {cy+10} Z", BK_HAIR))
    s.append(P(f"M{cx-6} {cy-r} Q{cx-4} {cy-r-22} {cx+16} {cy-r-20} Q{cx+6} {cy-r-12} {cx+8} {cy-r+2}",
               BK_HAIR, OUT, 4.5))
    s.append(C(cx - 24, cy + 16, 9, PEACH) + P(f"M{cx-27} {cy+11} Q{cx-20} {cy+16} {cx-26} {cy+21}", None, OUT, 3))
    e1, e2, ey = cx + 12, cx + 38, cy + 4
    if kind == "happy":
        s.append(P(f"M{e1-8} {ey+2} Q{e1} {ey-8} {e1+8} {ey+2}", None, OUT, 4.5))
        s.append(P(f"M{e2-6} {ey+2} Q{e2} {ey-6} {e2+6} {ey+2}", None, OUT, 4.5))
        s.append(P(f"M{cx+18} {cy+24} Q{cx+30} {cy+26} {cx+42} {cy+22} Q{cx+40} {cy+36} {cx+30} {cy+36} "
                   f"Q{cx+20} {cy+34} {cx+18} {cy+24} Z", "#8A3A2C", OUT, 3.5))
    elif kind == "sleepy":
        s.append(P(f"M{e1-8} {ey} Q{e1} {ey+7} {e1+8} {ey}", WHITE, OUT, 3.5))
        s.append(P(f"M{e2-6} {ey} Q{e2} {ey+6} {e2+6} {ey}", WHITE, OUT, 3.5))
        s.append(P(f"M{e1-9} {ey-1} L{e1+9} {ey-1} M{e2-7} {ey-1} L{e2+7} {ey-1}", None, OUT, 4))
        s.append(P(f"M{cx+24} {cy+28} Q{cx+30} {cy+31} {cx+36} {cy+27}", None, OUT, 3.5))
    elif kind == "scared":
        s.append(E(e1, ey, 7, 10, WHITE, OUT, 3.5) + C(e1 + 2, ey + 2, 3.5, OUT, None, 0))
        s.append(E(e2, ey, 6, 9, WHITE, OUT, 3.5) + C(e2 + 1, ey + 2, 3, OUT, None, 0))
        s.append(E(cx + 30, cy + 28, 6, 7, "#8A3A2C", OUT, 3.5))
        s.append(P(f"M{cx-30} {cy-30} Q{cx-38} {cy-16} {cx-32} {cy-11} Q{cx-24} {cy-12} {cx-26} {cy-20} Z",
                   SKY, OUT, 3))
    elif kind == "peek":
        s.append(E(e1, ey, 7, 10, WHITE, OUT, 3.5) + C(e1 + 4, ey + 1, 4, OUT, None, 0))
        s.append(E(e2, ey, 6, 9, WHITE, OUT, 3.5) + C(e2 + 3, ey + 1, 3.5, OUT, None, 0))
        s.append(P(f"M{cx+24} {cy+28} L{cx+38} {cy+27}", None, OUT, 3.5))
    s.append(E(cx + 14, cy + 22, 8, 5, TOMATO, None, 0, 0.3))
    return "".join(s)


def bk_dots(pts):
    return "".join(C(x, y, 3.2, CREAM, None, 0) for x, y in pts)


def bk_torso_front(cx, top, bottom, w_top=50, w_bot=58):
    s = []
    s.append(P(f"M{cx-w_top/2} {top+6} Q{cx} {top-4} {cx+w_top/2} {top+6} "
               f"L{cx+w_bot/2} {bottom} Q{cx} {bottom+6} {cx-w_bot/2} {bottom} Z", BK_PJ))
    s.append(bk_dots([(cx - 14, top + 24), (cx + 12, top + 34), (cx - 8, top + 46), (cx + 16, top + 14)]))
    s.append(P(f"M{cx-14} {top+2} L{cx} {top+14} L{cx+14} {top+2}", CREAM, OUT, 3.5))
    s.append(L(cx, top + 14, cx, bottom, OUT, 2.5))
    s.append(C(cx, top + 24, 2.6, OUT, None, 0) + C(cx, top + 38, 2.6, OUT, None, 0))
    return "".join(s)


def bk_arm(sh, a1, a2, l1=22, l2=22, w=15):
    el = jp(sh, a1, l1)
    ha = jp(el, a2, l2)
    return tube([sh, el, ha], w, BK_PJ) + C(ha[0], ha[1], 8.5, PEACH)


def bk_leg(hip, a1, a2, l1=22, l2=20, w=17, face=1, shoe_rot=0):
    kn = jp(hip, a1, l1)
    an = jp(kn, a2, l2)
    s = tube([hip, kn, an], w, BK_PJ)
    fx = an[0] + face * 8
    s += E(fx, an[1] + 5, 15, 8, BK_SLIPPER, OUT, 4, rot=shoe_rot)
    return s, an


def boku_side(frame_w, frame_h, root, params, face="happy"):
    """Boku turned to the right.  params: lean, arm_far, arm_near,
    leg_far, leg_near (each (a1, a2)), bob."""
    rx, ry = root
    bob = params.get("bob", 0)
    lean = params.get("lean", 0)
    tilt = params.get("tilt", 0)
    hip = (rx, ry - 14 - bk_leg_drop(params["leg_near"], params["leg_far"]) + bob)
    neck = jp(hip, 180 + lean, 50)
    head_c = jp(neck, 180 + lean * 1.2 + tilt, 50)
    sh = jp(hip, 180 + lean, 42)
    s = []
    # far arm and leg, a little darker
    s.append(G(bk_arm(sh, *params["arm_far"]), None, None))
    fl, _ = bk_leg(hip, *params["leg_far"])
    s.append(fl)
    # torso: a rounded sack from hip to neck
    tx, ty = hip
    nx, ny = neck
    s.append(G(P(f"M{tx-20} {ty+6} Q{tx-26} {ty-24} {tx-16} {ty-44} Q{tx} {ty-54} {tx+16} {ty-44} "
                 f"Q{tx+26} {ty-24} {tx+22} {ty+6} Q{tx} {ty+12} {tx-20} {ty+6} Z", BK_PJ)
               + bk_dots([(tx - 8, ty - 30), (tx + 10, ty - 16), (tx - 10, ty - 6), (tx + 8, ty - 38)])
               + P(f"M{tx-2} {ty-50} L{tx+12} {ty-40} L{tx+18} {ty-50}", CREAM, OUT, 3.5),
               rot(lean, tx, ty)))
    nl, _ = bk_leg(hip, *params["leg_near"])
    s.append(nl)
    s.append(G(bk_head_side(head_c[0], head_c[1], face), rot(tilt, head_c[0], head_c[1])))
    s.append(bk_arm(sh, *params["arm_near"]))
    return "".join(s)


def bk_leg_drop(*legs, l1=22, l2=20):
    """How far below the hip the lowest ankle is, so poses stand on the ground."""
    return max(l1 * math.cos(math.radians(a1)) + l2 * math.cos(math.radians(a2))
               for a1, a2 in legs)


def bk_scale(body, root=None, k=0.9):
    rx, ry = root or BK_ROOT
    return G(body, f"translate({rx} {ry}) scale({k}) translate({-rx} {-ry})")


def boku_front(root, arm_l, arm_r, leg_l=(-4, 2), leg_r=(4, -2), face="sleepy",
               crouch=0, extra_front=""):
    rx, ry = root
    hip_y = ry - 14 - bk_leg_drop(leg_l, leg_r) + crouch
    top = hip_y - 52
    s = []
    ll, _ = bk_leg((rx - 12, hip_y), *leg_l, face=-1)
    lr, _ = bk_leg((rx + 12, hip_y), *leg_r, face=1)
    s.append(ll + lr)
    s.append(bk_torso_front(rx, top, hip_y + 6))
    s.append(bk_head_front(rx, top - 50, face))
    s.append(bk_arm((rx - 22, top + 10), *arm_l))
    s.append(bk_arm((rx + 22, top + 10), *arm_r))
    s.append(extra_front)
    return "".join(s)


BK_W, BK_H, BK_ROOT = 200, 222, (100, 218)


def build_boku():
    def put(name, w, h, body, purpose):
        write(f"Characters/Boku/{name}", w, h, bk_scale(body), purpose, "char:Boku",
              (0.5, round((h - BK_ROOT[1]) / h, 3)))

    put("stand", BK_W, BK_H, boku_front(BK_ROOT, (-12, -4), (12, 4), face="sleepy"),
        "standing, front view, sleepy morning face")
    walk = [
        {"leg_near": (28, 12), "leg_far": (-24, -40), "arm_near": (-28, -14), "arm_far": (26, 50), "bob": 0},
        {"leg_near": (4, -6), "leg_far": (-2, -60), "arm_near": (-4, 10), "arm_far": (4, 20), "bob": -4},
        {"leg_near": (-24, -40), "leg_far": (28, 12), "arm_near": (26, 50), "arm_far": (-28, -14), "bob": 0},
    ]
    for i, pr in enumerate(walk):
        put(f"walk_{i + 1}", BK_W, BK_H, boku_side(BK_W, BK_H, BK_ROOT, pr, "sleepy"),
            f"walk cycle frame {i + 1} of 3, facing right (the exit direction)")
    run = {"lean": 16, "leg_near": (52, 14), "leg_far": (-40, -100), "arm_near": (-50, 40),
           "arm_far": (40, 120), "bob": -6}
    speed = (P("M8 110 L44 110 M0 136 L36 136 M14 162 L46 162", None, OUT, 4, 0.5))
    put("run", BK_W, BK_H, speed + boku_side(BK_W, BK_H, BK_ROOT, run, "happy"),
        "running away to the right, happy to escape (speed lines on the left)")
    peek = {"lean": 4, "tilt": 22, "leg_near": (6, 0), "leg_far": (-4, -4), "arm_near": (70, 110),
            "arm_far": (80, 120), "bob": 0}
    put("peek", BK_W, BK_H, boku_side(BK_W, BK_H, BK_ROOT, peek, "peek"),
        "peeking, leaning out to the right; place behind a cover so only head and hands show")
    put("scared", BK_W, BK_H,
        boku_front(BK_ROOT, (-150, -170), (150, 170), (-10, -4), (10, 4), face="scared"),
        "standing, arms up in fright")
    # squatting: knees up, arms over the head
    put("squat", BK_W, BK_H,
        boku_front(BK_ROOT, (-120, -200), (120, 200), (-115, -8), (115, 8), face="scared"),
        "squatting with arms over the head (hit by magic, crow attack)")
    hidden = (boku_front(BK_ROOT, (-130, -215), (130, 215), (-125, -10), (125, 10), face="shut")
              + P("M34 100 Q28 112 34 124 M24 96 Q16 112 24 130 M166 100 Q172 112 166 124 M176 96 Q184 112 176 130",
                  None, OUT, 3.5, 0.6))
    put("hidden", BK_W, BK_H, hidden, "curled up hiding, eyes shut, trembling")
    sit = boku_front(BK_ROOT, (-30, 20), (30, -20), (-80, -40), (80, 40), face="sleepy")
    put("sit", BK_W, BK_H, sit, "sitting on the floor, legs out")
    put("stone", BK_W, BK_H, to_stone(boku_front(BK_ROOT, (-12, -4), (12, 4), face="scared")),
        "turned to stone (stage 17)")


def kz_posed(p):
    """Kuzaro assembled from his parts, each turned about its pivot (SVG
    rotation, clockwise positive), in figure coordinates."""
    brot, bdx, bdy = p.get("body", (0, 0, 0))
    ldx, ldy = p.get("legs_move", (0, 0))
    face = p.get("face", "normal")
    legs = p.get("legs")
    if legs is None:
        legs = (G(kz_leg(-1), rot(p.get("leg_left", 0), *KZ_HIP_L))
                + G(kz_leg(1), rot(p.get("leg_right", 0), *KZ_HIP_R)))
    upper = [kz_bag() if p.get("bag", True) else "",
             p.get("behind_body", ""),
             kz_body(),
             p.get("behind_arms", ""),
             G(kz_arm(-1), rot(p.get("arm_left", 0), *KZ_SHOULDER_L)),
             p.get("between_arms", ""),
             G(kz_arm(1), rot(p.get("arm_right", 0), *KZ_SHOULDER_R)),
             G(kz_head(face), rot(p.get("head", 0), *KZ_NECK)),
             p.get("front", "")]
    if p.get("arms_front"):
        upper = [upper[0], upper[1], upper[2], upper[3], upper[7], upper[4], upper[5], upper[6], upper[8]]
    return (G(legs, tr(ldx, ldy))
            + G(upper, f"translate({f2(bdx)} {f2(bdy)}) {rot(brot, *KZ_HIP)}"))


def dizzy_stars(cx, cy, rx=60, ry=16):
    s = [E(cx, cy, rx, ry, None, OUT, 3, 0.5)]
    for i, a in enumerate((200, 290, 20)):
        x = cx + rx * math.cos(math.radians(a))
        y = cy + ry * math.sin(math.radians(a))
        s.append(poly(star(x, y, 13 - i * 2, 5.5 - i), GOLD, OUT, 3))
    return "".join(s)


def kz_back():
    """Kuzaro seen from behind, for walking away through the door."""
    s = []
    s.append(G(kz_leg(-1), rot(-6, *KZ_HIP_L)) + G(kz_leg(1), rot(6, *KZ_HIP_R)))
    s.append(kz_body().replace(CREAM, ORANGE))
    s.append(G(kz_arm(-1), rot(8, *KZ_SHOULDER_L)) + G(kz_arm(1), rot(-8, *KZ_SHOULDER_R)))
    # head from behind: all hair, ears out at the sides
    s.append(kz_ears() + C(160, 112, 80, PEACH))
    s.append(P("M82 130 Q76 70 112 40 L106 18 L138 32 L150 4 L168 28 L188 6 L196 34 L226 22 "
               "L218 50 Q246 76 238 130 Q228 176 196 188 Q160 196 124 188 Q92 176 82 130 Z",
               BROWN, OUT, SW))
    s.append(P("M120 60 Q140 90 128 150 M160 40 Q170 100 158 180 M200 60 Q188 100 196 160",
               None, "#9C6640", 4))
    # the satchel, big on his back
    s.append(R(100, 176, 120, 104, TOMATO, OUT, SW, rx=20))
    s.append(P("M100 214 Q160 236 220 214", None, OUT, 4) + R(150, 222, 20, 14, GOLD, OUT, 3.5, rx=4))
    s.append(P("M108 186 Q160 176 212 186", None, "#F08A7A", 5))
    return "".join(s)


STONE_MAP = {PEACH: STONE, SKIN_SH: "#A89F92", ORANGE: "#ABA397", TOMATO: "#A0988C", BROWN: "#8E867A",
             PLUM: "#958D81", CREAM: "#CFC8BC", GOLD: "#BDB5A8", "#8A3A2C": "#7C756B",
             "#9C6640": "#A1998D", "#F08A7A": "#B5AD9F", "#E58B8B": "#ADA598", SKY: "#C4BDB1",
             BK_PJ: "#C4BDB1", BK_HAIR: "#8A8276", "#6E4630": "#9A9286", WHITE: "#DAD3C7",
             "#7CC0D4": "#B2AA9E"}


def to_stone(svg):
    for a, b in STONE_MAP.items():
        svg = svg.replace(f'"{a}"', f'"{b}"')
    return svg


def build_kuzaro_poses():
    def put(name, w, h, body, purpose, pivot):
        write(f"Characters/Kuzaro/{name}", w, h, body, purpose, "char:Kuzaro", pivot)

    # Toppled: flat on his back with the feet in the air, seeing stars.
    lying = kz_posed({"face": "dizzy", "arm_left": 20, "arm_right": -100, "leg_left": -50,
                      "leg_right": -25, "head": 6})
    put("pose_topple", 420, 290,
        G(lying, "translate(110 -104) rotate(-82 160 262)")
        + dizzy_stars(74, 40, 50, 13)
        + P("M300 276 Q326 258 350 274 M364 276 Q386 262 408 278", None, OUT, 4, 0.35),
        "toppled over on his back, dizzy (Topple, Fall end, Makibishi); lies on the ground line",
        (0.5, 0.03))
    # Falling: arms thrown up, legs kicking, surprised.
    fall = kz_posed({"face": "surprised", "arm_left": 118, "arm_right": -118, "leg_left": 25,
                     "leg_right": -35, "body": (-4, 0, 0), "arms_front": True})
    put("pose_fall", 320, 360,
        G(fall, tr(0, 20)) + P("M64 80 L64 30 M256 90 L256 40 M100 36 L100 10 M220 46 L220 16",
                               None, OUT, 5, 0.4),
        "falling, arms up (into the hole, slipping); pivot at the feet", (0.5, round(8 / 360, 3)))
    # Sitting on the floor, legs out, pleased.
    sit_legs = []
    for side in (-1, 1):
        hx = 160 + side * 24
        kx = 160 + side * 84
        sit_legs.append(tube([(hx, 318), (kx, 328)], 24, PEACH))
        sit_legs.append(R(kx - 7, 314, 14, 26, CREAM, OUT, 4, rx=4))
        sx = 160 + side * 104
        sit_legs.append(E(sx, 322, 15, 21, BROWN))
        sit_legs.append(E(sx, 326, 8, 12, "#9C6640", None, 0))
    sit_legs = "".join(sit_legs)
    sit = kz_posed({"face": "happy", "arm_left": -25, "arm_right": 25, "legs": sit_legs,
                    "body": (0, 0, 40)})
    put("pose_sit", 320, 320, G(sit, tr(0, -28)),
        "sitting on the floor, legs out, happy (SitDown, Squat end, GetMoney)", (0.5, round(5 / 320, 3)))
    # Carrying Boku away under his arm.
    boku_under = G(bk_scale(boku_front(BK_ROOT, (-150, -120), (160, 200), (-30, -60), (20, 50),
                                       face="cry"), k=0.86),
                   "translate(262 258) rotate(84) translate(-100 -136)")
    carry = kz_posed({"face": "happy", "arm_left": 24, "arm_right": -14, "leg_left": 12,
                      "leg_right": -12, "between_arms": boku_under})
    put("pose_carry", 420, 350, G(carry, tr(20, 10)),
        "carrying Boku off under his arm (TakeAway, ClothTakeAway, TakeAwayForMoney)",
        (round(180 / 420, 3), round(8 / 350, 3)))
    put("pose_back", 320, 340, kz_back(),
        "seen from behind, walking away (Leave, GoHome, RoomAway)", (0.5, round(8 / 340, 3)))
    put("pose_stone", 320, 340, to_stone(kz_posed({"face": "surprised", "arm_left": 30,
                                                     "arm_right": -30})),
        "turned to stone (stage 17)", (0.5, round(8 / 340, 3)))


# ===========================================================================
# BROTHER — Boku's big brother, lanky, green hoodie
# ===========================================================================
BR_HAIR = "#5A3420"
BR_W, BR_H, BR_ROOT = 260, 340, (130, 334)


def br_head(cx, cy, face):
    s = []
    s.append(C(cx - 44, cy + 6, 10, PEACH) + C(cx + 44, cy + 6, 10, PEACH))
    s.append(E(cx, cy, 45, 50, PEACH))
    # long fringe swept to one side
    s.append(P(f"M{cx-46} {cy+4} Q{cx-54} {cy-54} {cx-2} {cy-58} Q{cx+52} {cy-60} {cx+48} {cy+2} "
               f"Q{cx+40} {cy-22} {cx+26} {cy-26} Q{cx+10} {cy-10} {cx-26} {cy-12} "
               f"Q{cx-36} {cy-8} {cx-46} {cy+4} Z", BR_HAIR))
    s.append(P(f"M{cx+10} {cy-58} L{cx+22} {cy-72} L{cx+26} {cy-56} L{cx+40} {cy-64} L{cx+38} {cy-48}",
               BR_HAIR, OUT, 4.5))
    ey = cy + 4
    if face == "smug":
        s.append(P(f"M{cx-28} {ey-12} L{cx-10} {ey-10} M{cx+10} {ey-10} L{cx+28} {ey-12}", None, OUT, 5))
        s.append(P(f"M{cx-26} {ey} Q{cx-18} {ey+5} {cx-10} {ey}", WHITE, OUT, 3.5) + C(cx - 18, ey + 2, 3, OUT, None, 0))
        s.append(P(f"M{cx+10} {ey} Q{cx+18} {ey+5} {cx+26} {ey}", WHITE, OUT, 3.5) + C(cx + 18, ey + 2, 3, OUT, None, 0))
        s.append(P(f"M{cx-12} {cy+28} Q{cx+4} {cy+36} {cx+18} {cy+24}", None, OUT, 4))
    elif face == "grin":
        s.append(P(f"M{cx-28} {ey-16} Q{cx-18} {ey-22} {cx-8} {ey-14} M{cx+8} {ey-14} Q{cx+18} {ey-22} {cx+28} {ey-16}", None, OUT, 5))
        s.append(E(cx - 18, ey, 6, 8, OUT, None, 0) + E(cx + 18, ey, 6, 8, OUT, None, 0))
        s.append(C(cx - 16, ey - 3, 2, WHITE, None, 0) + C(cx + 20, ey - 3, 2, WHITE, None, 0))
        s.append(P(f"M{cx-20} {cy+22} Q{cx} {cy+44} {cx+22} {cy+20} Z", "#8A3A2C", OUT, 4))
        s.append(P(f"M{cx-16} {cy+23} L{cx+18} {cy+22} L{cx+16} {cy+28} L{cx-14} {cy+28} Z", WHITE, None, 0))
    elif face == "angry":
        s.append(P(f"M{cx-32} {ey-18} L{cx-8} {ey-8} M{cx+32} {ey-18} L{cx+8} {ey-8}", None, OUT, 6))
        s.append(P(f"M{cx-26} {ey} Q{cx-18} {ey-4} {cx-10} {ey} Q{cx-18} {ey+8} {cx-26} {ey} Z", WHITE, OUT, 3)
                 + C(cx - 18, ey + 1, 3, OUT, None, 0))
        s.append(P(f"M{cx+26} {ey} Q{cx+18} {ey-4} {cx+10} {ey} Q{cx+18} {ey+8} {cx+26} {ey} Z", WHITE, OUT, 3)
                 + C(cx + 18, ey + 1, 3, OUT, None, 0))
        s.append(P(f"M{cx-18} {cy+32} Q{cx} {cy+20} {cx+18} {cy+32} Z", "#8A3A2C", OUT, 4))
        s.append(P(f"M{cx+30} {cy-44} Q{cx+38} {cy-36} {cx+46} {cy-44} M{cx+48} {cy-42} Q{cx+40} {cy-34} {cx+48} {cy-26} "
                   f"M{cx+46} {cy-24} Q{cx+38} {cy-32} {cx+30} {cy-24} M{cx+28} {cy-26} Q{cx+36} {cy-34} {cx+28} {cy-42}",
                   None, TOMATO, 5))
        s.append(E(cx - 28, cy + 18, 9, 5, TOMATO, None, 0, 0.45) + E(cx + 28, cy + 18, 9, 5, TOMATO, None, 0, 0.45))
    elif face == "munch":
        s.append(P(f"M{cx-28} {ey-12} L{cx-10} {ey-10} M{cx+10} {ey-10} L{cx+28} {ey-12}", None, OUT, 5))
        s.append(P(f"M{cx-26} {ey+2} Q{cx-18} {ey-6} {cx-10} {ey+2}", None, OUT, 4))
        s.append(P(f"M{cx+10} {ey+2} Q{cx+18} {ey-6} {cx+26} {ey+2}", None, OUT, 4))
        s.append(E(cx + 4, cy + 28, 14, 9, "#8A3A2C", OUT, 4))
        s.append(E(cx - 26, cy + 24, 8, 6, PEACH, OUT, 3) + E(cx + 30, cy + 22, 8, 6, PEACH, OUT, 3))
    return "".join(s)


def br_arm(sh, a1, a2, l1=46, l2=44):
    el = jp(sh, a1, l1)
    ha = jp(el, a2, l2)
    return tube([sh, el, ha], 20, GREEN) + C(ha[0], ha[1], 11, PEACH), ha


def brother(arm_l, arm_r, face="smug", legs=((-3, 0), (3, 0)), behind="", front="",
            hand_l_item="", hand_r_item=""):
    rx, ry = BR_ROOT
    hip_y = ry - 14 - 100
    s = [behind]
    for side, (a1, a2) in zip((-1, 1), legs):
        hip = (rx + side * 15, hip_y)
        kn = jp(hip, a1, 52)
        an = jp(kn, a2, 48)
        s.append(tube([hip, kn, an], 24, BROWN))
        s.append(P(f"M{an[0] - 14 + side * 2} {an[1] + 12} Q{an[0] - 14} {an[1] - 4} {an[0]} {an[1] - 4} "
                   f"Q{an[0] + 14} {an[1] - 4} {an[0] + 14 + side * 6} {an[1] + 12} Z", CREAM))
        s.append(L(an[0] - 12, an[1] + 8, an[0] + 14, an[1] + 8, TOMATO, 3))
    top = hip_y - 96
    # hood behind the neck, then the hoodie
    s.append(P(f"M{rx-30} {top+6} Q{rx} {top-12} {rx+30} {top+6} L{rx+24} {top+18} L{rx-24} {top+18} Z", DARKGREEN))
    s.append(P(f"M{rx-36} {top+8} Q{rx} {top-2} {rx+36} {top+8} Q{rx+46} {top+20} {rx+46} {top+46} "
               f"L{rx+48} {hip_y+8} Q{rx} {hip_y+16} {rx-48} {hip_y+8} L{rx-46} {top+46} "
               f"Q{rx-46} {top+20} {rx-36} {top+8} Z", GREEN))
    s.append(P(f"M{rx-26} {hip_y-26} L{rx+26} {hip_y-26} L{rx+32} {hip_y} L{rx-32} {hip_y} Z", None, OUT, 4))
    s.append(P(f"M{rx-8} {top+8} L{rx-10} {top+40} M{rx+8} {top+8} L{rx+10} {top+40}", None, CREAM, 4))
    s.append(R(rx - 48, hip_y - 2, 96, 12, DARKGREEN, OUT, 4, rx=5))
    s.append(br_head(rx, top - 44, face))
    al, hl = br_arm((rx - 40, top + 16), *arm_l)
    ar, hr = br_arm((rx + 40, top + 16), *arm_r)
    s.append(al + ar)
    if callable(hand_l_item):
        s.append(hand_l_item(hl))
    if callable(hand_r_item):
        s.append(hand_r_item(hr))
    s.append(front)
    return "".join(s), hl, hr


def party_cracker(x, y, ang, k=1.0):
    """Cone pointing along ang (degrees, SVG rotation from pointing up)."""
    return G([P("M-20 -8 L0 -70 L20 -8 Z", PLUM),
              P("M-14 -26 L14 -26 M-9 -44 L9 -44", None, GOLD, 6),
              E(0, -8, 20, 8, GOLD),
              P("M0 0 Q10 14 4 28", None, OUT, 3)],
             f"translate({f2(x)} {f2(y)}) rotate({f2(ang)}) scale({k})")


def confetti(cx, cy, k=1.0):
    s = []
    cols = [GOLD, TOMATO, SKY, GREEN, PLUM, ORANGE]
    pts = [(-40, -50, 20), (-10, -70, -30), (26, -60, 45), (48, -30, 10), (-52, -18, -40),
           (10, -36, 70), (-24, -32, 15), (36, -84, -20), (-44, -82, 60), (60, -64, 30)]
    for i, (x, y, a) in enumerate(pts):
        s.append(R(x - 6, y - 3, 12, 6, cols[i % len(cols)], OUT, 2.5, rot=a))
    s.append(P("M-6 -90 Q4 -100 -2 -112 M20 -96 Q30 -104 26 -118", None, TOMATO, 4))
    for a in (-60, -30, 0, 30, 60):
        p1 = jp((0, 0), 180 + a, 22)
        p2 = jp((0, 0), 180 + a, 40)
        s.append(L(p1[0], p1[1], p2[0], p2[1], GOLD, 5))
    return G(s, f"translate({f2(cx)} {f2(cy)}) scale({k})")


def extinguisher(x, y, k=1.0):
    """Fire extinguisher standing with its base at (x, y)."""
    return G([R(-20, -96, 40, 96, TOMATO, OUT, SW, rx=16),
              R(-20, -70, 40, 20, CREAM, OUT, 3.5),
              R(-8, -112, 16, 18, STEEL, OUT, 4, rx=3),
              P("M-6 -112 L-22 -122 M6 -110 L18 -104", None, OUT, 5),
              P("M8 -104 Q40 -100 44 -70 Q46 -40 30 -30", None, OUT, 7),
              P("M8 -104 Q40 -100 44 -70 Q46 -40 30 -30", None, "#5A3420", 3),
              P("M-14 -86 L-14 -22", None, "#F08A7A", 5)],
             f"translate({f2(x)} {f2(y)}) scale({k})")


def spray_cloud(x, y, k=1.0):
    puffs = [(0, 0, 22), (30, -10, 28), (64, 4, 32), (100, -8, 36), (136, 10, 38), (104, 30, 30), (56, 30, 26)]
    s = [C(px, py, r, WHITE, OUT, 4) for px, py, r in puffs]
    s += [C(px + 4, py - 4, r * 0.7, CREAM, None, 0) for px, py, r in puffs[2:]]
    return G(s, f"translate({f2(x)} {f2(y)}) scale({k})")


def banana(x, y, ang=0, k=1.0, peeled=False):
    if peeled:
        body = [P("M-6 6 Q-30 -10 -36 -30 Q-20 -16 -8 -4 Z", GOLD, OUT, 4),
                P("M6 6 Q30 -10 36 -30 Q20 -16 8 -4 Z", GOLD, OUT, 4),
                P("M-6 -4 Q-8 -44 0 -60 Q8 -44 6 -4 Z", CREAM, OUT, 4),
                R(-7, 2, 14, 16, GOLD, OUT, 4, rx=3)]
    else:
        body = [P("M-40 -10 Q-20 24 24 14 Q44 6 48 -14 Q30 2 4 2 Q-20 2 -40 -10 Z", GOLD, OUT, 4.5),
                P("M-40 -10 L-48 -18 L-42 -22 L-36 -14", BROWN, OUT, 3.5),
                P("M46 -12 L52 -16", None, OUT, 5)]
    return G(body, f"translate({f2(x)} {f2(y)}) rotate({f2(ang)}) scale({k})")


def build_brother():
    def put(name, body, purpose):
        write(f"Characters/Brother/{name}", BR_W, BR_H, body, purpose, "char:Brother", (0.5, round(6 / BR_H, 3)))

    s, _, _ = brother((-8, -4), (8, 4), "smug")
    put("stand", s, "standing, front view, smug")
    # Party cracker: ready (held up, string in the other hand) and popped.
    s, _, _ = brother((-20, -150), (20, 160), "grin",
                      hand_l_item=lambda h: party_cracker(h[0], h[1] - 4, 20),
                      hand_r_item=lambda h: "")
    put("cracker_ready", s, "holding a party cracker up, about to pull the string (Cracker start)")
    s, hl, _ = brother((-20, -150), (30, 80), "grin",
                       hand_l_item=lambda h: party_cracker(h[0], h[1] - 4, 20))
    put("cracker_pop", s + confetti(hl[0] + 34, hl[1] - 48, 0.8),
        "the cracker goes off, confetti flying (Cracker end)")
    # Fire extinguisher: held ready, then spraying to the right.
    s, _, _ = brother((-30, 30), (30, 60), "smug",
                      front=extinguisher(146, 242, 0.95))
    put("extinguisher_ready", s, "holding the fire extinguisher (FireExtinguisher start)")
    s, _, _ = brother((-60, 40), (40, 80), "grin",
                      front=extinguisher(146, 242, 0.95) + spray_cloud(180, 214, 0.34))
    put("extinguisher_spray", s, "spraying to the right (FireExtinguisher action); the big cloud is fx_spray")
    s, _, _ = brother((-30, -10), (30, 10), "angry")
    put("angry", s, "angry, fists clenched (Angry)")
    s, _, _ = brother((-8, -4), (20, 190), "munch",
                      hand_r_item=lambda h: banana(h[0] - 4, h[1] - 10, -70, 0.8, peeled=True))
    put("eat_banana", s, "eating a banana (stage 4)")
    write("Characters/Brother/fx_confetti", 160, 150, confetti(80, 130, 1.0),
          "confetti burst of the party cracker; pivot at the cone mouth", "char:Brother", (0.5, 20 / 150))
    write("Characters/Brother/fx_spray", 220, 130, spray_cloud(30, 60, 1.0),
          "extinguisher spray cloud; pivot at the nozzle end (left middle)", "char:Brother", (0.05, 0.5))


# ===========================================================================
# CAT — an orange tabby, side view facing right
# ===========================================================================
CAT_W, CAT_H, CAT_ROOT = 200, 130, (100, 124)


def cat(pose="sit"):
    s = []
    stripes = "#C4662F"
    if pose == "sit":
        s.append(ctube("M44 112 Q10 110 14 80 Q18 60 34 64", 14, ORANGE))
        s.append(P("M44 120 Q28 70 68 52 Q100 44 106 80 L110 120 Z", ORANGE))
        s.append(P("M60 76 Q70 72 72 84 M54 92 Q64 88 66 100", None, stripes, 5))
        s.append(E(100, 112, 12, 9, ORANGE) + E(76, 114, 12, 9, ORANGE))
        s.append(P("M92 78 Q98 100 96 118", None, OUT, 3.5))
        head = (108, 44)
    elif pose in ("walk_1", "walk_2"):
        legs = [(50, 84, 40, 118), (66, 84, 74, 118), (108, 84, 98, 118), (122, 84, 130, 118)] \
            if pose == "walk_1" else \
            [(50, 84, 56, 118), (66, 84, 60, 118), (108, 84, 116, 118), (122, 84, 112, 118)]
        for i, (x1, y1, x2, y2) in enumerate(legs):
            if i in (1, 3):
                continue
            s.append(tube([(x1, y1), (x2, y2)], 11, "#D9793F"))
        s.append(ctube("M42 74 Q14 66 18 40 Q20 28 30 26", 13, ORANGE))
        s.append(E(86, 76, 48, 22, ORANGE))
        s.append(P("M70 58 Q74 70 70 80 M90 56 Q94 68 90 80 M50 64 Q54 72 52 82", None, stripes, 5))
        for i, (x1, y1, x2, y2) in enumerate(legs):
            if i in (1, 3):
                s.append(tube([(x1, y1), (x2, y2)], 12, ORANGE))
        head = (136, 54)
    elif pose == "jump":
        s.append(ctube("M30 70 Q6 80 4 104", 13, ORANGE))
        s.append(tube([(40, 72), (14, 96)], 11, ORANGE) + tube([(124, 56), (156, 70)], 11, ORANGE))
        s.append(E(84, 64, 52, 20, ORANGE, rot=-14))
        s.append(P("M70 50 Q74 62 70 72 M92 44 Q96 56 92 68 M52 58 Q56 66 54 76", None, stripes, 5))
        s.append(tube([(52, 78), (24, 104)], 12, ORANGE) + tube([(116, 62), (150, 84)], 12, ORANGE))
        head = (136, 36)
    elif pose == "angry":
        # arched back, fur up, tail bristling
        s.append(ctube("M40 70 Q26 40 36 16", 18, ORANGE))
        s.append(P("M36 16 L30 10 M38 30 L28 28 M34 48 L26 52", None, OUT, 3.5))
        s.append(tube([(50, 80), (42, 118)], 12, ORANGE) + tube([(116, 80), (124, 118)], 12, ORANGE))
        s.append(P("M36 86 Q40 30 90 30 Q136 30 134 86 Q86 70 36 86 Z", ORANGE))
        s.append(P("M56 40 L52 30 M72 32 L70 22 M90 30 L90 20 M108 32 L112 22 M124 42 L130 34", None, OUT, 4))
        s.append(P("M70 44 Q74 56 70 66 M92 40 Q96 52 92 64", None, stripes, 5))
        s.append(tube([(62, 82), (58, 118)], 12, ORANGE) + tube([(104, 82), (108, 118)], 12, ORANGE))
        head = (138, 70)
    hx, hy = head
    s.append(poly([(hx - 24, hy - 8), (hx - 20, hy - 36), (hx - 4, hy - 18)], ORANGE))
    s.append(poly([(hx + 6, hy - 18), (hx + 20, hy - 36), (hx + 26, hy - 6)], ORANGE))
    s.append(poly([(hx - 19, hy - 14), (hx - 17, hy - 28), (hx - 9, hy - 18)], PEACH, None, 0))
    s.append(poly([(hx + 11, hy - 18), (hx + 18, hy - 28), (hx + 21, hy - 12)], PEACH, None, 0))
    s.append(E(hx, hy, 28, 24, ORANGE))
    s.append(P(f"M{hx-8} {hy-22} L{hx-6} {hy-12} M{hx+2} {hy-23} L{hx+2} {hy-13}", None, stripes, 4))
    s.append(E(hx + 10, hy + 10, 13, 9, CREAM, None, 0))
    if pose == "angry":
        s.append(P(f"M{hx-12} {hy-4} L{hx-2} {hy} M{hx+18} {hy-4} L{hx+8} {hy}", None, OUT, 4))
        s.append(C(hx - 6, hy + 2, 3, OUT, None, 0) + C(hx + 12, hy + 2, 3, OUT, None, 0))
        s.append(P(f"M{hx-2} {hy+12} Q{hx+8} {hy+6} {hx+18} {hy+12} L{hx+16} {hy+18} L{hx+12} {hy+13} "
                   f"L{hx+4} {hy+13} L{hx} {hy+18} Z", "#8A3A2C", OUT, 3))
    elif pose == "sit":
        s.append(P(f"M{hx-12} {hy} Q{hx-6} {hy-6} {hx} {hy} M{hx+8} {hy} Q{hx+14} {hy-6} {hx+20} {hy}", None, OUT, 4))
        s.append(P(f"M{hx+2} {hy+12} Q{hx+6} {hy+16} {hx+10} {hy+12} Q{hx+14} {hy+16} {hx+18} {hy+12}", None, OUT, 3))
    else:
        s.append(E(hx - 4, hy - 1, 4.5, 6, OUT, None, 0) + E(hx + 14, hy - 1, 4, 6, OUT, None, 0))
        s.append(C(hx - 3, hy - 3, 1.6, WHITE, None, 0) + C(hx + 15, hy - 3, 1.6, WHITE, None, 0))
        s.append(P(f"M{hx+4} {hy+12} Q{hx+8} {hy+16} {hx+12} {hy+12} Q{hx+16} {hy+16} {hx+20} {hy+12}", None, OUT, 3))
    s.append(P(f"M{hx+8} {hy+6} L{hx+14} {hy+6} L{hx+11} {hy+10} Z", TOMATO, OUT, 2.5))
    s.append(P(f"M{hx+24} {hy+6} L{hx+40} {hy+2} M{hx+24} {hy+11} L{hx+40} {hy+13} "
               f"M{hx-6} {hy+8} L{hx-22} {hy+6}", None, OUT, 2.5))
    return "".join(s)


def build_cat():
    for pose, purpose in (("sit", "sitting, side view facing right"),
                          ("walk_1", "walk frame 1 of 2, facing right"),
                          ("walk_2", "walk frame 2 of 2, facing right"),
                          ("jump", "leaping to the right (window, door)"),
                          ("angry", "arched back, hissing (Angry)")):
        shift = {"jump": (14, 12), "angry": (8, 0), "walk_1": (12, 0), "walk_2": (12, 0)}.get(pose, (15, 0))
        write(f"Characters/Cat/{pose}", CAT_W, CAT_H, G(cat(pose), tr(*shift)), purpose, "char:Cat",
              (0.5, round(6 / CAT_H, 3)))




def build():
    build_kuzaro()
    build_boku()
    build_kuzaro_poses()
    build_brother()
    build_cat()
