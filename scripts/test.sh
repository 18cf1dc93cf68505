#!/usr/bin/env bash
# Installs what is missing, builds and runs every test; options go to ctest
# (scripts/test.sh -L unit runs the unit tests only).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" test
"$root/scripts/build.sh" "$root/build-test"
cd "$root/build-test"
ctest --output-on-failure -j "$(nproc)" "$@"
