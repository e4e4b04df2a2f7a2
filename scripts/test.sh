#!/usr/bin/env bash
# Builds everything and runs every test. PATHGRID_PRESET=asan runs the suite under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${PATHGRID_PRESET:-default}
# The real-window checks drive the game under Xvfb with xdotool and read its window with xprop.
export PATHGRID_EXTRA_PACKAGES="${PATHGRID_EXTRA_PACKAGES:-} xvfb xauth xdotool x11-utils"
scripts/build.sh "$preset"
ctest --preset "$preset" -j "${PATHGRID_JOBS:-$(nproc)}" --timeout 600
