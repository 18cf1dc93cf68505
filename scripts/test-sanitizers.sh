#!/usr/bin/env bash
# Builds with clang under AddressSanitizer + UBSan, runs every test there and
# the BMP fuzzer for a bounded time (FUZZ_SECONDS, default 60).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" test
CC=clang CXX=clang++ "$root/scripts/build.sh" "$root/build-asan" \
    -DCMAKE_BUILD_TYPE=Debug -DKADROLET_SANITIZE=ON -DKADROLET_FUZZ=ON -DKADROLET_BENCH=OFF
cd "$root/build-asan"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --output-on-failure -j "$(nproc)"
