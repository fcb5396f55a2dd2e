"""The desktop comforts' art: the rings that show what can be tapped, the
glow over a place that would take the dragged item, and the stage menu's two
small buttons (show what can be tapped, the controls panel).  Writes under
Sprite/UI/Stage and Sprite/Localize.
"""

from __future__ import annotations

from art.uikit import *  # noqa: F401,F403

WORDS = {
    "show_taps": {"Ja": "さわれる所", "En": "Tap spots", "ZhCN": "可点之处", "ZhTW": "可點之處"},
    "controls": {"Ja": "そうさ", "En": "Controls", "ZhCN": "操作", "ZhTW": "操作"},
}


def icon_sparkle(cx, cy, s=1.0, sw=5):
    pts = []
    for k in range(8):
        r = 26 * s if k % 2 == 0 else 9 * s
        a = math.radians(-90 + k * 45)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts, SUN, INK, sw)


def icon_keys(cx, cy, s=1.0, sw=4):
    out = rect(cx - 26 * s, cy - 17 * s, 52 * s, 34 * s, CREAM_LIGHT, 7 * s, INK, sw)
    for i in range(3):
        out += rect(cx - 19 * s + i * 13 * s, cy - 10 * s, 9 * s, 8 * s, GREY, 2, None, 0)
    out += rect(cx - 14 * s, cy + 3 * s, 28 * s, 7 * s, GREY, 2, None, 0)
    return out


def ring(color, dash=False):
    # A soft halo inside, the outlined ring, a light dash on top: readable on any room colour.
    b = ellipse(100, 100, 88, 88, color, None, 0, op(0.16))
    b += ellipse(100, 100, 86, 86, "none", INK, 16, op(0.7))
    b += ellipse(100, 100, 86, 86, "none", color, 9)
    if dash:
        b += ellipse(100, 100, 86, 86, "none", CREAM_LIGHT, 3, ' stroke-dasharray="12 10"')
    return b


def build():
    write("Sprite/UI/Stage/mark_tap", 200, 200, ring(SUN))
    write("Sprite/UI/Stage/mark_drop", 200, 200, ring(GREEN, dash=True))
    # the place under a dragged item that would take it
    b = rect(6, 6, 188, 188, GREEN, 40, None, 0, op(0.22))
    b += rect(8, 8, 184, 184, "none", 38, INK, 12, op(0.6))
    b += rect(8, 8, 184, 184, "none", 38, GREEN, 7)
    b += rect(8, 8, 184, 184, "none", 38, CREAM_LIGHT, 3, ' stroke-dasharray="16 12"')
    write("Sprite/UI/Stage/drop_place_glow", 200, 200, b)
    write_loc("button_menu_showtaps", 204, 88, lambda lang: text_button(
        WORDS["show_taps"][lang], 204, 88, "sky", 30, icon_sparkle, 40))
    write_loc("button_menu_controls", 204, 88, lambda lang: text_button(
        WORDS["controls"][lang], 204, 88, "plum", 30, icon_keys, 44))
