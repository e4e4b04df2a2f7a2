#!/usr/bin/env bash
# Builds everything and starts the game; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh default
exec build/default/pathgrid "$@"
