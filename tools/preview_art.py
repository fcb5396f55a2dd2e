#!/usr/bin/python3
"""Looks at art the way the game draws it: runs the game headless on a scratch
Start scene (the real assets linked in) and cuts the runner's screenshots into
one labelled sheet.

    /usr/bin/python3 tools/preview_art.py sprites OUT.png Sprite/Characters/Boku/dig_1 ...
    /usr/bin/python3 tools/preview_art.py state OUT.png Prefabs/Characters/BokuPoses Dig 0 0.2 0.4 1
        [--box 240x280] [--at DX] [--scale K]

`sprites` packs the pictures at their native size; `state` makes one instance of
the template, switches its animator to the state (a one-state controller
standing in for the template's own) and shows it at the given times, in a box
WxH whose bottom middle is the template's root (raised 30 units; --at moves the
root sideways, --scale shrinks the instance). Needs build/kuzaro (or --kuzaro
FILE) and Debian's python3-pil.
"""

from __future__ import annotations

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RES = os.path.join(ROOT, "assets", "Resources")
FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
BG = (255, 248, 232)
INK = (59, 36, 24)
SCENE_IN = 0.034   # the Start scene comes in at the second frame


def scratch_assets(tmp):
    """An assets folder with everything linked in but Scenes/Start.json and a Preview folder."""
    a = os.path.join(tmp, "assets")
    os.makedirs(os.path.join(a, "Scenes"))
    os.makedirs(os.path.join(a, "Resources", "Preview"))
    for f in os.listdir(os.path.join(ROOT, "assets")):
        if f not in ("Scenes", "Resources"):
            os.symlink(os.path.join(ROOT, "assets", f), os.path.join(a, f))
    for f in os.listdir(os.path.join(ROOT, "assets", "Scenes")):
        if f != "Start.json":
            os.symlink(os.path.join(ROOT, "assets", "Scenes", f), os.path.join(a, "Scenes", f))
    for f in os.listdir(RES):
        os.symlink(os.path.join(RES, f), os.path.join(a, "Resources", f))
    return a


def write_scene(assets, children):
    objs = [{"name": "Canvas", "rect": {"size": [640, 1136]}, "components": [{"type": "Canvas", "sortingOrder": 0}],
             "children": [{"name": "Backdrop", "rect": {"stretch": True},
                           "components": [{"type": "Image", "sprite": "Sprite/Shell/bg_layer"}]}] + children}]
    with open(os.path.join(assets, "Scenes", "Start.json"), "w") as fh:
        json.dump({"objects": objs}, fh)


def run(kuzaro, tmp, assets, times):
    """Screenshots at the given times of game time (from the scene's start); returns their files."""
    lines, t, files = [], 0.0, []
    for i, ts in enumerate(sorted(times)):
        ts += SCENE_IN
        lines.append(f"wait {ts - t:.3f}" if ts > t + 1e-6 else "frames 1")
        t = max(t, ts)
        files.append(os.path.join(tmp, f"shot{i}.png"))
        lines.append(f"screenshot {files[-1]}")
    script = os.path.join(tmp, "preview.txt")
    with open(script, "w") as fh:
        fh.write("\n".join(lines) + "\n")
    r = subprocess.run([kuzaro, "--assets", assets, "script", script], cwd=tmp, capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit("preview_art: the game failed:\n" + r.stderr[-3000:])
    problems = [ln for ln in r.stderr.splitlines() if "[error]" in ln and "TapdbConf" not in ln
                and "ads/" not in ln]
    for ln in problems:
        print("preview_art: " + ln, file=sys.stderr)
    return files


def svg_size(path):
    with open(os.path.join(RES, path + ".svg"), encoding="utf-8") as fh:
        head = fh.read(400)
    return (int(re.search(r'width="(\d+)"', head).group(1)), int(re.search(r'height="(\d+)"', head).group(1)))


def sprites(args, tmp, assets):
    from PIL import Image, ImageDraw, ImageFont
    font = ImageFont.truetype(FONT, 15)
    todo, crops = list(args.paths), []
    while todo:
        children, boxes = [], []
        x, y, rowh = 10, 10, 0
        while todo:
            w, h = svg_size(todo[0])
            if x + w > 630 and x > 10:
                x, y, rowh = 10, y + rowh + 10, 0
            if y + h > 1126 and boxes:
                break
            p = todo.pop(0)
            children.append({"name": f"S{len(children)}", "rect": {"pos": [x + w / 2 - 320, 568 - (y + h / 2)],
                                                                    "size": [w, h]},
                             "components": [{"type": "Image", "sprite": p}]})
            boxes.append((p, x, y, w, h))
            x, rowh = x + w + 10, max(rowh, h)
        write_scene(assets, children)
        shot = Image.open(run(args.kuzaro, tmp, assets, [0.1])[0]).convert("RGB")
        crops += [(p, shot.crop((x, y, x + w, y + h))) for p, x, y, w, h in boxes]
    x, y, rowh, placed = 10, 10, 0, []
    for p, im in crops:
        label = "/".join(p.split("/")[-2:]) + f"  {im.width}x{im.height}"
        cw = max(im.width, int(font.getlength(label)) + 4)
        if x + cw > args.width - 10 and x > 10:
            x, y, rowh = 10, y + rowh + 34, 0
        placed.append((im, label, x, y))
        x, rowh = x + cw + 16, max(rowh, im.height)
    sheet = Image.new("RGB", (args.width, y + rowh + 40), BG)
    d = ImageDraw.Draw(sheet)
    for im, label, x, y in placed:
        sheet.paste(im, (x, y))
        d.text((x, y + im.height + 6), label, fill=INK, font=font)
    return sheet


def state(args, tmp, assets):
    from PIL import Image, ImageDraw, ImageFont
    with open(os.path.join(RES, args.template + ".json"), encoding="utf-8") as fh:
        root = json.load(fh)["root"]
    anim = [c for c in root.get("components", []) if c.get("type") == "Animator"]
    if not anim:
        sys.exit(f"preview_art: {args.template} has no animator on its root")
    with open(os.path.join(RES, anim[0]["controller"] + ".json"), encoding="utf-8") as fh:
        ctrl = json.load(fh)
    st = [s for s in ctrl["states"] if s["name"] == args.state]
    if not st:
        sys.exit(f"preview_art: {anim[0]['controller']} has no state \"{args.state}\" "
                 f"(it has {', '.join(s['name'] for s in ctrl['states'])})")
    with open(os.path.join(assets, "Resources", "Preview", "One.json"), "w") as fh:
        json.dump({"defaultState": args.state, "states": st}, fh)
    bw, bh = (int(v) for v in args.box.split("x"))
    write_scene(assets, [{"template": args.template, "name": "Subject",
                          "rect": {"pos": [args.at, -bh / 2 + 30], "scale": [args.scale, args.scale]},
                          "set": {":Animator.controller": "Preview/One"}}])
    times = [float(t) for t in args.times]
    files = run(args.kuzaro, tmp, assets, times)
    font, big = ImageFont.truetype(FONT, 15), ImageFont.truetype(FONT, 22)
    frames = [Image.open(f).convert("RGB").crop((320 - bw // 2, 568 - bh // 2, 320 + bw // 2, 568 + bh // 2))
              for f in files]
    sheet = Image.new("RGB", (sum(f.width + 8 for f in frames) + 12, bh + 50), BG)
    d = ImageDraw.Draw(sheet)
    d.text((10, 6), f"{args.template.split('/')[-1]} \"{args.state}\"", fill=INK, font=big)
    x = 10
    for t, f in zip(sorted(times), frames):
        sheet.paste(f, (x, 40))
        d.text((x + 4, 44), f"t = {t:g} s", fill=INK, font=font)
        x += f.width + 8
    return sheet


def main(argv):
    ap = argparse.ArgumentParser(description="Sheets of sprites or of a template's state, drawn by the game.")
    ap.add_argument("--kuzaro", default=os.path.join(ROOT, "build", "kuzaro"), help="the game binary")
    sub = ap.add_subparsers(dest="what", required=True)
    s = sub.add_parser("sprites")
    s.add_argument("out")
    s.add_argument("paths", nargs="+", help="sprite resource paths (Sprite/...)")
    s.add_argument("--width", type=int, default=1600)
    s = sub.add_parser("state")
    s.add_argument("out")
    s.add_argument("template", help="template resource path (Prefabs/...)")
    s.add_argument("state")
    s.add_argument("times", nargs="+", help="seconds into the state")
    s.add_argument("--box", default="320x360", help="the frame cut around the root, WxH")
    s.add_argument("--at", type=float, default=0, help="the root's offset to the right of the box's middle")
    s.add_argument("--scale", type=float, default=1)
    args = ap.parse_args(argv)
    try:
        import PIL  # noqa: F401
    except ImportError:
        sys.exit("preview_art: Pillow is missing; install Debian's python3-pil and use /usr/bin/python3")
    if not os.access(args.kuzaro, os.X_OK):
        sys.exit(f"preview_art: no game binary at {args.kuzaro} (build it first, or give --kuzaro)")
    tmp = tempfile.mkdtemp(prefix="kuzaro-preview-")
    try:
        assets = scratch_assets(tmp)
        sheet = sprites(args, tmp, assets) if args.what == "sprites" else state(args, tmp, assets)
        sheet.save(args.out)
        print(f"preview_art: wrote {args.out} ({sheet.width}x{sheet.height})")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
