#!/usr/bin/env bash
# Fails when a source file is not laid out as .clang-format says (clang-format-16 -i fixes it).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(find src tools tests bench fuzz cmake -name '*.cpp' -o -name '*.h' -o -name '*.c' | sort)
clang-format-16 --dry-run --Werror "${files[@]}"
echo "format: ${#files[@]} files as .clang-format lays them out"
