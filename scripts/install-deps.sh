#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs, only those missing.
# Usage: scripts/install-deps.sh [run|test]
set -euo pipefail

# Building and running the program.
packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-translations-l10n qt6-qpa-plugins
    fonts-liberation2 fonts-dejavu-core
    # The casual face that stands in for the window's bold accent font.
    fonts-sil-andika
)
if [[ "${1:-run}" == test ]]; then
    packages+=(
        googletest libgtest-dev libbenchmark-dev
        clang libclang-rt-14-dev clang-format clang-tidy
        xvfb xdotool x11-utils imagemagick
        # A window manager for the end-to-end test: focus, minimise, close.
        openbox wmctrl
    )
fi

missing=()
for p in "${packages[@]}"; do
    if [[ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != installed ]]; then
        missing+=("$p")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq \
    "${missing[@]}"
