#!/usr/bin/env bash
# Builds the game (if needed) and starts it in a window. Extra arguments go to the game,
# e.g. `bash tools/play.sh --system-language en --windowed`.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/tools/deps.sh"
kuzaro_ensure_packages
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUZARO_TESTS=OFF -DKUZARO_BENCH=OFF >/dev/null
cmake --build "$root/build" -j"$(kuzaro_jobs)" --target kuzaro
exec "$root/build/kuzaro" "$@"
