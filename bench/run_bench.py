#!/usr/bin/env python3
"""Runs every benchmark of the game against the floor program and prints the figures.

Started by tools/bench.sh, which builds what is needed and gives this a display. Each figure is
measured the same way for the game and for the floor (bench/floor), in the same run, so the
ratios hold on any machine; docs/bench.md says how each one is taken.

    python3 bench/run_bench.py --build build [--out DIR] [--repeat N] [--quick]

Writes DIR/results.json (every figure) and DIR/report.md (the tables of the README's
Performance section) and prints the report.
"""
import argparse
import json
import os
import platform
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TESTS = ROOT / "tests"
FRAME_BUDGET_MS = 1000.0 / 60.0


def log(*a):
    print(*a, file=sys.stderr, flush=True)


# ---- processes seen through the probe -------------------------------------------------------

class Probed:
    """A process started with the present probe; its probe lines and log lines arrive in one pipe,
    in the order they were written."""

    def __init__(self, argv, probe, env=None, log_to_pipe=False):
        r, w = os.pipe()
        e = dict(os.environ)
        e.update(env or {})
        e["KUZARO_PROBE_FD"] = str(w)
        e["LD_PRELOAD"] = str(probe)
        argv = list(argv)
        if log_to_pipe:
            argv[1:1] = ["--log-file", f"/dev/fd/{w}"]
        self.lines = []  # (monotonic ns when read, text)
        self.cond = threading.Condition()
        self.t0 = time.monotonic_ns()
        self.p = subprocess.Popen(argv, env=e, pass_fds=(w,), stdin=subprocess.DEVNULL,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        self.reader = threading.Thread(target=self._read, args=(r,), daemon=True)
        self.reader.start()

    def _read(self, fd):
        with os.fdopen(fd, "r", errors="replace") as f:
            for line in f:
                with self.cond:
                    self.lines.append((time.monotonic_ns(), line.rstrip("\n")))
                    self.cond.notify_all()

    def wait_for(self, pred, timeout, start=0):
        """Index of the first line at or after `start` for which pred(text) holds, else None."""
        deadline = time.monotonic() + timeout
        i = start
        with self.cond:
            while True:
                while i < len(self.lines):
                    if pred(self.lines[i][1]):
                        return i
                    i += 1
                left = deadline - time.monotonic()
                if left <= 0 or self.p.poll() is not None and not self.reader.is_alive():
                    return None
                self.cond.wait(min(left, 0.05))

    def present_after(self, index, timeout=10):
        return self.wait_for(lambda t: t.startswith("present "), timeout, index + 1 if index is not None else 0)

    def stamp(self, index):
        return int(self.lines[index][1].split()[1])

    def cpu_ns(self):
        """CPU time of every live thread so far, in ns (schedstat), and of the process (stat, ticks)."""
        total = 0
        for task in Path(f"/proc/{self.p.pid}/task").iterdir():
            try:
                total += int((task / "schedstat").read_text().split()[0])
            except (OSError, ValueError, IndexError):
                pass
        return total

    def stat_cpu_s(self):
        fields = Path(f"/proc/{self.p.pid}/stat").read_text().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def vmhwm_kib(self):
        for line in Path(f"/proc/{self.p.pid}/status").read_text().splitlines():
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
        return None

    def presents_between(self, t_from, t_to):
        return sum(1 for _, t in list(self.lines) if t.startswith("present ") and t_from <= int(t.split()[1]) <= t_to)

    def quit(self, timeout=10):
        """Asks the program to close (SIGTERM: SDL turns it into a quit event) and returns
        (ms from the quit event taken by the program to the process's end, ms from the signal)."""
        n = len(self.lines)
        sent = time.monotonic_ns()
        self.p.send_signal(signal.SIGTERM)
        try:
            self.p.wait(timeout)
        except subprocess.TimeoutExpired:
            self.p.kill()
            self.p.wait()
            return None, None
        ended = time.monotonic_ns()
        self.reader.join(2)
        q = self.wait_for(lambda t: t.startswith("quit "), 0, max(0, n - 1))
        from_quit = (ended - self.stamp(q)) / 1e6 if q is not None else None
        return from_quit, (ended - sent) / 1e6

    def audio(self):
        opens = [t.split() for _, t in self.lines if t.startswith("audio-open ")]
        closes = [t.split() for _, t in self.lines if t.startswith("audio-close ")]
        out = {}
        if opens:
            first = min(opens, key=lambda f: int(f[1]))
            out["open_thread"] = first[3]
            out["open_ms"] = (max(int(f[2]) for f in opens) - int(first[1])) / 1e6
            out["open_ok"] = first[4] == "0"
        if closes:
            out["close_thread"] = closes[0][3]
            out["close_ms"] = (int(closes[0][2]) - int(closes[0][1])) / 1e6
        return out


def med(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def best(values):
    values = [v for v in values if v is not None]
    return min(values) if values else None


# ---- the game's data and config folders -----------------------------------------------------

class Setup:
    def __init__(self, build):
        self.build = build
        self.kuzaro = build / "kuzaro"
        self.floor = build / "bench" / "kuzaro_floor"
        self.gbench = build / "bench" / "kuzaro_bench"
        self.probe = build / "bench" / "libkuzaro_present_probe.so"
        self.tmp = Path(tempfile.mkdtemp(prefix="kuzaro-bench-"))
        # The window at the display's corner at the screen's own size: one window pixel per
        # screen pixel, like the floor's window, and taps go where the game says.
        config = self.tmp / "config"
        (config / "kuzaro").mkdir(parents=True)
        (config / "kuzaro" / "window.json").write_text(
            json.dumps({"x": 0, "y": 0, "width": 640, "height": 1136, "fullscreen": False, "mute": False}))
        self.env = {"XDG_CONFIG_HOME": str(config), "LANG": "C.UTF-8", "LC_ALL": "", "LC_MESSAGES": ""}
        self.count = 0

    def data_dir(self, seen_opening):
        """A new data folder; with `seen_opening` one that has seen the opening (the stage list
        follows the splash without a tap), as any run after the first."""
        self.count += 1
        d = self.tmp / f"data{self.count}"
        d.mkdir()
        if seen_opening:
            script = self.script("prep", "save CheckOpening bool true\nframes 1\n")
            subprocess.run([str(self.kuzaro), "--data-dir", str(d), "script", str(script)], env=self.game_env(),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        return d

    def game_env(self):
        e = dict(os.environ)
        e.update(self.env)
        return e

    def script(self, name, text):
        p = self.tmp / f"{name}.txt"
        p.write_text(text)
        return p

    def bench(self, mode, script, timeout=900, env=None):
        """`kuzaro bench MODE FILE`'s JSON."""
        d = self.data_dir(False)
        r = subprocess.run([str(self.kuzaro), "--data-dir", str(d), "bench", mode, str(script)],
                           env=self.game_env() | (env or {}),
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=timeout)
        try:
            out = json.loads(r.stdout.strip().splitlines()[-1])
        except (IndexError, json.JSONDecodeError):
            raise SystemExit(f"kuzaro bench {mode} {script} printed no figures:\n{r.stderr[-3000:]}")
        if out["exit_code"] != 0:
            log(f"warning: {script.name} failed in bench {mode}:\n" +
                "\n".join(l for l in r.stderr.splitlines() if l.startswith("line "))[-2000:])
        return out


# ---- scripts --------------------------------------------------------------------------------

def step(file, stop_at=""):
    """A stage's script as a step of the whole game (as tests/game/stages/WholeGameTest.cpp
    builds it): its own save lines left out, and everything from `stop_at` on."""
    out = [f"# ---- {file.parent.name}/{file.name}"]
    for line in file.read_text().splitlines():
        if stop_at and stop_at in line:
            break
        if line.startswith("save "):
            continue
        out.append(line)
    return "\n".join(out) + "\n"


def back_to_the_list(cleared):
    button = "Stage/StageSceneController/GameClearDialog/Panel/StageListButton"
    return f"until {button} active 5\nexpect save ClearStageId {cleared}\ntap {button}\n"


def whole_game_script(marks):
    s = step(TESTS / "game" / "scripts" / "first_run.txt")
    s += ("mark stage 1\n" if marks else "")
    s += step(TESTS / "game" / "stages" / "01" / "tutorial_from_stage_list.txt", "NextStageButton")
    s += back_to_the_list(1)
    for n in range(2, 21):
        s += f"expect save StageId {n - 1}\n"
        s += (f"mark stage {n}\n" if marks else "")
        s += step(TESTS / "game" / "stages" / f"{n:02d}" / "clear.txt")
        s += f"expect save StageId {n}\n"
        if n < 20:
            s += (f"mark list\n" if marks else "") + back_to_the_list(n)
    s += ("mark ending\n" if marks else "")
    s += "expect save ClearStageId 19\nexpect scene Top loaded\n"
    return s


FRAMES = 600


def frames_script():
    """The stage list, then stage 1, each held still for 600 frames; then the tutorial to its
    clear and the next stage: every kind of scene change in one run."""
    tutorial = (TESTS / "game" / "stages" / "01" / "tutorial_from_stage_list.txt").read_text().splitlines()
    out = []
    for line in tutorial:
        out.append(line)
        if line.startswith("until Top/Canvas/StageList active"):
            out += ["wait 1", "mark uncapped stage list", f"frames {FRAMES}", "mark end"]
        if line.startswith("until @Stage01PrefabController active"):
            out += ["wait 1", "mark uncapped stage 1", f"frames {FRAMES}", "mark end"]
    out += ["mark next stage", "wait 2", "mark end"]
    return "\n".join(out) + "\n"


def stage_frames_script(n):
    """Stage n from the stage list, held still for 600 frames."""
    lines = (TESTS / "game" / "stages" / f"{n:02d}" / "clear.txt").read_text().splitlines()
    out = []
    for line in lines:
        out.append(line)
        if line.startswith(f"until @Stage{n:02d}PrefabController active"):
            break
    out += ["wait 1", f"mark uncapped stage {n}", f"frames {FRAMES}", "mark end"]
    return "\n".join(out) + "\n"


# ---- the measurements -----------------------------------------------------------------------

# A machine with a sound device, as a player's: SDL's dummy driver opens at once and plays into
# nothing in real time. This machine may have none; the runs without it show that case.
SOUND = {"SDL_AUDIODRIVER": "dummy"}


def first_frames(s, argv, repeat, env=None, settle=1.0):
    """Start -> first present, -> first present with a picture on it, and exit, `repeat` times."""
    starts, contents, exits, signals, audio = [], [], [], [], []
    for _ in range(repeat):
        p = Probed(argv, s.probe, (env or {}) | {"KUZARO_PROBE_CONTENT": "1"})
        i = p.present_after(None, 20)
        starts.append((p.stamp(i) - p.t0) / 1e6 if i is not None else None)
        c = p.wait_for(lambda t: t.startswith("content "), 5)
        contents.append((int(p.lines[c][1].split()[1]) - p.t0) / 1e6 if c is not None else None)
        time.sleep(settle)
        from_quit, from_signal = p.quit()
        exits.append(from_quit)
        signals.append(from_signal)
        audio.append(p.audio())
    return {"start_to_first_frame_ms": best(starts), "start_median_ms": med(starts), "runs": starts,
            "start_to_picture_ms": best(contents), "picture_median_ms": med(contents), "picture_runs": contents,
            "exit_ms": best(exits), "exit_median_ms": med(exits), "exit_runs": exits,
            "exit_from_signal_ms": med(signals), "audio": audio[-1] if audio else {}}


def idle(p, seconds):
    a_ns, a_s, t_a = p.cpu_ns(), p.stat_cpu_s(), time.monotonic_ns()
    time.sleep(seconds)
    b_ns, b_s, t_b = p.cpu_ns(), p.stat_cpu_s(), time.monotonic_ns()
    wall = (t_b - t_a) / 1e9
    return {"cpu_percent": 100.0 * (b_ns - a_ns) / 1e9 / wall, "cpu_percent_ticks": 100.0 * (b_s - a_s) / wall,
            "seconds": wall, "presents": p.presents_between(t_a, t_b)}


def game_window(pid):
    """The X window of process `pid` (SDL sets _NET_WM_PID), or None."""
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], stdout=subprocess.PIPE,
                       stderr=subprocess.DEVNULL, text=True)
    ids = r.stdout.split()
    return ids[-1] if ids else None


def xclick(window, x, y):
    """A click at (x, y) in the window's own pixels (its client area is the screen, 1:1)."""
    where = ["--window", window] if window else []
    subprocess.run(["xdotool", "mousemove"] + where + [str(int(x)), str(int(y)), "click", "1"], check=True)


def window_session(s, idle_s, where, env):
    """The real game in its window from a start with the opening seen: the stage list, idle;
    a tap on stage 1 as a player makes it, stage 1, idle; peak memory; exit."""
    d = s.data_dir(True)
    p = Probed([str(s.kuzaro), "--data-dir", str(d), "--windowed"], s.probe, env, log_to_pipe=True)
    out = {}
    i = p.present_after(None, 20)
    out["start_to_first_frame_ms"] = (p.stamp(i) - p.t0) / 1e6 if i is not None else None
    top = p.wait_for(lambda t: "Top Scene Start" in t, 30)
    j = p.present_after(top, 10) if top is not None else None
    out["start_to_stage_list_ms"] = (p.stamp(j) - p.t0) / 1e6 if j is not None else None
    time.sleep(2)
    out["idle_stage_list"] = idle(p, idle_s)
    first, second = where.get("Canvas/StageList/StageNumber/FirstImage"), where.get("Canvas/StageList/StageNumber/SecondImage")
    n = len(p.lines)
    if first and second:
        window = game_window(p.p.pid)
        xclick(window, *first)
        time.sleep(0.5)
        xclick(window, *second)
        st = p.wait_for(lambda t: "Stage Scene Start" in t, 10, n)
        k = p.present_after(st, 10) if st is not None else None
        # The press of the second tap as the game took it from SDL's queue.
        presses = [i for i in range(n, st if st is not None else n) if p.lines[i][1].startswith("button down ")]
        if k is not None and presses:
            out["tap_to_stage_1_ms"] = (p.stamp(k) - int(p.lines[presses[-1]][1].split()[2])) / 1e6
            time.sleep(3)
            out["idle_stage_1"] = idle(p, idle_s)
    out["vmhwm_kib"] = p.vmhwm_kib()
    out["exit_ms"], out["exit_from_signal_ms"] = p.quit()
    out["audio"] = p.audio()
    return out


def floor_frames(s, repeat):
    runs = []
    for _ in range(repeat):
        r = subprocess.run([str(s.floor), "--frames", str(FRAMES)], env=s.game_env(), stdout=subprocess.PIPE,
                           text=True, check=True)
        runs.append(json.loads(r.stdout.strip().splitlines()[-1]))
    return {k: {q: med([r[k][q] for r in runs]) for q in ("median", "p95", "max")} for k in ("cpu_ms", "wall_ms")} | {
        "vmhwm_kib": med([r["vmhwm_kib"] for r in runs])}


def section_stats(runs, name):
    found = [sec for r in runs for sec in r["sections"] if sec["name"] == name]
    if not found:
        return None
    return {k: {q: med([f[k][q] for f in found]) for q in ("median", "p95", "max")} for k in ("cpu_ms", "wall_ms")}


def headless_runs(s, name, text, repeat, seen_opening=False):
    """The whole `kuzaro script` process, `repeat` times: wall time and CPU time (user + system,
    of all its threads: on a busy machine the wall time waits for a core, the CPU time less so)."""
    script = s.script(name, text)
    walls, cpus = [], []
    summary = ""
    for _ in range(repeat):
        d = s.data_dir(seen_opening)
        with tempfile.TemporaryFile("w+") as err:
            t = time.monotonic_ns()
            p = subprocess.Popen([str(s.kuzaro), "--data-dir", str(d), "script", str(script)], env=s.game_env(),
                                 stdout=subprocess.DEVNULL, stderr=err)
            _, status, usage = os.wait4(p.pid, 0)
            walls.append((time.monotonic_ns() - t) / 1e6)
            p.returncode = os.waitstatus_to_exitcode(status)
            cpus.append((usage.ru_utime + usage.ru_stime) * 1000)
            err.seek(0)
            summary = err.read()
        if p.returncode != 0:
            log(f"warning: headless {name} failed: {summary[-800:]}")
    m = re.search(r"commands passed, ([0-9.]+) s of game time", summary)
    return {"wall_ms": best(walls), "median_ms": med(walls), "runs": walls, "cpu_ms": best(cpus), "cpu_runs": cpus,
            "game_s": float(m.group(1)) if m else None}


def google_benchmarks(s, out_dir):
    out = out_dir / "gbench.json"
    subprocess.run([str(s.gbench), "--benchmark_format=console", f"--benchmark_out={out}", "--benchmark_out_format=json"],
                   env=s.game_env(), stdout=sys.stderr, check=True)
    data = json.loads(out.read_text())
    return {b["name"]: {k: v for k, v in b.items() if k in (
        "real_time", "cpu_time", "time_unit", "median_ms", "p99_ms", "max_ms", "keys", "iterations")}
        for b in data["benchmarks"]}


def machine():
    model, mhz = "unknown", None
    for line in Path("/proc/cpuinfo").read_text().splitlines():
        if line.startswith("model name") and model == "unknown":
            model = line.split(":", 1)[1].strip()
        if line.startswith("cpu MHz") and mhz is None:
            mhz = float(line.split(":", 1)[1])
    if mhz:
        model += f" at {mhz / 1000:.1f} GHz"
    commit = subprocess.run(["git", "-C", str(ROOT), "log", "-1", "--format=%h"], stdout=subprocess.PIPE,
                            text=True).stdout.strip()
    on_main = subprocess.run(["git", "-C", str(ROOT), "merge-base", "HEAD", "main"], stdout=subprocess.PIPE,
                             text=True).stdout.strip()[:7]
    if on_main and not commit.startswith(on_main):
        commit += f" (on main {on_main})"
    sdl = subprocess.run(["pkg-config", "--modversion", "sdl2"], stdout=subprocess.PIPE, text=True).stdout.strip()
    return {"cpu": model, "cores": os.cpu_count(), "kernel": platform.release(), "sdl": sdl, "commit": commit,
            "display": os.environ.get("DISPLAY", ""), "load": os.getloadavg(),
            "date": time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime())}


# ---- the report -----------------------------------------------------------------------------

def fmt(v, digits=2, unit=""):
    if v is None:
        return "n/a"
    return f"{v:.{digits}f}{unit}"


def ratio(a, b):
    return a / b if a is not None and b else None


class Table:
    """The main table's rows, each under a stable key so that a second run's table can stand
    beside it (--compare)."""

    def __init__(self):
        self.rows = []  # (key, label, game, floor, ratio, target, met)

    def add(self, key, label, game, floor="—", ratio_text="—", target="—", met=None):
        self.rows.append((key, label, game, floor, ratio_text, target, "—" if met is None else ("yes" if met else "**no**")))

    def num(self, key, label, game, floor=None, target="—", ok=None, digits=1, unit=" ms", game_median=None):
        rt = ratio(game, floor)
        text = fmt(game, digits, unit) + (f" (median {fmt(game_median, digits, unit)})" if game_median is not None else "")
        self.add(key, label, text, fmt(floor, digits, unit) if floor is not None else "—",
                 fmt(rt, 2, " x") if rt is not None else "—", target, ok)


THREAD = {"main": "the main thread", "thread": "another thread"}


def le(v, limit):
    return None if v is None else v <= limit


def normalise(r):
    """An earlier run's results written when starts were the median of runs: the best of them."""
    for key in ("game_first_frame", "game_first_frame_no_sound", "floor_first_frame", "floor_first_frame_audio"):
        g = r.get(key)
        if g and "start_median_ms" not in g:
            g["start_median_ms"], g["start_to_first_frame_ms"] = g["start_to_first_frame_ms"], best(g["runs"])
            g["exit_median_ms"], g["exit_ms"] = g["exit_ms"], best(g["exit_runs"])
    for key in ("headless_fixed", "headless_stage_list", "headless_stage_1", "whole_game_headless"):
        g = r.get(key)
        if g and "median_ms" not in g:
            g["median_ms"], g["wall_ms"] = g["wall_ms"], best(g["runs"])
    return r


def main_table(r):
    r = normalise(r)
    t = Table()
    ff, ffn = r["game_first_frame"], r["game_first_frame_no_sound"]
    fl, fla = r["floor_first_frame"], r["floor_first_frame_audio"]
    ws, wsn = r["window_session"], r["window_session_no_sound"]
    f0 = fl["start_to_first_frame_ms"]
    for key, label, g in (("ff", "with a sound device", ff), ("ffn", "no sound device", ffn)):
        v = g["start_to_first_frame_ms"]
        t.num(key, f"Start -> first frame, window, {label} (best of {len(g['runs'])})", v, f0, "<= 1.2 x floor",
              None if v is None or not f0 else v <= 1.2 * f0, game_median=g.get("start_median_ms"))
    p0 = fl.get("start_to_picture_ms")
    for key, label, g in (("ffp", "with a sound device", ff), ("ffpn", "no sound device", ffn)):
        v = g.get("start_to_picture_ms")
        if v is not None or "start_to_picture_ms" in g:
            t.num(key, f"Start -> first frame with a picture on it (not one flat colour), window, {label} "
                  f"(best of {len(g['runs'])})", v, p0, "—", None, game_median=g.get("picture_median_ms"))
    hold = r["headless_stage_list"]["splash_hold_s"]
    sl = ws.get("start_to_stage_list_ms")
    t.num("list", f"Start -> first stage-list frame, window (the splash holds it {fmt(hold, 2, ' s')} of game time)", sl)
    t.num("list-excess", "... of it beyond the splash's hold", sl - hold * 1000 if sl is not None and hold else None)
    t.num("tap1", "Second tap on stage 1 (its press taken) -> first stage-1 frame, window", ws.get("tap_to_stage_1_ms"))
    hl = r["headless_fixed"]
    t.num("hfixed", f"Headless fixed cost: a one-frame script, whole process (best of {len(hl['runs'])})", hl["wall_ms"],
          None, "<= 10 ms", le(hl["wall_ms"], 10), game_median=hl.get("median_ms"))
    if hl.get("cpu_ms") is not None:
        t.num("hfixedcpu", "... its CPU time (user + system)", hl["cpu_ms"])
    n = len(r["headless_stage_list"]["runs"])
    t.num("hlist", f"Headless start -> stage list, whole process, the splash at full speed (best of {n})",
          r["headless_stage_list"]["wall_ms"])
    t.num("hstage1", f"Headless start -> stage 1, whole process (best of {n})", r["headless_stage_1"]["wall_ms"])
    t.num("exit", "Exit: quit taken -> process gone, from stage 1, with a sound device", ws.get("exit_ms"), fla["exit_ms"],
          "<= 10 ms", le(ws.get("exit_ms"), 10))
    t.num("exitn", "Exit, from stage 1, no sound device", wsn.get("exit_ms"), fl["exit_ms"], "<= 10 ms",
          le(wsn.get("exit_ms"), 10))
    t.num("exit1", f"Exit after the first frame, with a sound device (best of {len(ff['exit_runs'])})", ff["exit_ms"],
          fla["exit_ms"], "<= 10 ms", le(ff["exit_ms"], 10), game_median=ff.get("exit_median_ms"))
    t.num("exit1n", f"Exit after the first frame, no sound device (best of {len(ffn['exit_runs'])})", ffn["exit_ms"],
          fl["exit_ms"], "<= 10 ms", le(ffn["exit_ms"], 10), game_median=ffn.get("exit_median_ms"))
    au = ws.get("audio", {})
    if au.get("open_thread"):
        t.add("aopen", "Sound device opened (Mix_OpenAudio) on", f"{THREAD[au['open_thread']]}, {au.get('open_ms', 0):.1f} ms"
              f"{'' if au.get('open_ok') else ', failed'}", target="off the main thread", met=au["open_thread"] == "thread")
    else:
        t.add("aopen", "Sound device opened (Mix_OpenAudio) on", "not called", target="off the main thread")
    if au.get("close_thread"):
        t.add("aclose", "Sound device closed (Mix_CloseAudio) on", f"{THREAD[au['close_thread']]}, {au['close_ms']:.1f} ms",
              f"{fla['audio'].get('close_ms', 0):.1f} ms")
    fr = r["floor_frames"]
    for key, label in (("stage list", "stage list"), ("stage 1", "stage 1"), ("busiest", f"busiest stage ({r['busiest_stage']})")):
        st = r["frames"].get(key)
        if not st:
            continue
        for q in ("median", "p95", "max"):
            target = key == "stage 1" and q == "median"
            t.num(f"frame {key} {q}", f"Frame CPU, {label}, {q} of {FRAMES} frames, uncapped", st["cpu_ms"][q], fr["cpu_ms"][q],
                  "<= 1.0 x floor" if target else "—", (st["cpu_ms"][q] <= fr["cpu_ms"][q]) if target else None, 2)
    for sess, skey, sound in ((ws, "", "with a sound device"), (wsn, "n", "no sound device")):
        for key, label in (("idle_stage_list", "stage list"), ("idle_stage_1", "stage 1")):
            i = sess.get(key)
            if i:
                t.add(f"{key}{skey}", f"Idle CPU, static {label}, {sound}, {i['seconds']:.0f} s "
                      f"(frames presented in it: game {i['presents']}, floor 0)",
                      f"{i['cpu_percent']:.2f} % of a core", "0 %", "—", "< 1 %", i["cpu_percent"] < 1)
    ch = r["scene_changes"]
    worst = max(ch, key=lambda c: c["longest_wall_ms"]) if ch else None
    if worst:
        t.num("changes", f"Longest frame of any scene change ({len(ch)} changes; see below), window",
              worst["longest_wall_ms"], None, "<= 16.7 ms", worst["longest_wall_ms"] <= FRAME_BUDGET_MS)
    longest = [(run.get("all_frames", {}).get("wall_ms", {}).get("max"), what) for run, what in
               ((r["whole_game_window"], "the whole game"),)]
    for value, what in longest:
        if value is not None:
            t.num("longest", f"Longest frame of any kind, window run of {what}", value, None, "—", None)
    gb = r["gbench"]
    for name, key, label, target in (
            ("BM_ProgressSave/extra:0/iterations:300", "psave", "Progress save on the caller, the game's 6 keys", 0.1),
            ("BM_ProgressSave/extra:10000/iterations:300", "psave10k", "Progress save on the caller, 10,006 keys", None),
            ("BM_SettingsSave/extra:0/iterations:300", "ssave", "Settings-store save on the caller, 4 keys", None),
            ("BM_SettingsSave/extra:10000/iterations:300", "ssave10k", "Settings-store save on the caller, 10,004 keys", None)):
        b = gb.get(name)
        if b:
            t.add(key, f"{label}: median / p99 / longest of 300", f"{b['median_ms']:.3f} / {b['p99_ms']:.3f} / {b['max_ms']:.3f} ms",
                  target=f"<= {target} ms" if target else "—", met=(b["max_ms"] <= target) if target else None)
    wg = r["whole_game_headless"]
    speed = wg["game_s"] / (wg["wall_ms"] / 1000) if wg["game_s"] and wg["wall_ms"] else None
    t.add("whole", f"Whole-game script headless ({fmt(wg['game_s'], 1, ' s')} of game time), best of {len(wg['runs'])}",
          f"{fmt(speed, 0, ' x real time')} ({fmt(wg['wall_ms'] / 1000 if wg['wall_ms'] else None, 2, ' s')})",
          target=">= 2,000 x", met=bool(speed and speed >= 2000))
    if wg.get("cpu_ms"):
        t.add("wholecpu", "... game time per CPU second (user + system)",
              f"{fmt(wg['game_s'] / (wg['cpu_ms'] / 1000), 0, ' x')} ({fmt(wg['cpu_ms'] / 1000, 2, ' s')})")
    for sess, skey, sound in ((ws, "", "with a sound device"), (wsn, "n", "no sound device")):
        mem = sess.get("vmhwm_kib")
        t.num(f"mem{skey}", f"Peak memory (VmHWM), window run to stage 1, {sound}", mem / 1024 if mem else None,
              fr["vmhwm_kib"] / 1024, "<= 40 MiB", le(mem / 1024 if mem else None, 40), 1, " MiB")
    t.num("memall", "Peak memory (VmHWM), window run of the whole game (every scene, with a sound device)",
          r["whole_game_window"]["vmhwm_kib"] / 1024, None, "—", None, 1, " MiB")
    return t


def report(r, before=None):
    m = r["machine"]
    L = [f"Measured {m['date']} on {m['cpu']}, {m['cores']} cores, Linux {m['kernel']}, SDL {m['sdl']}, "
         f"X server {m['display']} (load average {m['load'][0]:.1f} at the start), tree {m['commit']}, "
         f"with `bash tools/bench.sh`. \"With a sound device\" runs use SDL's dummy sound driver "
         f"(this machine has no sound card); the floor is bench/floor (a bare SDL2 program, same window, "
         f"same renderer, a like picture), measured in the same run."]
    if before:
        bm = before["machine"]
        L.append(f"The Before column: the same command on {bm['date']}, tree {bm['commit']} "
                 f"(load average {bm['load'][0]:.1f}).")
    L.append("")
    t = main_table(r)
    old = {row[0]: row[2] for row in main_table(before).rows} if before else {}
    if before:
        L += ["| Figure | Before | Game | Floor | Ratio | Target | Met |", "|---|---|---|---|---|---|---|"]
    else:
        L += ["| Figure | Game | Floor | Ratio | Target | Met |", "|---|---|---|---|---|---|"]
    for key, label, game, floor, rt, target, met in t.rows:
        cells = [label] + ([old.get(key, "—")] if before else []) + [game, floor, rt, target, met]
        L.append("| " + " | ".join(cells) + " |")
    ch = r["scene_changes"]
    L.append("")
    L.append("Scene changes (window, every frame drawn): the longest frame among the load's frame and the 30 after it.")
    L.append("")
    L.append("| Change | Count | Longest frame | Its CPU | Changes with a frame over 16.7 ms |")
    L.append("|---|---|---|---|---|")
    kinds = {}
    for c in ch:
        kinds.setdefault(c["kind"], []).append(c)
    for kind, cs in kinds.items():
        w = max(cs, key=lambda c: c["longest_wall_ms"])
        over = sum(1 for c in cs if c["longest_wall_ms"] > FRAME_BUDGET_MS)
        L.append(f"| {kind} | {len(cs)} | {w['longest_wall_ms']:.1f} ms | {w['longest_cpu_ms']:.1f} ms | {over} |")
    L.append("")
    L.append("<!-- details: docs/bench.md -->")
    stages = r["whole_game_window"].get("stages", {})
    if stages:
        L.append("")
        L.append("Frame CPU per stage in the whole-game window run (the stage's script as it plays, not held still):")
        L.append("")
        L.append("| Stage | Median | p95 | Longest |")
        L.append("|---|---|---|---|")
        for name in sorted(stages, key=lambda k: int(k.split()[1])):
            c = stages[name]["cpu_ms"]
            L.append(f"| {name.split()[1]} | {c['median']:.2f} ms | {c['p95']:.2f} ms | {c['max']:.1f} ms |")
    gb = r["gbench"]
    if gb:
        L.append("")
        L.append("Google Benchmark (`build/bench/kuzaro_bench`), time per iteration:")
        L.append("")
        L.append("| Benchmark | Wall | CPU | Iterations |")
        L.append("|---|---|---|---|")
        for name, b in gb.items():
            L.append(f"| {name} | {b['real_time']:.1f} {b['time_unit']} | {b['cpu_time']:.1f} {b['time_unit']} | {b['iterations']} |")
    return "\n".join(L) + "\n"


def change_kind(c):
    sec, scenes = c["section"], c["scenes"]
    if scenes.startswith("Bootstrap"):
        return "start -> boot"
    if scenes == "Start":
        return "boot -> splash"
    if scenes.startswith("Top"):
        return "-> stage list"
    if scenes.startswith("Stage") and sec == "next stage":
        return "clear -> next stage"
    if scenes.startswith("Stage"):
        return "stage list -> stage"
    if scenes.startswith("Ending"):
        return "stage 20 -> ending"
    return scenes


def write_docs(text):
    """The report's main part into README.md, its details into docs/bench.md, each between
    "<!-- bench:begin -->" and "<!-- bench:end -->"."""
    main_part, _, details = text.partition("<!-- details: docs/bench.md -->")
    for path, part in ((ROOT / "README.md", main_part), (ROOT / "docs" / "bench.md", details)):
        doc = path.read_text()
        begin, end = doc.find("<!-- bench:begin -->"), doc.find("<!-- bench:end -->")
        if begin < 0 or end < begin:
            log(f"no bench markers in {path}; left as it was")
            continue
        head = doc[:begin + len("<!-- bench:begin -->")]
        path.write_text(head + "\n" + part.strip() + "\n" + doc[end:])
        log(f"wrote the figures into {path}")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=str(ROOT / "build"))
    ap.add_argument("--out", default=None)
    ap.add_argument("--repeat", type=int, default=7, help="runs of each start/exit figure (median)")
    ap.add_argument("--idle", type=float, default=10.0, help="seconds of each idle figure")
    ap.add_argument("--quick", action="store_true", help="one run of each, 3 s idle (a look, not figures)")
    ap.add_argument("--compare", help="an earlier run's results.json: its figures go in a Before column")
    ap.add_argument("--report-only", help="no runs: the report of this results.json (with --compare)")
    ap.add_argument("--write-docs", action="store_true",
                    help="also put the report between the bench markers of README.md (the main tables) "
                         "and docs/bench.md (the details)")
    a = ap.parse_args()
    if a.quick:
        a.repeat, a.idle = 1, 3.0
    before = json.loads(Path(a.compare).read_text()) if a.compare else None
    if a.report_only:
        text = report(json.loads(Path(a.report_only).read_text()), before)
        print(text)
        if a.write_docs:
            write_docs(text)
        return
    s = Setup(Path(a.build).resolve())
    out_dir = Path(a.out) if a.out else s.build / "bench-results"
    out_dir.mkdir(parents=True, exist_ok=True)
    r = {"machine": machine(), "frames_per_figure": FRAMES}
    try:
        log("floor: start and exit")
        r["floor_first_frame"] = first_frames(s, [str(s.floor)], a.repeat)
        r["floor_first_frame_audio"] = first_frames(s, [str(s.floor), "--audio"], a.repeat, SOUND)
        log("floor: frames")
        r["floor_frames"] = floor_frames(s, 3)
        log("game: start and exit")
        r["game_first_frame"] = first_frames(
            s, [str(s.kuzaro), "--data-dir", str(s.data_dir(True)), "--windowed"], a.repeat, s.env | SOUND)
        r["game_first_frame_no_sound"] = first_frames(
            s, [str(s.kuzaro), "--data-dir", str(s.data_dir(True)), "--windowed"], a.repeat, s.env)
        log("game: headless")
        r["headless_fixed"] = headless_runs(s, "one_frame", "frames 1\n", max(a.repeat, 5))
        list_text = "save CheckOpening bool true\nuntil Top/Canvas/StageList active 4\n"
        r["headless_stage_list"] = headless_runs(s, "to_list", list_text, a.repeat)
        r["headless_stage_list"]["splash_hold_s"] = r["headless_stage_list"]["game_s"]
        r["headless_stage_1"] = headless_runs(
            s, "to_stage1", list_text + "wait 0.2\ntap Top/Canvas/StageList/#0/FirstImage\n"
            "tap Top/Canvas/StageList/#0/SecondImage\nuntil @Stage01PrefabController active 2\n", a.repeat)
        log("game: whole game headless")
        r["whole_game_headless"] = headless_runs(s, "whole_game", whole_game_script(False), 3)
        log("game: where stage 1 is on the stage list")
        where = s.bench("headless", s.script("where", list_text + "wait 0.2\n"
                        "mark where Canvas/StageList/StageNumber/FirstImage\ntap Top/Canvas/StageList/#0/FirstImage\n"
                        "mark where Canvas/StageList/StageNumber/SecondImage\n"))["where"]
        log("game: the window, idle, stage 1, memory, exit")
        r["window_session"] = window_session(s, a.idle, where, s.env | SOUND)
        log("game: the same without a sound device")
        r["window_session_no_sound"] = window_session(s, a.idle, where, s.env)
        log("game: frames in a window")
        runs = [s.bench("window", s.script("frames", frames_script())) for _ in range(1 if a.quick else 2)]
        r["frames"] = {"stage list": section_stats(runs, "stage list"), "stage 1": section_stats(runs, "stage 1")}
        log("game: the whole game in a window, with sound")
        wg = s.bench("window-audio", s.script("whole_game_marked", whole_game_script(True)), env=SOUND)
        r["whole_game_window"] = {k: wg[k] for k in ("vmhwm_kib", "game_s", "wall_s", "frames", "exit_code", "audio",
                                                     "all_frames")}
        per_stage = {sec["name"]: sec for sec in wg["sections"] if sec["name"].startswith("stage ")}
        r["whole_game_window"]["stages"] = per_stage
        # Stage 1 has its own figure; the busiest of the others.
        others = [k for k in per_stage if k != "stage 1"]
        busiest = max(others, key=lambda k: per_stage[k]["cpu_ms"]["median"]) if others else "stage 1"
        r["busiest_stage"] = busiest
        n = int(busiest.split()[1])
        log(f"game: frames of the busiest stage ({busiest})")
        bruns = [s.bench("window", s.script("busiest", stage_frames_script(n) if n > 1 else frames_script()))
                 for _ in range(1 if a.quick else 2)]
        r["frames"]["busiest"] = section_stats(bruns, busiest)
        changes = []
        for c in runs[0]["scene_changes"] + wg["scene_changes"]:
            c = dict(c)
            c["kind"] = change_kind(c)
            changes.append(c)
        r["scene_changes"] = changes
        if not a.quick:
            log("engine and store benchmarks (Google Benchmark)")
            r["gbench"] = google_benchmarks(s, out_dir)
        else:
            r["gbench"] = {}
    finally:
        shutil.rmtree(s.tmp, ignore_errors=True)
    (out_dir / "results.json").write_text(json.dumps(r, indent=1))
    text = report(r, before)
    (out_dir / "report.md").write_text(text)
    print(text)
    if a.write_docs:
        write_docs(text)
    log(f"figures in {out_dir}/results.json, the tables in {out_dir}/report.md")


if __name__ == "__main__":
    main()
