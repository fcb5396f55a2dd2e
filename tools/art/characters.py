"""The characters: Kuzaro (a cut-out rig plus full poses), Boku, his big
brother and the cat.  Writes Sprite/Characters/{Kuzaro,Boku,Brother,Cat}.

The figure functions (kz_head, kz_posed, boku_front, brother, cat, ...) are
also what other modules draw the characters with, so a character looks the
same in every picture: import this module rather than copying them.
"""

from __future__ import annotations

import math
import re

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
    elif kind == "powder":
        # the powdered lady: eyes demurely closed, dot eyebrows high up, a small red mouth
        f.append(P(f"M{ex1-9} {ey-1} Q{ex1} {ey+7} {ex1+9} {ey-1}", None, OUT, 4))
        f.append(P(f"M{ex2-9} {ey-1} Q{ex2} {ey+7} {ex2+9} {ey-1}", None, OUT, 4))
        f.append(E(ex1, ey - 22, 6, 4, OUT, None, 0) + E(ex2, ey - 22, 6, 4, OUT, None, 0))
        f.append(P(f"M{cx-7} {cy+26} Q{cx-3} {cy+22} {cx} {cy+25} Q{cx+3} {cy+22} {cx+7} {cy+26} "
                   f"Q{cx} {cy+32} {cx-7} {cy+26} Z", TOMATO, OUT, 2.5))
        f.append(E(cx - 30, cy + 18, 11, 7, "#F4A0A0", None, 0, 0.8)
                 + E(cx + 30, cy + 18, 11, 7, "#F4A0A0", None, 0, 0.8))
        return "".join(f)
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


def bk_leg(hip, a1, a2, l1=22, l2=20, w=17, face=1, shoe_rot=0, shoe="slipper"):
    kn = jp(hip, a1, l1)
    an = jp(kn, a2, l2)
    s = tube([hip, kn, an], w, BK_PJ)
    fx = an[0] + face * 8
    if shoe == "boots":
        # yellow rubber boots up to the middle of the shin
        mid = ((kn[0] + an[0]) / 2, (kn[1] + an[1]) / 2)
        s += tube([mid, an], w + 5, GOLD)
        s += E(fx, an[1] + 5, 16, 9, GOLD, OUT, 4, rot=shoe_rot)
        s += L(fx - 14, an[1] + 10, fx + 14, an[1] + 10, OUT, 3)
    elif shoe == "waraji":
        # bare foot on a straw sandal, the cords crossed over it
        s += E(fx, an[1] + 8, 17, 6, "#D8B26A", OUT, 3.5, rot=shoe_rot)
        s += E(fx, an[1] + 4, 12, 6, PEACH, OUT, 3.5, rot=shoe_rot)
        s += P(f"M{fx-8} {an[1]+8} L{fx+6} {an[1]} M{fx+8} {an[1]+8} L{fx-6} {an[1]}", None, BROWN, 2.5)
    else:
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
    fl, _ = bk_leg(hip, *params["leg_far"], shoe=params.get("shoe", "slipper"))
    s.append(fl)
    # torso: a rounded sack from hip to neck
    tx, ty = hip
    nx, ny = neck
    s.append(G(P(f"M{tx-20} {ty+6} Q{tx-26} {ty-24} {tx-16} {ty-44} Q{tx} {ty-54} {tx+16} {ty-44} "
                 f"Q{tx+26} {ty-24} {tx+22} {ty+6} Q{tx} {ty+12} {tx-20} {ty+6} Z", BK_PJ)
               + bk_dots([(tx - 8, ty - 30), (tx + 10, ty - 16), (tx - 10, ty - 6), (tx + 8, ty - 38)])
               + P(f"M{tx-2} {ty-50} L{tx+12} {ty-40} L{tx+18} {ty-50}", CREAM, OUT, 3.5),
               rot(lean, tx, ty)))
    nl, _ = bk_leg(hip, *params["leg_near"], shoe=params.get("shoe", "slipper"))
    s.append(nl)
    s.append(G(bk_head_side(head_c[0], head_c[1], face), rot(tilt, head_c[0], head_c[1])))
    s.append(params.get("between", ""))
    s.append(bk_arm(sh, *params["arm_near"]))
    s.append(params.get("front", ""))
    return "".join(s)


def bk_side_hands(root, params):
    """Where boku_side puts the far and the near hand, for props held in them."""
    rx, ry = root
    lean = params.get("lean", 0)
    hip = (rx, ry - 14 - bk_leg_drop(params["leg_near"], params["leg_far"]) + params.get("bob", 0))
    sh = jp(hip, 180 + lean, 42)
    out = []
    for key in ("arm_far", "arm_near"):
        a1, a2 = params[key]
        out.append(jp(jp(sh, a1, 22), a2, 22))
    return out


def bk_leg_drop(*legs, l1=22, l2=20):
    """How far below the hip the lowest ankle is, so poses stand on the ground."""
    return max(l1 * math.cos(math.radians(a1)) + l2 * math.cos(math.radians(a2))
               for a1, a2 in legs)


def bk_scale(body, root=None, k=0.9):
    rx, ry = root or BK_ROOT
    return G(body, f"translate({rx} {ry}) scale({k}) translate({-rx} {-ry})")


def boku_front(root, arm_l, arm_r, leg_l=(-4, 2), leg_r=(4, -2), face="sleepy",
               crouch=0, extra_front="", shoe="slipper"):
    rx, ry = root
    hip_y = ry - 14 - bk_leg_drop(leg_l, leg_r) + crouch
    top = hip_y - 52
    s = []
    ll, _ = bk_leg((rx - 12, hip_y), *leg_l, face=-1, shoe=shoe)
    lr, _ = bk_leg((rx + 12, hip_y), *leg_r, face=1, shoe=shoe)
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
    elif face == "shout":
        s.append(P(f"M{cx-34} {ey-20} L{cx-8} {ey-8} M{cx+34} {ey-20} L{cx+8} {ey-8}", None, OUT, 6))
        s.append(P(f"M{cx-27} {ey-2} L{cx-11} {ey+2} M{cx+27} {ey-2} L{cx+11} {ey+2}", None, OUT, 5))
        s.append(P(f"M{cx-20} {cy+20} Q{cx} {cy+14} {cx+20} {cy+20} Q{cx+18} {cy+46} {cx} {cy+46} "
                   f"Q{cx-18} {cy+46} {cx-20} {cy+20} Z", "#8A3A2C", OUT, 4))
        s.append(P(f"M{cx-14} {cy+21} L{cx+14} {cy+21} L{cx+12} {cy+27} L{cx-12} {cy+27} Z", WHITE, None, 0))
        s.append(E(cx, cy + 40, 9, 4, TOMATO, None, 0))
        s.append(P(f"M{cx+30} {cy-44} Q{cx+38} {cy-36} {cx+46} {cy-44} M{cx+48} {cy-42} Q{cx+40} {cy-34} {cx+48} {cy-26} "
                   f"M{cx+46} {cy-24} Q{cx+38} {cy-32} {cx+30} {cy-24} M{cx+28} {cy-26} Q{cx+36} {cy-34} {cx+28} {cy-42}",
                   None, TOMATO, 5))
        s.append(E(cx - 28, cy + 16, 9, 5, TOMATO, None, 0, 0.55) + E(cx + 28, cy + 16, 9, 5, TOMATO, None, 0, 0.55))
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


CAT_BODY = {"walk_fish_1": "walk_1", "walk_fish_2": "walk_2", "sit_fish": "sit", "eat_1": "walk_1",
            "eat_2": "walk_2", "threat": "angry", "kuzaro": "sit", "kuzaro_walk_1": "walk_1",
            "kuzaro_walk_2": "walk_2"}


def cat(pose="sit"):
    """The cat in one pose, in its 200 x 130 box (feet on y 118..124)."""
    s = []
    stripes = "#C4662F"
    name = pose
    pose = CAT_BODY.get(pose, pose)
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
    if name in ("eat_1", "eat_2"):
        # head down at the bowl in front of its paws
        head = (146, 96) if name == "eat_1" else (144, 88)
    if name.startswith("kuzaro"):
        s.append(kz_cat_satchel(pose))
    hx, hy = head
    s.append(poly([(hx - 24, hy - 8), (hx - 20, hy - 36), (hx - 4, hy - 18)], ORANGE))
    s.append(poly([(hx + 6, hy - 18), (hx + 20, hy - 36), (hx + 26, hy - 6)], ORANGE))
    s.append(poly([(hx - 19, hy - 14), (hx - 17, hy - 28), (hx - 9, hy - 18)], PEACH, None, 0))
    s.append(poly([(hx + 11, hy - 18), (hx + 18, hy - 28), (hx + 21, hy - 12)], PEACH, None, 0))
    s.append(E(hx, hy, 28, 24, ORANGE))
    s.append(P(f"M{hx-8} {hy-22} L{hx-6} {hy-12} M{hx+2} {hy-23} L{hx+2} {hy-13}", None, stripes, 4))
    s.append(E(hx + 10, hy + 10, 13, 9, CREAM, None, 0))
    if name == "threat":
        # eyes lit up and fangs out: the cat that scares even Kuzaro
        s.append(P(f"M{hx-14} {hy-8} L{hx-1} {hy-2} M{hx+20} {hy-8} L{hx+8} {hy-2}", None, OUT, 4.5))
        s.append(E(hx - 6, hy + 2, 6, 5, GOLD, OUT, 2.5) + E(hx + 13, hy + 2, 5.5, 5, GOLD, OUT, 2.5))
        s.append(L(hx - 6, hy - 2, hx - 6, hy + 6, OUT, 2.5) + L(hx + 13, hy - 2, hx + 13, hy + 6, OUT, 2.5))
        s.append(P(f"M{hx-4} {hy+12} Q{hx+8} {hy+4} {hx+20} {hy+12} L{hx+18} {hy+22} Q{hx+8} {hy+26} {hx-2} {hy+22} Z",
                   "#8A3A2C", OUT, 3))
        s.append(poly([(hx, hy + 12), (hx + 3, hy + 20), (hx + 6, hy + 12)], WHITE, OUT, 1.5)
                 + poly([(hx + 12, hy + 11), (hx + 15, hy + 19), (hx + 18, hy + 11)], WHITE, OUT, 1.5))
    elif name.startswith("kuzaro"):
        s.append(kz_cat_face(hx, hy))
    elif name in ("eat_1", "eat_2"):
        s.append(P(f"M{hx-12} {hy} Q{hx-6} {hy-6} {hx} {hy} M{hx+8} {hy} Q{hx+14} {hy-6} {hx+20} {hy}", None, OUT, 4))
        if name == "eat_1":
            s.append(E(hx + 11, hy + 14, 7, 5, "#8A3A2C", OUT, 3))
        else:
            s.append(P(f"M{hx+2} {hy+12} Q{hx+6} {hy+16} {hx+10} {hy+12} Q{hx+14} {hy+16} {hx+18} {hy+12}", None, OUT, 3))
    elif pose == "angry":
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
    if name in ("walk_fish_1", "walk_fish_2", "sit_fish"):
        s.append(fish_cake_in_mouth(hx + 22, hy + 16))
    if name.startswith("kuzaro"):
        s.append(G(kz_hair_front(), f"translate({f2(hx - 2)} {f2(hy - 20)}) scale(0.3) translate(-160 -70)"))
        s.append(G(kz_plaster(), f"translate({f2(hx - 28)} {f2(hy - 16)}) scale(0.55) translate(-200 -124)"))
    return "".join(s)


def fish_cake_in_mouth(x, y):
    """Kamaboko on its little board, held crosswise in the cat's mouth."""
    return G([R(-4, 4, 40, 8, LIGHTBROWN, OUT, 3, rx=2),
              P("M-2 5 Q16 -18 34 5 Z", "#F9C9CF", OUT, 3),
              P("M4 2 Q16 -10 28 2", None, "#F4A0A8", 3)],
             f"translate({f2(x - 4)} {f2(y - 6)}) rotate(-8)")


def kz_cat_face(hx, hy):
    """Kuzaro's cocky grin on a cat's head (the cat turned into a Kuzaro cat)."""
    return "".join([
        P(f"M{hx-13} {hy-2} Q{hx-6} {hy-8} {hx+1} {hy-2}", WHITE, OUT, 3)
        + C(hx - 5, hy - 2, 2.6, OUT, None, 0),
        P(f"M{hx+7} {hy-2} Q{hx+14} {hy-8} {hx+21} {hy-2}", WHITE, OUT, 3)
        + C(hx + 15, hy - 2, 2.6, OUT, None, 0),
        P(f"M{hx-14} {hy-10} L{hx-1} {hy-7} M{hx+21} {hy-10} L{hx+8} {hy-7}", None, OUT, 3.5),
        P(f"M{hx-2} {hy+12} Q{hx+10} {hy+26} {hx+22} {hy+10} Q{hx+10} {hy+16} {hx-2} {hy+12} Z",
          "#8A3A2C", OUT, 3),
        R(hx + 6, hy + 12, 6, 5, WHITE, None, 0),
    ])


def kz_cat_satchel(pose):
    """Kuzaro's red satchel on the Kuzaro cat's back."""
    x, y = (52, 62) if pose == "sit" else (60, 46)
    return R(x, y, 34, 28, TOMATO, OUT, 3.5, rx=7) + R(x + 13, y + 12, 8, 6, GOLD, OUT, 2, rx=2)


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
    build_pose_library()
    build_kuzaro_cat_carry()
    build_kuzaro_extra_poses()


# ===========================================================================
# POSE LIBRARY — the poses the stages' own scenes put the characters in
# ===========================================================================
def shovel(grip, tip, far=None):
    """A garden shovel held at `grip` (and `far`, the other hand, up the
    handle) with the blade's tip at `tip`."""
    gx, gy = grip
    tx, ty = tip
    dx, dy = tx - gx, ty - gy
    ln = math.hypot(dx, dy) or 1
    ux, uy = dx / ln, dy / ln
    top = far or (gx - ux * 26, gy - uy * 26)
    neck = (tx - ux * 30, ty - uy * 30)
    ang = math.degrees(math.atan2(uy, ux)) - 90
    blade = G([P("M-13 -2 L13 -2 L12 20 Q0 34 -12 20 Z", STEEL, OUT, 3.5),
               P("M-6 4 L-5 18", None, WHITE, 3)],
              f"translate({f2(neck[0])} {f2(neck[1])}) rotate({f2(ang)})")
    handle = tube([(top[0] - ux * 8, top[1] - uy * 8), neck], 6, LIGHTBROWN, 3)
    grip_bar = tube([(top[0] - ux * 8 - uy * 8, top[1] - uy * 8 + ux * 8),
                     (top[0] - ux * 8 + uy * 8, top[1] - uy * 8 - ux * 8)], 6, TOMATO, 3)
    return grip_bar + handle + blade


def dirt(cx, cy, k=1.0):
    clods = [(-16, -6, 6), (0, -14, 5), (14, -4, 6), (-6, 2, 4), (22, -16, 4), (-26, -16, 3.5)]
    return "".join(C(cx + x * k, cy + y * k, r * k, "#8C5A36", OUT, 2.5) for x, y, r in clods)


def hand_mirror(cx, cy, ang=0, k=1.0):
    return G([tube([(0, 22), (0, 54)], 9, PLUM, 3.5),
              E(0, 0, 24, 28, PLUM, OUT, 4),
              E(0, 0, 17, 21, SKY, OUT, 3),
              P("M-9 -8 Q-4 -16 4 -16", None, WHITE, 4)],
             f"translate({f2(cx)} {f2(cy)}) rotate({f2(ang)}) scale({f2(k)})")


def folding_fan(cx, cy, ang=0, k=1.0):
    ribs = []
    for a in range(-60, 61, 20):
        p = jp((0, 0), 180 + a, 44)
        ribs.append(L(0, 0, p[0], p[1], OUT, 2))
    return G([P("M0 0 L-38 -22 A44 44 0 0 1 38 -22 Z", TOMATO, OUT, 3.5)] + ribs
             + [P("M-30 -30 A40 40 0 0 1 30 -30", None, GOLD, 4), C(0, 0, 4, GOLD, OUT, 2)],
             f"translate({f2(cx)} {f2(cy)}) rotate({f2(ang)}) scale({f2(k)})")


def caltrops_at(x, y, k=1.0):
    s = []
    for dx, a in ((-22, 10), (0, -20), (24, 30)):
        pts = []
        for i in range(8):
            r = 11 if i % 2 == 0 else 4
            an = math.radians(a + i * 45)
            pts.append((x + dx * k + r * k * math.cos(an), y + r * k * 0.7 * math.sin(an)))
        s.append(poly(pts, STEEL, OUT, 2.5))
    return "".join(s)


def ouch(cx, cy, k=1.0):
    return G([poly(star(0, 0, 16, 7, 6), GOLD, OUT, 3),
              P("M22 -14 L32 -22 M24 4 L36 6 M-22 -14 L-32 -22", None, OUT, 3)],
             f"translate({f2(cx)} {f2(cy)}) scale({f2(k)})")


def water_band(w, y, h, op=0.7):
    """Pond water in front of a figure: a band with ripples, lighter rings."""
    return "".join([
        P(f"M0 {y} Q{w*0.25} {y-8} {w*0.5} {y} Q{w*0.75} {y+8} {w} {y} L{w} {y+h} L0 {y+h} Z",
          SKY, None, 0, op),
        P(f"M0 {y} Q{w*0.25} {y-8} {w*0.5} {y} Q{w*0.75} {y+8} {w} {y}", None, OUT, 4),
        P(f"M{w*0.12} {y+16} Q{w*0.22} {y+10} {w*0.34} {y+16} M{w*0.62} {y+22} Q{w*0.74} {y+16} {w*0.86} {y+22}",
          None, WHITE, 4, 0.9),
    ])


def picture_frame(w, h, inner):
    """A gilt picture frame w x h with `inner` drawn on its mat."""
    return "".join([
        R(4, 4, w - 8, h - 8, GOLD, OUT, SW, rx=6),
        R(18, 18, w - 36, h - 36, "#E0A944", OUT, 3.5, rx=3),
        R(28, 28, w - 56, h - 56, "#F6E7C8", OUT, 4),
        inner,
        R(28, 28, w - 56, h - 56, None, OUT, 4),
        P(f"M12 12 L28 28 M{w-12} 12 L{w-28} 28 M12 {h-12} L28 {h-28} M{w-12} {h-12} L{w-28} {h-28}",
          None, OUT, 3),
        C(w / 2, 11, 4, WHITE, None, 0, 0.8),
    ])


def boku_bust(cx, cy, face="sleepy", powder=False, fan=False):
    """Boku from the chest up, hands folded, sitting for his portrait."""
    s = [bk_torso_front(cx, cy, cy + 80, 56, 70)]
    head = bk_head_front(cx, cy - 50, face)
    if powder:
        head = head.replace(f'fill="{PEACH}"', 'fill="#FFFDF6"')
        # the lady's hair ornament
        head += C(cx - 40, cy - 96, 9, TOMATO, OUT, 3) + C(cx - 40, cy - 96, 3.5, GOLD, None, 0)
    s.append(head)
    s.append(bk_arm((cx - 24, cy + 12), 30, 110) + bk_arm((cx + 24, cy + 12), -30, -110))
    if fan:
        s.append(folding_fan(cx + 48, cy + 10, 28, 0.8))
    return "".join(s)


def kz_grip_hand(side):
    """Kuzaro's hand gripping an edge (a sill, a rim): fingers over the edge,
    drawn in a 64 x 56 box with the edge at y 30."""
    sx = -1 if side < 0 else 1
    s = [R(10, 30, 44, 24, PEACH, OUT, 4.5, rx=10)]   # the back of the hand below the edge
    for i in range(4):
        x = 16 + i * 11
        s.append(E(x, 28, 7, 10, PEACH, OUT, 4))
    s.append(E(32 + sx * 24, 36, 8, 10, PEACH, OUT, 4))  # the thumb on the outside
    s.append(P("M14 38 L50 38", None, SKIN_SH, 3, 0.6))
    return "".join(s)


def build_pose_library():
    def boku(name, body, purpose, w=BK_W, h=BK_H, root=BK_ROOT):
        write(f"Characters/Boku/{name}", w, h, bk_scale(body, root), purpose, "char:Boku",
              (0.5, round((h - root[1]) / h, 3)))

    # Digging the hole with the shovel (two frames, side view facing right).
    dig = []
    for i, pr in enumerate((
            {"lean": 8, "leg_near": (14, 4), "leg_far": (-16, -8), "arm_near": (70, 110),
             "arm_far": (60, 90), "bob": 0},
            {"lean": 22, "leg_near": (24, 0), "leg_far": (-20, -30), "arm_near": (40, 60),
             "arm_far": (34, 50), "bob": 4})):
        far, near = bk_side_hands(BK_ROOT, pr)
        tip = (near[0] + 56, near[1] - 40) if i == 0 else (near[0] + 44, BK_ROOT[1] + 2)
        pr = dict(pr, between=shovel(near, tip, far))
        extra = dirt(tip[0] + 4, tip[1] - 6, 0.9) if i == 0 else dirt(tip[0] + 6, BK_ROOT[1] - 4, 1.1)
        dig.append(extra + boku_side(BK_W, BK_H, BK_ROOT, pr, "happy"))
    boku("dig_1", dig[0], "digging, frame 1 of 2: the shovel comes up with a load of earth (facing right)")
    boku("dig_2", dig[1], "digging, frame 2 of 2: the shovel pushed into the ground (facing right)")

    # Rubber boots: standing and a walk cycle, for walking over the caltrops.
    boku("boots_stand", boku_front(BK_ROOT, (-14, -6), (14, 6), face="happy", shoe="boots"),
         "standing in yellow rubber boots, pleased (stage 10)")
    walk = [
        {"leg_near": (28, 12), "leg_far": (-24, -40), "arm_near": (-28, -14), "arm_far": (26, 50), "bob": 0},
        {"leg_near": (4, -6), "leg_far": (-2, -60), "arm_near": (-4, 10), "arm_far": (4, 20), "bob": -4},
        {"leg_near": (-24, -40), "leg_far": (28, 12), "arm_near": (26, 50), "arm_far": (-28, -14), "bob": 0},
    ]
    for i, pr in enumerate(walk):
        boku(f"boots_walk_{i + 1}", boku_side(BK_W, BK_H, BK_ROOT, dict(pr, shoe="boots"), "happy"),
             f"walking in the rubber boots, frame {i + 1} of 3, facing right")

    # On the caltrops: hopping, one knee up, in tears (bad end), also in straw sandals.
    hop = boku_front(BK_ROOT, (-120, -150), (110, 160), (-70, 10), (4, -2), face="cry")
    boku("makibishi", caltrops_at(100, 214) + hop + ouch(150, 200, 0.8),
         "hopping on the caltrops in his slippers, crying (stage 10 bad end)")
    hop = boku_front(BK_ROOT, (-120, -150), (110, 160), (-70, 10), (4, -2), face="cry", shoe="waraji")
    boku("makibishi_waraji", caltrops_at(100, 214) + hop + ouch(150, 200, 0.8),
         "the same in straw sandals, no help at all (stage 10 bad end)")

    # Crying, for the bad ends.
    boku("cry", boku_front(BK_ROOT, (-40, 160), (40, -160), face="cry"),
         "standing, rubbing his eyes, crying (bad ends)")

    # The hand mirror held up (stage 17), and the same turned to stone.
    mirror = boku_front(BK_ROOT, (-30, 40), (130, 170), face="happy")
    mirror += hand_mirror(166, 40, 20, 0.9)
    boku("mirror", mirror, "holding the hand mirror up to the light (stage 17)")
    boku("mirror_stone", to_stone(mirror), "holding the mirror, turned to stone (stage 17)")

    # Hiding under a sheet, eyes peeking out.
    sheet = "".join([
        P("M18 218 Q20 120 56 76 Q100 30 144 76 Q180 120 182 218 Z", WHITE, OUT, SW),
        P("M40 170 Q100 150 160 170 M30 200 Q100 180 170 200", None, SKY, 6),
        P("M64 100 Q100 84 136 100 Q130 128 100 128 Q70 128 64 100 Z", "#2E1B12", OUT, 4),
        E(86, 108, 7, 9, WHITE, OUT, 2.5) + C(88, 110, 3.5, OUT, None, 0),
        E(114, 108, 7, 9, WHITE, OUT, 2.5) + C(116, 110, 3.5, OUT, None, 0),
        E(62, 124, 9, 8, PEACH, OUT, 3.5) + E(138, 124, 9, 8, PEACH, OUT, 3.5),
        E(60, 218, 16, 7, BK_SLIPPER, OUT, 4) + E(140, 218, 16, 7, BK_SLIPPER, OUT, 4),
        P("M24 90 Q16 104 22 118 M176 90 Q184 104 178 118", None, OUT, 3.5, 0.5),
    ])
    boku("hiding", sheet, "hiding under a sheet, only his eyes and hands showing, trembling")

    # In the pond: waist-deep and waving for help, and bobbing happily in a swim ring.
    w, h = 220, 240
    cx = 110
    body = (bk_torso_front(cx, 120, 194) + bk_head_front(cx, 70, "scared")
            + bk_arm((cx - 22, 130), -120, -150, 24, 26) + bk_arm((cx + 22, 130), 120, 150, 24, 26))
    write("Characters/Boku/in_water", w, h,
          body + water_band(w, 186, 54, 0.85) + C(28, 170, 5, WHITE, OUT, 2) + C(196, 162, 4, WHITE, OUT, 2),
          "in the pond up to his waist, arms up for help; pivot on the water line (stage 7)", "char:Boku",
          (0.5, round(54 / h, 3)))
    w, h = 240, 240
    cx = 120
    ring_back = P(f"M{cx-78} 176 Q{cx} 140 {cx+78} 176", None, OUT, 32) + P(f"M{cx-78} 176 Q{cx} 140 {cx+78} 176", None, TOMATO, 24)
    ring_front = "".join([
        E(cx, 180, 82, 26, TOMATO, OUT, 4.5),
        E(cx, 176, 56, 12, "#2E1B12", None, 0, 0),
        P(f"M{cx-60} 186 Q{cx-40} 200 {cx-16} 204", None, WHITE, 9),
        P(f"M{cx+20} 204 Q{cx+44} 200 {cx+62} 188", None, WHITE, 9),
    ])
    body = (bk_torso_front(cx, 110, 184) + bk_head_front(cx, 60, "happy"))
    arms = (bk_arm((cx - 24, 122), -60, -100, 24, 26) + bk_arm((cx + 24, 122), 60, 100, 24, 26))
    write("Characters/Boku/floating", w, h,
          ring_back + body + ring_front + arms + water_band(w, 190, 50, 0.8)
          + P(f"M{cx-100} 176 Q{cx-92} 170 {cx-84} 176 M{cx+86} 172 Q{cx+94} 166 {cx+102} 172", None, WHITE, 4),
          "floating in a swim ring, arms over it, happy; pivot on the water line (stage 7)", "char:Boku",
          (0.5, round(50 / h, 3)))

    # In the picture frame (stage 19): plain, and powdered up as a lady with a fan.
    fw, fh = 240, 290
    for name, face, powder, fan, purpose in (
            ("framed", "sleepy", False, False, "sitting very still inside the gilt picture frame, a plain Boku (stage 19)"),
            ("framed_powder", "powder", True, True,
             "in the picture frame powdered white like an old painting of a lady, with a fan (stage 19)")):
        write(f"Characters/Boku/{name}", fw, fh, picture_frame(fw, fh, boku_bust(fw / 2, 168, face, powder, fan)),
              purpose, "char:Boku", (0.5, 0.5))

    # Kuzaro: the second carrying frame, and his hands gripping an edge (cameos).
    boku_under = G(bk_scale(boku_front(BK_ROOT, (-150, -120), (160, 200), (-50, -20), (40, 20),
                                       face="cry"), k=0.86),
                   "translate(262 250) rotate(78) translate(-100 -136)")
    carry = kz_posed({"face": "happy", "arm_left": 20, "arm_right": -14, "leg_left": -14,
                      "leg_right": 14, "between_arms": boku_under, "body": (-2, 0, -4)})
    write("Characters/Kuzaro/pose_carry_2", 420, 350, G(carry, tr(20, 10)),
          "carrying Boku off, second walk frame (legs the other way, Boku kicking); same box and pivot as pose_carry",
          "char:Kuzaro", (round(180 / 420, 3), round(8 / 350, 3)))
    for side, nm in ((-1, "hand_grip_left"), (1, "hand_grip_right")):
        write(f"Characters/Kuzaro/{nm}", 64, 56, kz_grip_hand(side),
              "his hand gripping an edge (a window sill, a vase's rim, a TV); pivot on the edge",
              "char:Kuzaro", (0.5, round(26 / 56, 3)))

    # The brother shouting, fist up: the second frame of "Angry".
    s, _, _ = brother((-30, -10), (150, 172), "shout")
    write("Characters/Brother/angry_shout", BR_W, BR_H, s, "shouting, fist raised (second frame of Angry)",
          "char:Brother", (0.5, round(6 / BR_H, 3)))

    # The cat: the fish-cake walk, eating, the big threat, the Kuzaro cat.
    for pose, purpose in (("walk_fish_1", "carrying the fish cake in its mouth, walk frame 1 of 2"),
                          ("walk_fish_2", "carrying the fish cake, walk frame 2 of 2"),
                          ("sit_fish", "sitting with the fish cake in its mouth, pleased"),
                          ("eat_1", "eating, head down at the bowl (frame 1 of 2, mouth open)"),
                          ("eat_2", "eating, frame 2 of 2 (chewing)"),
                          ("threat", "fur up, eyes lit, fangs out: the zoomed-up cat that scares Kuzaro"),
                          ("kuzaro", "the Kuzaro cat: the cat turned into Kuzaro by magic (his hair, plaster, grin and satchel)"),
                          ("kuzaro_walk_1", "the Kuzaro cat walking, frame 1 of 2"),
                          ("kuzaro_walk_2", "the Kuzaro cat walking, frame 2 of 2")):
        base = CAT_BODY[pose]
        shift = {"angry": (8, 0), "walk_1": (12, 0), "walk_2": (12, 0)}.get(base, (15, 0))
        write(f"Characters/Cat/{pose}", CAT_W, CAT_H, G(cat(pose), tr(*shift)), purpose, "char:Cat",
              (0.5, round(6 / CAT_H, 3)))
    # one flat colour for every fill and outline, so the shapes merge into one silhouette;
    # fade it with the image's alpha (shapes drawn see-through one by one would show their overlaps)
    shadow = re.sub(r'(fill|stroke)="#[0-9A-Fa-f]{6}"', r'\1="#5A4236"', G(cat("angry"), tr(8, 0)))
    write("Characters/Cat/shadow", CAT_W, CAT_H, shadow,
          "the cat's shadow (arched silhouette, opaque: fade it with the image's alpha), to grow on the wall behind it",
          "char:Cat",
          (0.5, round(6 / CAT_H, 3)))
    puff = [C(x, y, r, CREAM, OUT, 4) for x, y, r in
            ((60, 90, 34), (100, 70, 40), (142, 92, 34), (80, 118, 30), (124, 120, 30))]
    puff += [C(x, y, r, WHITE, None, 0) for x, y, r in ((92, 70, 22), (136, 92, 16))]
    puff += [poly(star(x, y, r, r * 0.42), GOLD, OUT, 3) for x, y, r in
             ((30, 40, 14), (168, 34, 16), (176, 128, 11), (22, 128, 10), (100, 18, 12))]
    write("Characters/Cat/fx_puff", 200, 160, "".join(puff),
          "magic puff with stars (the magic stick turning the cat into the Kuzaro cat); pivot centre",
          "char:Cat", (0.5, 0.5))


def kuzaro_cat_carry(frame):
    """The Kuzaro cat walking off with Boku slung over its back, in a 260 x 200 box
    with the feet on y 194."""
    boku = G(bk_scale(boku_front(BK_ROOT, (-150, -120), (150, 120), (-40, -20), (40, 20), face="cry"), k=0.9),
             "translate(92 76) rotate(-80) scale(0.42) translate(-100 -120)")
    body = G(cat(f"kuzaro_walk_{frame}"), "translate(2 38) scale(1.22)")
    kick = "" if frame == 1 else P("M36 40 L28 30 M44 34 L42 22", None, OUT, 3, 0.6)
    return body + boku + kick


def build_kuzaro_cat_carry():
    for i in (1, 2):
        write(f"Characters/Cat/kuzaro_carry_{i}", 260, 200, kuzaro_cat_carry(i),
              f"the Kuzaro cat carrying Boku off on its back, walk frame {i} of 2 (stage 18 bad end)",
              "char:Cat", (0.5, round(6 / 200, 3)))


SOOT_MAP = {PEACH: "#9C8474", SKIN_SH: "#7E6A5C", ORANGE: "#8E6A52", CREAM: "#A89888", BROWN: "#3F2C22",
            "#9C6640": "#5A4336", PLUM: "#6E5560", TOMATO: "#8A5248", "#F08A7A": "#8E6E62"}


def to_soot(svg):
    for a, b in SOOT_MAP.items():
        svg = svg.replace(f'"{a}"', f'"{b}"')
    return svg


def build_kuzaro_extra_poses():
    """Two more full poses for the stages' own Kuzaro figures: scared off at a run, and sooty."""
    def put(name, w, h, body, purpose, pivot):
        write(f"Characters/Kuzaro/{name}", w, h, body, purpose, "char:Kuzaro", pivot)

    run = kz_posed({"face": "scared", "arm_left": 130, "arm_right": -120, "leg_left": 28, "leg_right": -30,
                    "body": (-8, 0, 0), "arms_front": True, "head": -6})
    lines = P("M262 150 L306 150 M270 190 L314 190 M262 230 L300 230", None, OUT, 5, 0.45)
    drops = (P("M52 60 Q60 74 54 80 Q44 80 46 70 Z", SKY, OUT, 3)
             + P("M270 40 Q278 54 272 60 Q262 60 264 50 Z", SKY, OUT, 3))
    put("pose_run_scared", 320, 360, G(lines + run + drops, tr(0, 20)),
        "scared off, running away to the left with his arms up (mirror with scale x = -1 to run right)",
        (0.5, round(8 / 360, 3)))
    sooty = to_soot(kz_posed({"face": "dizzy", "arm_left": 20, "arm_right": -20}))
    smoke = "".join(C(x, y, r, "#B8B0A8", OUT, 3.5, 0.9) for x, y, r in
                    ((120, 40, 18), (150, 22, 22), (186, 30, 20), (210, 14, 14), (100, 18, 12)))
    sparks = "".join(poly(star(x, y, 9, 3.5, 4), GOLD, OUT, 2) for x, y in ((70, 120), (254, 100), (240, 170)))
    put("pose_sooty", 320, 360, G(sooty + smoke + sparks, tr(0, 20)),
        "sooty and smoking after a blast (a microwave, a spell), dizzy", (0.5, round(8 / 360, 3)))
