#!/usr/bin/env bash
# Fails when a source file includes a folder above its own layer (arrows point down only).
set -euo pipefail
cd "$(dirname "$0")/.."

# The layers, lowest first; a folder may include its own layer and the ones listed before it.
# `home` and `screens` share a layer but do not include each other; `server` and `tools` sit
# beside the game and see only what their line allows.
declare -A allowed=(
  [engine]="engine"
  [sdk]="engine sdk"
  [services]="engine sdk services"
  [art]="engine sdk services art"
  [ui]="engine sdk services art ui"
  [board]="engine sdk services art ui board"
  [ads]="engine sdk services art ui board ads"
  [game]="engine sdk services art ui board ads game"
  [home]="engine sdk services art ui board ads game home"
  [screens]="engine sdk services art ui board ads game screens"
  [scene]="engine sdk services art ui board ads game home screens scene"
  [app]="engine sdk services art ui board ads game home screens scene tools server app"
  [server]="engine server"
  [tools]="engine sdk services art ui board tools"
)

status=0
check() {  # check FILE LAYER
  local file=$1 layer=$2 target
  while IFS= read -r target; do
    if [[ " ${allowed[$layer]} " != *" $target "* ]]; then
      echo "layers: $file ($layer) includes $target/, a layer above it or beside it"
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z_]*\)\/.*/\1/p' "$file" | sort -u)
}

while IFS= read -r file; do
  rel=${file#src/}
  layer=${rel%%/*}
  if [ -z "${allowed[$layer]+set}" ]; then
    echo "layers: $file is in src/$layer/, which has no place in the layers"
    status=1
    continue
  fi
  check "$file" "$layer"
done < <(find src -name '*.h' -o -name '*.cpp' | sort)

while IFS= read -r file; do check "$file" tools; done < <(find tools -name '*.h' -o -name '*.cpp' | sort)

[ $status -eq 0 ] && echo "layers: every include points down"
exit $status
