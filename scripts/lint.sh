#!/usr/bin/env bash
# Checks the shell scripts with shellcheck (its default severity, .shellcheckrc),
# the lists of packages against scripts/install-deps.sh, and the C++ sources
# against .clang-format and .clang-tidy.
# Usage: scripts/lint.sh [BUILD_DIR]   (a configured tree with compile_commands.json)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-test}
cd "$root"
mapfile -t scripts < <(git ls-files --cached --others --exclude-standard '*.sh' .ci/run)
shellcheck -x "${scripts[@]}"
"$root/scripts/check-dependency-lists.sh"
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run -Werror "${sources[@]}"
mapfile -t units < <(git ls-files 'platform/*.cpp' 'engine/*.cpp' 'ui/*.cpp' 'resources/*.cpp' 'app/*.cpp')
run-clang-tidy -quiet -p "$build" "${units[@]}" > "$build/clang-tidy.log" 2>&1 || {
    grep -E 'error:|warning:' "$build/clang-tidy.log" | sort -u
    exit 1
}
echo "lint: clean"
