#!/usr/bin/env bash
# Builds everything and runs every test. PATHGRID_PRESET=asan runs the suite under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${PATHGRID_PRESET:-default}
# The real-window check drives the game under Xvfb with xdotool.
export PATHGRID_EXTRA_PACKAGES="${PATHGRID_EXTRA_PACKAGES:-} xvfb xauth xdotool"
scripts/build.sh "$preset"
ctest --preset "$preset" -j "${PATHGRID_JOBS:-$(nproc)}" --timeout 600
