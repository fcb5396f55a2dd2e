"""Text as SVG path outlines.

The game draws SVG through nanosvg, which ignores <text>, so every piece of
writing on an image is turned into glyph outlines here.  One font covers all
four languages (Japanese, English, Simplified and Traditional Chinese).

Typical use:

    import svgtext
    svg_markup = svgtext.text_to_path("Start", 48, fill="#FFF3D6",
                                      stroke="#3B2418", stroke_width=8,
                                      x=160, y=50)

The result is one or two <path> elements (stroke behind fill) that can be
dropped into any SVG.  Lines are split on "\\n".
"""

from __future__ import annotations

import functools
from dataclasses import dataclass

from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

FONT_PATH = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


@functools.lru_cache(maxsize=4)
def _font(font_index: int = 0):
    font = TTFont(FONT_PATH, fontNumber=font_index, lazy=True)
    return font, font.getGlyphSet(), font.getBestCmap(), font["hmtx"], font["head"].unitsPerEm


def _num(v: float) -> str:
    # Two decimals are far below a pixel and keep the files small.
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


@dataclass
class _Line:
    glyphs: list  # (glyph name, x advance offset in font units)
    advance: float  # total width in font units
    ink: tuple | None  # (xmin, ymin, xmax, ymax) in font units, y up


def _layout_line(text: str, letter_spacing_units: float, font_index: int) -> _Line:
    font, gs, cmap, hmtx, _upm = _font(font_index)
    pen_x = 0.0
    placed = []
    bounds = None
    for i, ch in enumerate(text):
        name = cmap.get(ord(ch))
        if name is None:
            name = cmap.get(ord("?"), ".notdef")
        adv = hmtx[name][0]
        bp = BoundsPen(gs)
        gs[name].draw(TransformPen(bp, (1, 0, 0, 1, pen_x, 0)))
        if bp.bounds is not None:
            b = bp.bounds
            bounds = b if bounds is None else (
                min(bounds[0], b[0]), min(bounds[1], b[1]),
                max(bounds[2], b[2]), max(bounds[3], b[3]))
        placed.append((name, pen_x))
        pen_x += adv
        if i + 1 < len(text):
            pen_x += letter_spacing_units
    return _Line(placed, pen_x, bounds)


def _layout(text, size_px, line_height, letter_spacing, font_index):
    _font_obj, _gs, _cmap, _hmtx, upm = _font(font_index)
    scale = size_px / upm
    lines = [_layout_line(t, letter_spacing / scale, font_index) for t in text.split("\n")]
    return lines, scale, size_px * line_height


def measure(text: str, size_px: float, line_height: float = 1.2,
            letter_spacing: float = 0.0, font_index: int = 0):
    """Width of the widest line (advance) and the ink box of the whole block.

    Returns (advance_width, (xmin, ymin, xmax, ymax)) in px, with the ink box
    relative to the first line's baseline at x = 0, y growing downwards.
    """
    lines, scale, lh = _layout(text, size_px, line_height, letter_spacing, font_index)
    width = max(l.advance for l in lines) * scale
    box = None
    for i, l in enumerate(lines):
        if l.ink is None:
            continue
        b = (l.ink[0] * scale, -l.ink[3] * scale + i * lh,
             l.ink[2] * scale, -l.ink[1] * scale + i * lh)
        box = b if box is None else (min(box[0], b[0]), min(box[1], b[1]),
                                     max(box[2], b[2]), max(box[3], b[3]))
    return width, box or (0.0, 0.0, 0.0, 0.0)


def fit_size(text: str, size_px: float, max_width: float | None = None,
             max_height: float | None = None, line_height: float = 1.2,
             letter_spacing: float = 0.0, font_index: int = 0) -> float:
    """The largest size not above size_px whose ink fits max_width x max_height."""
    _w, box = measure(text, size_px, line_height, letter_spacing, font_index)
    w = box[2] - box[0]
    h = box[3] - box[1]
    f = 1.0
    if max_width and w > max_width:
        f = min(f, max_width / w)
    if max_height and h > max_height:
        f = min(f, max_height / h)
    return size_px * f


def text_to_d(text: str, size_px: float, x: float = 0.0, y: float = 0.0,
              anchor: str = "middle", valign: str = "middle",
              line_height: float = 1.2, letter_spacing: float = 0.0,
              max_width: float | None = None, max_height: float | None = None,
              font_index: int = 0) -> str:
    """The path data ("d") of the text; see text_to_path for the arguments."""
    if max_width or max_height:
        size_px = fit_size(text, size_px, max_width, max_height, line_height,
                           letter_spacing, font_index)
    lines, scale, lh = _layout(text, size_px, line_height, letter_spacing, font_index)
    _font_obj, gs, _cmap, _hmtx, _upm = _font(font_index)

    # Vertical placement: the ink of the whole block is centred on y for
    # "middle", its top sits on y for "top"; "baseline" puts the first
    # line's baseline on y.
    _w, box = measure(text, size_px, line_height, letter_spacing, font_index)
    if valign == "middle":
        base_y = y - (box[1] + box[3]) / 2
    elif valign == "top":
        base_y = y - box[1]
    elif valign == "bottom":
        base_y = y - box[3]
    else:
        base_y = y

    pen = SVGPathPen(gs, ntos=_num)
    for i, line in enumerate(lines):
        # Anchor on the ink, not the advance, so that side bearings do not
        # push centred words off centre.
        if line.ink is not None:
            ink_l, ink_r = line.ink[0] * scale, line.ink[2] * scale
        else:
            ink_l, ink_r = 0.0, line.advance * scale
        if anchor == "middle":
            ox = x - (ink_l + ink_r) / 2
        elif anchor == "end":
            ox = x - ink_r
        else:
            ox = x - ink_l
        oy = base_y + i * lh
        for name, gx in line.glyphs:
            t = TransformPen(pen, (scale, 0, 0, -scale, ox + gx * scale, oy))
            gs[name].draw(t)
    return pen.getCommands()


def text_to_path(text: str, size_px: float, fill: str = "#3B2418",
                 stroke: str | None = None, stroke_width: float = 0.0,
                 anchor: str = "middle", x: float = 0.0, y: float = 0.0,
                 valign: str = "middle", line_height: float = 1.2,
                 letter_spacing: float = 0.0, max_width: float | None = None,
                 max_height: float | None = None, opacity: float | None = None,
                 font_index: int = 0) -> str:
    """SVG markup for the text as outlines.

    text           one or more lines, separated by "\\n"
    size_px        em size in px (shrunk to fit max_width / max_height)
    fill           glyph colour
    stroke         outline colour drawn behind the glyphs (None: no outline);
                   stroke_width is the visible width outside the glyph edge
    anchor         "start", "middle" or "end": x is the left edge, the
                   centre or the right edge of each line's ink
    valign         "middle", "top", "bottom" (of the block's ink) or
                   "baseline" (of the first line)
    line_height    distance between baselines, in em
    letter_spacing extra px between characters
    """
    d = text_to_d(text, size_px, x, y, anchor, valign, line_height,
                  letter_spacing, max_width, max_height, font_index)
    if not d:
        return ""
    op = f' opacity="{_num(opacity)}"' if opacity is not None else ""
    out = []
    if stroke and stroke_width > 0:
        # nanosvg has no paint-order, so the outline is its own path under
        # the fill; doubling the width leaves stroke_width outside the edge.
        out.append(f'<path d="{d}" fill="{stroke}" stroke="{stroke}" '
                   f'stroke-width="{_num(stroke_width * 2)}" '
                   f'stroke-linejoin="round" stroke-linecap="round"{op}/>')
    out.append(f'<path d="{d}" fill="{fill}"{op}/>')
    return "".join(out)


if __name__ == "__main__":
    import sys
    word = sys.argv[1] if len(sys.argv) > 1 else "Kuzaro クザロ 库扎罗"
    body = text_to_path(word, 48, fill="#F08A4B", stroke="#3B2418",
                        stroke_width=4, x=320, y=40)
    print(f'<svg xmlns="http://www.w3.org/2000/svg" width="640" height="80" '
          f'viewBox="0 0 640 80">{body}</svg>')
