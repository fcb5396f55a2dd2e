#!/usr/bin/env bash
# Builds the game, the benchmarks, the floor program and the present probe (in build/,
# RelWithDebInfo) and runs every benchmark once against the floor: the figures go to
# build/bench-results/results.json and the tables to build/bench-results/report.md (the README's
# Performance section is made from them; docs/bench.md says how each figure is taken).
#   bash tools/bench.sh [--quick] [--repeat N] [--idle SECONDS]
#     --quick     one run of each figure, 3 s idle, no Google Benchmark: a look, not figures
# Without $DISPLAY it starts its own Xvfb (1280x1200) on a free display number for the run.
# Figures from a busy machine are noisy: look at the load average the report prints.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/tools/deps.sh"
kuzaro_ensure_packages
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUZARO_BENCH=ON >/dev/null
cmake --build "$build" -j"$(kuzaro_jobs)" --target kuzaro kuzaro_bench kuzaro_floor kuzaro_present_probe

xvfb=""
cleanup() { if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1200x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
  export DISPLAY=":$n"
fi
python3 "$root/bench/run_bench.py" --build "$build" "$@"
