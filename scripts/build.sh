#!/usr/bin/env bash
# Configures (once) and builds one CMake preset incrementally: scripts/build.sh [preset].
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
scripts/deps.sh
if [ ! -f "build/$preset/build.ninja" ]; then
  cmake --preset "$preset" >/dev/null || { echo "pathgrid: error: CMake configure failed (preset $preset)" >&2; exit 1; }
fi
cmake --build --preset "$preset" -j "${PATHGRID_JOBS:-$(nproc)}" ||
  { echo "pathgrid: error: build failed (preset $preset)" >&2; exit 1; }
