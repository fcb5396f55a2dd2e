#!/usr/bin/env python3
"""Characters, item pictures and stage rooms as SVG sprites.

Writes, under assets/Resources/Sprite/:
  Characters/Kuzaro, Characters/Boku, Characters/Brother, Characters/Cat
  ItemImage/item_<id>.svg
  Stages/Stage01, Stages/Common
and the sprite reference docs/art-characters.md.

Run from anywhere with Debian's python (it has fontTools):
    /usr/bin/python3 tools/gen_char_art.py
Options:
    --rig-json FILE   also dump the character rigs (parts, pivots, rest
                      placement) as JSON, for preview and animation tools

Everything is drawn for nanosvg (SDL2_image): paths, circles, ellipses,
rects, polygons and groups with transforms; no text elements, filters,
masks or clip paths.  Characters are drawn once in a "figure frame"
(SVG coordinates, y down) and cut into part sprites, so the part sprites
fit back together exactly when each pivot is put at its rest place.
"""

from __future__ import annotations

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SPRITE = os.path.join(ROOT, "assets", "Resources", "Sprite")
DOC = os.path.join(ROOT, "docs", "art-characters.md")

sys.path.insert(0, HERE)
import svgtext  # noqa: E402  (shared text-outline helper)

# ---------------------------------------------------------------------------
# Palette.  The game's warm palette, plus a few tints of it for shading and
# metal, so that everything stays in one family.
# ---------------------------------------------------------------------------
CREAM = "#FFF3D6"
PEACH = "#FFC48C"
ORANGE = "#F08A4B"
TOMATO = "#E05A47"
BROWN = "#7A4A2A"
OUT = "#3B2418"
GREEN = "#8BBF6A"
SKY = "#9ED8E8"
PLUM = "#8E5A8C"
# tints
WHITE = "#FFFBF0"      # eye whites, highlights
GOLD = "#F7C95C"       # keys, coins, the sun
STEEL = "#C8C4BC"      # warm grey for metal
STEEL_D = "#9A948A"
DARKGREEN = "#5E9446"
LIGHTBROWN = "#B07A4F"
SKIN_SH = "#F0A56E"    # skin in shadow
WALL_CREAM = "#FBE9C4"
STONE = "#B9B1A4"

SW = 5  # standard outline width at native size


# ---------------------------------------------------------------------------
# Small SVG writer
# ---------------------------------------------------------------------------
def f2(v: float) -> str:
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _attrs(fill=None, stroke=OUT, sw=SW, extra=None, opacity=None):
    a = []
    a.append(f'fill="{fill}"' if fill else 'fill="none"')
    if stroke and sw:
        a.append(f'stroke="{stroke}" stroke-width="{f2(sw)}" '
                 'stroke-linejoin="round" stroke-linecap="round"')
    if opacity is not None:
        a.append(f'opacity="{f2(opacity)}"')
    if extra:
        a.append(extra)
    return " ".join(a)


def P(d, fill=None, stroke=OUT, sw=SW, opacity=None, extra=None):
    return f'<path d="{d}" {_attrs(fill, stroke, sw, extra, opacity)}/>'


def C(cx, cy, r, fill=None, stroke=OUT, sw=SW, opacity=None):
    return (f'<circle cx="{f2(cx)}" cy="{f2(cy)}" r="{f2(r)}" '
            f'{_attrs(fill, stroke, sw, None, opacity)}/>')


def E(cx, cy, rx, ry, fill=None, stroke=OUT, sw=SW, opacity=None, rot=None):
    t = f' transform="rotate({f2(rot)} {f2(cx)} {f2(cy)})"' if rot else ""
    return (f'<ellipse cx="{f2(cx)}" cy="{f2(cy)}" rx="{f2(rx)}" ry="{f2(ry)}" '
            f'{_attrs(fill, stroke, sw, None, opacity)}{t}/>')


def R(x, y, w, h, fill=None, stroke=OUT, sw=SW, rx=0, opacity=None, rot=None):
    r = f' rx="{f2(rx)}"' if rx else ""
    t = ""
    if rot:
        t = f' transform="rotate({f2(rot)} {f2(x + w / 2)} {f2(y + h / 2)})"'
    return (f'<rect x="{f2(x)}" y="{f2(y)}" width="{f2(w)}" height="{f2(h)}"{r} '
            f'{_attrs(fill, stroke, sw, None, opacity)}{t}/>')


def L(x1, y1, x2, y2, stroke=OUT, sw=SW, opacity=None):
    return (f'<line x1="{f2(x1)}" y1="{f2(y1)}" x2="{f2(x2)}" y2="{f2(y2)}" '
            f'{_attrs(None, stroke, sw, None, opacity)}/>')


def poly(pts, fill=None, stroke=OUT, sw=SW, closed=True, opacity=None):
    s = " ".join(f"{f2(x)},{f2(y)}" for x, y in pts)
    tag = "polygon" if closed else "polyline"
    return f'<{tag} points="{s}" {_attrs(fill, stroke, sw, None, opacity)}/>'


def G(content, transform=None, opacity=None):
    body = "".join(content) if isinstance(content, (list, tuple)) else content
    a = ""
    if transform:
        a += f' transform="{transform}"'
    if opacity is not None:
        a += f' opacity="{f2(opacity)}"'
    return f"<g{a}>{body}</g>"


def tube(pts, width, fill, sw=SW, stroke=OUT):
    """A limb: a thick round-capped line with an outline, as two strokes."""
    d = "M" + " L".join(f"{f2(x)} {f2(y)}" for x, y in pts)
    return (P(d, None, stroke, width + 2 * sw) + P(d, None, fill, width))


def ctube(d, width, fill, sw=SW, stroke=OUT):
    """Like tube, for any path data (curves allowed)."""
    return P(d, None, stroke, width + 2 * sw) + P(d, None, fill, width)


def rot(a, cx, cy):
    return f"rotate({f2(a)} {f2(cx)} {f2(cy)})"


def tr(x, y):
    return f"translate({f2(x)} {f2(y)})"


def doc(w, h, body):
    w = int(round(w))
    h = int(round(h))
    inner = "".join(body) if isinstance(body, (list, tuple)) else body
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{inner}</svg>\n')


def star(cx, cy, r_out, r_in, n=5, start=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(start + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def shade(d, opacity=0.13):
    """A flat shadow shape in the outline colour, no outline."""
    return P(d, OUT, None, 0, opacity)


# ---------------------------------------------------------------------------
# Registry of written sprites, for the reference doc
# ---------------------------------------------------------------------------
SPRITES: list[dict] = []   # path, w, h, pivot, purpose, group
RIGS: dict[str, dict] = {}


def write(rel, w, h, body, purpose, group, pivot=None, extra=None):
    path = os.path.join(SPRITE, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(doc(w, h, body))
    rec = {"path": "Sprite/" + rel, "w": int(round(w)), "h": int(round(h)),
           "pivot": pivot, "purpose": purpose, "group": group}
    if extra:
        rec.update(extra)
    SPRITES.append(rec)
    return rec


class Figure:
    """A character drawn in one frame and cut into part sprites.

    The root is the point between the feet on the ground.  Every part is a
    crop box of the frame with a pivot; rest placement is where the pivot
    sits relative to the root (x right, y up, layout units).
    """

    def __init__(self, name, root_x, root_y):
        self.name = name
        self.rx = root_x
        self.ry = root_y
        self.parts = []

    def part(self, file, box, pivot, content, purpose, order, parent="root"):
        x0, y0, x1, y1 = box
        w, h = x1 - x0, y1 - y0
        px, py = pivot
        npx = (px - x0) / w
        npy = (y1 - py) / h
        rest = (px - self.rx, self.ry - py)
        rel = f"Characters/{self.name}/{file}"
        rec = write(rel, w, h, G(content, tr(-x0, -y0)), purpose,
                    f"char:{self.name}", (round(npx, 3), round(npy, 3)),
                    {"rest": (round(rest[0], 1), round(rest[1], 1)),
                     "order": order, "parent": parent})
        self.parts.append(rec)
        return rec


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


# ===========================================================================
# ITEM PICTURES — 160 x 160, thick outlines, readable at 80 px
# ===========================================================================
IW = 6  # item outline width


def it_glue():
    # adhesive tube, squeezed, with a drop at the nozzle
    return "".join([
        P("M30 112 L98 44 Q106 36 114 44 L126 56 Q134 64 126 72 L58 140 Z", CREAM, OUT, IW),
        P("M30 112 L58 140 L46 150 Q40 154 34 148 L22 136 Q16 130 20 124 Z", ORANGE, OUT, IW),
        P("M48 108 L96 60 L116 80 L68 128 Z", ORANGE, OUT, 4),
        P("M60 110 L98 72", None, CREAM, 5),
        P("M114 44 L126 32 L138 44 L126 56 Z", STEEL, OUT, IW),
        P("M132 38 L144 26", None, OUT, 9), P("M132 38 L144 26", None, CREAM, 3),
        P("M144 14 Q154 26 148 32 Q140 36 138 28 Q138 22 144 14 Z", SKY, OUT, 4),
        P("M38 122 L50 134 M30 130 L42 142", None, OUT, 3),
    ])


def it_banana():
    return "".join([
        P("M22 52 Q20 118 80 132 Q124 140 146 108 Q120 118 92 108 Q50 92 40 48 Z", GOLD, OUT, IW),
        P("M40 48 Q50 92 92 108 Q120 118 146 108 Q132 126 110 128", None, OUT, 4),
        P("M34 66 Q42 104 82 118", None, "#FBE39A", 6),
        P("M22 52 L18 34 L34 30 L40 48", BROWN, OUT, 5),
        P("M146 108 L152 112", None, OUT, 8),
    ])


def it_peel():
    # the classic slippery peel, flaps spread on the floor
    flaps = []
    for a, ln in ((-70, 64), (-20, 58), (25, 60), (70, 66)):
        tip = jp((80, 78), 180 - a + 180, ln)
        l1 = jp((80, 78), 180 - a + 180 - 32, 24)
        r1 = jp((80, 78), 180 - a + 180 + 32, 24)
        flaps.append(P(f"M{f2(l1[0])} {f2(l1[1])} Q{f2(tip[0] - 10)} {f2(tip[1] - 6)} {f2(tip[0])} {f2(tip[1])} "
                       f"Q{f2(tip[0] + 10)} {f2(tip[1] - 6)} {f2(r1[0])} {f2(r1[1])} Z", GOLD, OUT, 5))
    return "".join([
        E(80, 128, 62, 10, OUT, None, 0, 0.12),
        "".join(flaps),
        P("M62 84 Q60 50 80 30 Q100 50 98 84 Q80 96 62 84 Z", GOLD, OUT, 5),
        P("M70 80 Q70 56 80 42 Q90 56 90 80 Z", CREAM, None, 0),
        R(74, 16, 12, 18, BROWN, OUT, 4, rx=3),
    ])


def it_mikan():
    return "".join([
        C(80, 90, 54, ORANGE, OUT, IW),
        P("M46 70 Q54 52 72 46", None, "#F8B07A", 7),
        C(64, 96, 2.5, "#C4662F", None, 0), C(96, 106, 2.5, "#C4662F", None, 0),
        C(90, 76, 2.5, "#C4662F", None, 0), C(110, 90, 2.5, "#C4662F", None, 0),
        P("M80 40 Q84 30 92 28", None, OUT, 5),
        P("M84 38 Q100 14 128 22 Q116 44 84 38 Z", GREEN, OUT, 5),
        P("M90 34 Q106 26 118 26", None, DARKGREEN, 3),
        C(80, 40, 6, DARKGREEN, OUT, 4),
    ])


def it_shovel():
    return "".join([
        P("M62 98 L112 40", None, OUT, 20), P("M62 98 L112 40", None, LIGHTBROWN, 9),
        R(98, 18, 40, 22, TOMATO, OUT, IW, rx=10, rot=-50),
        P("M30 96 Q50 86 72 108 Q70 132 46 148 Q20 152 14 140 Q10 116 30 96 Z", STEEL, OUT, IW),
        P("M28 112 Q40 104 54 118", None, WHITE, 5),
        P("M64 100 L76 88", None, OUT, 10),
    ])


def it_puppy():
    return "".join([
        ctube("M112 118 Q136 110 132 88", 12, CREAM, IW),
        E(84, 116, 40, 30, CREAM, OUT, IW),
        E(62, 140, 14, 9, CREAM, OUT, 5), E(96, 142, 14, 9, CREAM, OUT, 5),
        P("M34 48 Q20 60 26 88 Q40 92 46 70 Z", BROWN, OUT, 5),
        P("M126 48 Q140 60 134 88 Q120 92 114 70 Z", BROWN, OUT, 5),
        C(80, 66, 38, CREAM, OUT, IW),
        E(98, 58, 14, 12, PEACH, None, 0),
        E(66, 64, 5, 7, OUT, None, 0), E(94, 64, 5, 7, OUT, None, 0),
        C(68, 61, 2, WHITE, None, 0), C(96, 61, 2, WHITE, None, 0),
        E(80, 80, 9, 6, OUT, None, 0),
        P("M72 88 Q80 96 88 88", None, OUT, 4),
        P("M78 94 Q80 106 86 100", TOMATO, OUT, 3),
        R(56, 98, 48, 10, TOMATO, OUT, 4, rx=5), C(80, 110, 6, GOLD, OUT, 3.5),
    ])


def it_screwdriver():
    return "".join([
        P("M70 90 L132 28", None, OUT, 16), P("M70 90 L132 28", None, STEEL, 6),
        P("M132 28 L144 16", None, OUT, 8),
        R(20, 80, 76, 34, TOMATO, OUT, IW, rx=14, rot=-45),
        P("M36 110 L82 64 M46 120 L92 74", None, "#F08A7A", 5),
    ])


def it_pendant():
    return "".join([
        P("M34 20 Q80 96 126 20", None, OUT, 8), P("M34 20 Q80 96 126 20", None, GOLD, 3),
        C(80, 104, 38, GOLD, OUT, IW),
        C(80, 104, 24, SKY, OUT, 4),
        P("M70 92 Q76 86 84 88", None, WHITE, 5),
        poly(star(80, 106, 11, 5), WHITE, None, 0, 0.9),
        C(80, 62, 8, GOLD, OUT, 4),
    ])


def it_boots():
    boot = "".join([
        P("M20 30 L62 30 L64 108 Q96 110 104 126 L104 142 L18 142 Z", GOLD, OUT, IW),
        R(14, 22, 54, 14, GOLD, OUT, IW, rx=5),
        P("M18 128 L104 128", None, OUT, 4),
        P("M30 44 L30 100", None, "#FBE39A", 6),
    ])
    return G(boot, "translate(34 -8)") + G(boot, "translate(4 8)")


def it_cracker():
    return G(party_cracker(0, 0, 35, 1.5), "translate(58 118)") + G(
        [R(104, 30, 12, 6, TOMATO, OUT, 2.5, rot=20), R(122, 52, 12, 6, SKY, OUT, 2.5, rot=-30),
         R(96, 16, 12, 6, GREEN, OUT, 2.5, rot=50)])


def it_extinguisher():
    return G(extinguisher(0, 0, 1.0), "translate(70 152) scale(1.18)")


def it_lamp():
    return "".join([
        P("M96 70 Q140 56 150 34 Q154 48 140 64 Q122 84 100 92 Z", GOLD, OUT, IW),
        P("M30 78 Q10 80 12 100 Q14 116 34 110", None, OUT, 12), P("M30 78 Q10 80 12 100 Q14 116 34 110", None, GOLD, 4),
        P("M26 80 Q30 132 80 132 Q120 130 112 76 Z", GOLD, OUT, IW),
        E(70, 78, 46, 12, ORANGE, OUT, IW),
        P("M56 66 Q70 48 84 66", GOLD, OUT, 5), C(70, 52, 6, TOMATO, OUT, 4),
        E(70, 140, 30, 8, ORANGE, OUT, 5),
        P("M44 100 Q66 112 94 100", None, "#FBE39A", 5),
        P("M148 30 Q156 18 148 8 M138 24 Q132 14 138 6", None, PLUM, 4, 0.8),
    ])


def it_fishcake():
    # kamaboko on its little wooden board
    return "".join([
        R(14, 110, 132, 26, LIGHTBROWN, OUT, IW, rx=4),
        P("M20 112 Q20 42 80 40 Q140 42 140 112 Z", CREAM, OUT, IW),
        P("M28 112 Q28 56 80 54 Q132 56 132 112", None, TOMATO, 14),
        P("M40 126 L120 126", None, BROWN, 3),
        P("M64 70 Q80 62 96 70", None, WHITE, 5),
    ])


def it_conch():
    # horagai: a spiral-topped shell horn with its mouthpiece and cord
    return "".join([
        P("M24 122 Q40 72 96 42 Q136 24 150 58 Q154 92 122 114 Q84 138 24 122 Z", CREAM, OUT, IW),
        P("M52 104 Q66 78 92 62 M70 114 Q88 88 114 74 M40 94 Q52 70 78 54", None, ORANGE, 6),
        C(122, 58, 24, CREAM, OUT, 5),
        P("M122 58 m-6 0 a6 6 0 1 1 12 0 a12 12 0 1 1 -24 0 a18 18 0 1 1 36 0", None, OUT, 4),
        P("M46 120 Q86 106 120 112 Q94 132 54 130 Z", PEACH, OUT, 4),
        P("M28 120 L10 140", None, OUT, 18), P("M28 120 L10 140", None, BROWN, 8),
        P("M18 132 Q30 150 52 146 Q70 144 78 152", None, TOMATO, 5),
        C(80, 152, 5, TOMATO, OUT, 3),
    ])


def it_slipper():
    return "".join([
        P("M16 112 Q20 84 48 86 Q80 90 102 60 Q114 44 132 52 Q146 62 140 84 L134 136 L124 136 "
          "L126 104 Q100 120 66 126 Q36 130 20 126 Z", SKY, OUT, IW, 0.95),
        P("M44 96 Q70 98 96 76", None, WHITE, 5),
        P("M120 64 Q132 62 134 74", None, WHITE, 4),
        P("M124 104 L134 104", None, OUT, 4),
        poly(star(40, 40, 16, 5, 4), GOLD, OUT, 3), poly(star(74, 22, 9, 3, 4), GOLD, OUT, 2.5),
        poly(star(140, 24, 10, 3.5, 4), GOLD, OUT, 2.5),
    ])


def it_waraji():
    one = "".join([
        R(0, 0, 44, 112, "#E2C27A", OUT, IW, rx=20),
        P("M8 22 L36 22 M8 40 L36 40 M8 58 L36 58 M8 76 L36 76 M8 94 L36 94", None, "#B79552", 4),
        P("M6 30 Q22 10 38 30", None, BROWN, 6), P("M22 16 L22 4", None, BROWN, 6),
    ])
    return G(one, "translate(28 30) rotate(-8)") + G(one, "translate(88 26) rotate(8)")


def it_catfood():
    return "".join([
        E(80, 128, 56, 16, STEEL, OUT, IW),
        R(24, 52, 112, 76, TOMATO, None, 0),
        P("M24 52 L24 128 M136 52 L136 128", None, OUT, IW),
        E(80, 52, 56, 16, STEEL, OUT, IW),
        E(80, 52, 42, 10, STEEL_D, OUT, 3),
        P("M24 128 Q80 150 136 128", None, OUT, IW),
        P("M48 92 Q70 72 96 92 Q70 112 48 92 Z", CREAM, OUT, 4),
        P("M96 92 L112 80 L112 104 Z", CREAM, OUT, 4), C(60, 90, 3, OUT, None, 0),
        P("M28 66 Q80 82 132 66", None, "#F08A7A", 4),
    ])


def it_konnyaku():
    dots = "".join(C(x, y, 2.6, "#5E574E", None, 0) for x, y in
                   ((50, 70), (72, 90), (96, 66), (110, 100), (60, 112), (88, 118), (120, 78), (40, 96)))
    return "".join([
        P("M22 60 L112 40 L142 62 L142 116 L52 138 L22 116 Z", "#8E867A", OUT, IW),
        P("M22 60 L52 82 L142 62", None, OUT, 4),
        P("M52 82 L52 138", None, OUT, 4),
        P("M22 60 L112 40 L142 62 L52 82 Z", "#A39B8E", None, 0),
        dots, P("M32 66 L100 52", None, "#C8C1B5", 4),
    ])


def it_sun():
    rays = "".join(poly([jp((80, 80), a - 9, 44), jp((80, 80), a, 70), jp((80, 80), a + 9, 44)], ORANGE, OUT, 4)
                   for a in range(0, 360, 36))
    return rays + "".join([
        C(80, 80, 46, GOLD, OUT, IW),
        P("M62 74 Q68 68 74 74 M86 74 Q92 68 98 74", None, OUT, 4.5),
        P("M64 92 Q80 106 96 92", None, OUT, 4.5),
        E(58, 90, 7, 4, TOMATO, None, 0, 0.4), E(102, 90, 7, 4, TOMATO, None, 0, 0.4),
    ])


def it_cloud():
    return "".join([
        P("M30 120 Q6 118 10 96 Q14 76 36 80 Q36 50 66 48 Q82 24 108 38 Q132 36 132 62 "
          "Q154 66 150 92 Q150 120 124 120 Z", WHITE, OUT, IW),
        P("M40 106 Q80 116 126 104", None, SKY, 5, 0.7),
        C(66, 86, 4, OUT, None, 0), C(96, 86, 4, OUT, None, 0),
        P("M74 98 Q81 104 88 98", None, OUT, 4),
        P("M44 134 L38 148 M80 134 L74 150 M116 134 L110 148", None, SKY, 5),
    ])


def it_mitten():
    return "".join([
        P("M40 140 L36 76 Q34 34 72 26 Q110 22 116 62 L118 92 Q130 72 144 78 Q154 86 140 106 "
          "Q126 126 116 134 L112 140 Z", TOMATO, OUT, IW),
        R(32, 126, 88, 24, CREAM, OUT, IW, rx=8),
        P("M54 48 Q70 40 88 46", None, "#F08A7A", 6),
        P("M60 70 L92 70 M58 92 L94 92", None, "#C34A3A", 4),
        C(128, 96, 3, OUT, None, 0, 0),
    ])


def it_chocolate():
    return "".join([
        R(28, 30, 104, 96, BROWN, OUT, IW, rx=6, rot=-8),
        P("M36 60 L128 47 M38 88 L132 75 M62 36 L72 128 M94 32 L104 124", None, "#5A3420", 4),
        P("M24 96 L138 80 L144 126 Q80 142 30 144 Z", TOMATO, OUT, IW),
        P("M34 112 L140 98", None, GOLD, 5),
        P("M40 46 L58 43", None, LIGHTBROWN, 5),
    ])


def it_mirror():
    return "".join([
        P("M80 108 L80 144", None, OUT, 22), P("M80 108 L80 144", None, PLUM, 10),
        C(80, 62, 50, PLUM, OUT, IW),
        C(80, 62, 38, SKY, OUT, 4),
        P("M58 48 Q66 36 80 34 M56 62 L62 56", None, WHITE, 6),
        poly(star(104, 80, 8, 3, 4), WHITE, None, 0),
    ])


def it_wand():
    return "".join([
        P("M30 140 L104 60", None, OUT, 16), P("M30 140 L104 60", None, OUT, 16),
        P("M34 136 L100 64", None, PLUM, 6),
        P("M30 140 L44 126", None, CREAM, 6),
        poly(star(114, 46, 34, 15), GOLD, OUT, IW),
        P("M44 40 L48 30 M30 60 L20 58 M140 100 L150 104 M124 110 L128 122", None, GOLD, 5),
    ])


def it_cat():
    return G(cat("sit"), "translate(6 16)")


def it_flashlight():
    return "".join([
        poly([(96, 44), (150, 14), (150, 112), (96, 82)], GOLD, None, 0, 0.45),
        R(20, 50, 64, 38, ORANGE, OUT, IW, rx=10),
        P("M84 44 L104 36 L104 102 L84 94 Z", STEEL, OUT, IW),
        E(104, 69, 8, 33, WHITE, OUT, 5),
        R(40, 60, 22, 14, TOMATO, OUT, 3.5, rx=4),
        P("M26 58 L26 80", None, "#F8B07A", 4),
    ])


def it_bat():
    return "".join([
        P("M28 138 Q26 130 34 124 L110 30 Q126 14 140 26 Q150 40 134 54 L46 138 Q40 146 28 138 Z",
          LIGHTBROWN, OUT, IW),
        E(32, 136, 14, 8, LIGHTBROWN, OUT, 5, rot=-45),
        P("M44 120 L56 108 M52 128 L64 116", None, OUT, 4),
        P("M104 50 L128 28", None, "#D6A57A", 6),
    ])


def it_oshiroi():
    # open powder compact: mirror lid up, white powder, a puff with a ribbon loop
    return "".join([
        E(80, 58, 56, 44, PLUM, OUT, IW),
        E(80, 58, 42, 32, SKY, OUT, 4),
        P("M56 46 Q64 34 80 32", None, WHITE, 6),
        E(80, 118, 64, 26, PLUM, OUT, IW),
        E(80, 112, 52, 18, WHITE, OUT, 4),
        E(96, 112, 28, 13, PEACH, OUT, 5),
        P("M84 108 Q96 96 108 108", None, TOMATO, 5),
        C(30, 138, 4, WHITE, OUT, 2.5), C(140, 140, 3.5, WHITE, OUT, 2), C(46, 104, 3, CREAM, None, 0),
    ])


def it_spellbook():
    return "".join([
        P("M22 40 L80 50 L80 140 L22 130 Z", PLUM, OUT, IW),
        P("M138 40 L80 50 L80 140 L138 130 Z", PLUM, OUT, IW),
        P("M30 48 L74 56 L74 128 L30 120 Z", CREAM, OUT, 3.5),
        P("M130 48 L86 56 L86 128 L130 120 Z", CREAM, OUT, 3.5),
        P("M38 70 L66 74 M38 86 L66 90 M38 102 L60 105", None, BROWN, 3),
        poly(star(108, 90, 18, 8), GOLD, OUT, 3.5),
        P("M80 44 Q90 20 104 14 M76 30 L70 12 M96 34 L110 28", None, GOLD, 5),
        poly(star(118, 18, 8, 3, 4), GOLD, OUT, 2.5),
    ])


def it_frame():
    return "".join([
        R(14, 22, 132, 116, GOLD, OUT, IW, rx=6),
        R(32, 40, 96, 80, SKY, OUT, 4),
        P("M32 120 L32 98 Q56 76 74 96 Q92 72 128 100 L128 120 Z", GREEN, OUT, 4),
        C(104, 62, 10, CREAM, OUT, 3.5),
        P("M20 30 L30 40 M140 30 L130 40 M20 130 L30 120 M140 130 L130 120", None, OUT, 3),
        P("M80 22 L80 8 M66 14 L80 4 L94 14", None, OUT, 4),
    ])


def it_carpet():
    return "".join([
        P("M46 52 L134 52 L134 128 L46 128 Z", TOMATO, OUT, IW),
        P("M54 64 L126 64 L126 116 L54 116 Z", None, GOLD, 5),
        poly([(90, 72), (110, 90), (90, 108), (70, 90)], GOLD, OUT, 3),
        P("M60 128 L60 144 M76 128 L76 144 M92 128 L92 144 M108 128 L108 144 M124 128 L124 144", None, OUT, 4),
        E(40, 90, 22, 40, TOMATO, OUT, IW),
        E(40, 90, 12, 24, "#C34A3A", OUT, 4),
        E(40, 90, 4, 9, OUT, None, 0),
    ])


def it_caltrops():
    def cal(x, y, k, a):
        return G([P("M0 -32 L11 4 L-11 4 Z", STEEL, OUT, 5),
                  P("M-30 20 L2 -8 L10 8 Z", STEEL_D, OUT, 5),
                  P("M30 18 L-2 -8 L-8 10 Z", STEEL, OUT, 5),
                  P("M0 0 L8 32 L-8 32 Z", STEEL_D, OUT, 5),
                  C(0, 2, 9, STEEL, OUT, 4.5)],
                 f"translate({x} {y}) rotate({a}) scale({k})")
    return cal(52, 104, 1.3, 10) + cal(110, 110, 1.15, -25) + cal(84, 56, 1.2, 40)


def it_wrench():
    return "".join([
        P("M40 124 L112 52", None, OUT, 26), P("M40 124 L112 52", None, STEEL, 14),
        P("M96 38 Q108 14 134 18 L118 36 L126 54 L144 38 Q150 62 124 72 Q110 76 100 66 Z", STEEL, OUT, IW),
        C(36, 128, 18, STEEL, OUT, IW), C(36, 128, 7, None, OUT, 4),
        P("M52 104 L94 62", None, WHITE, 4),
    ])


def it_stump():
    return "".join([
        P("M30 60 L30 120 Q16 136 8 140 L40 138 Q80 150 120 138 L152 140 Q142 134 130 120 L130 60 Z",
          LIGHTBROWN, OUT, IW),
        P("M52 80 L52 130 M80 84 L80 138 M108 80 L108 130", None, BROWN, 4),
        E(80, 60, 50, 20, "#E8C48E", OUT, IW),
        E(80, 60, 32, 12, None, LIGHTBROWN, 3.5), E(80, 60, 16, 6, None, LIGHTBROWN, 3.5),
        P("M110 52 Q128 30 120 16 Q138 24 130 50", GREEN, OUT, 4),
    ])


def it_board():
    return "".join([
        R(76, 100, 10, 50, LIGHTBROWN, OUT, 5),
        R(14, 26, 134, 80, CREAM, OUT, IW, rx=10),
        P("M81 32 L81 100", None, OUT, 4),
        C(47, 66, 22, None, TOMATO, 10),
        P("M100 44 L132 88 M132 44 L100 88", None, SKY, 11),
    ])


def it_fan():
    o = (80, 140)
    r = 88
    a1, a2 = jp(o, 125, r), jp(o, 235, r)
    b1, b2 = jp(o, 125, 50), jp(o, 235, 50)
    ribs = "".join(L(o[0], o[1], *jp(o, 180 + a, r - 4), OUT, 3) for a in range(-45, 46, 15))
    return "".join([
        P(f"M{f2(o[0])} {f2(o[1])} L{f2(a1[0])} {f2(a1[1])} A{r} {r} 0 0 0 {f2(a2[0])} {f2(a2[1])} Z",
          TOMATO, OUT, IW),
        P(f"M{f2(b1[0])} {f2(b1[1])} A50 50 0 0 0 {f2(b2[0])} {f2(b2[1])}", None, OUT, 4),
        ribs,
        P(f"M{f2(jp(o, 150, 66)[0])} {f2(jp(o, 150, 66)[1])} A66 66 0 0 0 {f2(jp(o, 210, 66)[0])} "
          f"{f2(jp(o, 210, 66)[1])}", None, GOLD, 8),
        C(80, 140, 8, BROWN, OUT, 4),
        C(118, 80, 6, CREAM, OUT, 3), C(42, 80, 6, CREAM, OUT, 3),
    ])


def it_tophat():
    return "".join([
        E(80, 128, 70, 18, OUT, OUT, IW),
        P("M40 128 L46 34 Q80 24 114 34 L120 128 Q80 140 40 128 Z", "#4A3428", OUT, IW),
        E(80, 34, 34, 9, "#5E463A", OUT, IW),
        P("M42 104 Q80 116 118 104 L119 120 Q80 132 41 120 Z", TOMATO, OUT, 4),
        P("M56 44 L54 96", None, "#7A6456", 6),
        poly(star(128, 40, 10, 4, 4), GOLD, OUT, 2.5),
    ])


def it_knife():
    return "".join([
        P("M54 104 L132 26 Q150 18 146 40 L70 120 Z", STEEL, OUT, IW),
        P("M64 104 L134 34", None, WHITE, 4),
        R(16, 106, 60, 24, BROWN, OUT, IW, rx=8, rot=-45),
        C(38, 124, 3, GOLD, None, 0), C(52, 110, 3, GOLD, None, 0),
    ])


KEY_COLOURS = [TOMATO, ORANGE, GREEN, SKY, PLUM, BROWN]


def it_key(n, bow):
    digit = svgtext.text_to_path(str(n), 34, fill=OUT, x=48, y=56)
    return "".join([
        P("M66 74 L134 142", None, OUT, 22), P("M66 74 L134 142", None, GOLD, 10),
        P("M112 120 L96 136 M126 134 L110 150", None, OUT, 14),
        P("M112 120 L98 134 M126 134 L112 148", None, GOLD, 4),
        C(48, 56, 36, bow, OUT, IW),
        C(48, 56, 22, CREAM, OUT, 4),
        digit,
    ])


def it_heartkey():
    return "".join([
        P("M74 78 L136 140", None, OUT, 22), P("M74 78 L136 140", None, GOLD, 10),
        P("M114 118 L98 134 M128 132 L112 148", None, OUT, 14),
        P("M114 118 L100 132 M128 132 L114 146", None, GOLD, 4),
        P("M52 98 Q10 64 18 36 Q28 10 54 24 Q74 2 94 22 Q110 46 52 98 Z", TOMATO, OUT, IW),
        P("M30 38 Q34 28 44 30", None, "#F08A7A", 6),
        poly(star(128, 30, 12, 4.5, 4), GOLD, OUT, 3), poly(star(100, 70, 7, 2.5, 4), GOLD, OUT, 2),
    ])


def it_money():
    def note(x, y, a):
        return G([R(-52, -30, 104, 60, GREEN, OUT, IW, rx=6),
                  R(-40, -20, 80, 40, None, DARKGREEN, 3, rx=4),
                  C(0, 0, 14, CREAM, OUT, 3.5),
                  svgtext.text_to_path("¥", 22, fill=DARKGREEN, x=0, y=0)],
                 f"translate({x} {y}) rotate({a})")
    coin = lambda x, y: C(x, y, 20, GOLD, OUT, 5) + C(x, y, 11, None, "#D9A437", 3)
    return note(76, 64, -10) + note(86, 92, 6) + coin(38, 128) + coin(72, 136) + coin(124, 128)


def it_trap():
    return "".join([
        P("M8 144 L152 144", None, OUT, 5),
        P("M22 60 L110 30 L138 96 L50 126 Z", LIGHTBROWN, OUT, IW),
        P("M22 60 L50 126", None, OUT, 4),
        P("M36 74 L118 46 M44 96 L126 68", None, BROWN, 4),
        P("M102 106 L96 144", None, OUT, 12), P("M102 106 L96 144", None, "#E8C48E", 4),
        P("M98 142 Q120 156 150 132", None, OUT, 3.5),
        C(60, 140, 8, GOLD, OUT, 3.5),
    ])


def it_teruteru():
    return "".join([
        P("M80 12 L80 30", None, OUT, 4),
        P("M46 74 Q30 118 22 140 Q50 130 64 142 Q80 128 96 142 Q110 130 138 140 Q130 118 114 74 Z",
          WHITE, OUT, IW),
        C(80, 58, 36, WHITE, OUT, IW),
        P("M56 88 Q80 98 104 88", None, TOMATO, 6),
        C(68, 56, 4, OUT, None, 0), C(92, 56, 4, OUT, None, 0),
        P("M70 68 Q80 76 90 68", None, OUT, 4),
        E(60, 68, 6, 3.5, TOMATO, None, 0, 0.4), E(100, 68, 6, 3.5, TOMATO, None, 0, 0.4),
    ])


# id -> (drawer, short name, what it is, stages that use it, why the id is what it is)
ITEMS = {
    1: (it_banana, "banana", "a ripe banana", [4], "stage 4 icon; given to the brother, who eats it"),
    2: (it_peel, "banana peel", "the peel left after the brother eats the banana", [4],
        "suggested id: the trap item Kuzaro slips on"),
    5: (it_mikan, "mikan", "a mandarin orange with a leaf", [13, 15], "fixed: stage 13 brother, stage 15 basket"),
    8: (it_shovel, "shovel", "a small garden shovel", [2], "stage 2 icon; digs the hole"),
    15: (it_puppy, "puppy", "a small sitting puppy with a red collar", [3], "stage 3 icon; put in place for Kuzaro"),
    19: (it_screwdriver, "screwdriver", "a screwdriver with a red handle", [19], "fixed: unscrews the picture frame"),
    22: (it_pendant, "pendant", "Boku's magic pendant, a gold locket with a sky-blue gem", [6],
         "fixed: reflects the magician's magic"),
    24: (it_boots, "rubber boots", "a pair of yellow rubber boots", [10], "fixed: Boku walks over the caltrops"),
    26: (it_glue, "adhesive", "a tube of strong glue, a drop at the nozzle", [1], "fixed: the tutorial's adhesive"),
    33: (it_cracker, "party cracker", "a party popper cone", [5], "suggested id: the brother's cracker"),
    34: (it_extinguisher, "fire extinguisher", "a red fire extinguisher with its hose", [5],
         "stage 5 icon; the brother sprays Kuzaro"),
    35: (it_lamp, "magic lamp", "a golden genie lamp with a wisp of smoke", [6], "stage 6 icon (the magician's lamp)"),
    36: (it_fishcake, "fish cake", "kamaboko fish cake on its wooden board", [7], "stage 7 icon; lures the cat"),
    37: (it_conch, "conch", "a conch shell horn (horagai)", [7], "suggested id: the conch of the bad end"),
    39: (it_slipper, "glass slipper", "Cinderella's glass slipper, sparkling", [8], "stage 8 icon"),
    48: (it_waraji, "straw sandals", "a pair of straw sandals (waraji)", [10], "fixed: no help on the caltrops"),
    55: (it_catfood, "cat food", "a tin of cat food with a fish on the label", [11, 18], "fixed: stage 11 cat food"),
    56: (it_konnyaku, "konnyaku", "a speckled block of konnyaku jelly", [11], "suggested id: hung on the door"),
    58: (it_sun, "sun", "a smiling sun", [16], "fixed: caught with the mitten"),
    59: (it_cloud, "cloud", "a little rain cloud", [16], "fixed: the cloud bad end"),
    60: (it_mitten, "mitten", "a thick red oven mitten", [16], "fixed: needed to catch the sun"),
    62: (it_chocolate, "chocolate", "a chocolate bar in a red wrapper", [17], "suggested id: the chocolate under the floor"),
    63: (it_mirror, "mirror", "a plum hand mirror", [17], "fixed: bounces the light"),
    65: (it_wand, "magic stick", "a magic wand with a gold star", [18], "fixed: turns the cat into a Kuzaro cat"),
    66: (it_cat, "cat", "the orange tabby cat, sitting", [11, 18], "stage 11 and 18 icon; fixed: stage 18 cat"),
    67: (it_flashlight, "light", "a torch shining its beam", [18], "fixed: zooms the eating cat"),
    68: (it_bat, "bat", "a wooden baseball bat", [13, 18], "fixed: stage 13 and 18 bat"),
    69: (it_oshiroi, "oshiroi", "a compact of white face powder with a puff", [19], "fixed: Boku powders his face"),
    70: (it_spellbook, "magic", "an open spell book with a gold star", [19], "fixed: Boku's magic at the mirror"),
    71: (it_frame, "picture frame", "a gold picture frame with a landscape", [19], "fixed: hung back on the wall"),
    72: (it_carpet, "carpet", "a rolled-up red carpet", [9], "stage 9 icon; Boku hides under it"),
    73: (it_caltrops, "caltrops", "three steel caltrops (makibishi)", [10], "stage 10 icon; laid in the trap zone"),
    74: (it_wrench, "wrench", "a steel spanner", [12], "stage 12 icon; shown when the five pictures are right"),
    75: (it_stump, "tree stump", "a tree stump with a sprout, the trap stump", [14],
         "fixed: stage 14's combined item and icon"),
    76: (it_board, "circle-cross board", "a two-sided board showing a circle and a cross", [15], "stage 15 icon"),
    77: (it_fan, "folding fan", "a red folding fan, for Boku's powdered-lady disguise", [19], "stage 19 icon"),
    78: (it_tophat, "silk hat", "a gentleman's silk top hat", [17], "stage 17 icon; stops the bounced light"),
    79: (it_knife, "kitchen knife", "a kitchen knife", [20], "fixed: cuts the onion"),
    86: (it_heartkey, "heart key", "a golden key with a red heart bow", [20], "fixed: opens the front door; stage 20 icon"),
    88: (it_money, "money", "banknotes and coins", [13], "fixed: stage 13 money; stage 13 icon"),
    90: (it_trap, "trap", "a box trap propped up on a stick with a string", [13], "fixed: stage 13 combined item"),
    91: (it_teruteru, "teru teru bozu", "a hanging weather doll that wishes for sun", [16], "stage 16 icon"),
}
for _i, _col in enumerate(KEY_COLOURS):
    _id = 80 + _i
    ITEMS[_id] = ((lambda n=_i + 1, c=_col: it_key(n, c)), f"key {_i + 1}",
                  f"a gold key, {['tomato', 'orange', 'green', 'sky', 'plum', 'brown'][_i]} bow marked {_i + 1}",
                  [20], f"fixed: GetKey({_i + 1}) hands it out, it opens lock {_i + 2}")



def it_stick():
    return "".join([
        P("M24 136 Q70 96 100 60 Q118 38 138 24", None, OUT, 20),
        P("M24 136 Q70 96 100 60 Q118 38 138 24", None, LIGHTBROWN, 9),
        P("M84 80 Q96 90 112 88", None, OUT, 12), P("M84 80 Q96 90 112 88", None, LIGHTBROWN, 4),
        P("M112 88 Q126 80 124 66 Q110 72 112 88 Z", GREEN, OUT, 4),
        P("M40 118 L52 108 M70 96 L78 88", None, BROWN, 3),
    ])


def it_box():
    return "".join([
        P("M20 60 L80 40 L140 60 L140 124 L80 146 L20 124 Z", "#D9A878", OUT, IW),
        P("M20 60 L80 80 L140 60 M80 80 L80 146", None, OUT, 4),
        P("M20 60 L4 40 L64 22 L80 40 Z", "#E8C48E", OUT, 4.5),
        P("M140 60 L156 40 L96 22 L80 40 Z", "#E8C48E", OUT, 4.5),
        P("M36 96 L64 106 M100 106 L124 96", None, BROWN, 4),
        P("M44 80 L44 130", None, "#C4905E", 4, 0.6),
    ])


def it_saw():
    teeth = "".join(f"L{f2(30 + i * 12)} {f2(104 + (8 if i % 2 == 0 else 0))} " for i in range(10))
    return G([
        P(f"M26 100 L140 64 L146 84 L144 96 {teeth}L26 112 Z", STEEL, OUT, IW),
        P("M40 100 L136 72", None, WHITE, 4),
        R(96, 40, 52, 44, TOMATO, OUT, IW, rx=12, rot=-18),
        R(110, 52, 24, 16, None, OUT, 4, rx=6, rot=-18),
    ], "translate(-22 -22) scale(1.12)")


def it_log():
    return "".join([
        R(22, 58, 116, 60, LIGHTBROWN, OUT, IW, rx=10),
        P("M40 70 Q70 62 100 70 M34 104 Q80 96 120 106", None, BROWN, 4),
        E(138, 88, 18, 30, "#E8C48E", OUT, IW),
        E(138, 88, 10, 18, None, LIGHTBROWN, 3.5),
        P("M60 58 Q56 40 70 30 Q76 46 66 58", GREEN, OUT, 4),
    ])


ITEMS.update({
    87: (it_stick, "stick", "a forked wooden stick", [13], "suggested id: part of the trap (combines into 90)"),
    89: (it_box, "cardboard box", "an open cardboard box", [13], "suggested id: part of the trap (combines into 90)"),
    92: (it_saw, "saw", "a hand saw with a red grip", [14], "suggested id: combines with the log into the stump 75"),
    93: (it_log, "log", "a log with a sprig on it", [14], "suggested id: combines with the saw into the stump 75"),
})


def build_items():
    for iid in sorted(ITEMS):
        fn, name, what, stages, note = ITEMS[iid]
        write(f"ItemImage/item_{iid}", 160, 160, fn(), f"item {iid}: {name}", "item", None,
              {"item": iid})


# ===========================================================================
# FURNITURE — reusable pieces, each in its own box (x right, y down)
# ===========================================================================
WOOD = LIGHTBROWN
WOOD_D = BROWN


def fu_window(w=240, h=210, curtains=True):
    s = [R(10, 10, w - 20, h - 36, SKY, OUT, SW, rx=6)]
    # a morning sky: a sun corner and a cloud
    s.append(C(w - 54, 48, 20, GOLD, OUT, 4))
    s.append(P(f"M40 {h - 80} Q36 {h - 104} 60 {h - 104} Q70 {h - 124} 92 {h - 112} Q116 {h - 116} 114 {h - 92} "
               f"Q124 {h - 80} 110 {h - 76} L48 {h - 76} Q36 {h - 76} 40 {h - 80} Z", WHITE, OUT, 4))
    s.append(R(4, 4, w - 8, h - 24, None, WOOD_D, 12, rx=8))
    s.append(R(4, 4, w - 8, h - 24, None, OUT, 3, rx=8))
    s.append(R(0, 0, w, h - 16, None, OUT, SW, rx=10))
    s.append(L(w / 2, 10, w / 2, h - 26, WOOD_D, 10))
    s.append(P(f"M{w/2 - 5} 12 L{w/2 - 5} {h - 28} M{w/2 + 5} 12 L{w/2 + 5} {h - 28}", None, OUT, 2.5))
    s.append(R(-10, h - 24, w + 20, 20, WOOD, OUT, SW, rx=6))
    if curtains:
        s.append(P(f"M-6 -6 L44 -6 Q30 {h * 0.4} 50 {h - 40} Q20 {h - 30} -6 {h - 34} Z", CREAM, OUT, SW))
        s.append(P(f"M{w + 6} -6 L{w - 44} -6 Q{w - 30} {h * 0.4} {w - 50} {h - 40} Q{w - 20} {h - 30} {w + 6} {h - 34} Z",
                   CREAM, OUT, SW))
        s.append(P(f"M14 10 Q10 {h * 0.4} 22 {h - 44} M{w - 14} 10 Q{w - 10} {h * 0.4} {w - 22} {h - 44}",
                   None, PEACH, 4))
        s.append(R(-16, -14, w + 32, 14, WOOD_D, OUT, 4, rx=7))
    return G(s, tr(20, 20))


def fu_shelf(w=200, h=230):
    s = [R(0, 0, w, h, WOOD, OUT, SW, rx=6), R(14, 14, w - 28, h - 28, WOOD_D, OUT, 4)]
    rows = 3
    rh = (h - 28) / rows
    cols = [TOMATO, SKY, GOLD, GREEN, PLUM, ORANGE, CREAM]
    for r in range(rows):
        y0 = 14 + r * rh
        s.append(R(14, y0 + rh - 8, w - 28, 8, WOOD, OUT, 3))
        x = 20
        i = r * 3
        while x < w - 40:
            bw = 14 + (i * 7) % 12
            bh = rh - 18 - (i * 5) % 14
            if r == 1 and x > w / 2:
                # a little potted cactus instead of books
                s.append(R(x + 8, y0 + rh - 30, 26, 22, TOMATO, OUT, 3.5, rx=3))
                s.append(R(x + 13, y0 + rh - 58, 16, 30, GREEN, OUT, 3.5, rx=8))
                break
            s.append(R(x, y0 + rh - 8 - bh, bw, bh, cols[i % len(cols)], OUT, 3.5, rx=2))
            x += bw + 3
            i += 1
    return G(s, tr(4, 4))


def fu_bed(w=380, h=220):
    s = [R(0, 20, 40, h - 20, WOOD, OUT, SW, rx=10),
         R(w - 30, 80, 30, h - 80, WOOD, OUT, SW, rx=8),
         R(20, 110, w - 40, 60, CREAM, OUT, SW, rx=8),
         R(30, 70, 110, 50, WHITE, OUT, SW, rx=22),
         P(f"M120 96 Q{w/2} 84 {w - 24} 100 L{w - 20} 170 Q{w/2} 184 110 170 Z", ORANGE, OUT, SW),
         P(f"M150 100 L150 176 M200 96 L200 178 M250 96 L250 178 M300 98 L300 176", None, "#F6A878", 6),
         P(f"M118 130 Q{w/2} 120 {w - 22} 134", None, "#F6A878", 6),
         R(20, 168, w - 40, 20, WOOD_D, OUT, SW, rx=4),
         R(24, h - 30, 16, 30, WOOD_D, OUT, 4), R(w - 40, h - 30, 16, 30, WOOD_D, OUT, 4)]
    return G(s, tr(4, 4))


def fu_table(w=270, h=150):
    s = [R(20, 20, 18, h - 20, WOOD_D, OUT, SW), R(w - 38, 20, 18, h - 20, WOOD_D, OUT, SW),
         R(0, 0, w, 26, WOOD, OUT, SW, rx=6), P(f"M16 12 L{w - 16} 12", None, "#D6A57A", 4)]
    return G(s, tr(4, 4))


def fu_sofa(w=340, h=190):
    s = [R(20, 10, w - 40, 110, PLUM, OUT, SW, rx=30),
         R(34, 80, w - 68, 60, "#A8739F", OUT, SW, rx=16),
         R(0, 60, 56, 110, PLUM, OUT, SW, rx=24), R(w - 56, 60, 56, 110, PLUM, OUT, SW, rx=24),
         R(44, 40, 90, 56, GOLD, OUT, 4.5, rx=18, rot=-8),
         R(10, 150, 24, 32, WOOD_D, OUT, 4), R(w - 34, 150, 24, 32, WOOD_D, OUT, 4),
         P(f"M{w/2} 86 L{w/2} 138", None, OUT, 3.5)]
    return G(s, tr(4, 4))


def fu_plant(w=120, h=210):
    s = [P("M58 130 Q20 110 8 70 Q40 76 58 120 Z", GREEN, OUT, 4.5),
         P("M62 130 Q100 104 110 60 Q76 70 62 120 Z", GREEN, OUT, 4.5),
         P("M60 130 Q40 70 62 10 Q84 70 60 130 Z", DARKGREEN, OUT, 4.5),
         P("M60 126 L60 40 M58 120 L26 82 M62 120 L96 76", None, OUT, 3),
         P("M24 130 L96 130 L86 200 L34 200 Z", TOMATO, OUT, SW),
         R(18, 122, 84, 18, "#C34A3A", OUT, SW, rx=5)]
    return G(s, tr(0, 4))


def fu_lamp(w=120, h=250):
    s = [E(60, 236, 40, 10, WOOD_D, OUT, SW),
         L(60, 90, 60, 232, OUT, 12), L(60, 90, 60, 232, WOOD_D, 4),
         P("M22 90 L40 14 L80 14 L98 90 Z", CREAM, OUT, SW),
         P("M30 70 L90 70", None, PEACH, 6),
         poly([(26, 96), (94, 96), (110, 140), (10, 140)], GOLD, None, 0, 0.25)]
    return G(s, tr(0, 4))


def fu_closet(w=230, h=350):
    s = [R(0, 10, w, h - 30, WOOD, OUT, SW, rx=8),
         R(-6, 0, w + 12, 22, WOOD_D, OUT, SW, rx=6),
         R(14, 30, w / 2 - 18, h - 80, "#C9905F", OUT, 4.5, rx=4),
         R(w / 2 + 4, 30, w / 2 - 18, h - 80, "#C9905F", OUT, 4.5, rx=4),
         C(w / 2 - 14, h / 2, 7, GOLD, OUT, 4), C(w / 2 + 14, h / 2, 7, GOLD, OUT, 4),
         R(14, h - 44, w - 28, 20, WOOD_D, OUT, 4),
         R(10, h - 22, 20, 18, WOOD_D, OUT, 4), R(w - 30, h - 22, 20, 18, WOOD_D, OUT, 4)]
    return G(s, tr(12, 4))


COMMON = {
    # name: (drawer, w, h, purpose)
    "window": (fu_window, 280, 236, "window with curtains and a morning sky"),
    "shelf": (fu_shelf, 208, 238, "bookshelf with books and a cactus"),
    "bed": (fu_bed, 388, 228, "child's bed with pillow and blanket"),
    "table": (fu_table, 278, 158, "wooden table"),
    "sofa": (fu_sofa, 348, 198, "plum sofa with a cushion"),
    "plant": (fu_plant, 120, 214, "potted plant"),
    "lamp": (fu_lamp, 120, 254, "floor lamp"),
    "closet": (fu_closet, 254, 354, "wardrobe with two doors"),
}


def place(name, x, y, k=1.0):
    fn = COMMON[name][0]
    return G(fn(), f"translate({f2(x)} {f2(y)}) scale({f2(k)})")


# ===========================================================================
# STAGE 1 ROOMS — 1080 x 900 each; the screen shows the middle 640 columns
# (x 220..860).  Floor line at y = 660.
# ===========================================================================
RW, RH, FLOOR = 1080, 900, 660
DOOR_BOX = (425, 240, 230, 420)   # x, y, w, h of the door sprites in the center room


def room_shell(wall, floor, pattern):
    s = [R(0, 0, RW, FLOOR, wall, None, 0)]
    s.append(pattern)
    s.append(R(0, 0, RW, 28, WOOD, OUT, SW))
    s.append(R(0, FLOOR, RW, RH - FLOOR, floor, None, 0))
    for i, y in enumerate(range(FLOOR + 40, RH, 56)):
        s.append(L(0, y, RW, y, OUT, 3, 0.25))
        off = 90 if i % 2 else 0
        for x in range(off, RW, 180):
            s.append(L(x, y - 56 + 1, x, y, OUT, 3, 0.18) if y - 56 > FLOOR else "")
    s.append(R(-6, FLOOR - 22, RW + 12, 26, WOOD_D, OUT, SW))
    s.append(L(0, FLOOR + 4, RW, FLOOR + 4, OUT, SW))
    return "".join(s)


def wall_dots(col, step=90, r=5, op=0.5):
    s = []
    for j, y in enumerate(range(70, FLOOR - 40, step)):
        for x in range(40 + (step // 2 if j % 2 else 0), RW, step):
            s.append(C(x, y, r, col, None, 0, op))
    return "".join(s)


def wall_stars(col):
    s = []
    for j, y in enumerate(range(80, FLOOR - 40, 110)):
        for x in range(50 + (55 if j % 2 else 0), RW, 110):
            s.append(poly(star(x, y, 9, 4), col, None, 0, 0.55))
    return "".join(s)


def rug(cx, cy, rx, ry, col, trim):
    return E(cx, cy, rx, ry, col, OUT, SW) + E(cx, cy, rx - 16, ry - 8, None, trim, 5)


def room_left():
    s = [room_shell("#FCE3C4", "#D9A878", wall_stars("#F6C99A"))]
    s.append(place("window", 356, 120, 0.9))
    s.append(place("shelf", 666, 446, 0.9))
    s.append(rug(540, 790, 230, 50, SKY, CREAM))
    s.append(place("bed", 316, 466, 0.85))
    s.append(place("lamp", 226, 430, 0.9))
    # toys on the floor: a ball and a toy car
    s.append(C(760, 770, 28, TOMATO, OUT, SW) + P("M736 760 Q760 776 786 758", None, CREAM, 6))
    s.append(R(640, 820, 70, 30, GOLD, OUT, SW, rx=10) + C(656, 852, 10, OUT, None, 0) + C(694, 852, 10, OUT, None, 0))
    # a framed drawing of the family cat above the shelf
    s.append(R(690, 250, 130, 110, CREAM, OUT, SW, rx=4) + G(cat("sit"), "translate(698 260) scale(0.58)"))
    return s


def room_center():
    x, y, w, h = DOOR_BOX
    s = [room_shell("#F7E6C8", "#CFA070", wall_dots("#EBCB9F"))]
    # genkan: tiled floor in front of the door
    s.append(R(330, FLOOR + 4, 420, 150, "#C8BFB0", OUT, SW))
    for gx in range(330 + 70, 750, 70):
        s.append(L(gx, FLOOR + 8, gx, FLOOR + 150, OUT, 3, 0.25))
    s.append(L(330, FLOOR + 80, 750, FLOOR + 80, OUT, 3, 0.25))
    s.append(R(320, FLOOR + 146, 440, 22, WOOD, OUT, SW, rx=4))
    # door frame and the dark doorway that the door sprites cover
    s.append(R(x - 22, y - 26, w + 44, h + 26, WOOD_D, OUT, SW, rx=6))
    s.append(R(x, y, w, h, "#4A2C1C", OUT, 4))
    s.append(R(x - 40, y - 50, w + 80, 30, WOOD, OUT, SW, rx=6))
    # coat hooks with Boku's cap and the brother's scarf
    hooks = [R(230, 250, 170, 22, WOOD, OUT, SW, rx=6)]
    for hx in (260, 315, 370):
        hooks.append(P(f"M{hx} 272 L{hx} 290 Q{hx} 300 {hx + 10} 296", None, OUT, 6))
    hooks.append(P("M294 290 Q316 272 338 290 L342 300 L286 300 Z", SKY, OUT, 4.5)
                 + R(312, 298, 36, 8, SKY, OUT, 4, rx=4))
    hooks.append(P("M356 292 L386 292 L390 380 L376 380 L372 320 L368 380 L354 380 Z", GREEN, OUT, 4.5))
    s.append("".join(hooks))
    # shoe cupboard with a plant and a little bell on it
    s.append(G([R(0, 0, 160, 140, WOOD, OUT, SW, rx=6), R(14, 16, 62, 108, "#C9905F", OUT, 4, rx=3),
                R(84, 16, 62, 108, "#C9905F", OUT, 4, rx=3), C(68, 70, 5, GOLD, OUT, 3), C(92, 70, 5, GOLD, OUT, 3)],
               tr(696, 520)))
    s.append(place("plant", 720, 330, 0.9))
    # umbrella stand
    s.append(R(276, 560, 70, 100, SKY, OUT, SW, rx=8) + P("M294 560 L286 470 Q280 450 294 446", None, OUT, 6)
             + P("M326 560 L330 480 L342 470", None, OUT, 12) + P("M326 560 L330 480 L342 470", None, TOMATO, 5))
    # clock above the door frame
    s.append(C(540, 110, 44, CREAM, OUT, SW) + C(540, 110, 36, None, WOOD, 5)
             + L(540, 110, 540, 84, OUT, 5) + L(540, 110, 560, 118, OUT, 5) + C(540, 110, 4, OUT, None, 0))
    return s


def room_right():
    s = [room_shell("#FBEBD0", "#D8AA7C", wall_dots("#F3D2A8", 70, 4))]
    # kitchen wall tiles behind the counter
    s.append(R(250, 300, 420, 230, "#E8F3F0", OUT, SW))
    for ty in range(300 + 40, 530, 40):
        s.append(L(250, ty, 670, ty, SKY, 3))
    for tx in range(250 + 40, 670, 40):
        s.append(L(tx, 300, tx, 530, SKY, 3))
    # counter with sink and stove
    s.append(R(230, 520, 460, 140, WOOD, OUT, SW, rx=4))
    s.append(R(220, 506, 480, 24, CREAM, OUT, SW, rx=4))
    s.append(R(250, 546, 130, 96, "#C9905F", OUT, 4, rx=3) + R(392, 546, 130, 96, "#C9905F", OUT, 4, rx=3)
             + R(534, 546, 136, 96, "#C9905F", OUT, 4, rx=3))
    s.append(C(366, 594, 5, GOLD, OUT, 3) + C(406, 594, 5, GOLD, OUT, 3) + C(600, 594, 5, GOLD, OUT, 3))
    s.append(R(280, 496, 110, 14, STEEL, OUT, 4, rx=6) + P("M336 496 L336 456 Q336 440 352 440 L364 440", None, OUT, 9)
             + P("M336 496 L336 456 Q336 440 352 440 L364 440", None, STEEL, 3))
    s.append(E(560, 498, 34, 8, OUT, OUT, 3) + E(630, 498, 26, 6, OUT, OUT, 3))
    s.append(P("M536 470 L584 470 L580 492 L540 492 Z", TOMATO, OUT, 4.5) + L(584, 476, 604, 470, OUT, 6))
    # hanging pans and a kitchen window
    s.append(L(440, 330, 440, 352, OUT, 4) + C(440, 378, 26, STEEL_D, OUT, 4.5) + L(440, 404, 440, 430, OUT, 8))
    s.append(L(500, 330, 500, 352, OUT, 4) + C(500, 372, 18, ORANGE, OUT, 4.5))
    # fridge
    s.append(R(700, 300, 150, 360, CREAM, OUT, SW, rx=16) + L(700, 420, 850, 420, OUT, 4)
             + R(714, 340, 10, 60, STEEL_D, OUT, 3, rx=4) + R(714, 440, 10, 80, STEEL_D, OUT, 3, rx=4)
             + C(790, 360, 12, TOMATO, OUT, 3) + R(770, 460, 50, 36, WHITE, OUT, 3, rx=2))
    # dining table with the spot where the adhesive lies
    s.append(place("table", 300, 690, 1.0))
    s.append(R(260, 640, 40, 100, WOOD_D, OUT, SW, rx=6) + R(240, 730, 70, 18, WOOD, OUT, SW, rx=5)
             + R(250, 746, 12, 90, WOOD_D, OUT, 4) + R(290, 746, 12, 90, WOOD_D, OUT, 4))
    s.append(E(380, 684, 40, 10, WHITE, OUT, 4) + C(380, 668, 16, ORANGE, OUT, 4))
    s.append(place("window", 30, 160, 0.9))
    s.append(place("plant", 920, 450))
    return s


def build_rooms():
    for name, (fn, w, h, purpose) in COMMON.items():
        write(f"Stages/Common/{name}", w, h, fn(), purpose, "common", (0.5, 0.0))
    write("Stages/Stage01/room_left", RW, RH, room_left(),
          "left room: Boku's bedroom", "stage01", (0.5, 0.5))
    write("Stages/Stage01/room_center", RW, RH, room_center(),
          "center room: entrance hall; the door sprites go over its doorway", "stage01", (0.5, 0.5))
    write("Stages/Stage01/room_right", RW, RH, room_right(),
          "right room: kitchen and dining table (the adhesive lies on the table)", "stage01", (0.5, 0.5))
    x, y, w, h = DOOR_BOX
    write("Stages/Stage01/door_closed", w, h, door_closed(w, h), "front door, closed", "stage01", (0.5, 0.5))
    write("Stages/Stage01/door_open", w, h, door_open(w, h), "front door, open: morning outside", "stage01",
          (0.5, 0.5))
    write("Stages/Stage01/trap_mat", 320, 84, trap_mat(), "doormat marking the trap zone in front of the door",
          "stage01", (0.5, 0.5))
    write("Stages/Stage01/adhesive_after", 320, 100, glue_puddle(), "the adhesive spread on the mat: a sticky puddle",
          "stage01", (0.5, 0.5))


def door_closed(w, h):
    return "".join([
        R(3, 3, w - 6, h - 6, ORANGE, OUT, SW, rx=4),
        R(24, 24, w - 48, 130, SKY, OUT, 4.5, rx=40),
        P(f"M{w/2} 24 L{w/2} 154 M24 100 L{w - 24} 100", None, ORANGE, 8),
        P("M44 60 Q56 44 74 44", None, WHITE, 6),
        R(24, 180, w - 48, 100, None, "#C4662F", 5, rx=6),
        R(24, 300, w - 48, 90, None, "#C4662F", 5, rx=6),
        C(w - 36, 250, 12, GOLD, OUT, 4.5), R(w - 42, 262, 12, 22, GOLD, OUT, 3.5, rx=3),
        R(w / 2 - 30, 200, 60, 14, GOLD, OUT, 3.5, rx=4),
    ])


def door_open(w, h):
    return "".join([
        # outside: sky, hedge, garden path
        R(3, 3, w - 6, h - 6, SKY, OUT, SW),
        C(170, 70, 26, GOLD, OUT, 4),
        P(f"M3 {h - 170} Q40 {h - 200} 80 {h - 176} Q120 {h - 204} 160 {h - 178} Q200 {h - 200} {w - 3} {h - 176} "
          f"L{w - 3} {h - 110} L3 {h - 110} Z", GREEN, OUT, 4.5),
        R(3, h - 112, w - 6, 109, "#CDE6A8", OUT, 4),
        P(f"M{w/2 - 40} {h - 3} L{w/2 - 14} {h - 112} L{w/2 + 14} {h - 112} L{w/2 + 40} {h - 3} Z", CREAM, OUT, 4),
        # the door leaf swung inwards, seen edge-on at the left
        P(f"M3 3 L46 18 L46 {h - 18} L3 {h - 3} Z", ORANGE, OUT, SW),
        C(36, h * 0.6, 6, GOLD, OUT, 3),
    ])


def trap_mat():
    return "".join([
        R(10, 10, 300, 64, "#B9A48A", OUT, 4, rx=18, opacity=0.9),
        R(26, 22, 268, 40, None, "#A08A6E", 4, rx=12),
        P("M60 42 L260 42", None, "#CDB99D", 5, 0.8),
    ])


def glue_puddle():
    return "".join([
        P("M20 60 Q14 30 60 26 Q96 8 150 22 Q204 6 250 24 Q306 28 300 58 Q310 86 250 84 "
          "Q200 96 150 84 Q90 98 54 84 Q14 86 20 60 Z", WHITE, OUT, SW, 0.95),
        P("M70 36 Q120 24 170 34", None, SKY, 6, 0.8),
        P("M210 40 Q240 36 262 46", None, SKY, 5, 0.8),
        E(110, 58, 18, 7, CREAM, None, 0), E(220, 66, 22, 8, CREAM, None, 0),
        C(84, 42, 5, WHITE, OUT, 2.5), C(186, 54, 4, WHITE, OUT, 2), C(268, 60, 4, WHITE, OUT, 2),
        poly(star(290, 18, 10, 3.5, 4), GOLD, OUT, 2.5), poly(star(32, 24, 8, 3, 4), GOLD, OUT, 2),
    ])


# ===========================================================================
# Reference doc
# ===========================================================================
STAGE_ICONS = {1: 26, 2: 8, 3: 15, 4: 1, 5: 34, 6: 35, 7: 36, 8: 39, 9: 72, 10: 73,
               11: 66, 12: 74, 13: 88, 14: 75, 15: 76, 16: 91, 17: 78, 18: 66, 19: 77, 20: 86}

KZ_STATES = [
    ("Looking", "parts: swap the head to `head_look`, mirror the head (scale x = -1) to look the other way, sway the body a few degrees"),
    ("TakeAway", "`pose_carry`, moved towards the door and out"),
    ("Topple", "parts tipping back, then `pose_topple` (or `pose_topple` straight away); event `Stage1KuzaroSrip` in stage 1"),
    ("Fall", "`pose_fall` moving down into the hole; hide it under the stage's hole cover"),
    ("Squat", "`pose_sit`, or the parts with the body lowered"),
    ("SitDown", "`pose_sit` with a small bounce"),
    ("Staring", "parts, still, `head_surprised` then `head`"),
    ("Makibishi", "parts hopping with `head_scared`, ending in `pose_topple`"),
    ("Konnyaku", "parts with `head_scared`, shivering; jump back with `pose_fall`"),
    ("GoHome", "`pose_back` walking off, scaled down a little"),
    ("Leave", "`pose_back` walking out through the door"),
    ("ClothLeave", "parts with `head_look`, turning to go"),
    ("ClothTakeAway", "`pose_carry` leaving"),
    ("MakibishiBadToBoku", "parts walk cycle towards Boku"),
    ("MakibishiBadHome", "`pose_carry` leaving"),
    ("GetMoney", "`pose_sit` (happy) picking the money up"),
    ("TakeAwayForMoney", "`pose_carry` leaving"),
    ("Wind", "parts with `head_scared`, arms up, turned and blown off to the side"),
    ("Sun", "parts with `head_dizzy` (dazzled), then `pose_topple`"),
    ("RoomAway", "`pose_back` leaving"),
    ("Move", "parts walk cycle (legs ±20°, arms ∓25°, body bob)"),
    ("Crouch", "parts with the body lowered and `head_scared`, or `pose_sit`"),
]


def _fmt_pivot(p):
    return f"({p[0]:.3f}, {p[1]:.3f})" if p else "-"


def write_doc():
    by = {}
    for r in SPRITES:
        by.setdefault(r["group"], []).append(r)
    out = []
    w = out.append
    w("# Character, item and stage-1 art\n")
    w("Generated by `tools/gen_char_art.py` together with the sprites; edit the script, not this file.\n")
    w("## Conventions\n")
    w("- Every sprite is an SVG whose `width`/`height` are its native size in layout units "
      "(the screen layout is 640 × 1136); the viewBox is the same box.")
    w("- Resource path = the path under `assets/Resources/` without `.svg` (the tables give it).")
    w("- **Pivot** is normalised: x from 0 (left edge) to 1 (right edge), y from 0 (bottom edge) "
      "to 1 (top edge), i.e. y up from the bottom.")
    w("- **Rest** (character parts): where the part's pivot sits relative to the character's root, "
      "in layout units, x right, y up. The root is the point on the ground between the feet.")
    w("- Rotations in the notes are counter-clockwise positive (y up), as the animator uses them; "
      "at rotation 0 every limb hangs straight as drawn.")
    w("- *left*/*right* in part names mean the side of the picture (screen left / right), not the "
      "character's own side.")
    w("- Full-pose sprites and the other characters have their pivot at the feet (bottom centre), so "
      "they stand on the same ground line as the assembled Kuzaro.")
    w("- Palette: cream #FFF3D6, peach #FFC48C, orange #F08A4B, tomato #E05A47, brown #7A4A2A, "
      "outline #3B2418, leaf #8BBF6A, sky #9ED8E8, plum #8E5A8C, plus a few tints (gold #F7C95C, "
      "warm steel #C8C4BC, stone greys). Outlines 4–6 px at native size.\n")

    # --- Kuzaro rig
    fig = RIGS["Kuzaro"]
    w("## Kuzaro\n")
    w("A chunky, cocky neighbourhood kid: big round head, spiky brown hair, a plaster on his cheek, "
      "orange star T-shirt, plum shorts and a red school satchel. About 326 units tall assembled "
      "(feet to hair tips).\n")
    w("### Cut-out rig (parts)\n")
    w("Suggested hierarchy: root → `body` (and the two legs); `body` → `bag`, `arm_left`, `arm_right`, "
      "head. Draw order is the *order* column, lowest first. All heads share one size and pivot, so "
      "swapping the sprite of the head object changes the face in place.\n")
    w("| order | part | sprite | size | pivot | rest (x, y) | parent | notes |")
    w("|---|---|---|---|---|---|---|---|")
    for p in sorted(fig.parts, key=lambda r: (r["order"], r["path"])):
        nm = p["path"].split("/")[-1]
        w(f"| {p['order']} | {nm} | `{p['path']}` | {p['w']}×{p['h']} | {_fmt_pivot(p['pivot'])} | "
          f"({p['rest'][0]:g}, {p['rest'][1]:g}) | {p['parent']} | {p['purpose']} |")
    body = [p for p in fig.parts if p["path"].endswith("/body")][0]
    bx, by_ = body["rest"]
    w("")
    w("Rest offsets relative to the body pivot, for a nested hierarchy (child local position = part rest − body rest):\n")
    w("| part | local position under `body` |")
    w("|---|---|")
    for p in sorted(fig.parts, key=lambda r: r["order"]):
        nm = p["path"].split("/")[-1]
        if p["parent"] == "body":
            w(f"| {nm} | ({p['rest'][0] - bx:g}, {p['rest'][1] - by_:g}) |")
    w("")
    w("Turning: negative rotation swings `arm_left` / `leg_left` outwards (to the left), positive swings "
      "`arm_right` / `leg_right` outwards; a positive body rotation leans him to the left.\n")
    w("Limits that look right: arms −60°…+60° around the hang, up to ±125° for arms raised "
      "beside the head (beyond that the hands go behind the head unless the arms are drawn after it); "
      "legs ±25°; body ±15°; head ±12°. Walk: legs ±20° in opposition, arms ∓25°, body bob 3 units.\n")
    w("### Full poses\n")
    w("| sprite | size | pivot | use |")
    w("|---|---|---|---|")
    for r in by["char:Kuzaro"]:
        if "/pose_" in r["path"]:
            w(f"| `{r['path']}` | {r['w']}×{r['h']} | {_fmt_pivot(r['pivot'])} | {r['purpose']} |")
    w("")
    w("### Suggested use in the 22 animator states\n")
    w("| state | how to build it |")
    w("|---|---|")
    for st, how in KZ_STATES:
        w(f"| \"{st}\" | {how} |")
    w("")
    for key, title, intro in (
            ("char:Boku", "Boku", "The small boy Kuzaro comes for, still in sky-blue polka-dot pyjamas and plum "
             "slippers, bed hair with a cowlick. About 200 units tall. Side views face right, the way he "
             "leaves (`PlaySuccess` moves him +1200 in x); mirror with scale x = −1 to face left."),
            ("char:Brother", "Brother", "Boku's lanky big brother in a green hoodie, about 310 units tall. "
             "Stage 5 uses the cracker pair for \"Cracker\" and the extinguisher pair for \"FireExtinguisher\" "
             "(swap ready → action sprite; the `fx_` sprites can be animated on their own)."),
            ("char:Cat", "Cat", "An orange tabby, about 110 units tall, side view facing right.")):
        w(f"## {title}\n")
        w(intro + "\n")
        w("| sprite | size | pivot | use |")
        w("|---|---|---|---|")
        for r in by[key]:
            w(f"| `{r['path']}` | {r['w']}×{r['h']} | {_fmt_pivot(r['pivot'])} | {r['purpose']} |")
        w("")

    # --- items
    w("## Item pictures\n")
    w("`Sprite/ItemImage/item_<id>`, each 160×160 (pivot centre), flat, thick outline, readable at 80 px. "
      "*fixed* ids are named by the stage code or the stage-icon table; *suggested* ids are our choice "
      "for items the stages need but whose ids nothing fixes (the stage templates should use them).\n")
    w("| id | sprite | item | what it shows | stages | note |")
    w("|---|---|---|---|---|---|")
    for iid in sorted(ITEMS):
        _fn, name, what, stages, note = ITEMS[iid]
        icons = [str(st) for st, ic in STAGE_ICONS.items() if ic == iid]
        n2 = note + (f"; stage icon of {', '.join(icons)}" if icons and "icon" not in note else "")
        w(f"| {iid} | `Sprite/ItemImage/item_{iid}` | {name} | {what} | {', '.join(map(str, stages))} | {n2} |")
    w("")
    w("Stage icons (stage → icon sprite): " + ", ".join(f"{st} → item_{ic}" for st, ic in STAGE_ICONS.items()) + ".\n")
    w("Keys of stage 20 carry the number that `GetKey` hands them out with (item 80 = \"1\" … item 85 = \"6\"); "
      "the lock that each opens is `OpenKey(id − 78)`.\n")

    # --- stage 1
    x, y, dw, dh = DOOR_BOX
    w("## Stage 1 rooms\n")
    w(f"Each room background is {RW}×{RH} with its pivot at the centre; rooms are placed 1080 apart. "
      f"Only the middle 640 columns (x 220…860 in the picture, local x −320…+320) are on screen when a "
      f"room is shown; the margins carry on the walls for the 0.8 s slide. The floor line is at "
      f"picture y = {FLOOR} (local y = {RH // 2 - FLOOR}).\n")
    w("Placement below: *picture* = pixel in the room picture (x right, y down from its top-left); "
      "*local* = layout units from the room's centre (x right, y up), i.e. (px − 540, 450 − py).\n")
    w("| sprite | size | pivot | placed at (picture) | local | purpose |")
    w("|---|---|---|---|---|---|")
    place_at = {
        "room_left": (540, 450), "room_center": (540, 450), "room_right": (540, 450),
        "door_closed": (x + dw / 2, y + dh / 2), "door_open": (x + dw / 2, y + dh / 2),
        "trap_mat": (540, 716), "adhesive_after": (540, 716),
    }
    for r in by["stage01"]:
        nm = r["path"].split("/")[-1]
        px, py = place_at[nm]
        room = "center room" if nm in ("door_closed", "door_open", "trap_mat", "adhesive_after") else ""
        w(f"| `{r['path']}` | {r['w']}×{r['h']} | {_fmt_pivot(r['pivot'])} | ({px:g}, {py:g}) {room} | "
          f"({px - 540:g}, {450 - py:g}) | {r['purpose']} |")
    w("")
    w("Other stage-1 placements (local coordinates of the room):\n")
    w("- The adhesive lying in the right room: `Sprite/ItemImage/item_26` at scale 0.5 on the dining table, "
      "at (−40, −205) (picture (500, 655)).")
    w("- The trap zone's drop area: the mat, 300×64 around (0, −266) in the center room; `adhesive_after` "
      "is shown on it when the adhesive is accepted.")
    w("- Kuzaro (`kuzaroTemplate`) stands in the center room with his root at (0, −290) (picture (540, 740)), "
      "on the mat in front of the door; `pose_topple` lies with its pivot at the same point.")
    w("- Boku (`boku`) starts left of the door at (−200, −340) and runs right (`PlaySuccess`, +1200).\n")
    w("## Common furniture\n")
    w("`Sprite/Stages/Common/`, reusable by later stages; pivot bottom centre (stand them on the floor line).\n")
    w("| sprite | size | pivot | purpose |")
    w("|---|---|---|---|")
    for r in by["common"]:
        w(f"| `{r['path']}` | {r['w']}×{r['h']} | {_fmt_pivot(r['pivot'])} | {r['purpose']} |")
    w("")
    w("## Regenerating\n")
    w("```\n/usr/bin/python3 tools/gen_char_art.py            # all sprites and this doc\n"
      "/usr/bin/python3 tools/gen_char_art.py --rig-json /tmp/rig.json   # also dump the Kuzaro rig\n```\n")
    w("Debian's python is used because it has fontTools (for the digits and the yen sign, through "
      "`tools/svgtext.py`). The script only uses nanosvg-safe SVG: paths, basic shapes, groups with "
      "transforms; no text elements, filters, masks or clip paths.\n")
    w("![contact sheet](images/character-art-sheet.png)\n")
    os.makedirs(os.path.dirname(DOC), exist_ok=True)
    with open(DOC, "w", encoding="utf-8") as fh:
        fh.write("\n".join(out))


def main(argv):
    rig_json = None
    if "--rig-json" in argv:
        rig_json = argv[argv.index("--rig-json") + 1]
    build_kuzaro()
    build_boku()
    build_kuzaro_poses()
    build_brother()
    build_cat()
    build_items()
    build_rooms()
    write_doc()
    if rig_json:
        out = {}
        for name, fig in RIGS.items():
            out[name] = [{"sprite": p["path"], "w": p["w"], "h": p["h"], "pivot": p["pivot"],
                          "rest": p["rest"], "order": p["order"], "parent": p["parent"]}
                         for p in fig.parts]
        with open(rig_json, "w") as fh:
            json.dump(out, fh, indent=1)
    print(f"{len(SPRITES)} sprites written")


if __name__ == "__main__":
    main(sys.argv[1:])
