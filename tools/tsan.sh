#!/usr/bin/env bash
# Builds the settings store's and the house ads' HTTP tests with ThreadSanitizer in build-tsan/
# and runs them: the background save writer (XPlayerPrefs*, SaveFile*) and the HTTP replies
# that complete on other threads (house ads). Any race report fails the run.
#   tools/tsan.sh [-jN]        (default -j4)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs=${1:--j4}
dir="$root/build-tsan"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKUZARO_TSAN=ON -DKUZARO_TESTS=ON \
  -DKUZARO_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$dir" "$jobs" --target tests_framework tests_services

export TSAN_OPTIONS="halt_on_error=0 exitcode=66 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
# ThreadSanitizer cannot map its shadow memory with the kernel's full address randomisation
# (vm.mmap_rnd_bits above 28 on newer kernels): the tests then run with it switched off.
run() {
  if "$@" --gtest_list_tests >/dev/null 2>&1; then "$@"
  else setarch "$(uname -m)" -R "$@"
  fi
}
status=0
run "$dir/tests/tests_framework" --gtest_filter='XPlayerPrefs*:SaveFile*' || status=$?
run "$dir/tests/tests_services" --gtest_filter='HouseAdsClient*:LentroAdAdc*:WebTexture*' || status=$?
if [ $status -ne 0 ]; then echo "tsan: failed (status $status; 66 = a ThreadSanitizer report above)" >&2; fi
exit $status
