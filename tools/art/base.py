"""Shared pieces of the art generators: the palette, the small SVG writer,
the output registry and the cut-out Figure.

Every module draws with these helpers and hands its files to `emit` (or to
`write`, which also lists a sprite in docs/art-characters.md); nothing writes
to disk until tools/gen_art.py has collected everything, so the same run can
write the files or only compare them (--check).

Coordinates inside a sprite are SVG pixels (x right, y down); a sprite's
width/height are its native size in layout units of the 640 x 1136 screen.
Only what nanosvg (SDL2_image) draws is used: paths, basic shapes, groups
with transforms, opacity, stroke-dasharray, userSpaceOnUse gradients.
"""

from __future__ import annotations

import math
import os
import sys

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOT = os.path.dirname(TOOLS)
RES = os.path.join(ROOT, "assets", "Resources")
SPRITE = os.path.join(RES, "Sprite")
DOCS = os.path.join(ROOT, "docs")

if TOOLS not in sys.path:
    sys.path.insert(0, TOOLS)
import svgtext  # noqa: E402,F401  (shared text-outline helper, tools/svgtext.py)

# ---------------------------------------------------------------------------
# Output.  Every generated file goes through emit(); gen_art.py then writes
# the lot or compares it with what is checked in.
# ---------------------------------------------------------------------------
OUTPUT: dict[str, str] = {}     # absolute path -> file text
OWNER: dict[str, str] = {}      # absolute path -> module that made it
CURRENT_MODULE = ["?"]          # set by gen_art.py while a module runs


class ArtError(Exception):
    pass


def emit(path: str, text: str) -> None:
    """Queue one generated file (absolute path).  Two modules writing the
    same file is an error: each picture has one owner."""
    path = os.path.normpath(path)
    owner = CURRENT_MODULE[0]
    if path in OWNER and OWNER[path] != owner:
        raise ArtError(f"{os.path.relpath(path, ROOT)} is written by both "
                       f"'{OWNER[path]}' and '{owner}'")
    OUTPUT[path] = text
    OWNER[path] = owner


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

# the interface art's names for some of the same colours
INK = OUT
CREAM_LIGHT = "#FFFAEC"
PEACH_DARK = "#E8A36A"
ORANGE_DARK = "#C9682F"
TOMATO_DARK = "#B8432F"
BROWN_LIGHT = "#A86F45"
GREEN_DARK = "#5E9446"
SKY_LIGHT = "#D4F0F5"
SKY_DARK = "#6FB5CA"
PLUM_DARK = "#6A3F69"
PLUM_LIGHT = "#C9A2C3"
SUN = "#FFD35C"
GREY = "#C9BFB4"
GREY_DARK = "#8C8178"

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
    """Sprite `Sprite/<rel>` (an SVG w x h), listed in docs/art-characters.md
    under `group`; pivot is normalised (x from the left, y up from the bottom)."""
    emit(os.path.join(SPRITE, rel + ".svg"), doc(w, h, body))
    rec = {"path": "Sprite/" + rel, "w": int(round(w)), "h": int(round(h)),
           "pivot": pivot, "purpose": purpose, "group": group}
    if extra:
        rec.update(extra)
    SPRITES.append(rec)
    return rec


def fmt_pivot(p):
    return f"({p[0]:.3f}, {p[1]:.3f})" if p else "-"


def sprite(rel, w, h, body, purpose, pivot=(0.5, 0.5), extra=None):
    """`write` for a stage module: the sprite is listed under the module that
    draws it (e.g. `sprite("Stages/Stage05/room_left", 1080, 900, ...)`)."""
    return write(rel, w, h, body, purpose, CURRENT_MODULE[0], pivot, extra)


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



# ---------------------------------------------------------------------------
# Item pictures.  Whichever module draws an item registers it here, so the
# item table of docs/art-characters.md lists them all.
# ---------------------------------------------------------------------------
ITEM_TABLE: dict[int, dict] = {}   # id -> name, what, stages, note, module


def item(iid, body, name, what, stages, note=""):
    """Item picture `Sprite/ItemImage/item_<iid>` (160 x 160, drawn in that
    box).  `stages` lists the stages that use it; `note` says whether the id
    is fixed by the code or our own choice."""
    if iid in ITEM_TABLE:
        raise ArtError(f"item {iid} is drawn by both '{ITEM_TABLE[iid]['module']}' "
                       f"and '{CURRENT_MODULE[0]}'")
    ITEM_TABLE[iid] = {"name": name, "what": what, "stages": list(stages), "note": note,
                       "module": CURRENT_MODULE[0]}
    return write(f"ItemImage/item_{iid}", 160, 160, body, f"item {iid}: {name}", "item", None,
                 {"item": iid})
