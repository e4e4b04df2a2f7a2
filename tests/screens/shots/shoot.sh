#!/bin/sh
# Renders one screenshot from a scripted run of the real program: shoot.sh PROGRAM SCRIPT
# WxH OUT.png [SAVE.json]. Fails when the script names anything that is not there (the
# program exits 2) or no picture comes out.
set -eu
program=$1 script=$2 size=$3 out=$4 save=${5:-}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
if [ -n "$save" ]; then cp "$save" "$data/save.json"; fi
mkdir -p "$(dirname "$out")"
rm -f "$out"
SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
  "$program" --data-dir "$data" --window "$size" --offline --input-script "$script" --screenshot "$out"
test -s "$out"
