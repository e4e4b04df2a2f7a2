#!/bin/bash
# Regenerates every shipped level and the catalogue from the seeds below.
#   scripts/make-content.sh [PACK_ID...]   (no argument: every pack)
# Needs a built level tool (scripts/build.sh default); JOBS (default 6) packs generate at once.
# The same seeds give the same files: the generator uses its own random source, never the clock.
set -eu
cd "$(dirname "$0")/.."
TOOL=${PATHGRID_LEVELS:-build/default/pathgrid-levels}
JOBS=${JOBS:-6}

# The slowest packs come first so that they start first.
# pack id         rows cols shape    seed  min max lines (0 0: chosen from the board size)
PACKS='
master-15         15   15  rect     15001  0  0
master-14         14   14  rect     14001  0  0
master-13         13   13  rect     13001  0  0
grand-15-ring     15   15  ring     15151  0  0
grand-14-ring     14   14  ring     14141  0  0
grand-9x15        15    9  rect     15901  0  0
grand-12-holes    12   12  holes    12201  0  0
grand-12          12   12  rect     12001  0  0
classic-9x12      12    9  rect     12901  0  0
shapes-blocks-11  11   11  blocks   11101  0  0
classic-11        11   11  rect     11001  0  0
starter-5          5    5  rect      5001  0  0
starter-6          6    6  rect      6001  0  0
starter-7          7    7  rect      7001  0  0
starter-6x8        8    6  rect      6801  0  0
starter-8          8    8  rect      8001  0  0
classic-9          9    9  rect      9001  0  0
classic-8x10      10    8  rect     10801  0  0
classic-10        10   10  rect     10001  0  0
classic-10-plus   10   10  rect     10002  8 10
shapes-blocks-7    7    7  blocks   17001  0  0
shapes-notched-8   8    8  notched  38001  0  0
shapes-blocks-9    9    9  blocks   19001  0  0
shapes-holes-9     9    9  holes    29001  0  0
shapes-notched-10 10   10  notched  30001  0  0
'

COUNT=150

# One pack: make-content.sh --pack ID ROWS COLS SHAPE SEED MIN MAX
if [ "${1:-}" = --pack ]; then
  shift
  out=content/levels/$1
  rm -rf "$out"
  lines=()
  if [ "$6" != 0 ]; then lines=(--min-lines "$6" --max-lines "$7"); fi
  exec "$TOOL" generate --rows "$2" --cols "$3" --shape "$4" --seed "$5" "${lines[@]}" \
    --count "$COUNT" --id-prefix "$1" --out "$out"
fi

echo "$PACKS" | while read -r id rest; do
  [ -n "$id" ] || continue
  if [ $# = 0 ] || [[ " $* " == *" $id "* ]]; then echo "$id $rest"; fi
done | xargs -P "$JOBS" -L 1 "$0" --pack

"$TOOL" pack --content content --plan content/packs.json --out content/catalogue.json
"$TOOL" check content/levels
