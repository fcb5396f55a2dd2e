#!/usr/bin/python3
"""Writes every picture of the game (SVG) and docs/art-characters.md.

The drawing lives in modules under tools/art/:
    base        palette, SVG shapes, output registry, cut-out Figure, item()
    characters  Kuzaro, Boku, the brother, the cat (+ their full poses)
    items       item pictures Sprite/ItemImage/item_<id>
    furniture   Sprite/Stages/Common/* and the shell of a room picture
    uikit       interface shapes, buttons, panels, icons, localized writing
    shell       splash, opening, title, stage list, ending, stage UI, app icon
    desktop     the tap marks, the drop-place glow, the stage menu's small buttons
    stage01 ... every tools/art/stageNN.py found is run, in stage order
    docs        docs/art-characters.md from what the modules registered

A stage module only defines build() (and optionally doc_section(sprites));
it may write only Sprite/Stages/StageNN/* and the item pictures it draws
with base.item().  Nothing else has to be changed to add one.

    /usr/bin/python3 tools/gen_art.py                 # write what differs
    /usr/bin/python3 tools/gen_art.py --check         # exit 1 if a checked-in file differs
    /usr/bin/python3 tools/gen_art.py --list          # also print every file written
    /usr/bin/python3 tools/gen_art.py --rig-json F    # also dump the Kuzaro rig as JSON

Use Debian's python (/usr/bin/python3): it has fontTools (python3-fonttools,
installed by tools/deps.sh), which tools/svgtext.py needs for text outlines.
"""

from __future__ import annotations

import importlib
import json
import os
import re
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS)

try:
    import fontTools  # noqa: F401
except ImportError:
    sys.exit("gen_art: fontTools is missing; install Debian's python3-fonttools "
             "(tools/deps.sh does) and run with /usr/bin/python3")

from art import base  # noqa: E402

CORE = ["characters", "items", "furniture", "shell", "desktop"]
STAGE_RE = re.compile(r"^stage(\d\d)\.py$")


def stage_module_names():
    names = []
    for fn in sorted(os.listdir(os.path.join(TOOLS, "art"))):
        m = STAGE_RE.match(fn)
        if m and 1 <= int(m.group(1)) <= 20:
            names.append(fn[:-3])
    return names


def run_module(name):
    base.CURRENT_MODULE[0] = name
    mod = importlib.import_module("art." + name)
    mod.build()
    return mod


def check_stage_paths(name):
    """A stage module keeps to its own folder and its own items."""
    own = os.path.join(base.SPRITE, "Stages", "Stage" + name[5:]) + os.sep
    items = os.path.join(base.SPRITE, "ItemImage") + os.sep
    bad = [p for p, o in base.OWNER.items() if o == name and not p.startswith((own, items))]
    if bad:
        raise base.ArtError(f"{name} writes outside Sprite/Stages/Stage{name[5:]}/ and "
                            f"Sprite/ItemImage/: " + ", ".join(os.path.relpath(p, base.ROOT) for p in bad))


def generate():
    for name in CORE:
        run_module(name)
    stages = []
    for name in stage_module_names():
        stages.append(run_module(name))
        check_stage_paths(name)
    base.CURRENT_MODULE[0] = "docs"
    from art import docs
    docs.write_doc(stages)
    return stages


def stale_files():
    """Pictures under assets/ that no module writes any more (a sprite was
    renamed or dropped): every SVG of the game comes from these modules."""
    found = []
    for d, _, files in os.walk(os.path.join(base.ROOT, "assets")):
        for f in files:
            p = os.path.normpath(os.path.join(d, f))
            if f.endswith(".svg") and p not in base.OUTPUT:
                found.append(os.path.relpath(p, base.ROOT))
    return sorted(found)


def read(path):
    try:
        with open(path, encoding="utf-8", newline="") as fh:
            return fh.read()
    except OSError:
        return None


def main(argv):
    check = "--check" in argv
    rig_json = argv[argv.index("--rig-json") + 1] if "--rig-json" in argv else None
    try:
        stages = generate()
    except base.ArtError as e:
        sys.exit(f"gen_art: {e}")
    differ = [p for p, text in sorted(base.OUTPUT.items()) if read(p) != text]
    rel = [os.path.relpath(p, base.ROOT) for p in differ]
    stale = stale_files()
    if check:
        if differ:
            print("gen_art: these files differ from what tools/gen_art.py writes "
                  "(run /usr/bin/python3 tools/gen_art.py and commit the result):", file=sys.stderr)
            for r in rel:
                print("  " + r, file=sys.stderr)
        if stale:
            print("gen_art: no module writes these pictures any more (delete them or draw them "
                  "in a module):", file=sys.stderr)
            for r in stale:
                print("  " + r, file=sys.stderr)
        if differ or stale:
            return 1
        print(f"gen_art: {len(base.OUTPUT)} files up to date "
              f"({len(stages)} stage modules: {', '.join(m.__name__[4:] for m in stages)})")
        return 0
    for p in differ:
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "w", encoding="utf-8", newline="") as fh:
            fh.write(base.OUTPUT[p])
    if "--list" in argv:
        for p in sorted(base.OUTPUT):
            print(os.path.relpath(p, base.ROOT))
    if rig_json:
        out = {}
        for name, fig in base.RIGS.items():
            out[name] = [{"sprite": p["path"], "w": p["w"], "h": p["h"], "pivot": p["pivot"],
                          "rest": p["rest"], "order": p["order"], "parent": p["parent"]}
                         for p in fig.parts]
        with open(rig_json, "w") as fh:
            json.dump(out, fh, indent=1)
    print(f"gen_art: {len(base.OUTPUT)} files, {len(differ)} rewritten"
          + "".join(f"\n  {r}" for r in rel))
    if stale:
        print("gen_art: no module writes these pictures any more (delete them or draw them "
              "in a module): " + ", ".join(stale), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
