"""Stage 1 (the tutorial): the three rooms, the front door, the doormat of
the trap zone and the adhesive spread on it.  Writes Sprite/Stages/Stage01.
"""

from __future__ import annotations

import math

from art.base import *  # noqa: F401,F403
from art.characters import *  # noqa: F401,F403
from art.furniture import *  # noqa: F401,F403

DOOR_BOX = (425, 240, 230, 420)   # x, y, w, h of the door sprites in the center room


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
    s.append(genkan())
    # door frame and the dark doorway that the door sprites cover
    s.append(door_frame(x, y, w, h))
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


def build():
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
    return front_door(w, h, ORANGE, "#C4662F")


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


def doc_section(sprites):
    """The stage-1 part of docs/art-characters.md (lines of markdown)."""
    out = []
    w = out.append
    by = {"stage01": sprites}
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
        w(f"| `{r['path']}` | {r['w']}×{r['h']} | {fmt_pivot(r['pivot'])} | ({px:g}, {py:g}) {room} | "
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
    return out
