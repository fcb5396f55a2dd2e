#!/usr/bin/env bash
# Builds everything, the tests included, and runs every test; fails when no test ran (a build
# folder configured by play.sh, which leaves the tests out, is switched back on). Options:
#   --sanitize   also build a Debug build with AddressSanitizer + UndefinedBehaviorSanitizer
#                (in build-asan/) and run the tests there, then run every fuzz target for a
#                few seconds on its seeds (tools/fuzz.sh, clang, in build-fuzz/)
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
    -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
    *) echo "unknown option: $a" >&2; exit 2 ;;
  esac
done
if [ $sanitize -eq 1 ]; then kuzaro_ensure_packages $KUZARO_FUZZ_PACKAGES; else kuzaro_ensure_packages; fi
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
  # A crash or sanitizer report in any target fails the run.
  FUZZ_JOBS="$jobs" FUZZ_FRESH=1 FUZZ_SEED=1 FUZZ_CORPUS_DIR="$root/build-fuzz/ci-corpus" \
    bash "$root/tools/fuzz.sh" all "${KUZARO_CI_FUZZ_SECONDS:-4}"
fi
