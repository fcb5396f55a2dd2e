#!/usr/bin/env bash
# Builds everything, the tests included, and runs every test; fails when no test ran (a build
# folder configured by play.sh, which leaves the tests out, is switched back on). Options:
#   --sanitize   also build a Debug build with AddressSanitizer + UndefinedBehaviorSanitizer
#                (in build-asan/) and run the tests there
#   --bench      also run every benchmark once (tools/bench.sh: figures in build/bench-results/)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/tools/deps.sh"
sanitize=0
bench=0
for a in "$@"; do
  case "$a" in
    --sanitize) sanitize=1 ;;
    --bench) bench=1 ;;
    -h|--help) sed -n '2,7p' "$0"; exit 0 ;;
    *) echo "unknown option: $a" >&2; exit 2 ;;
  esac
done
kuzaro_ensure_packages
jobs=$(kuzaro_jobs)

run_suite() {
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  (cd "$dir" && ctest --output-on-failure -j"$jobs" --timeout 600 --no-tests=error)
}

run_suite "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUZARO_TESTS=ON -DKUZARO_BENCH=ON
if [ $bench -eq 1 ]; then
  bash "$root/tools/bench.sh" --repeat 1
fi
if [ $sanitize -eq 1 ]; then
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_suite "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DKUZARO_SANITIZE=ON -DKUZARO_TESTS=ON -DKUZARO_BENCH=OFF
fi
