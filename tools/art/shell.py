"""The game shell's art: splash, opening, title, stage list, ending, the
stage scene's interface and dialogs, and the app icon.  Writes under
Sprite/{Shell,UI,TopStageNumberImage,Localize} and assets/icons/.
"""

from __future__ import annotations

import math
import os

from art.uikit import *  # noqa: F401,F403
from art.uikit import ROOT, WRITTEN  # noqa: F401


# ================================================================ shell
def gen_splash():
    w, h = 640, 1136
    defs = rgrad("glow", 320, 520, 460, [(0, CREAM_LIGHT, 1), (0.6, CREAM, 1), (1, PEACH, 1)])
    body = rect(0, 0, w, h, "url(#glow)", 0, None, 0)
    for i in range(24):
        a = math.radians(i * 15)
        x2, y2 = 320 + 900 * math.cos(a), 520 + 900 * math.sin(a)
        a2 = math.radians(i * 15 + 6)
        x3, y3 = 320 + 900 * math.cos(a2), 520 + 900 * math.sin(a2)
        if i % 2 == 0:
            body += poly([(320, 520), (x2, y2), (x3, y3)], PEACH, None, 0, op(0.18))
    write("Sprite/Shell/splash_bg", w, h, body, defs)

    # The publisher's mark: a hexagon tiled with triangles.
    s = 240
    cx = cy = s / 2
    R = 100
    cols = (ORANGE, SUN, TOMATO, PEACH, PLUM, SKY)
    body = circle(cx, cy + 8, R + 8, INK, None, 0, op(0.18))
    pts = [(cx + R * math.cos(math.radians(-90 + 60 * i)), cy + R * math.sin(math.radians(-90 + 60 * i)))
           for i in range(6)]
    for i in range(6):
        body += poly([(cx, cy), pts[i], pts[(i + 1) % 6]], cols[i], INK, 5)
    body += poly(pts, "none", INK, 9)
    body += circle(cx, cy, 22, CREAM_LIGHT, INK, 6)
    body += circle(cx - 7, cy - 4, 3.5, INK, None, 0) + circle(cx + 7, cy - 4, 3.5, INK, None, 0)
    body += path(f"M{cx - 8},{cy + 5} q8,8 16,0", "none", INK, 3.5)
    write("Sprite/Shell/splash_mark", s, s, body)

    def logo(lang):
        b = text(T["publisher"][lang], 96, 230, 62, fill=INK, stroke=None, sw=0)
        b += text("G A M E S", 34, 230, 140, fill=ORANGE, stroke=INK, sw=3)
        b += line(40, 140, 150, 140, PEACH_DARK, 6) + line(310, 140, 420, 140, PEACH_DARK, 6)
        return b
    write_loc("splash_logo", 460, 170, logo)


def sun_face(cx, cy, r, rays=12, ray_len=None, smile=True):
    ray_len = ray_len or r * 0.45
    out = ""
    for i in range(rays):
        a = math.radians(i * 360 / rays)
        a1, a2 = a - math.radians(9), a + math.radians(9)
        p0 = (cx + (r - 2) * math.cos(a1), cy + (r - 2) * math.sin(a1))
        p1 = (cx + (r + ray_len) * math.cos(a), cy + (r + ray_len) * math.sin(a))
        p2 = (cx + (r - 2) * math.cos(a2), cy + (r - 2) * math.sin(a2))
        out += poly([p0, p1, p2], ORANGE, INK, 5)
    out += circle(cx, cy, r, SUN, INK, 7)
    if smile:
        e = r * 0.32
        out += path(f"M{n(cx - e - 10)},{n(cy - 6)} q10,-12 20,0", "none", INK, 5)
        out += path(f"M{n(cx + e - 10)},{n(cy - 6)} q10,-12 20,0", "none", INK, 5)
        out += ellipse(cx - e - 6, cy + 14, 11, 7, PEACH, None, 0)
        out += ellipse(cx + e + 6, cy + 14, 11, 7, PEACH, None, 0)
        out += path(f"M{n(cx - 16)},{n(cy + 10)} q16,18 32,0", "none", INK, 5)
    return out


def house_shape(ox=0, oy=0, door=True):
    """Boku's house, 420 x 520 at (ox, oy); the door pieces (100 x 180) go at x 160, y 320."""
    def P(x, y):
        return f"{n(ox + x)},{n(oy + y)}"
    out = ""
    # chimney behind the roof
    out += rect(ox + 286, oy + 56, 46, 110, BROWN_LIGHT, 4, INK, 6)
    out += rect(ox + 278, oy + 44, 62, 22, BROWN, 4, INK, 6)
    # wall
    out += rect(ox + 40, oy + 200, 340, 306, CREAM, 6, INK, 7)
    for yy in (260, 320, 380, 440):
        out += line(ox + 46, oy + yy, ox + 374, oy + yy, PEACH, 3, op(0.7))
    # roof with shingles
    out += path(f"M{P(4, 226)} L{P(210, 40)} L{P(416, 226)} Q{P(416, 240)} {P(400, 240)} "
                f"L{P(20, 240)} Q{P(4, 240)} {P(4, 226)} Z", TOMATO, INK, 7)
    for yy in (110, 160, 205):
        half = (yy - 40) * 206 / 186
        out += path(f"M{P(210 - half + 10, yy)} L{P(210 + half - 10, yy)}", "none", TOMATO_DARK, 4)
    out += path(f"M{P(24, 226)} L{P(210, 58)} L{P(396, 226)}", "none", CREAM_LIGHT, 4, op(0.35))
    # attic window
    out += circle(ox + 210, oy + 152, 30, SKY, INK, 6)
    out += line(ox + 210, oy + 124, ox + 210, oy + 180, INK, 4) + line(ox + 182, oy + 152, ox + 238, oy + 152, INK, 4)
    # windows with curtains
    for wx in (62, 278):
        out += rect(ox + wx - 6, oy + 374, 92, 14, BROWN_LIGHT, 4, INK, 5)  # sill
        out += rect(ox + wx, oy + 284, 80, 92, SKY, 6, INK, 6)
        out += path(f"M{P(wx + 3, 288)} q18,30 4,86 h-4 Z", PEACH, INK, 3)
        out += path(f"M{P(wx + 77, 288)} q-18,30 -4,86 h4 Z", PEACH, INK, 3)
        out += line(ox + wx + 40, oy + 286, ox + wx + 40, oy + 374, INK, 4)
        out += rect(ox + wx, oy + 284, 80, 92, "none", 6, INK, 6)
        for fx in range(3):
            out += circle(ox + wx + 14 + fx * 26, oy + 368, 9, (TOMATO, SUN, PLUM)[fx], INK, 3)
    # door frame, door, step
    out += rect(ox + 150, oy + 310, 120, 196, BROWN, 10, INK, 6)
    if door:
        out += door_closed(ox + 163, oy + 323, 94, 174)
    out += rect(ox + 136, oy + 496, 148, 20, PEACH_DARK, 5, INK, 6)
    # lamp over the door
    out += line(ox + 210, oy + 270, ox + 210, oy + 284, INK, 4)
    out += rect(ox + 200, oy + 282, 20, 24, SUN, 6, INK, 4)
    # bushes at the foot of the wall
    out += cloud_union([(ox + 52, oy + 488, 26), (ox + 86, oy + 480, 30), (ox + 118, oy + 492, 22)], GREEN, 6)
    out += cloud_union([(ox + 302, oy + 492, 22), (ox + 334, oy + 480, 30), (ox + 368, oy + 488, 26)], GREEN, 6)
    return out


def door_closed(x, y, w=100, h=180):
    out = path(f"M{n(x)},{n(y + h)} V{n(y + 30)} Q{n(x)},{n(y)} {n(x + 30)},{n(y)} H{n(x + w - 30)} "
               f"Q{n(x + w)},{n(y)} {n(x + w)},{n(y + 30)} V{n(y + h)} Z", BROWN_LIGHT, INK, 6)
    out += rect(x + 18, y + 24, w - 36, 56, BROWN, 10, INK, 4)
    out += rect(x + 18, y + 96, w - 36, 64, BROWN, 8, INK, 4)
    out += circle(x + w - 18, y + 104, 7, SUN, INK, 4)
    return out


def gen_opening():
    W, H = 640, 1136
    defs = lgrad("sky", 0, 0, 0, 780, [(0, SKY), (0.7, SKY_LIGHT), (1, CREAM_LIGHT)])
    b = rect(0, 0, W, H, "url(#sky)", 0, None, 0)
    # far hills and the town behind
    b += path("M0,700 Q120,610 250,680 Q360,600 470,660 Q560,620 640,650 V800 H0 Z", GREEN, INK, 4, op(0.55))
    for x, w, hh, c in ((10, 70, 80, PLUM_LIGHT), (95, 60, 110, PEACH), (170, 80, 70, SKY_DARK),
                        (420, 70, 95, PEACH), (500, 60, 70, PLUM_LIGHT), (570, 80, 120, SKY_DARK)):
        top = 760 - hh
        b += rect(x, top, w, hh + 20, c, 4, INK, 4, op(0.8))
        b += poly([(x - 6, top + 2), (x + w / 2, top - 30), (x + w + 6, top + 2)], TOMATO, INK, 4, op(0.8))
        b += rect(x + w / 2 - 10, top + 20, 20, 20, CREAM_LIGHT, 3, INK, 3, op(0.8))
    # lawn, sidewalk, road
    b += rect(-10, 770, W + 20, 110, GREEN, 0, INK, 6)
    for i in range(20):
        x = 16 + i * 33
        b += path(f"M{x},{800 + (i * 37) % 50} l5,-10 l5,10", "none", GREEN_DARK, 4)
    b += rect(-10, 876, W + 20, 96, PEACH, 0, INK, 6)
    for x in range(40, 640, 80):
        b += line(x, 880, x - 20, 968, PEACH_DARK, 4)
    b += rect(-10, 966, W + 20, 18, CREAM, 0, INK, 6)
    b += rect(-10, 984, W + 20, 160, GREY, 0, INK, 6)
    for x in range(-20, 660, 120):
        b += rect(x, 1054, 64, 14, CREAM_LIGHT, 7, None, 0)
    # hedges, lamp post, tree
    b += cloud_union([(20, 780, 40), (70, 770, 44), (120, 786, 34)], GREEN, 6)
    b += cloud_union([(520, 786, 34), (570, 770, 44), (624, 780, 40)], GREEN, 6)
    b += rect(596, 560, 22, 230, BROWN, 6, INK, 6)
    b += cloud_union([(560, 520, 60), (620, 480, 64), (600, 580, 50), (650, 560, 40)], GREEN, 7)
    for cx, cy in ((574, 500), (610, 560), (636, 470)):
        b += circle(cx, cy, 9, TOMATO, INK, 4)
    b += rect(40, 640, 14, 236, GREY_DARK, 6, INK, 5)
    b += rect(26, 604, 42, 44, SUN, 12, INK, 6)
    b += rect(22, 596, 50, 12, GREY_DARK, 5, INK, 5)
    # mailbox at the curb
    b += rect(470, 820, 12, 64, BROWN, 3, INK, 4)
    b += rect(446, 786, 60, 40, TOMATO, 10, INK, 5)
    b += rect(502, 790, 6, 18, SUN, 2, INK, 3)
    write("Sprite/Shell/opening_bg", W, H, b, defs)

    write("Sprite/Shell/opening_sun", 220, 220, sun_face(110, 110, 64))
    write("Sprite/Shell/opening_house", 420, 520, house_shape())
    write("Sprite/Shell/opening_door_closed", 100, 180, door_closed(3, 3, 94, 174))

    # door seen open: dark hall and the leaf swung inward on its hinge
    dx, dy, dw, dh = 3, 3, 94, 174
    body = path(f"M{dx},{dy + dh} V{dy + 30} Q{dx},{dy} {dx + 30},{dy} H{dx + dw - 30} "
                f"Q{dx + dw},{dy} {dx + dw},{dy + 30} V{dy + dh} Z", BROWN, INK, 6)
    body += path(f"M{dx + 6},{dy + dh - 2} V{dy + 40} Q{dx + 6},{dy + 10} {dx + 34},{dy + 8} "
                 f"H{dx + dw - 32} Q{dx + dw - 6},{dy + 10} {dx + dw - 6},{dy + 40} V{dy + dh - 2} Z",
                 PLUM_DARK, None, 0)
    body += rect(dx + 10, dy + dh - 26, dw - 20, 22, BROWN_LIGHT, 3, INK, 3, op(0.8))
    body += poly([(dx + 2, dy + 18), (dx + 28, dy + 34), (dx + 28, dy + dh - 12), (dx + 2, dy + dh)],
                 BROWN_LIGHT, INK, 5)
    body += circle(dx + 22, dy + 104, 4.5, SUN, INK, 3)
    write("Sprite/Shell/opening_door_open", 100, 180, body)

    clouds = {
        "opening_cloud1": (240, 120, [(60, 74, 36), (110, 52, 46), (166, 66, 38), (200, 84, 26)], (26, 72, 196, 36, 18)),
        "opening_cloud2": (180, 96, [(48, 60, 28), (88, 42, 34), (132, 58, 28)], (22, 56, 136, 30, 15)),
        "opening_cloud3": (300, 130, [(58, 84, 34), (110, 56, 48), (172, 48, 42), (226, 74, 36), (262, 92, 22)],
                           (26, 64, 250, 54, 27)),
    }
    for name, (w, h, bumps, base) in clouds.items():
        write("Sprite/Shell/" + name, w, h, cloud_union(bumps, CREAM_LIGHT, 6, base))

    def bubble(lang=None, w=360, h=240):
        out = path(f"M70,170 L40,{h - 8} L120,182 Z", INK, INK, 12)
        out += rect(10, 10, w - 20, 176, INK, 70, INK, 12)
        out += path(f"M70,170 L40,{h - 8} L120,182 Z", CREAM_LIGHT, None, 0)
        out += rect(16, 16, w - 32, 164, CREAM_LIGHT, 64, None, 0)
        out += path("M56,44 q16,-18 40,-20", "none", CREAM, 6)
        if lang:
            out += text(T["bubble"][lang], 36, w / 2, 98, fill=INK, stroke=None, sw=0,
                        max_width=w - 70, max_height=130)
        return out
    write("Sprite/Shell/opening_bubble_blank", 360, 240, bubble())
    write_loc("opening_bubble", 360, 240, lambda lang: bubble(lang))


def gen_title():
    W, H = 600, 380

    def make(lang):
        b = ""
        # little sparkles around the word
        for x, y, r in ((40, 60, 18), (560, 70, 14), (520, 220, 12), (70, 236, 10)):
            b += star(x, y, r, SUN, 4, 0.45)
        letters = "Kuzaro"
        cols = (ORANGE, TOMATO, SUN, GREEN, SKY, ORANGE)
        size = 150
        adv = []
        for ch in letters:
            wch, box = svgtext.measure(ch, size)
            adv.append(box[2] - box[0])
        gap = -2
        total = sum(adv) + gap * (len(adv) - 1)
        x = (W - total) / 2
        parts_halo, parts_ink, parts_fill = "", "", ""
        for i, ch in enumerate(letters):
            cx = x + adv[i] / 2
            cy = 140 + (-10 if i % 2 == 0 else 8)
            rot = (-7, 5, -4, 6, -5, 7)[i]
            d = svgtext.text_to_d(ch, size, cx, cy, "middle", "middle")
            t = f"rotate({rot} {n(cx)} {n(cy)})"
            parts_halo += g(path(d, CREAM_LIGHT, CREAM_LIGHT, 36), t)
            parts_ink += g(path(d, INK, INK, 18), t)
            parts_fill += g(f'<path d="{d}" fill="{cols[i]}"/>', t)
            parts_fill += g(path(d, "none", CREAM_LIGHT, 3, op(0.5)), f"translate(-2 -3) {t}")
            x += adv[i] + gap
        b += parts_halo + parts_ink + parts_fill
        # ribbon with the tagline
        ry, rh = 290, 72
        b += poly([(20, ry + 10), (70, ry + 10), (70, ry + rh + 10), (20, ry + rh + 10), (40, ry + rh / 2 + 10)],
                  PLUM_DARK, INK, 6)
        b += poly([(580, ry + 10), (530, ry + 10), (530, ry + rh + 10), (580, ry + rh + 10), (560, ry + rh / 2 + 10)],
                  PLUM_DARK, INK, 6)
        b += path(f"M50,{ry} Q300,{ry - 22} 550,{ry} V{ry + rh} Q300,{ry + rh - 22} 50,{ry + rh} Z", PLUM, INK, 7)
        b += text(T["tagline"][lang], 40, 300, ry + rh / 2 - 6, fill=CREAM_LIGHT, sw=4,
                  max_width=440, max_height=40)
        return b
    write_loc("title_logo", W, H, make)

    write_loc("button_start", 320, 120, lambda lang: text_button(T["start"][lang], 320, 120, "green", 56))

    # soft pattern behind every scene
    W2, H2 = 640, 1136
    b = rect(0, 0, W2, H2, CREAM, 0, None, 0)
    for row in range(19):
        for col in range(11):
            x = col * 64 + (32 if row % 2 else 0)
            y = row * 64 + 16
            if (row + col) % 3 == 0:
                b += path(rounded_star_path(x, y, 9, 3.5, 4, 0), SUN, None, 0, op(0.55))
            else:
                b += circle(x, y, 8, PEACH, None, 0, op(0.5))
    write("Sprite/Shell/bg_layer", W2, H2, b)



# ================================================================ stage list
STAGE_BTN = 104


def stage_button(kind, number=None):
    """kind: "unlocked", "locked" or "selected"; 104 x 104."""
    w = h = STAGE_BTN
    if kind == "selected":
        b, cy = button_body(w, h, "tomato", rx=28, lip=8, sw=6)
        b += rect(12, 11, w - 24, h - 34, "none", 20, SUN, 6)
        for x, y, r in ((18, 16, 9), (w - 16, h - 30, 7)):
            b += star(x, y, r, SUN, 3, 0.45)
    elif kind == "locked":
        b, cy = button_body(w, h, "grey", rx=28, lip=8, sw=6, shine=False)
        b += rect(12, 11, w - 24, h - 34, "none", 20, CREAM_LIGHT, 3, op(0.6))
    else:
        b, cy = button_body(w, h, "peach", rx=28, lip=8, sw=6)
        b += dotted_stitch(12, 11, w - 24, h - 34, 20, ORANGE)
    if number is not None:
        fill = CREAM_LIGHT if kind == "selected" else CREAM
        if kind == "locked":
            b += text(str(number), 46, w / 2 - 6, cy - 4, fill=fill, stroke=GREY_DARK, sw=4, max_width=58)
        else:
            b += text(str(number), 52, w / 2, cy - 1, fill=fill, stroke=INK, sw=5, max_width=68)
    if kind == "locked":
        # a tag on the top right corner, clear of two-digit numbers
        b += circle(w - 16, 15, 14, CREAM_LIGHT, INK, 4)
        b += icon_lock(w - 16, 14, 0.4, SUN, 3)
    return b


def cleared_mark():
    """A green seal with a tick, pinned to the top right corner of a cleared stage's button."""
    s = 44
    b = circle(s / 2, s / 2 + 1, 19, GREEN_DARK, INK, 4)
    b += circle(s / 2, s / 2 - 1, 18, GREEN, INK, 4)
    b += path("M12,22 L19,29 L32,15", "none", INK, 9, ' stroke-linecap="round" stroke-linejoin="round"')
    b += path("M12,22 L19,29 L32,15", "none", CREAM_LIGHT, 5, ' stroke-linecap="round" stroke-linejoin="round"')
    return b


def gen_top():
    W, H = 640, 1136
    b = rect(0, 0, W, H, CREAM, 0, None, 0)
    for x in range(0, W, 64):
        b += rect(x + 16, 0, 32, H, PEACH, 0, None, 0, op(0.35))
    # header bunting
    b += rect(-10, -10, W + 20, 136, TOMATO, 0, INK, 7)
    sc = ""
    for i in range(11):
        x = i * 64
        sc += f"Q{x + 32},{186} {x + 64},{126} "
    b += path(f"M-10,126 L0,126 {sc} L650,126 V-10 H-10 Z", TOMATO, INK, 7)
    b += rect(-10, -10, W + 20, 128, TOMATO, 0, None, 0)
    for i in range(10):
        x = 32 + i * 64
        b += circle(x + 32, 150, 6, SUN, INK, 3)
    # cork board behind the grid of stage buttons (y 488-1002)
    b += shadow_rect(14, 488, 612, 514, 30, 10)
    b += rect(14, 488, 612, 514, BROWN_LIGHT, 30, INK, 8)
    b += rect(30, 504, 580, 482, PEACH_DARK, 20, INK, 5)
    for i in range(70):
        x = 50 + (i * 97) % 540
        y = 520 + (i * 61) % 450
        b += circle(x, y, 3, BROWN_LIGHT, None, 0, op(0.5))
    for x, y, c in ((32, 497, TOMATO), (608, 497, GREEN), (32, 993, SKY), (608, 993, SUN)):
        b += circle(x, y, 9, c, INK, 4)
    # floor
    b += rect(-10, 1020, W + 20, 126, BROWN_LIGHT, 0, INK, 7)
    for x in range(0, W, 160):
        b += line(x + 80, 1024, x + 80, 1136, BROWN, 4)
    b += line(0, 1078, W, 1078, BROWN, 4)
    write("Sprite/UI/Top/top_bg", W, H, b)

    write("Sprite/UI/Top/stage_button_unlocked", STAGE_BTN, STAGE_BTN, stage_button("unlocked"))
    write("Sprite/UI/Top/stage_button_locked", STAGE_BTN, STAGE_BTN, stage_button("locked"))
    write("Sprite/UI/Top/stage_cleared_mark", 44, 44, cleared_mark())
    for i in range(1, 21):
        write(f"Sprite/TopStageNumberImage/button_stageselect{i}", STAGE_BTN, STAGE_BTN,
              stage_button("selected", i))
        write(f"Sprite/TopStageNumberImage/Off/button_stageselect_Off{i}", STAGE_BTN, STAGE_BTN,
              stage_button("locked", i))
    # collapse the per-number entries into one line each for the list
    del WRITTEN[-40:]
    WRITTEN.append(("Sprite/TopStageNumberImage/button_stageselect{1..20}", STAGE_BTN, STAGE_BTN))
    WRITTEN.append(("Sprite/TopStageNumberImage/Off/button_stageselect_Off{1..20}", STAGE_BTN, STAGE_BTN))

    # large icon frame: a wooden picture frame; the item picture sits in the 232 x 232 mat
    s = 320
    b = shadow_rect(8, 8, 304, 296, 34, 10)
    b += rect(8, 8, 304, 296, BROWN_LIGHT, 34, INK, 8)
    b += rect(26, 26, 268, 260, BROWN, 22, INK, 5)
    b += rect(36, 36, 248, 240, CREAM_LIGHT, 16, INK, 5)
    b += rect(44, 44, 232, 224, "none", 12, PEACH, 4)
    b += path("M20,40 q6,-20 26,-22", "none", CREAM_LIGHT, 5, op(0.5))
    b += circle(270, 270, 34, GREEN, INK, 6)
    b += icon_play(274, 270, 0.85, CREAM_LIGHT, 5)
    write("Sprite/UI/Top/stage_icon_frame", s, s, b)

    write_loc("text_top_title", 420, 80,
              lambda lang: sticker_text(T["top_title"][lang], 50, 210, 40, CREAM_LIGHT, sw=6, halo=None,
                                        max_width=400, max_height=62))
    write_loc("button_tutorial", 300, 100,
              lambda lang: text_button(T["tutorial"][lang], 300, 100, "sky", 40, icon_hint, 44))
    write_loc("button_privacy", 420, 100,
              lambda lang: text_button(T["privacy"][lang], 420, 100, "cream", 40, icon_shield, 40, CREAM_LIGHT))
    write_loc("button_terms", 420, 100,
              lambda lang: text_button(T["terms"][lang], 420, 100, "cream", 40, icon_doc, 36, CREAM_LIGHT))
    write_loc("button_share", 420, 100,
              lambda lang: text_button(T["share"][lang], 420, 100, "sky", 40, icon_share, 36))
    write_loc("text_menu_title", 320, 80,
              lambda lang: sticker_text(T["menu"][lang], 50, 160, 40, CREAM_LIGHT, sw=6, halo=None,
                                        max_width=300, max_height=60))


# ================================================================ common
def gen_common():
    # "UIMask": the see-through picture an image shows when it shows nothing
    # (stage 9 reads Boku's standing image by this name: no clothes on it).
    write("Sprite/UI/UIMask", 8, 8, '<rect x="0" y="0" width="8" height="8" fill="#FFFFFF" opacity="0"/>')
    # round icon buttons
    def round_button(s, color, inner):
        face, dark = BUTTON_COLORS[color]
        r = s / 2 - 5
        b = circle(s / 2, s / 2 + 5, r, dark, INK, 6)
        b += circle(s / 2, s / 2 - 1, r, face, INK, 6)
        b += path(f"M{n(s * 0.26)},{n(s * 0.32)} a{n(r * 0.8)},{n(r * 0.8)} 0 0 1 {n(s * 0.22)},{n(-s * 0.13)}",
                  "none", CREAM_LIGHT, 5, op(0.6))
        return b + inner(s / 2, s / 2 - 1)

    def burger(cx, cy):
        o = ""
        for dy in (-14, 0, 14):
            o += line(cx - 18, cy + dy, cx + 18, cy + dy, INK, 12)
            o += line(cx - 18, cy + dy, cx + 18, cy + dy, CREAM_LIGHT, 5)
        return o

    def cross(cx, cy):
        o = ""
        for a, b2 in (((-14, -14), (14, 14)), ((14, -14), (-14, 14))):
            o += line(cx + a[0], cy + a[1], cx + b2[0], cy + b2[1], INK, 14)
        for a, b2 in (((-14, -14), (14, 14)), ((14, -14), (-14, 14))):
            o += line(cx + a[0], cy + a[1], cx + b2[0], cy + b2[1], CREAM_LIGHT, 6)
        return o

    write("Sprite/UI/Common/button_menu", 96, 96, round_button(96, "orange", burger))
    write("Sprite/UI/Common/button_close", 84, 84, round_button(84, "tomato", cross))

    # menu panel with a ribbon for the title (title centre at y 62)
    W, H = 540, 700
    b = panel(W, H, CREAM, 40, 8)
    b += rect(90, 20, 360, 84, TOMATO_DARK, 24, INK, 6)
    b += rect(90, 14, 360, 84, TOMATO, 24, INK, 6)
    write("Sprite/UI/Common/panel_menu", W, H, b)

    # small dialog (bag full, locked door, hint confirm)
    W, H = 520, 380
    write("Sprite/UI/Common/dialog_small", W, H, panel(W, H, CREAM, 36, 8))

    # network / video error alert: plum top band with a no-signal mark. It has the small
    # dialog's width and more height, so it covers the hint confirmation it opens over; the
    # OK button sits in the bottom of the panel (centre 336 from the top), the message above.
    W, H = 520, 420
    b = panel(W, H, CREAM, 36, 8)
    b += path(f"M6,80 V42 Q6,6 42,6 H{W - 42} Q{W - 6},6 {W - 6},42 V80 Z", PLUM, INK, 8)
    b += circle(W / 2, 76, 40, CREAM_LIGHT, INK, 7)
    b += icon_wifi_off(W / 2, 81, 0.82)
    write("Sprite/UI/Common/dialog_alert", W, H, b)

    # screen dimmer behind dialogs
    write("Sprite/UI/Common/dim", 640, 1136, rect(0, 0, 640, 1136, INK, 0, None, 0, op(0.55)))

    for key, name, color in (("ok", "button_ok", "green"), ("cancel", "button_cancel", "grey")):
        write_loc(name, 220, 96, lambda lang, k=key, c=color: text_button(T[k][lang], 220, 96, c, 42))

    # sponsored card for the desktop ad layer: 520 x 520 media area at (20, 80) with a morning
    # in front of Boku's house (the card's Kuzaro sits on its grass), a title plate at y 616-672
    # and a line bar at y 678-718 that the card's Title and Subtitle labels fill, and a rating
    W, H = 560, 820
    b = shadow_rect(6, 6, W - 12, H - 20, 30, 10)
    b += rect(6, 6, W - 12, H - 20, CREAM_LIGHT, 30, INK, 7)
    b += rect(20, 80, 520, 520, SKY_LIGHT, 18, None, 0)
    b += rect(22, 82, 516, 200, SKY, 16, None, 0, op(0.45))
    b += rect(22, 200, 516, 100, SKY_LIGHT, 0, None, 0, op(0.6))
    b += sun_face(448, 170, 36, 12, 16)
    b += cloud_union([(92, 162, 22), (122, 148, 28), (156, 160, 22)], CREAM_LIGHT, 5)
    b += cloud_union([(276, 122, 16), (300, 112, 20), (326, 122, 16)], CREAM_LIGHT, 5)
    b += path("M22,430 Q120,352 236,416 Q352,338 538,404 V478 H22 Z", GREEN_DARK, INK, 5, op(0.55))
    b += g(house_shape(), "translate(30 252) scale(0.45)")
    for k in range(8):  # the garden fence
        x = 268 + k * 34
        b += path(f"M{x},{486} V{440} l12,-12 l12,12 V{486} Z", CREAM, INK, 4)
    b += rect(258, 452, 280, 10, CREAM, 4, INK, 4)
    b += rect(22, 476, 516, 60, GREEN, 0, None, 0)
    b += rect(22, 476, 516, 122, GREEN, 16, None, 0)
    b += line(22, 477, 538, 477, INK, 5)
    b += path("M112,478 L150,478 L206,598 L64,598 Z", PEACH, INK, 4)  # the path to the door
    for fx, fy, c in ((52, 520, TOMATO), (470, 540, SUN), (508, 506, PLUM), (246, 574, SUN), (428, 584, TOMATO)):
        b += line(fx, fy + 4, fx, fy + 16, GREEN_DARK, 4)
        b += circle(fx, fy, 8, c, INK, 3) + circle(fx, fy, 3, CREAM_LIGHT, None, 0)
    b += rect(20, 80, 520, 520, "none", 18, INK, 5)
    # title plate and line bar
    b += rect(24, 616, 512, 56, PEACH, 20, INK, 5)
    b += line(44, 626, 516, 626, CREAM_LIGHT, 4, op(0.6))
    b += rect(44, 678, 472, 40, CREAM, 16, PEACH_DARK, 3)
    for k in range(5):
        b += star(200 + k * 40, 758, 16, SUN if k < 4 else CREAM, 4)
    write("Sprite/UI/Common/ad_card_frame", W, H, b)
    W, H = 640, 100
    b = rect(3, 3, W - 6, H - 6, CREAM_LIGHT, 14, INK, 6)
    b += rect(14, 14, 72, 72, SKY_LIGHT, 12, INK, 4)
    b += rect(100, 26, 300, 20, PEACH, 8, None, 0, op(0.8))
    b += rect(100, 56, 200, 16, PEACH, 8, None, 0, op(0.6))
    write("Sprite/UI/Common/ad_banner_frame", W, H, b)
    write_loc("label_sponsored", 200, 56, lambda lang: (
        rect(4, 4, 192, 46, PLUM, 23, INK, 5) +
        text(T["sponsored"][lang], 28, 100, 27, fill=CREAM_LIGHT, stroke=None, sw=0, max_width=160, max_height=30)))

    # house-ads recommendation panels: title band on top, countdown at the top right
    def rec_panel(W, H):
        b = panel(W, H, CREAM, 40, 8)
        b += path(f"M6,110 V44 Q6,6 44,6 H{W - 44} Q{W - 6},6 {W - 6},44 V110 Z", ORANGE, INK, 8)
        b += rect(30, 130, W - 60, H - 170 - 110, CREAM_LIGHT, 24, PEACH_DARK, 4,
                  ' stroke-dasharray="14 10"')
        b += rect(W / 2 - 120, H - 130, 240, 84, PEACH, 26, INK, 5)
        return b
    write("Sprite/UI/Common/recommend_panel_portrait", 600, 920, rec_panel(600, 920))
    write("Sprite/UI/Common/recommend_panel_landscape", 1040, 600, rec_panel(1040, 600))
    b = shadow_rect(6, 6, 238, 232, 26, 8)
    b += rect(6, 6, 238, 232, CREAM_LIGHT, 26, INK, 6)
    b += rect(18, 18, 214, 208, SKY_LIGHT, 16, INK, 4)
    write("Sprite/UI/Common/recommend_item_frame", 250, 250, b)
    b = circle(40, 40, 34, TOMATO, INK, 6) + circle(40, 40, 24, "none", CREAM_LIGHT, 4,
                                                     ' stroke-dasharray="8 6"')
    write("Sprite/UI/Common/recommend_countdown", 80, 80, b)



# The hint row's ruled bands (hint_row) and the hint text label on them (Scenes/Stage.json,
# HintText: top at HINT_ROW_TOP, lineHeight HINT_ROW_BAND, HINT_ROW_BANDS lines).
HINT_ROW_TOP, HINT_ROW_BAND, HINT_ROW_BANDS = 28, 29, 5


def hint_dialog_height(rows):
    return 150 + rows * 196 + (rows - 1) * 20 + 34


# ================================================================ stage scene
# The small line under the game over's banner, as each language's games write it.
GAME_OVER = {"Ja": "ゲームオーバー", "En": "GAME OVER", "ZhCN": "游戏结束", "ZhTW": "遊戲結束"}

def hand(direction):
    """White glove with the index finger out; drawn pointing up, turned to the direction."""
    gl = rect(61, 8, 28, 84, CREAM_LIGHT, 14, INK, 6)
    gl += path("M40,104 C28,96 30,76 44,80 L56,86", CREAM_LIGHT, INK, 6)
    gl += rect(44, 62, 68, 62, CREAM_LIGHT, 24, INK, 6)
    gl += path("M89,64 C100,62 112,68 112,78 M92,82 C102,80 112,84 112,94 M92,100 C102,98 112,102 112,110",
               "none", INK, 4)
    gl += path("M48,98 C58,92 66,94 72,100", "none", INK, 4)
    gl += path("M68,22 L68,40", "none", CREAM, 5, op(0.9))
    gl += rect(50, 118, 56, 24, PEACH, 9, INK, 6)
    gl += line(58, 130, 98, 130, PEACH_DARK, 4)
    rot = {"lefttop": -45, "righttop": 45, "rightbottom": 135, "leftbottom": -135}[direction]
    return g(gl, f"rotate({rot} 75 75)")


def gen_stage():
    # room arrows
    def arrow(right):
        w = 104
        pts = [(12, 70), (66, 12), (66, 44), (94, 44), (94, 96), (66, 96), (66, 128)]
        if right:
            pts = [(w - x, y) for x, y in pts]
        b = poly([(x, y + 7) for x, y in pts], ORANGE_DARK, INK, 7)
        b += poly(pts, ORANGE, INK, 7)
        hl = [(26, 70), (58, 36), (58, 50)] if not right else [(w - 26, 70), (w - 58, 36), (w - 58, 50)]
        b += poly(hl, CREAM_LIGHT, None, 0, op(0.45))
        return b
    write("Sprite/UI/Stage/arrow_left", 104, 140, arrow(False))
    write("Sprite/UI/Stage/arrow_right", 104, 140, arrow(True))

    # inventory bar: a wooden shelf; slots sit at x centres 92, 244, 396, 548, y centre 92
    W, H = 640, 176
    b = rect(-10, 20, W + 20, H, BROWN_LIGHT, 0, INK, 7)
    b += rect(-10, 6, W + 20, 24, BROWN, 8, INK, 7)
    for x in (168, 320, 472):
        b += line(x, 36, x, H, BROWN, 4)
    for x in range(20, 640, 50):
        b += line(x, 40 + (x * 7) % 30, x + 18, 40 + (x * 7) % 30, BROWN, 3, op(0.4))
    write("Sprite/UI/Stage/inventory_bar", W, H, b)
    s = 132
    slot = rect(4, 4, s - 8, s - 8, PEACH_DARK, 22, INK, 6)
    slot += rect(12, 16, s - 24, s - 28, CREAM, 16, None, 0)
    slot += rect(4, 4, s - 8, s - 8, "none", 22, INK, 6)
    write("Sprite/UI/Stage/inventory_slot", s, s, slot)
    for x in (92, 244, 396, 548):
        b += g(slot, f"translate({x - s // 2} {92 - s // 2})")
    write("Sprite/UI/Stage/inventory_bar_slots", W, H, b)
    write("Sprite/UI/Stage/inventory_slot_selected", s, s,
          rect(4, 4, s - 8, s - 8, "none", 22, SUN, 10) + rect(4, 4, s - 8, s - 8, "none", 22, INK, 3))

    # menu entries
    for key, name, color, ic in (("menu_hint", "button_menu_hint", "orange", icon_hint),
                                 ("menu_other", "button_menu_othergame", "sky", icon_gamepad),
                                 ("menu_list", "button_menu_stagelist", "green", icon_grid)):
        write_loc(name, 420, 104, lambda lang, k=key, c=color, i=ic:
                  text_button(T[k][lang], 420, 104, c, 42, i, 52))

    # item-get dialog: title at y 70, item picture (up to 220 x 220) centred at (270, 290), OK at y 500
    W, H = 540, 600
    b = panel(W, H, CREAM, 40, 8)
    b += circle(270, 290, 150, SUN, None, 0, op(0.35))
    for i in range(16):
        a1 = math.radians(i * 22.5 - 5)
        a2 = math.radians(i * 22.5 + 5)
        if i % 2 == 0:
            b += poly([(270 + 60 * math.cos(a1), 290 + 60 * math.sin(a1)),
                       (270 + 150 * math.cos(a1), 290 + 150 * math.sin(a1)),
                       (270 + 150 * math.cos(a2), 290 + 150 * math.sin(a2)),
                       (270 + 60 * math.cos(a2), 290 + 60 * math.sin(a2))], SUN, None, 0, op(0.5))
    b += circle(270, 290, 118, CREAM_LIGHT, INK, 6)
    b += circle(270, 290, 104, "none", PEACH, 4, ' stroke-dasharray="12 10"')
    for x, y, r in ((110, 170, 14), (440, 200, 11), (420, 400, 15), (120, 390, 10)):
        b += star(x, y, r, SUN, 4, 0.45)
    write("Sprite/UI/Stage/dialog_itemget", W, H, b)
    write_loc("button_get", 260, 100, lambda lang: text_button(T["get"][lang], 260, 100, "green", 46))
    write_loc("text_itemget", 460, 70, lambda lang: text(T["itemget"][lang], 44, 230, 35, fill=ORANGE, sw=5,
                                                          max_width=450, max_height=56))

    # small dialog contents
    write_loc("text_bag_full", 460, 90, lambda lang: text(T["bag_full"][lang], 44, 230, 45, fill=BROWN, stroke=None,
                                                           sw=0, max_width=450, max_height=70))
    write_loc("text_locked", 460, 90, lambda lang: text(T["locked"][lang], 44, 230, 45, fill=BROWN, stroke=None,
                                                         sw=0, max_width=450, max_height=70))
    b = ellipse(48, 82, 40, 10, INK, None, 0, op(0.18))
    b += path("M20,40 Q14,84 48,86 Q82,84 76,40 Z", BROWN_LIGHT, INK, 6)
    b += path("M26,42 C26,22 70,22 70,42", "none", INK, 6)
    b += rect(14, 30, 68, 18, BROWN, 9, INK, 6)
    b += circle(34, 24, 10, TOMATO, INK, 4) + circle(50, 18, 11, SKY, INK, 4) + circle(64, 26, 9, GREEN, INK, 4)
    b += rect(38, 52, 20, 16, SUN, 4, INK, 4)
    write("Sprite/UI/Stage/icon_bag", 96, 96, b)
    b = icon_door(40, 48, 1.5) + circle(68, 62, 22, CREAM_LIGHT, INK, 5) + icon_lock(68, 60, 0.62, SUN, 3.5)
    write("Sprite/UI/Stage/icon_door_locked", 96, 96, b)

    # result dialogs: banner centre at y 120, buttons from y 430 down
    def result_dialog(rim, top):
        W, H = 560, 780
        b = panel(W, H, CREAM, 44, 8, INK, rim)
        b += path(f"M6,220 V50 Q6,6 50,6 H{W - 50} Q{W - 6},6 {W - 6},50 V220 Z", top, INK, 8)
        b += path(f"M20,210 V56 Q20,20 56,20 H{W - 56}", "none", CREAM_LIGHT, 4, op(0.35))
        return b
    write("Sprite/UI/Stage/dialog_clear", 560, 780, result_dialog(SUN, SKY))
    write("Sprite/UI/Stage/dialog_gameover", 560, 780, result_dialog(PLUM_LIGHT, PLUM))

    # clear bar: a ribbon that sweeps in; its shine runs across it, stars pop around it
    W, H = 600, 140
    b = poly([(6, 40), (80, 40), (80, 126), (6, 126), (30, 83)], TOMATO_DARK, INK, 6)
    b += poly([(594, 40), (520, 40), (520, 126), (594, 126), (570, 83)], TOMATO_DARK, INK, 6)
    b += poly([(60, 108), (80, 126), (80, 108)], INK, INK, 4)
    b += poly([(540, 108), (520, 126), (520, 108)], INK, INK, 4)
    b += path("M60,24 Q300,4 540,24 V108 Q300,88 60,108 Z", TOMATO, INK, 7)
    b += path("M76,36 Q300,18 524,36", "none", CREAM_LIGHT, 4, op(0.5))
    b += path("M76,96 Q300,78 524,96", "none", TOMATO_DARK, 4)
    write("Sprite/UI/Stage/clear_bar", W, H, b)
    b = poly([(30, 0), (70, 0), (40, 140), (0, 140)], CREAM_LIGHT, None, 0, op(0.6))
    write("Sprite/UI/Stage/clear_bar_shine", 70, 140, b)
    write("Sprite/UI/Stage/clear_star", 72, 72, star(36, 38, 30, SUN, 5, 0.48))
    b = ""
    for i in range(18):
        a1, a2 = math.radians(i * 20 - 5), math.radians(i * 20 + 5)
        b += poly([(280, 280), (280 + 280 * math.cos(a1), 280 + 280 * math.sin(a1)),
                   (280 + 280 * math.cos(a2), 280 + 280 * math.sin(a2))], SUN, None, 0, op(0.45))
    write("Sprite/UI/Stage/clear_rays", 560, 560, b)
    write_loc("banner_clear", 440, 130, lambda lang: sticker_text(T["clear"][lang], 96, 220, 62, SUN, sw=7,
                                                                   halo=None, max_width=420, max_height=110))
    write_loc("banner_gameover", 520, 200, lambda lang: (
        sticker_text(T["gameover"][lang], 84, 260, 78, TOMATO, sw=7, halo=CREAM_LIGHT, halo_w=6,
                     max_width=480, max_height=100) +
        text(GAME_OVER[lang], 34, 260, 170, fill=CREAM_LIGHT, stroke=INK, sw=4,
             spacing=4 if lang == "En" else 2, max_width=480, max_height=44)))
    for key, name, color in (("next", "button_next", "green"), ("retry", "button_retry", "orange"),
                             ("menu_list", "button_stagelist", "sky")):
        write_loc(name, 380, 104, lambda lang, k=key, c=color: text_button(T[k][lang], 380, 104, c, 44))
    # the game over's hint button: the width of the other result buttons, the hint dialog's plum
    write_loc("button_result_hint", 380, 104, lambda lang: text_button(T["menu_hint"][lang], 380, 104, "plum", 44,
                                                                        icon_hint, 52))

    # hint dialog: one frame per number of rows shown (1-3), so a stage with one hint gets a
    # panel for one row. Title at y 62, close at the top right; rows (hint_row, 540 x 196)
    # start at y 150 and follow each other every 216.
    W = 600
    for rows in (1, 2, 3):
        H = hint_dialog_height(rows)
        b = panel(W, H, CREAM, 44, 8)
        b += path(f"M6,120 V50 Q6,6 50,6 H{W - 50} Q{W - 6},6 {W - 6},50 V120 Z", ORANGE, INK, 8)
        b += g(icon_hint(0, 0, 1.0), "translate(80 62)")
        write("Sprite/UI/Stage/dialog_hint" + ("" if rows == 3 else f"_{rows}"), W, H, b)
    # a ruled note card: the hint text's lines sit in the bands between the rules
    W, H = 540, 196
    b = shadow_rect(4, 4, W - 8, H - 14, 24, 6, 0.15)
    b += rect(4, 4, W - 8, H - 14, CREAM_LIGHT, 24, INK, 5)
    for k in range(1, HINT_ROW_BANDS + 1):
        yy = HINT_ROW_TOP + k * HINT_ROW_BAND
        b += line(24, yy, W - 24, yy, SKY, 3, op(0.7))
    write("Sprite/UI/Stage/hint_row", W, H, b)
    b = circle(36, 38, 30, PLUM, INK, 5) + icon_lock(36, 38, 0.8, SUN, 4)
    write("Sprite/UI/Stage/icon_hint_lock", 72, 72, b)
    b = circle(36, 38, 30, CREAM_LIGHT, INK, 5) + icon_video(38, 38, 0.82, 4)
    write("Sprite/UI/Stage/icon_video", 72, 72, b)
    write_loc("text_hint_title", 300, 80, lambda lang: sticker_text(T["hint_title"][lang], 52, 150, 40, CREAM_LIGHT,
                                                                     sw=6, halo=None, max_width=280, max_height=60))
    for i in (1, 2, 3):
        write_loc(f"text_hint{i}", 160, 52, lambda lang, i=i: (
            rect(3, 3, 154, 44, ORANGE, 22, INK, 4) +
            text(T["hint_row"][lang].format(i), 30, 80, 25, fill=CREAM_LIGHT, stroke=None, sw=0,
                 max_width=130, max_height=32)))
    write_loc("button_hint_watch", 320, 96, lambda lang: text_button(T["hint_watch"][lang], 320, 96, "plum", 36,
                                                                      lambda x, y: icon_video(x, y, 1.0, 5), 56))
    write_loc("text_hint_confirm", 460, 140, lambda lang: text(T["hint_confirm"][lang], 40, 230, 70, fill=BROWN,
                                                                stroke=None, sw=0, max_width=450, max_height=124))

    # tutorial pieces
    for d in ("lefttop", "righttop", "rightbottom", "leftbottom"):
        write(f"Sprite/UI/Stage/tutorial_hand_{d}", 150, 150, hand(d))
    b = circle(100, 100, 84, SUN, None, 0, op(0.18))
    b += circle(100, 100, 84, "none", INK, 22) + circle(100, 100, 84, "none", SUN, 12)
    b += circle(100, 100, 84, "none", CREAM_LIGHT, 4, ' stroke-dasharray="14 12"')
    write("Sprite/UI/Stage/tutorial_circle", 200, 200, b)
    # speech box with a tail below, drawn as one outlined shape; the tail leans towards what the
    # step is about: the left arrow, the middle of the room, the right arrow
    def speech_box(W, H, tail):
        x0, tip, x1 = tail
        b = shadow_rect(6, 6, W - 12, H - 40, 34, 8)
        b += poly([(x0, H - 40), (tip, H - 6), (x1, H - 40)], INK, INK, 14)
        b += rect(6, 6, W - 12, H - 40, INK, 34, INK, 7)
        b += poly([(x0, H - 40), (tip, H - 6), (x1, H - 40)], CREAM_LIGHT, None, 0)
        b += rect(9.5, 9.5, W - 19, H - 47, CREAM_LIGHT, 31, None, 0)
        b += rect(22, 22, W - 44, H - 72, "none", 22, PEACH, 4)
        return b
    left, centre, right = (84, 80, 140), (272, 300, 328), (460, 520, 516)
    write("Sprite/UI/Stage/tutorial_textbox", 600, 250, speech_box(600, 250, (84, 96, 140)))
    write("Sprite/UI/Stage/tutorial_textbox_left", 600, 250, speech_box(600, 250, left))
    write("Sprite/UI/Stage/tutorial_textbox_center", 600, 250, speech_box(600, 250, centre))
    write("Sprite/UI/Stage/tutorial_textbox_right", 600, 250, speech_box(600, 250, right))
    write("Sprite/UI/Stage/tutorial_textbox_note", 600, 280, speech_box(600, 280, centre))
    write("Sprite/UI/Stage/tutorial_textbox_tall", 600, 330, speech_box(600, 330, centre))
    # the dim around a step's circle: 12 times the circle's size, with a hole that the circle's
    # ring just covers; drawn small and stretched, so its edge is soft
    S, R = 600, 24
    write("Sprite/UI/Stage/tutorial_spot", S, S,
          path(f"M0,0 H{S} V{S} H0 Z M{S / 2 - R},{S / 2} a{R},{R} 0 1 0 {2 * R},0 a{R},{R} 0 1 0 {-2 * R},0 Z",
               INK, None, 0, op(0.5) + ' fill-rule="evenodd"'))
    # step 6 (drag the glue onto the mat): holes at the mat's circle and the bag's first slot
    W, H = 320, 568
    hole_mat = f"M{160 - 82},{388} a82,36 0 1 0 164,0 a82,36 0 1 0 -164,0 Z"
    hole_slot = "M16,486 h60 a10,10 0 0 1 10,10 v60 a10,10 0 0 1 -10,10 h-60 a10,10 0 0 1 -10,-10 v-60 a10,10 0 0 1 10,-10 Z"
    write("Sprite/UI/Stage/tutorial_spot_drag", W, H,
          path(f"M0,0 H{W} V{H} H0 Z {hole_mat} {hole_slot}", INK, None, 0, op(0.5) + ' fill-rule="evenodd"'))
    for i in range(1, 9):
        # the writing keeps 30 clear at the sides and the foot of its picture, so that in the box
        # it stays off the box's inner rim and leaves the "tap" line room under it in every language
        write_loc(f"tutorial_text{i}", 560, 200, lambda lang, i=i: text(
            T[f"tut{i}"][lang], 40, 280, 104, fill=BROWN, stroke=None, sw=0, max_width=500, max_height=136,
            line_height=1.35))
    # kana and Han writing is as tall as its size and Latin only to its capitals: all of them fit
    # 26 high, a little above the picture's middle, clear of the rim under the line
    write_loc("tutorial_tap", 300, 50, lambda lang: text(T["tap_next"][lang], 26, 150, 21, fill=ORANGE_DARK,
                                                          stroke=None, sw=0, max_width=270, max_height=26))
    # step 8's two buttons, side by side inside its box
    write_loc("button_tutorial_ok", 232, 92, lambda lang: text_button(T["tut_ok"][lang], 232, 92, "green", 44))
    write_loc("button_tutorial_retry", 232, 92,
              lambda lang: text_button(T["tut_retry"][lang], 232, 92, "orange", 40))
    write_loc("button_skip", 200, 80, lambda lang: text_button(T["skip"][lang], 200, 80, "plum", 36))



# ================================================================ ending
# Kuzaro and Boku are drawn by the character generator; the ending and the
# icon reuse its figures so the two never drift apart.
def _chars():
    from art import characters
    return characters


def ending_sky():
    defs = lgrad("dusk", 0, 0, 0, 720, [(0, PLUM), (0.45, TOMATO), (0.8, ORANGE), (1, SUN)])
    b = rect(0, 0, 640, 1136, "url(#dusk)", 0, None, 0)
    for cx, cy, sc in ((130, 240, 1.0), (500, 380, 0.8), (280, 520, 0.6)):
        bumps = [(cx - 50 * sc, cy, 30 * sc), (cx, cy - 16 * sc, 40 * sc), (cx + 52 * sc, cy, 28 * sc)]
        b += cloud_union(bumps, PEACH, 5, (cx - 70 * sc, cy - 4 * sc, 140 * sc, 30 * sc, 15 * sc)).replace(
            "<circle", "<circle opacity=\"0.7\"").replace("<rect", "<rect opacity=\"0.7\"")
    for x, y in ((400, 180), (440, 210), (372, 222)):
        b += path(f"M{x - 14},{y} q7,-9 14,0 q7,-9 14,0", "none", INK, 4)
    return b, defs


def ending_sun():
    b = circle(150, 150, 146, SUN, None, 0, op(0.25))
    b += circle(150, 150, 120, SUN, None, 0, op(0.35))
    b += circle(150, 150, 92, SUN, INK, 7)
    b += path("M104,110 a52,52 0 0 1 40,-30", "none", CREAM_LIGHT, 7, op(0.6))
    b += ellipse(112, 164, 14, 8, ORANGE, None, 0, op(0.5)) + ellipse(188, 164, 14, 8, ORANGE, None, 0, op(0.5))
    b += path("M108,140 q14,-14 28,0 M164,140 q14,-14 28,0", "none", INK, 6)
    b += path("M130,168 q20,20 40,0", "none", INK, 6)
    return b


def ending_ground():
    """640 x 560, laid at y 576; the horizon is at local y 124."""
    W, H = 640, 560
    b = path("M-10,150 Q80,96 180,128 Q260,90 340,122 Q440,84 520,118 Q590,100 650,124 V560 H-10 Z",
             PLUM_DARK, INK, 5)
    for x, w, hh in ((0, 80, 90), (90, 60, 70), (470, 70, 80), (552, 90, 110)):
        top = 150 - hh
        b += rect(x, top, w, hh + 20, PLUM, 4, INK, 5)
        b += poly([(x - 6, top + 2), (x + w / 2, top - 30), (x + w + 6, top + 2)], PLUM_DARK, INK, 5)
        b += rect(x + w / 2 - 11, top + 20, 22, 20, SUN, 3, INK, 3)
    b += rect(-10, 150, W + 20, H - 150, GREEN_DARK, 0, INK, 6)
    # road running to the horizon
    b += poly([(300, 150), (340, 150), (700, 560), (-60, 560)], PEACH_DARK, INK, 6)
    b += poly([(306, 150), (334, 150), (600, 560), (40, 560)], BROWN_LIGHT, None, 0)
    for i in range(6):
        t0, t1 = (i / 6) ** 1.6, (i / 6 + 0.07) ** 1.6
        y0, y1 = 150 + 410 * t0, 150 + 410 * t1
        w0, w1 = 2 + 10 * t0, 2 + 10 * t1
        b += poly([(320 - w0, y0), (320 + w0, y0), (320 + w1, y1), (320 - w1, y1)], SUN, None, 0, op(0.8))
    # long evening shadows of the lamp posts
    for x, s in ((70, 1.0), (570, 1.0), (160, 0.6), (480, 0.6)):
        b += rect(x - 5 * s, 150 + 250 * s - 200 * s, 10 * s, 200 * s, INK, 4, None, 0)
        b += circle(x, 150 + 250 * s - 206 * s, 16 * s, SUN, INK, 4)
    for cx, cy, r in ((40, 420, 44), (96, 440, 36), (590, 430, 46), (540, 450, 32)):
        b += cloud_union([(cx, cy, r), (cx + r * 0.8, cy + 8, r * 0.7)], GREEN, 6)
    return b


def gen_ending():
    sky, defs = ending_sky()
    write("Sprite/Shell/ending_sky", 640, 1136, sky, defs)
    write("Sprite/Shell/ending_sun", 300, 300, ending_sun())
    write("Sprite/Shell/ending_ground", 640, 560, ending_ground())
    write("Sprite/Shell/ending_bg", 640, 1136,
          sky + g(ending_sun(), "translate(170 560)") + g(ending_ground(), "translate(0 576)"), defs)

    ch = _chars()
    # Kuzaro walking off into the sunset, slumped, a white flag of surrender on his shoulder
    kz = ch.kz_back()
    flag = (line(232, 262, 280, 112, INK, 12) + line(232, 262, 280, 112, BROWN_LIGHT, 6) +
            path("M276,120 Q300,104 320,122 Q336,136 318,150 Q300,140 288,152 Z", CREAM_LIGHT, INK, 5))
    gloom = path("M120,0 q-8,14 0,28 q8,14 0,28 M160,-8 q-8,14 0,28 q8,14 0,28 M200,0 q-8,14 0,28 q8,14 0,28",
                 "none", PLUM_DARK, 5)
    body = ellipse(160, 334, 90, 16, INK, None, 0, op(0.3)) + kz + flag
    b = g(g(gloom, "translate(0 -70)") + g(body, "rotate(4 160 330)"), "translate(6 64) scale(0.5)")
    write("Sprite/Shell/ending_kuzaro_walk", 180, 240, b)
    b = cloud_union([(26, 36, 18), (48, 26, 22), (70, 38, 16)], CREAM_LIGHT, 4)
    b += path("M14,50 q-8,6 -10,12", "none", INK, 4)
    write("Sprite/Shell/ending_sigh", 96, 70, b)

    # Boku cheering, arms up, with sparkles
    # boku_front's arms are too short for a banzai, so the pose is put together from the same parts
    rx, ry = 100, 218
    leg_l, leg_r = (-14, -4), (14, 4)
    hip_y = ry - 14 - ch.bk_leg_drop(leg_l, leg_r)
    top = hip_y - 52
    boku = ch.bk_leg((rx - 12, hip_y), *leg_l, face=-1)[0] + ch.bk_leg((rx + 12, hip_y), *leg_r, face=1)[0]
    boku += ch.bk_arm((rx - 22, top + 10), -105, -140, 28, 30)
    boku += ch.bk_arm((rx + 22, top + 10), 105, 140, 28, 30)
    boku += ch.bk_torso_front(rx, top, hip_y + 6)
    boku += ch.bk_head_front(rx, top - 50, "happy")
    b = ellipse(150, 406, 80, 12, INK, None, 0, op(0.25))
    b += g(boku, "translate(40 70) scale(1.7) translate(-35 -22)")
    for x, y, r in ((36, 80, 16), (262, 60, 14), (276, 260, 10), (22, 270, 11)):
        b += star(x, y, r, SUN, 4, 0.45)
    b += path("M34,160 l-12,-14 M52,150 l-2,-20 M266,160 l12,-14 M248,150 l2,-20", "none", INK, 5)
    write("Sprite/Shell/ending_boku_cheer", 300, 420, b)

    # confetti to rain over the scene
    b = ""
    cols = (TOMATO, SUN, SKY, GREEN, PLUM, ORANGE)
    for i in range(46):
        x = (i * 139) % 620 + 10
        y = (i * 83) % 480 + 10
        c = cols[i % len(cols)]
        a = (i * 47) % 180
        if i % 3 == 0:
            b += circle(x, y, 7, c, INK, 3)
        else:
            b += rect(x - 6, y - 10, 12, 20, c, 3, INK, 3, f' transform="rotate({a} {x} {y})"')
    write("Sprite/Shell/ending_confetti", 640, 500, b)

    write_loc("button_end", 380, 110, lambda lang: text_button(T["end"][lang], 380, 110, "orange", 46))
    write_loc("text_complete", 600, 150, lambda lang: sticker_text(T["complete"][lang], 76, 300, 75, SUN, sw=7,
                                                                    halo=CREAM_LIGHT, halo_w=6,
                                                                    max_width=560, max_height=110))


# ================================================================ app icon
def gen_icon():
    ch = _chars()
    s = 256
    defs = lgrad("iconbg", 0, 0, 0, 256, [(0, SKY), (1, SKY_LIGHT)])
    b = rect(4, 4, 248, 248, "url(#iconbg)", 52, None, 0)
    # wall and door frame
    b += path("M4,150 H252 V200 A52,52 0 0 1 200,252 H56 A52,52 0 0 1 4,200 Z", CREAM, None, 0)
    b += path("M58,256 V52 Q58,34 76,34 H198 Q216,34 216,52 V256 Z", BROWN, INK, 8)
    b += path("M74,256 V60 Q74,50 84,50 H190 Q200,50 200,60 V256 Z", PLUM_DARK, INK, 6)
    # Kuzaro peeking round the door
    head = ch.kz_head("normal")
    b += g(head, "translate(162 150) rotate(-14) scale(0.72) translate(-160 -112)")
    # the door leaf, pushed half open, hides his left side
    b += path("M74,50 L118,60 L118,252 L74,256 Z", BROWN_LIGHT, INK, 7)
    b += rect(82, 82, 26, 56, BROWN, 6, INK, 4)
    b += rect(82, 154, 26, 64, BROWN, 6, INK, 4)
    b += circle(110, 166, 5.5, SUN, INK, 3)
    # fingers curled round the edge of the door
    for y in (176, 193, 210):
        b += ellipse(122, y, 11, 8.5, ch.PEACH, INK, 4)
    # frame the icon
    b += rect(4, 4, 248, 248, "none", 52, INK, 8)
    write_file(os.path.join(ROOT, "assets", "icons", "kuzaro.svg"), s, s, b, defs)
    WRITTEN.append(("assets/icons/kuzaro (file, not a resource)", s, s))



def build():
    gen_splash()
    gen_opening()
    gen_title()
    gen_top()
    gen_common()
    gen_stage()
    gen_ending()
    gen_icon()
