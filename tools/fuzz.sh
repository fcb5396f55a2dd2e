#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer + AddressSanitizer + UndefinedBehaviorSanitizer, in
# build-fuzz/) and runs each for SECONDS on its corpus.
#   tools/fuzz.sh [TARGET|all] [SECONDS]     (default: all, 60 s each)
#   tools/fuzz.sh --list                     the targets
# TARGET is a file name under tests/fuzz/targets without .cpp (save_store, content_scene, ...).
# The seeds in tests/fuzz/corpus/TARGET are only read; what a run finds goes to
# build-fuzz/corpus/TARGET (kept between runs) and a crashing input to
# build-fuzz/findings/TARGET/. Any finding makes the run fail. Replay one input with
#   build-fuzz/tests/fuzz/fuzz_TARGET FILE          (KUZARO_FUZZ_LOG=1 shows the engine's log)
# Environment: FUZZ_JOBS (build jobs, default 4), FUZZ_FRESH=1 (start from the seeds only),
# FUZZ_SEED (libFuzzer's random seed; default: a new one each run), FUZZ_NO_BUILD=1 (run what is
# built, e.g. several targets at once from separate shells), FUZZ_CORPUS_DIR (instead of
# build-fuzz/corpus).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$root/build-fuzz"
targets_dir="$root/tests/fuzz/targets"

all_targets() { for f in "$targets_dir"/*.cpp; do basename "$f" .cpp; done; }

case "${1:-all}" in
  -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
  --list) all_targets; exit 0 ;;
esac
which="${1:-all}"
seconds="${2:-60}"
if [ "$which" = all ]; then targets=$(all_targets)
elif [ -f "$targets_dir/$which.cpp" ]; then targets=$which
else echo "fuzz.sh: no target $which (tools/fuzz.sh --list)" >&2; exit 2
fi

. "$root/tools/deps.sh"
kuzaro_ensure_packages $KUZARO_FUZZ_PACKAGES
if [ "${FUZZ_NO_BUILD:-0}" != 1 ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUZARO_FUZZ=ON \
    "${launcher[@]}" >/dev/null
  build=()
  for t in $targets; do build+=("fuzz_$t"); done
  cmake --build "$dir" -j"${FUZZ_JOBS:-4}" --target "${build[@]}"
fi

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
failed=()
for t in $targets; do
  work="${FUZZ_CORPUS_DIR:-$dir/corpus}/$t"
  findings="$dir/findings/$t"
  [ "${FUZZ_FRESH:-0}" = 1 ] && rm -rf "$work"
  rm -rf "$findings"
  mkdir -p "$work" "$findings"
  args=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=3072 -print_final_stats=1
        -artifact_prefix="$findings/")
  [ -n "${FUZZ_SEED:-}" ] && args+=(-seed="$FUZZ_SEED")
  [ -f "$root/tests/fuzz/dict/$t.dict" ] && args+=(-dict="$root/tests/fuzz/dict/$t.dict")
  log="$dir/fuzz_$t.log"
  status=0
  started=$(date +%s)
  "$dir/tests/fuzz/fuzz_$t" "${args[@]}" "$work" "$root/tests/fuzz/corpus/$t" >"$log" 2>&1 || status=$?
  secs=$(( $(date +%s) - started ))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  found=$(find "$findings" -type f | wc -l)
  printf 'fuzz %-18s %8s runs in %4s s, corpus %5s files, findings %s\n' "$t" "${runs:-?}" "$secs" \
    "$(find "$work" -type f | wc -l)" "$found"
  if [ $status -ne 0 ] || [ "$found" -ne 0 ]; then
    failed+=("$t")
    echo "---- fuzz_$t failed (status $status); the end of $log:" >&2
    tail -n 40 "$log" >&2
  fi
done
if [ ${#failed[@]} -ne 0 ]; then echo "fuzz.sh: findings in: ${failed[*]}" >&2; exit 1; fi
