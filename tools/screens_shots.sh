#!/usr/bin/env bash
# Pictures of the stage scene's dialogs, the tutorial, the stage list and the bad end in one
# language: tools/screens_shots.sh LANG OUTDIR, LANG one of Japanese English SChinese TChinese.
# Run from the top of the source tree after a build.
set -euo pipefail
lang=${1:?usage: screens_shots.sh LANG OUTDIR}
out=${2:?usage: screens_shots.sh LANG OUTDIR}
mkdir -p "$out"
script=$(mktemp)
trap 'rm -f "$script"' EXIT
sed -e "s/LANG/$lang/" -e "s#OUT#$out#" tests/game/scripts/screenshots_screens.txt >"$script"
build/kuzaro --set AD_SIM_FILL=false script "$script"
