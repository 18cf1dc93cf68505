#!/usr/bin/env bash
# Builds the Debian package kadrolet_<version>_<arch>.deb from the tree as it
# is (tracked and new files, nothing ignored) and checks it with lintian.
# Usage: scripts/package.sh [OUTPUT_DIR]   (default build-package/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$root/build-package}" && cd "${1:-$root/build-package}" && pwd)
"$root/scripts/install-deps.sh" package

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src=$work/kadrolet-$version
mkdir -p "$src"
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [[ -e $f ]] && printf '%s\0' "$f"; done |
    xargs -0 cp --parents -t "$src")

(cd "$src" && dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1 || {
    tail -n 40 "$out/build.log" >&2
    echo "dpkg-buildpackage failed; the whole log is $out/build.log" >&2
    exit 1
}
deb=kadrolet_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb
cp "$work/$deb" "$out/"
echo "built $out/$deb"
# No error allowed; README's packaging section explains each warning left.
lintian --fail-on error --info "$out/$deb" | tee "$out/lintian.log"
echo "lintian: no error"
