#!/usr/bin/env bash
# Pictures of the tutorial's tap line, the hint dialog (three rows, one row, the practice room)
# and the sponsored card in one language: tools/hint_shots.sh LANG OUTDIR, LANG one of Japanese
# English SChinese TChinese. Run from the top of the source tree after a build.
set -euo pipefail
lang=${1:?usage: hint_shots.sh LANG OUTDIR}
out=${2:?usage: hint_shots.sh LANG OUTDIR}
mkdir -p "$out"
script=$(mktemp)
trap 'rm -f "$script"' EXIT
sed -e "s/LANG/$lang/" -e "s#OUT#$out#" tests/game/scripts/screenshots_hints.txt >"$script"
build/kuzaro script "$script"
