#!/usr/bin/env python3
"""Starts a stage: writes the skeleton every stage begins from, so that all stages start alike.

    python3 tools/new_stage.py 05            # writes stage 5's skeleton, then its pictures and tables
    python3 tools/new_stage.py 05 --dry-run  # lists what it would write, writes nothing
    python3 tools/new_stage.py --check 05    # lists what of stage 5 is still the skeleton's (exit 1 if any)

What it writes (NN = the two-digit stage id, 02 ... 20); it refuses when any of them exists:

    game/stages/stageNN.h, .cpp                       StageNNPrefabController, a StagePrefabController
                                                      with its registration (fields and operations go there)
    assets/Resources/Prefabs/Stages/StageNN.json      the template: three rooms, the door (closed and
                                                      open, the standard door operation), Kuzaro's
                                                      template and Boku
    tools/art/stageNN.py                              the stage's art module: the rooms and the door
    tools/strings/hints_stageNN.json                  the stage's hint entries (the placeholder texts,
                                                      to be replaced by the real hints)
    docs/stages/NN.md                                 the stage's page
    tests/game/stages/NN/                             runner scripts (clear path, the door's bad end,
                                                      screenshots) and the timeline of their times

Then it runs tools/gen_art.py (the room and door pictures, docs/art-stages/stageNN.md) and
tools/gen_strings.py (the string tables). Re-run cmake to pick up the new unit. The skeleton
builds, loads, passes the content checks and its scripts pass; every place the stage must make
its own says SKELETON, and --check lists them.

    --root DIR   write into DIR instead of the repository (its tools/ are the ones run)
    --no-generate   do not run gen_art.py and gen_strings.py afterwards
"""
import argparse
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
MARK = "SKELETON"
SYSTEM_PYTHON = "/usr/bin/python3"  # Debian's, with fontTools for the art (docs/art.md)


class StageError(Exception):
    pass


def stage_id(text):
    if not text.isdigit() or not 2 <= int(text) <= 20:
        raise StageError(f"a stage id is 02 ... 20 (stage 1 is the tutorial), not {text!r}")
    return int(text)


def paths(n):
    nn = f"{n:02d}"
    return {
        "header": f"game/stages/stage{nn}.h",
        "unit": f"game/stages/stage{nn}.cpp",
        "template": f"assets/Resources/Prefabs/Stages/Stage{nn}.json",
        "art": f"tools/art/stage{nn}.py",
        "hints": f"tools/strings/hints_stage{nn}.json",
        "doc": f"docs/stages/{nn}.md",
        "clear": f"tests/game/stages/{nn}/clear.txt",
        "bad_end": f"tests/game/stages/{nn}/bad_end_door.txt",
        "screenshots": f"tests/game/stages/{nn}/screenshots.txt",
        "timeline": f"tests/game/stages/{nn}/timeline",
    }


# ---- the unit ----------------------------------------------------------------------------------

def header(n):
    nn = f"{n:02d}"
    return f"""#pragma once
// Stage {n}: {MARK}: what the rooms hold, the prank that sends Kuzaro home and the bad ends, in a
// few lines (docs/stages/{nn}.md tells the player's side).
#include "game/stage/StagePrefabController.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

class Stage{nn}PrefabController : public StagePrefabController {{
 public:
  // {MARK}: the stage's fields, configured in Prefabs/Stages/Stage{nn} and registered in
  // stage{nn}.cpp by the same names, e.g.
  //   kz::Ptr<kz::GameObject> doorWrap;
  // and the operations that buttons and animation events call by name, e.g.
  //   void OnClickDoorButton();                   // blocker on, then StartCoroutine(StageFinish(...))
  //   kz::Routine StageFinish(bool isSuccess);    // BlockerGuard blocker(BlockerGuard::kAlreadyOn);
  //                                               // co_await PlayBokuLeavesEnding({...}) or PlayCatchEnding({...})
  // The shared pieces (BlockerGuard, the three endings, inventory queries, ObjectSwitch) are in
  // docs/stages/README.md, "Shared pieces for a stage's code". Until the stage binds its own door
  // operation, the template's door calls the base's standard OnclickDoorButton.
}};
"""


def unit(n):
    nn = f"{n:02d}"
    return f"""#include "game/stages/stage{nn}.h"

#include "game/stage/BlockerGuard.h"
#include "platform/core/Registry.h"

KZ_REGISTER(Stage{nn}PrefabController, StagePrefabController, t) {{
  // {MARK}: every field and operation of the header, by the names the template and the
  // animations use, e.g.
  //   t.Field("doorWrap", &Stage{nn}PrefabController::doorWrap);
  //   t.Op("OnClickDoorButton", &Stage{nn}PrefabController::OnClickDoorButton);
}}
"""


# ---- the template ------------------------------------------------------------------------------

def template(n):
    nn = f"{n:02d}"
    sprite = f"Sprite/Stages/Stage{nn}"
    return f"""{{
  "root": {{
    "name": "Stage{nn}",
    "rect": {{"size": [1080, 900]}},
    "components": [
      {{
        "type": "Stage{nn}PrefabController",
        "doorOpen": {{"ref": "CenterRoom/DoorOpen"}},
        "doorClose": {{"ref": "CenterRoom/DoorClose"}},
        "centerRoom": {{"ref": "CenterRoom"}},
        "kuzaroTemplate": "Prefabs/Characters/Kuzaro",
        "boku": {{"ref": "Boku"}}
      }}
    ],
    "children": [
      {{
        "name": "LeftRoom",
        "rect": {{"pos": [-1080, 0], "size": [1080, 900]}},
        "components": [{{"type": "Image", "sprite": "{sprite}/room_left", "raycastTarget": false}}]
      }},
      {{
        "name": "CenterRoom",
        "rect": {{"pos": [0, 0], "size": [1080, 900]}},
        "components": [{{"type": "Image", "sprite": "{sprite}/room_center", "raycastTarget": false}}],
        "children": [
          {{
            "name": "DoorClose",
            "rect": {{"size": [230, 420]}},
            "components": [
              {{"type": "Image", "sprite": "{sprite}/door_closed", "raycastTarget": true}},
              {{
                "type": "Button",
                "onClick": [{{"target": {{"ref": ""}}, "type": "StagePrefabController", "op": "OnclickDoorButton"}}]
              }}
            ]
          }},
          {{
            "name": "DoorOpen",
            "active": false,
            "rect": {{"size": [230, 420]}},
            "components": [{{"type": "Image", "sprite": "{sprite}/door_open", "raycastTarget": false}}]
          }}
        ]
      }},
      {{
        "name": "RightRoom",
        "rect": {{"pos": [1080, 0], "size": [1080, 900]}},
        "components": [{{"type": "Image", "sprite": "{sprite}/room_right", "raycastTarget": false}}]
      }},
      {{"template": "Prefabs/Characters/Boku", "active": false, "rect": {{"pos": [-200, -340]}}}}
    ]
  }}
}}
"""


# ---- the art module ----------------------------------------------------------------------------

# Wall and floor colours per stage, so that skeletons do not all look the same.
PALETTES = [
    ("#F3E4F7", "#C79A74", "#E4CDEB"), ("#E3F1F7", "#C4966C", "#CBE2EE"), ("#F4F0D8", "#C89C6A", "#E6DEB6"),
    ("#F7E2DA", "#CC9A72", "#EDC9BC"), ("#E2F3E4", "#C29468", "#C8E6CC"), ("#F7EBD9", "#BF8F63", "#EDD6B4"),
]


def art_module(n):
    nn = f"{n:02d}"
    walls = [PALETTES[(n + k) % len(PALETTES)] for k in range(3)]
    body = f'''"""Stage {n}: {MARK}: one line saying what this stage's pictures are (it heads the
stage's page docs/art-stages/stage{nn}.md).

Written by tools/new_stage.py from tools/art/stage_template.py: three plain rooms and the front
door, for the stage to make its own (docs/art.md, "Adding a stage's art").
"""

from __future__ import annotations

from art.base import *  # noqa: F401,F403  palette, P/C/E/R/L/G/poly/star, sprite(), item()
from art.characters import *  # noqa: F401,F403  kz_posed, boku_front, brother, cat, ...
from art.furniture import *  # noqa: F401,F403  RW, RH, FLOOR, room_shell, place, rug, ...

NN = "{nn}"  # the stage number, two digits
DOOR_BOX = (425, 240, 230, 420)  # x, y, w, h of the door sprites in the center room (local (0, 0))


def room_left():
    # {MARK}: the left room's furniture and props.
    s = [room_shell("{walls[0][0]}", "{walls[0][1]}", wall_dots("{walls[0][2]}"))]
    s.append(place("window", 300, 150, 0.9))
    s.append(place("shelf", 430, 446, 0.9))
    return s


def room_center():
    # {MARK}: the center room around its front door.
    x, y, w, h = DOOR_BOX
    s = [room_shell("{walls[1][0]}", "{walls[1][1]}", wall_dots("{walls[1][2]}"))]
    s.append(R(330, FLOOR + 4, 420, 150, "#C8BFB0", OUT, SW))
    s.append(door_frame(x, y, w, h))
    s.append(place("plant", 250, 470, 0.9))
    return s


def room_right():
    # {MARK}: the right room's furniture and props.
    s = [room_shell("{walls[2][0]}", "{walls[2][1]}", wall_dots("{walls[2][2]}", 70, 4))]
    s.append(place("window", 560, 150, 0.9))
    s.append(place("table", 300, 690, 1.0))
    return s


def door_closed(w, h):
    # {MARK}: the stage's own door, if it has one; the plain door with its knob and plate otherwise.
    return plain_door(w, h) + C(w - 36, 250, 12, GOLD, OUT, 4.5) + R(w - 42, 262, 12, 22, GOLD, OUT, 3.5, rx=3)


def door_open(w, h):
    return plain_door_open(w, h)



def build():
    sprite(f"Stages/Stage{{NN}}/room_left", RW, RH, room_left(), "left room ({MARK})")
    sprite(f"Stages/Stage{{NN}}/room_center", RW, RH, room_center(),
           "center room; the door sprites go over its doorway ({MARK})")
    sprite(f"Stages/Stage{{NN}}/room_right", RW, RH, room_right(), "right room ({MARK})")
    x, y, w, h = DOOR_BOX
    sprite(f"Stages/Stage{{NN}}/door_closed", w, h, door_closed(w, h), "front door, closed")
    sprite(f"Stages/Stage{{NN}}/door_open", w, h, door_open(w, h), "front door, open: morning outside")
    # Items: item(id, body drawn in 160 x 160, name, what it shows, [stages], note)
    #   item(94, it_something(), "thing", "a thing with ...", [int(NN)], "suggested id: ...")
'''
    return body


# ---- hints, docs, scripts ----------------------------------------------------------------------

def hints(n, root):
    """The stage's hint ids with the placeholder texts of tools/strings/hints.json: the game reads
    the same as before until the stage writes its own (--check lists the ones still the same)."""
    placeholders = read_placeholders(root)
    prefix = f"HINT_STAGE{n}_"
    out = {}
    for text_id in sorted((k for k in placeholders if k.startswith(prefix)), key=lambda k: int(k[len(prefix):])):
        entry = {lang: text for lang, text in placeholders[text_id].items() if lang != "placeholder"}
        out[text_id] = entry
    if not out:
        # Every stage has written its own hints, so the stand-ins are gone: the skeleton gets one
        # of its own, to be replaced like the others.
        out = own_stand_in(n)
    return json.dumps(out, ensure_ascii=False, indent=2) + "\n"


def own_stand_in(n):
    """The skeleton's one hint when tools/strings/hints.json has no stand-ins left."""
    return {
        f"HINT_STAGE{n}_0": {
            "Ja": f"ステージ{n}のヒント1は じゅんびちゅうです。",
            "En": f"Hint 1 for stage {n} is on its way.",
            "ZhCN": f"第{n}关的提示1正在准备中。",
            "ZhTW": f"第{n}關的提示1正在準備中。",
        }
    }


def read_placeholders(root):
    """The stand-in hint texts of tools/strings/hints.json ({} once no stage needs them)."""
    path = os.path.join(root, "tools", "strings", "hints.json")
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8-sig") as f:
        return json.load(f)


def doc(n):
    nn = f"{n:02d}"
    return f"""# Stage {n}: {MARK} (the stage's name)

Template `Prefabs/Stages/Stage{nn}` (root `Stage{nn}PrefabController`, `game/stages/stage{nn}.{{h,cpp}}`),
pictures `Sprite/Stages/Stage{nn}` (`tools/art/stage{nn}.py`, [art page](../art-stages/stage{nn}.md)).
Pictures below are from `tests/game/stages/{nn}/screenshots.txt`.

## What the player sees

{MARK}: the three rooms, what lies where, what reacts to a tap or a drop.

| Room | Picture |
|---|---|
| left | ![](../images/stage{nn}-room-left.png) |
| centre | ![](../images/stage{nn}-room-center.png) |
| right | ![](../images/stage{nn}-room-right.png) |

## Solution

{MARK}: the moves, in order, and what the door shows then (with its times).

## Bad ends

| Move | What happens |
|---|---|
| the door before anything is ready | Kuzaro comes in and catches Boku; the game over follows |

{MARK}: every bad end of the stage and the move that leads to it, with a picture of each.

## The template

| Object | What it is |
|---|---|
| `Stage{nn}` | `Stage{nn}PrefabController`: the doors, `centerRoom`, `kuzaroTemplate` = `Prefabs/Characters/Kuzaro`, `boku` |
| `LeftRoom`, `CenterRoom`, `RightRoom` | the room pictures at x −1080, 0, 1080 |
| `CenterRoom/DoorClose`, `DoorOpen` | the door; the closed one calls `StagePrefabController.OnclickDoorButton` |
| `Boku` | `Prefabs/Characters/Boku`, hidden until the door |

## Runner targets

| What | Line |
|---|---|
| open the stage | `save ClearStageId int {n - 1}`, `tap Top/Canvas/StageList/#{n - 1}/FirstImage`, `tap Top/Canvas/StageList/#{n - 1}/SecondImage` |
| base | `base Stage/StageSceneController/StageView/StageRoot/Stage{nn}` |
| the door | `tap ./CenterRoom/DoorClose` |

The scripts in `tests/game/stages/{nn}/` play each flow; its `timeline` holds their times
(`docs/testing.md`).
"""


def open_stage_lines(n):
    nn = f"{n:02d}"
    return f"""save CheckOpening bool true
save ClearStageId int {n - 1}
until Top/Canvas/StageList active 4
wait 0.2
tap Top/Canvas/StageList/#{n - 1}/FirstImage
tap Top/Canvas/StageList/#{n - 1}/SecondImage
until @Stage{nn}PrefabController active 2
base Stage/StageSceneController/StageView/StageRoot/Stage{nn}
"""


def clear_script(n):
    nn = f"{n:02d}"
    return f"""# Stage {n} from the stage list to its clear dialog.
# {MARK}: play the solution here; the timeline reads the door's times from "mark door".
{open_stage_lines(n)}expect save StageId {n}
expect items none
expect blocker off
expect active ./CenterRoom/DoorClose
expect inactive ./CenterRoom/DoorOpen
# mark door
# tap ./CenterRoom/DoorClose
# expect blocker on
# until Stage/StageSceneController/GameClearDialog active 10
# expect blocker off
# expect save ClearStageId {n}
"""


def bad_end_script(n):
    return f"""# Stage {n}'s door before anything is ready: Kuzaro comes in and catches Boku, the game over shows.
{open_stage_lines(n)}mark door
tap ./CenterRoom/DoorClose
expect blocker on
expect active ./CenterRoom/DoorOpen
until Stage/StageSceneController/GameOverDialog active 10
expect blocker off
expect inactive Stage/StageSceneController/GameClearDialog
expect save ClearStageId {n - 1}
"""


def screenshots_script(n):
    nn = f"{n:02d}"
    return f"""# Not a test: the stage-{n} pictures of docs/images (docs/stages/{nn}.md). From the repository root:
#   build/kuzaro script tests/game/stages/{nn}/screenshots.txt
save Localize string English
{open_stage_lines(n)}wait 0.5
screenshot docs/images/stage{nn}-room-center.png
tap Stage/StageSceneController/LeftButton
wait 1
screenshot docs/images/stage{nn}-room-left.png
tap Stage/StageSceneController/RightButton
wait 1
tap Stage/StageSceneController/RightButton
wait 1
screenshot docs/images/stage{nn}-room-right.png
# {MARK}: a picture of each step of the solution, of the clear and of every bad end.
"""


def timeline(n):
    return f"""# Stage {n}'s times, read from the traces of the scripts in this folder (docs/testing.md).
# SCRIPT          | FROM                   | AT    | EVENT
#
# {MARK}: the clear path's door (clear.txt), and one block per bad end.
#
# The door before anything is ready: the standard catch.
bad_end_door.txt  | mark door > blocker on | 0     | show {{stage}}/CenterRoom/DoorOpen
bad_end_door.txt  | mark door > blocker on | 1     | anim {{stage}}/CenterRoom/Kuzaro Looking
bad_end_door.txt  | mark door > blocker on | 2     | anim {{stage}}/CenterRoom/Kuzaro TakeAway
bad_end_door.txt  | mark door > blocker on | 6     | show {{scene}}/GameOverDialog
bad_end_door.txt  | mark door              | never | show {{scene}}/GameClearDialog
"""


# ---- the tool ----------------------------------------------------------------------------------

def contents(n, root):
    p = paths(n)
    return {
        p["header"]: header(n),
        p["unit"]: unit(n),
        p["template"]: template(n),
        p["art"]: art_module(n),
        p["hints"]: hints(n, root),
        p["doc"]: doc(n),
        p["clear"]: clear_script(n),
        p["bad_end"]: bad_end_script(n),
        p["screenshots"]: screenshots_script(n),
        p["timeline"]: timeline(n),
    }


def create(n, root, dry_run, generate):
    files = contents(n, root)
    existing = [rel for rel in files if os.path.exists(os.path.join(root, rel))]
    if existing:
        raise StageError(f"stage {n} has begun already; these exist: " + ", ".join(existing))
    for rel, text in files.items():
        print(("would write " if dry_run else "wrote ") + rel)
        if dry_run:
            continue
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    if dry_run or not generate:
        return 0
    status = 0
    for cmd in ([SYSTEM_PYTHON, os.path.join(root, "tools", "gen_art.py")],
                [sys.executable, os.path.join(root, "tools", "gen_strings.py")]):
        print("running " + " ".join(os.path.relpath(c, root) if c.startswith(root) else c for c in cmd))
        r = subprocess.run(cmd, cwd=root)
        if r.returncode != 0:
            print(f"new_stage: {' '.join(cmd)} failed; run it again once it can", file=sys.stderr)
            status = 1
    print(f"\nStage {n} begun. Re-run cmake (the unit is new), build, and run "
          f"`ctest --test-dir build -R Stage{n:02d}`.\n"
          f"`python3 tools/new_stage.py --check {n:02d}` lists what is still the skeleton's.")
    return status


def check(n, root):
    """What of the stage is still the skeleton's: SKELETON marks, and hints still the placeholders."""
    left = []
    for rel in contents(n, root):
        path = os.path.join(root, rel)
        if not os.path.exists(path):
            if rel.endswith((".h", ".cpp", ".json", ".md", ".py")):
                left.append(f"{rel}: missing")
            continue
        with open(path, encoding="utf-8") as f:
            for i, line in enumerate(f, 1):
                if MARK in line:
                    left.append(f"{rel}:{i}: {line.strip()}")
    hints_path = os.path.join(root, paths(n)["hints"])
    if os.path.exists(hints_path):
        placeholders = {**own_stand_in(n), **read_placeholders(root)}
        with open(hints_path, encoding="utf-8-sig") as f:
            own = json.load(f)
        for text_id, entry in own.items():
            ph = placeholders.get(text_id, {})
            same = [lang for lang in ("Ja", "En", "ZhCN", "ZhTW") if ph.get(lang) == entry.get(lang)]
            if same:
                left.append(f"{paths(n)['hints']}: {text_id} is still the placeholder in {', '.join(same)}")
    for line in left:
        print(line)
    if left:
        print(f"new_stage: {len(left)} things of stage {n} are still the skeleton's", file=sys.stderr)
        return 1
    print(f"new_stage: nothing of stage {n} is the skeleton's any more")
    return 0


def main(argv):
    ap = argparse.ArgumentParser(description="Starts a stage from the skeleton every stage begins from.")
    ap.add_argument("stage", help="the stage id, 02 ... 20")
    ap.add_argument("--check", action="store_true", help="list what of the stage is still the skeleton's")
    ap.add_argument("--dry-run", action="store_true", help="list the files, write nothing")
    ap.add_argument("--no-generate", action="store_true", help="do not run gen_art.py and gen_strings.py")
    ap.add_argument("--root", default=REPO, help="write into this folder instead of the repository")
    a = ap.parse_args(argv)
    try:
        n = stage_id(a.stage)
        root = os.path.abspath(a.root)
        if a.check:
            return check(n, root)
        return create(n, root, a.dry_run, not a.no_generate)
    except (StageError, OSError, ValueError) as e:
        print(f"new_stage: {e}", file=sys.stderr)
        return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
