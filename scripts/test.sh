#!/usr/bin/env bash
# Builds everything and runs every test. PATHGRID_PRESET=asan runs the suite under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${PATHGRID_PRESET:-default}
scripts/build.sh "$preset"
ctest --preset "$preset" -j "${PATHGRID_JOBS:-$(nproc)}" --timeout 600
