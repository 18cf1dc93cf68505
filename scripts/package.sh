#!/usr/bin/env bash
# Builds the Debian package kadrolet_<version>_<arch>.deb from the tree as it
# is (tracked and new files, nothing ignored) and checks it with lintian.
# It installs what is missing in two steps: what apt-get build-dep would
# bring before building, so that on a system with only the Build-Depends
# nothing comes in before the build (scripts/test-package.sh checks that),
# and lintian after it.
# Usage: scripts/package.sh [OUTPUT_DIR]   (default build-package/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$root/build-package}" && cd "${1:-$root/build-package}" && pwd)
"$root/scripts/install-deps.sh" build packaging

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src=$work/kadrolet-$version
mkdir -p "$src"
if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
    (cd "$root" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [[ -e $f ]] && printf '%s\0' "$f"; done |
        xargs -0 cp --parents -t "$src")
else
    # A copy of the tree without its history: all of it but the build trees.
    tar -C "$root" --exclude='./build*' -cf - . | tar -C "$src" -xf -
fi

# Every core, unless the caller says otherwise (debhelper builds on one).
export DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-parallel=$(nproc)}
# Our warnings are errors here, as in every build of ours (debian/rules).
export KADROLET_WARNINGS_AS_ERRORS=1
(cd "$src" && dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1 || {
    tail -n 40 "$out/build.log" >&2
    echo "dpkg-buildpackage failed; the whole log is $out/build.log" >&2
    exit 1
}
deb=kadrolet_${version}_$(dpkg --print-architecture).deb
cp "$work/$deb" "$out/"
echo "built $out/$deb"
"$root/scripts/install-deps.sh" package-checks
# No error allowed.
lintian --fail-on error --info "$out/$deb" | tee "$out/lintian.log"
echo "lintian: no error"
