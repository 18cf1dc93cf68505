#!/usr/bin/env bash
# Runs a picture fuzzer for FUZZ_SECONDS seconds (default 60) on a fresh
# copy of the seed corpus. Exits 0 when it found nothing; inputs that crash
# are kept in ARTIFACT_DIR.
# Usage: fuzz/run-fuzzer.sh FUZZER SEED_DIR [ARTIFACT_DIR]
set -euo pipefail
fuzzer=$1
seeds=$2
artifacts=${3:-$PWD}
seconds=${FUZZ_SECONDS:-60}

work=$(mktemp -d "${TMPDIR:-/tmp}/picture-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$artifacts"
cp -r "$seeds/." "$work/corpus/"

"$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$work/corpus"
