#!/usr/bin/env bash
# Pictures of one screenshot script in one language: tools/lang_shots.sh NAME LANG OUTDIR plays
# tests/game/scripts/screenshots_NAME.txt with its LANG and OUT filled in, LANG one of Japanese
# English SChinese TChinese. NAME is "hints" (the tutorial's tap line, the hint dialog with three
# rows, one row and in the practice room, the sponsored card) or "screens" (the stage scene's
# dialogs, the tutorial, the stage list and the bad end; played without the ad simulation's
# fill, so no ad covers them). Run from the top of the source tree after a build.
set -euo pipefail
usage="usage: lang_shots.sh hints|screens LANG OUTDIR"
name=${1:?$usage}
lang=${2:?$usage}
out=${3:?$usage}
template="tests/game/scripts/screenshots_$name.txt"
[ -f "$template" ] || { echo "lang_shots: no $template ($usage)" >&2; exit 2; }
options=()
[ "$name" = screens ] && options=(--set AD_SIM_FILL=false)
mkdir -p "$out"
script=$(mktemp)
trap 'rm -f "$script"' EXIT
sed -e "s/LANG/$lang/" -e "s#OUT#$out#" "$template" >"$script"
build/kuzaro "${options[@]}" script "$script"
