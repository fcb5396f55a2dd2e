"""The interface kit: the shell's and dialogs' own shape helpers (rect,
circle, path with the 6 px interface outline), buttons, panels, icons, text
as outlines, localized writing (one file per language folder) and the words
of every image with writing.  Used by shell.py; a stage module that needs a
button or a sign can use it too (`from art import uikit as ui`).
"""

from __future__ import annotations

import math
import os

from art.base import svgtext  # noqa: F401


from art.base import (  # noqa: F401  the palette, under the interface's names
    BROWN, BROWN_LIGHT, CREAM, CREAM_LIGHT, GREEN, GREEN_DARK, GREY, GREY_DARK, INK, ORANGE,
    ORANGE_DARK, PEACH, PEACH_DARK, PLUM, PLUM_DARK, PLUM_LIGHT, RES, ROOT, SKY, SKY_DARK,
    SKY_LIGHT, SUN, TOMATO, TOMATO_DARK, emit)

LANGS = ("Ja", "En", "ZhCN", "ZhTW")

WRITTEN: list[tuple[str, int, int]] = []


def n(v: float) -> str:
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


# ---------------------------------------------------------------- output
def svg_doc(w: int, h: int, body: str, defs: str = "") -> str:
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{d}{body}</svg>\n')


def write(respath: str, w: int, h: int, body: str, defs: str = "") -> None:
    """Resource `respath` (under assets/Resources, without .svg)."""
    emit(os.path.join(RES, respath + ".svg"), svg_doc(w, h, body, defs))
    WRITTEN.append((respath, w, h))


def write_file(path: str, w: int, h: int, body: str, defs: str = "") -> None:
    """A file outside the resources (the app icon), by absolute path."""
    emit(path, svg_doc(w, h, body, defs))


def write_loc(name: str, w: int, h: int, make) -> None:
    """make(lang) -> (body, defs) or body; one file per language folder."""
    for lang in LANGS:
        r = make(lang)
        body, defs = r if isinstance(r, tuple) else (r, "")
        emit(os.path.join(RES, "Sprite", "Localize", lang, name + ".svg"), svg_doc(w, h, body, defs))
    WRITTEN.append(("Sprite/Localize/{Ja,En,ZhCN,ZhTW}/" + name, w, h))


# ---------------------------------------------------------------- words
# One entry per piece of writing; the four languages as a native speaker
# would put them on a phone game's screen.
T = {
    "tagline": {"Ja": "毎朝むかえにくるクザロ", "En": "Kuzaro comes every morning",
                "ZhCN": "每天早上都来接我的Kuzaro", "ZhTW": "每天早上都來接我的Kuzaro"},
    "start": {"Ja": "スタート", "En": "Start", "ZhCN": "开始", "ZhTW": "開始"},
    "bubble": {"Ja": "おーい！\nがっこう いこうよー！", "En": "Heeey!\nLet's go to school!",
               "ZhCN": "喂——！\n一起去上学吧！", "ZhTW": "喂——！\n一起去上學吧！"},
    "top_title": {"Ja": "ステージをえらぼう", "En": "Choose a stage",
                  "ZhCN": "选择关卡", "ZhTW": "選擇關卡"},
    "tutorial": {"Ja": "あそびかた", "En": "How to play", "ZhCN": "玩法说明", "ZhTW": "玩法說明"},
    "menu": {"Ja": "メニュー", "En": "Menu", "ZhCN": "菜单", "ZhTW": "選單"},
    "privacy": {"Ja": "プライバシーポリシー", "En": "Privacy Policy",
                "ZhCN": "隐私政策", "ZhTW": "隱私權政策"},
    "terms": {"Ja": "利用規約", "En": "Terms of Use", "ZhCN": "使用条款", "ZhTW": "使用條款"},
    "share": {"Ja": "シェアする", "En": "Share", "ZhCN": "分享", "ZhTW": "分享"},
    "end": {"Ja": "ステージ選択へ", "En": "Back to stages",
            "ZhCN": "返回关卡列表", "ZhTW": "返回關卡列表"},
    "complete": {"Ja": "全ステージクリア！", "En": "All stages cleared!",
                 "ZhCN": "全部关卡通关！", "ZhTW": "全部關卡破關！"},
    "menu_hint": {"Ja": "ヒント", "En": "Hint", "ZhCN": "提示", "ZhTW": "提示"},
    "menu_other": {"Ja": "ほかのゲーム", "En": "More games", "ZhCN": "更多游戏", "ZhTW": "更多遊戲"},
    "menu_list": {"Ja": "ステージ選択", "En": "Stage list", "ZhCN": "关卡列表", "ZhTW": "關卡列表"},
    "get": {"Ja": "ゲット", "En": "Get!", "ZhCN": "收下", "ZhTW": "收下"},
    "itemget": {"Ja": "アイテムを見つけた！", "En": "You found an item!",
                "ZhCN": "发现了道具！", "ZhTW": "發現了道具！"},
    "bag_full": {"Ja": "もちものが いっぱいです！", "En": "Your bag is full!",
                 "ZhCN": "背包已经满了！", "ZhTW": "背包已經滿了！"},
    "locked": {"Ja": "カギが かかっている。", "En": "It's locked.",
               "ZhCN": "锁住了。", "ZhTW": "鎖住了。"},
    "clear": {"Ja": "クリア！", "En": "Clear!", "ZhCN": "过关！", "ZhTW": "過關！"},
    "next": {"Ja": "つぎのステージ", "En": "Next stage", "ZhCN": "下一关", "ZhTW": "下一關"},
    "retry": {"Ja": "もういちど", "En": "Retry", "ZhCN": "再试一次", "ZhTW": "再試一次"},
    "gameover": {"Ja": "つかまった！", "En": "Caught!", "ZhCN": "被抓住了！", "ZhTW": "被抓住了！"},
    "hint_title": {"Ja": "ヒント", "En": "Hints", "ZhCN": "提示", "ZhTW": "提示"},
    "hint_row": {"Ja": "ヒント{0}", "En": "Hint {0}", "ZhCN": "提示{0}", "ZhTW": "提示{0}"},
    "hint_watch": {"Ja": "動画でヒント", "En": "Watch video", "ZhCN": "看视频解锁", "ZhTW": "看影片解鎖"},
    "hint_confirm": {"Ja": "動画を見て\nヒントをひらきますか？",
                     "En": "Watch a short video\nto open this hint?",
                     "ZhCN": "观看一段视频\n解锁这条提示？", "ZhTW": "觀看一段影片\n解鎖這則提示？"},
    "ok": {"Ja": "OK", "En": "OK", "ZhCN": "确定", "ZhTW": "確定"},
    "cancel": {"Ja": "やめる", "En": "Cancel", "ZhCN": "取消", "ZhTW": "取消"},
    "sponsored": {"Ja": "広告", "En": "Sponsored", "ZhCN": "广告", "ZhTW": "廣告"},
    "tut_ok": {"Ja": "OK！", "En": "OK!", "ZhCN": "好的！", "ZhTW": "好的！"},
    "tut_retry": {"Ja": "もういちど", "En": "Try again", "ZhCN": "再玩一次", "ZhTW": "再玩一次"},
    "skip": {"Ja": "スキップ", "En": "Skip", "ZhCN": "跳过", "ZhTW": "跳過"},
    "tap_next": {"Ja": "タップでつぎへ", "En": "Tap to continue",
                 "ZhCN": "点击继续", "ZhTW": "點擊繼續"},
    "tut1": {"Ja": "まいあさ クザロが\nボクを むかえに くるよ。\nいたずらで おいかえそう！",
             "En": "Every morning Kuzaro\ncomes to fetch you.\nPrank him and send him home!",
             "ZhCN": "Kuzaro每天早上\n都会来接我。\n用恶作剧把他赶回去吧！",
             "ZhTW": "Kuzaro每天早上\n都會來接我。\n用惡作劇把他趕回去吧！"},
    "tut2": {"Ja": "やじるしを タップして\nみぎの へやへ いこう。",
             "En": "Tap the arrow to go\nto the room on the right.",
             "ZhCN": "点击箭头，\n去右边的房间。", "ZhTW": "點擊箭頭，\n去右邊的房間。"},
    "tut3": {"Ja": "せっちゃくざいを タップして\nてに いれよう。",
             "En": "Tap the glue\nto pick it up.",
             "ZhCN": "点击胶水，\n把它拿到手。", "ZhTW": "點擊膠水，\n把它拿到手。"},
    "tut4": {"Ja": "てに いれた アイテムは\nしたの もちものに はいるよ。",
             "En": "Items you pick up go\ninto the bag at the bottom.",
             "ZhCN": "拿到的道具\n会放进下面的背包里。", "ZhTW": "拿到的道具\n會放進下面的背包裡。"},
    "tut5": {"Ja": "やじるしを タップして\nまんなかの へやに もどろう。",
             "En": "Tap the arrow to go back\nto the middle room.",
             "ZhCN": "点击箭头，\n回到中间的房间。", "ZhTW": "點擊箭頭，\n回到中間的房間。"},
    "tut6": {"Ja": "もちものの せっちゃくざいを\nまるの ところへ ドラッグしよう。",
             "En": "Drag the glue from the bag\nonto the circle.",
             "ZhCN": "把背包里的胶水\n拖到圆圈的位置。", "ZhTW": "把背包裡的膠水\n拖到圓圈的位置。"},
    "tut7": {"Ja": "じゅんび かんりょう！\nドアを タップして あけよう。",
             "En": "All set!\nTap the door to open it.",
             "ZhCN": "准备完毕！\n点击门把它打开。", "ZhTW": "準備完畢！\n點擊門把它打開。"},
    "tut8": {"Ja": "やったね！\nクザロを おいかえせた！",
             "En": "You did it!\nKuzaro is gone for today!",
             "ZhCN": "成功了！\n把Kuzaro赶走了！", "ZhTW": "成功了！\n把Kuzaro趕走了！"},
    "publisher": {"Ja": "Tessaly", "En": "Tessaly", "ZhCN": "Tessaly", "ZhTW": "Tessaly"},
}


# ---------------------------------------------------------------- shapes
def rect(x, y, w, h, fill, rx=0, stroke=INK, sw=6, extra=""):
    s = f' stroke="{stroke}" stroke-width="{n(sw)}" stroke-linejoin="round"' if stroke and sw else ""
    r = f' rx="{n(rx)}"' if rx else ""
    return (f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}"{r} '
            f'fill="{fill}"{s}{extra}/>')


def circle(cx, cy, r, fill, stroke=INK, sw=6, extra=""):
    s = f' stroke="{stroke}" stroke-width="{n(sw)}"' if stroke and sw else ""
    return f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="{fill}"{s}{extra}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=6, extra=""):
    s = f' stroke="{stroke}" stroke-width="{n(sw)}"' if stroke and sw else ""
    return (f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}" '
            f'fill="{fill}"{s}{extra}/>')


def path(d, fill="none", stroke=INK, sw=6, extra=""):
    s = (f' stroke="{stroke}" stroke-width="{n(sw)}" stroke-linejoin="round" '
         f'stroke-linecap="round"') if stroke and sw else ""
    return f'<path d="{d}" fill="{fill}"{s}{extra}/>'


def line(x1, y1, x2, y2, stroke=INK, sw=6, extra=""):
    return (f'<line x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}" stroke="{stroke}" '
            f'stroke-width="{n(sw)}" stroke-linecap="round"{extra}/>')


def poly(points, fill, stroke=INK, sw=6, extra=""):
    pts = " ".join(f"{n(x)},{n(y)}" for x, y in points)
    s = f' stroke="{stroke}" stroke-width="{n(sw)}" stroke-linejoin="round"' if stroke and sw else ""
    return f'<polygon points="{pts}" fill="{fill}"{s}{extra}/>'


def g(body, transform="", extra=""):
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t}{extra}>{body}</g>"


def op(v):
    return f' opacity="{n(v)}"'


def lgrad(gid, x1, y1, x2, y2, stops):
    st = "".join(f'<stop offset="{n(o)}" stop-color="{c}"/>' for o, c in stops)
    return (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{n(x1)}" '
            f'y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}">{st}</linearGradient>')


def rgrad(gid, cx, cy, r, stops):
    st = "".join(f'<stop offset="{n(o)}" stop-color="{c}" stop-opacity="{n(a)}"/>'
                 for o, c, a in stops)
    return (f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{n(cx)}" '
            f'cy="{n(cy)}" r="{n(r)}">{st}</radialGradient>')


def star_points(cx, cy, r_out, r_in, k=5, rot=-90):
    pts = []
    for i in range(2 * k):
        a = math.radians(rot + i * 180 / k)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(cx, cy, r, fill=SUN, sw=5, inner=0.5, rot=-90):
    return poly(star_points(cx, cy, r, r * inner, 5, rot), fill, INK, sw)


def rounded_star_path(cx, cy, r_out, r_in, k, rot=-90):
    pts = star_points(cx, cy, r_out, r_in, k, rot)
    return "M" + " L".join(f"{n(x)},{n(y)}" for x, y in pts) + "Z"


def shadow_rect(x, y, w, h, rx, dy=8, a=0.22):
    return rect(x, y + dy, w, h, INK, rx, None, 0, op(a))


# ---------------------------------------------------------------- text
def text(s, size, x, y, fill=CREAM, stroke=INK, sw=5, anchor="middle", valign="middle",
         max_width=None, max_height=None, line_height=1.25, spacing=0.0):
    return svgtext.text_to_path(s, size, fill=fill, stroke=stroke, stroke_width=sw,
                                anchor=anchor, x=x, y=y, valign=valign,
                                max_width=max_width, max_height=max_height,
                                line_height=line_height, letter_spacing=spacing)


def sticker_text(s, size, x, y, fill, sw=7, halo=CREAM, halo_w=7, anchor="middle",
                 max_width=None, max_height=None, line_height=1.2, spacing=0.0):
    """Thick dark outline with a light halo around it, like a sticker."""
    d = svgtext.text_to_d(s, size, x, y, anchor, "middle", line_height, spacing,
                          max_width, max_height)
    out = ""
    if halo:
        out += path(d, halo, halo, (sw + halo_w) * 2)
    out += path(d, INK, INK, sw * 2)
    out += f'<path d="{d}" fill="{fill}"/>'
    return out


# ---------------------------------------------------------------- pieces
BUTTON_COLORS = {
    "orange": (ORANGE, ORANGE_DARK),
    "tomato": (TOMATO, TOMATO_DARK),
    "green": (GREEN, GREEN_DARK),
    "sky": (SKY, SKY_DARK),
    "plum": (PLUM, PLUM_DARK),
    "cream": (CREAM, PEACH_DARK),
    "peach": (PEACH, PEACH_DARK),
    "grey": (GREY, GREY_DARK),
}


def button_body(w, h, color="orange", rx=None, lip=8, sw=6, shine=True):
    """A chunky button filling the w x h box: lip below, shine on top."""
    face, dark = BUTTON_COLORS[color]
    m = sw / 2 + 1
    bh = h - 2 * m - lip
    if rx is None:
        rx = min(bh / 2, 28)
    out = rect(m, m + lip, w - 2 * m, bh, dark, rx, INK, sw)
    out += rect(m, m, w - 2 * m, bh, face, rx, INK, sw)
    if shine:
        out += rect(m + rx * 0.6 + 4, m + 7, w - 2 * m - 2 * (rx * 0.6 + 4), max(6, bh * 0.16),
                    CREAM_LIGHT, max(3, bh * 0.08), None, 0, op(0.45))
    return out, (m + bh / 2)  # markup, vertical centre of the face


def text_button(s, w, h, color="orange", size=40, icon=None, icon_w=0, text_fill=CREAM):
    body, cy = button_body(w, h, color)
    light = color in ("cream", "peach")
    if light:
        text_fill = BROWN
    tstroke, tsw = (None, 0) if light else (INK, 5)
    if icon:
        gap = 12
        avail = w - 48 - icon_w - gap
        size = svgtext.fit_size(s, size, avail, h * 0.5)
        _adv, box = svgtext.measure(s, size)
        ink_w = box[2] - box[0]
        total = icon_w + gap + ink_w
        left = (w - total) / 2
        body += g(icon(0, 0), f"translate({n(left + icon_w / 2)} {n(cy)}) scale(0.8)")
        body += text(s, size, left + icon_w + gap, cy, fill=text_fill, stroke=tstroke, sw=tsw,
                     anchor="start")
    else:
        body += text(s, size, w / 2, cy, fill=text_fill, stroke=tstroke, sw=tsw, max_width=w - 48,
                     max_height=h * 0.52)
    return body


def panel(w, h, fill=CREAM, rx=36, sw=8, border=INK, inner=PEACH, pad=0):
    """Dialog panel: drop shadow, thick outline, a soft inner rim."""
    m = sw / 2 + 2 + pad
    out = shadow_rect(m, m, w - 2 * m, h - 2 * m - 10, rx, 10)
    out += rect(m, m, w - 2 * m, h - 2 * m - 10, fill, rx, border, sw)
    if inner:
        out += rect(m + 14, m + 14, w - 2 * m - 28, h - 2 * m - 38, "none", rx - 12, inner, 4)
    return out


def dotted_stitch(x, y, w, h, rx, color=PEACH_DARK):
    return rect(x, y, w, h, "none", rx, color, 4,
                ' stroke-dasharray="10 10" stroke-linecap="round"')


# ---------------------------------------------------------------- icons
def icon_lock(cx, cy, s=1.0, body=SUN, sw=5):
    w, h = 44 * s, 36 * s
    out = path(f"M{n(cx - 13 * s)},{n(cy - 2 * s)} v{n(-12 * s)} a{n(13 * s)},{n(13 * s)} 0 0 1 "
               f"{n(26 * s)},0 v{n(12 * s)}", "none", INK, sw + 6 * s)
    out += path(f"M{n(cx - 13 * s)},{n(cy - 2 * s)} v{n(-12 * s)} a{n(13 * s)},{n(13 * s)} 0 0 1 "
                f"{n(26 * s)},0 v{n(12 * s)}", "none", GREY_DARK, 6 * s - 1)
    out += rect(cx - w / 2, cy - 6 * s, w, h, body, 8 * s, INK, sw)
    out += circle(cx, cy + 8 * s, 5 * s, INK, None, 0)
    out += rect(cx - 2.5 * s, cy + 9 * s, 5 * s, 11 * s, INK, 2 * s, None, 0)
    return out


def icon_play(cx, cy, s=1.0, fill=CREAM, sw=5):
    r = 20 * s
    pts = [(cx - r * 0.6, cy - r), (cx + r, cy), (cx - r * 0.6, cy + r)]
    return poly(pts, fill, INK, sw)


def icon_video(cx, cy, s=1.0, sw=5):
    """A little film camera / TV with a play triangle."""
    out = rect(cx - 26 * s, cy - 19 * s, 40 * s, 38 * s, TOMATO, 9 * s, INK, sw)
    out += poly([(cx + 14 * s, cy - 6 * s), (cx + 28 * s, cy - 15 * s), (cx + 28 * s, cy + 15 * s),
                 (cx + 14 * s, cy + 6 * s)], TOMATO, INK, sw)
    out += poly([(cx - 12 * s, cy - 9 * s), (cx + 3 * s, cy), (cx - 12 * s, cy + 9 * s)], CREAM, INK,
                max(2, sw - 2))
    return out


def icon_hint(cx, cy, s=1.0, sw=5):
    """Light bulb."""
    out = path(f"M{n(cx - 11 * s)},{n(cy + 10 * s)} C{n(cx - 11 * s)},{n(cy + 2 * s)} "
               f"{n(cx - 22 * s)},{n(cy - 4 * s)} {n(cx - 22 * s)},{n(cy - 14 * s)} "
               f"A{n(22 * s)},{n(22 * s)} 0 1 1 {n(cx + 22 * s)},{n(cy - 14 * s)} "
               f"C{n(cx + 22 * s)},{n(cy - 4 * s)} {n(cx + 11 * s)},{n(cy + 2 * s)} "
               f"{n(cx + 11 * s)},{n(cy + 10 * s)} Z", SUN, INK, sw)
    out += rect(cx - 12 * s, cy + 10 * s, 24 * s, 14 * s, GREY, 4 * s, INK, sw)
    out += line(cx - 12 * s, cy + 17 * s, cx + 12 * s, cy + 17 * s, INK, 3 * s)
    out += path(f"M{n(cx - 10 * s)},{n(cy - 18 * s)} a{n(11 * s)},{n(11 * s)} 0 0 1 "
                f"{n(9 * s)},{n(-9 * s)}", "none", CREAM_LIGHT, 4 * s)
    return out


def icon_gamepad(cx, cy, s=1.0, sw=5):
    out = path(f"M{n(cx - 30 * s)},{n(cy - 4 * s)} q0,{n(-14 * s)} {n(14 * s)},{n(-14 * s)} "
               f"h{n(32 * s)} q{n(14 * s)},0 {n(14 * s)},{n(14 * s)} l{n(4 * s)},{n(16 * s)} "
               f"q{n(2 * s)},{n(10 * s)} {n(-8 * s)},{n(10 * s)} q{n(-6 * s)},0 {n(-12 * s)},{n(-8 * s)} "
               f"h{n(-28 * s)} q{n(-6 * s)},{n(8 * s)} {n(-12 * s)},{n(8 * s)} "
               f"q{n(-10 * s)},0 {n(-8 * s)},{n(-10 * s)} Z", SKY, INK, sw)
    out += line(cx - 20 * s, cy, cx - 8 * s, cy, INK, 4 * s)
    out += line(cx - 14 * s, cy - 6 * s, cx - 14 * s, cy + 6 * s, INK, 4 * s)
    out += circle(cx + 12 * s, cy - 3 * s, 3.5 * s, TOMATO, INK, 2)
    out += circle(cx + 20 * s, cy + 4 * s, 3.5 * s, SUN, INK, 2)
    return out


def icon_grid(cx, cy, s=1.0, sw=4):
    out = ""
    for i in range(2):
        for j in range(2):
            out += rect(cx - 20 * s + j * 22 * s, cy - 20 * s + i * 22 * s, 18 * s, 18 * s,
                        ORANGE if (i + j) % 2 == 0 else PEACH, 5 * s, INK, sw)
    return out


def icon_share(cx, cy, s=1.0, sw=5):
    pts = [(cx + 16 * s, cy - 16 * s), (cx - 16 * s, cy), (cx + 16 * s, cy + 16 * s)]
    out = line(pts[0][0], pts[0][1], pts[1][0], pts[1][1], INK, 5 * s)
    out += line(pts[1][0], pts[1][1], pts[2][0], pts[2][1], INK, 5 * s)
    for (x, y), c in zip(pts, (SUN, SKY, GREEN)):
        out += circle(x, y, 9 * s, c, INK, sw - 1)
    return out


def icon_shield(cx, cy, s=1.0, sw=5):
    out = path(f"M{n(cx)},{n(cy - 22 * s)} L{n(cx + 19 * s)},{n(cy - 14 * s)} "
               f"C{n(cx + 19 * s)},{n(cy + 6 * s)} {n(cx + 10 * s)},{n(cy + 16 * s)} {n(cx)},{n(cy + 22 * s)} "
               f"C{n(cx - 10 * s)},{n(cy + 16 * s)} {n(cx - 19 * s)},{n(cy + 6 * s)} {n(cx - 19 * s)},{n(cy - 14 * s)} Z",
               GREEN, INK, sw)
    out += path(f"M{n(cx - 8 * s)},{n(cy)} l{n(6 * s)},{n(6 * s)} l{n(11 * s)},{n(-12 * s)}",
                "none", CREAM, 5 * s)
    return out


def icon_doc(cx, cy, s=1.0, sw=5):
    out = path(f"M{n(cx - 16 * s)},{n(cy - 22 * s)} h{n(22 * s)} l{n(10 * s)},{n(10 * s)} "
               f"v{n(34 * s)} h{n(-32 * s)} Z", CREAM_LIGHT, INK, sw)
    for i in range(3):
        out += line(cx - 9 * s, cy - 4 * s + i * 9 * s, cx + 9 * s, cy - 4 * s + i * 9 * s, PEACH_DARK, 4 * s)
    return out


def icon_wifi_off(cx, cy, s=1.0, sw=5):
    out = ""
    for i, r in enumerate((34, 22, 10)):
        out += path(f"M{n(cx - r * s * 0.9)},{n(cy - r * s * 0.25)} A{n(r * s)},{n(r * s)} 0 0 1 "
                    f"{n(cx + r * s * 0.9)},{n(cy - r * s * 0.25)}", "none", INK, 12 * s)
        out += path(f"M{n(cx - r * s * 0.9)},{n(cy - r * s * 0.25)} A{n(r * s)},{n(r * s)} 0 0 1 "
                    f"{n(cx + r * s * 0.9)},{n(cy - r * s * 0.25)}", "none", SKY, 5 * s)
    out += circle(cx, cy + 10 * s, 6 * s, SKY, INK, 4)
    out += line(cx - 30 * s, cy - 30 * s, cx + 30 * s, cy + 24 * s, INK, 13 * s)
    out += line(cx - 30 * s, cy - 30 * s, cx + 30 * s, cy + 24 * s, TOMATO, 6 * s)
    return out


def icon_key(cx, cy, s=1.0, sw=5):
    out = circle(cx - 14 * s, cy, 13 * s, SUN, INK, sw)
    out += circle(cx - 14 * s, cy, 4.5 * s, INK, None, 0)
    out += path(f"M{n(cx - 1 * s)},{n(cy - 4 * s)} h{n(30 * s)} v{n(8 * s)} h{n(-6 * s)} v{n(7 * s)} "
                f"h{n(-7 * s)} v{n(-7 * s)} h{n(-17 * s)} Z", SUN, INK, sw - 1)
    return out


def icon_door(cx, cy, s=1.0, sw=5):
    out = rect(cx - 18 * s, cy - 26 * s, 36 * s, 52 * s, BROWN_LIGHT, 5 * s, INK, sw)
    out += rect(cx - 11 * s, cy - 19 * s, 22 * s, 16 * s, BROWN, 3 * s, INK, 3)
    out += circle(cx + 10 * s, cy + 4 * s, 3.5 * s, SUN, INK, 2)
    return out


def cloud_union(bumps, fill=CREAM_LIGHT, sw=6, base=None):
    """Overlapping circles drawn as one outlined blob (outline pass, then fill pass)."""
    out = ""
    for cx, cy, r in bumps:
        out += circle(cx, cy, r + sw / 2, INK, None, 0)
    if base:
        x, y, w, h, rx = base
        out += rect(x - sw / 2, y - sw / 2, w + sw, h + sw, INK, rx + sw / 2, None, 0)
    for cx, cy, r in bumps:
        out += circle(cx, cy, r - sw / 2, fill, None, 0)
    if base:
        x, y, w, h, rx = base
        out += rect(x + sw / 2, y + sw / 2, w - sw, h - sw, fill, max(0, rx - sw / 2), None, 0)
    return out


