#!/usr/bin/env bash
# Installs what is missing, builds and starts the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" run
"$root/scripts/build.sh" "$root/build" -DKADROLET_TESTS=OFF -DKADROLET_BENCH=OFF
exec "$root/build/app/kadrolet"
