"""Item pictures: Sprite/ItemImage/item_<id>.svg, 160 x 160, thick outlines,
readable at 80 px.  A stage module may add the items only it needs with
base.item(...) instead of listing them here.
"""

from __future__ import annotations

import math

from art.base import *  # noqa: F401,F403
from art.characters import *  # noqa: F401,F403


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
        # the bat stands on its knob and holds up the front edge
        P("M93 146 L99 146 L112 104 Q108 94 100 98 Z", LIGHTBROWN, OUT, 4),
        E(96, 146, 8, 4, LIGHTBROWN, OUT, 3.5),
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
    90: (it_trap, "trap", "a box trap propped up on a bat, a coin underneath", [13], "fixed: stage 13 combined item"),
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


def build():
    for iid in sorted(ITEMS):
        fn, name, what, stages, note = ITEMS[iid]
        item(iid, fn(), name, what, stages, note)
