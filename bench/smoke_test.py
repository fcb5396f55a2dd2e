#!/usr/bin/env python3
"""ctest BenchSmoke: the bench mode, the floor program and the present probe run and print
well-formed figures (SDL's dummy video driver: no display needed). Checks shapes, not speeds.

    python3 bench/smoke_test.py KUZARO FLOOR PROBE
"""
import json
import os
import subprocess
import sys
import tempfile
from pathlib import Path

kuzaro, floor, probe = sys.argv[1:4]
env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def stats_ok(s, n):
    return s.get("n", n) == n and 0 < s["median"] <= s["p95"] <= s["max"]


with tempfile.TemporaryDirectory() as tmp:
    script = Path(tmp) / "list.txt"
    script.write_text("save CheckOpening bool true\nuntil Top/Canvas/StageList active 4\n"
                      "mark where Canvas/StageList/StageNumber/FirstImage\n"
                      "mark uncapped stage list\nframes 30\nmark end\nwait 0.1\n")
    for mode in ("headless", "window"):
        r = subprocess.run([kuzaro, "bench", mode, str(script)], env=env, stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, text=True, timeout=120)
        lines = r.stdout.strip().splitlines()
        check(r.returncode == 0 and len(lines) == 1, f"{mode}: exit {r.returncode}, {len(lines)} lines: {r.stderr[-1500:]}")
        if not lines:
            continue
        out = json.loads(lines[-1])
        check(out["mode"] == mode and out["exit_code"] == 0, f"{mode}: mode/exit_code {out['mode']} {out['exit_code']}")
        secs = {s["name"]: s for s in out["sections"]}
        check(list(secs) == ["stage list"], f"{mode}: sections {list(secs)}")
        if "stage list" in secs:
            check(stats_ok(secs["stage list"]["cpu_ms"], 30) and stats_ok(secs["stage list"]["wall_ms"], 30),
                  f"{mode}: stage-list stats {secs['stage list']}")
        scenes = [c["scenes"] for c in out["scene_changes"]]
        check(scenes == ["Bootstrap", "Start", "Top"], f"{mode}: scene changes {scenes}")
        # 0.017 s to the first frame, the splash, 30 frames, 0.1 s: game time from the frames.
        check(abs(out["game_s"] - out["frames"] / 60) < 1e-6 and out["frames"] > 30 + 6, f"{mode}: frames/game_s")
        check(out["vmhwm_kib"] > 1000, f"{mode}: vmhwm {out['vmhwm_kib']}")
        xy = out["where"].get("Canvas/StageList/StageNumber/FirstImage")
        check(xy is not None and 0 <= xy[0] <= 640 and 0 <= xy[1] <= 1136, f"{mode}: where {xy}")

    # The floor, with the probe: one line per present (the first frame and ten more).
    r_fd, w_fd = os.pipe()
    p = subprocess.run([floor, "--frames", "10"], env=dict(env, LD_PRELOAD=probe, KUZARO_PROBE_FD=str(w_fd)),
                       pass_fds=(w_fd,), stdout=subprocess.PIPE, text=True, timeout=60)
    os.close(w_fd)
    with os.fdopen(r_fd) as f:
        probe_lines = f.read().splitlines()
    check(p.returncode == 0, f"floor: exit {p.returncode}")
    fl = json.loads(p.stdout.strip().splitlines()[-1])
    check(fl["frames"] == 10 and stats_ok(fl["cpu_ms"], 10) and stats_ok(fl["wall_ms"], 10), f"floor: {fl}")
    presents = [l.split() for l in probe_lines if l.startswith("present ")]
    check(len(presents) == 11, f"probe: {len(presents)} presents, not 11: {probe_lines[:3]}")
    stamps = [int(x[1]) for x in presents]
    check(stamps == sorted(stamps) and all(int(x[2]) >= 0 and int(x[3]) > 0 for x in presents), "probe: stamps")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
