"""Stage NN: one line saying what this stage's pictures are (it heads the
stage's page docs/art-stages/stageNN.md).

Copy this file to tools/art/stageNN.py (two digits, 02 ... 20) and draw in
build(); tools/gen_art.py finds it by its name, nothing else needs to change.
A stage module writes only Sprite/Stages/StageNN/* and the item pictures it
draws with item(); gen_art.py refuses anything else.  This file itself is
not run (its name does not match stageNN.py).
"""

from __future__ import annotations

from art.base import *  # noqa: F401,F403  palette, P/C/E/R/L/G/poly/star, sprite(), item()
from art.characters import *  # noqa: F401,F403  kz_posed, boku_front, brother, cat, ...
from art.furniture import *  # noqa: F401,F403  RW, RH, FLOOR, room_shell, place, rug, ...

NN = "NN"  # the stage number, two digits


def room_center():
    s = [room_shell("#F7E6C8", "#CFA070", wall_dots("#EBCB9F"))]
    s.append(place("window", 400, 160, 0.9))
    return s


def build():
    # Sprites: sprite(path under Sprite/, w, h, body, purpose, pivot=(0.5, 0.5))
    #   sprite(f"Stages/Stage{NN}/room_center", RW, RH, room_center(),
    #          "center room: ...")
    # Items: item(id, body drawn in 160 x 160, name, what it shows, [stages], note)
    #   item(94, it_something(), "thing", "a thing with ...", [int(NN)], "suggested id: ...")
    pass


# Optional: your own text for the stage page instead of the plain table.
# def doc_section(sprites):
#     return ["## Stage NN rooms\n", "...", ""]
