#!/usr/bin/env bash
# Configures and builds one build tree. Options given take effect on a tree
# that is already configured too (cmake runs again with them), so recipes
# work in any order. Warnings are errors in our own builds.
# Usage: scripts/build.sh BUILD_DIR [cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
if [[ ! -f "$dir/build.ninja" ]]; then
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@"
elif [[ $# -gt 0 ]]; then
    cmake -S "$root" -B "$dir" "$@"
fi
cmake --build "$dir"
