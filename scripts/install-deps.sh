#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs, only those missing.
# Usage: scripts/install-deps.sh [run|package|test]
#   run      build and run the program
#   package  also build and check the Debian package (scripts/package.sh)
#   test     everything: tests, benchmarks, lint, sanitizers, packaging
# Without apt, or with KADROLET_NO_INSTALL=1, nothing is installed: the script
# looks for the tools and libraries themselves and names what is missing.
set -euo pipefail
mode=${1:-run}

# Each entry: Debian package, then how to find it without dpkg
# (cmd:NAME a program on PATH, pc:NAME a pkg-config module, - runtime only).
run_packages=(
    cmake cmd:cmake
    ninja-build cmd:ninja
    g++ cmd:g++
    pkg-config cmd:pkg-config
    qt6-base-dev pc:Qt6Widgets
    libfontconfig-dev pc:fontconfig
    # Loaded at run time, never linked: the X11 and offscreen platforms and
    # the Russian texts of Qt's own dialogs.
    qt6-qpa-plugins -
    # The native Wayland platform, chosen in a Wayland session.
    qt6-wayland -
    qt6-translations-l10n -
    fonts-liberation2 -
    fonts-dejavu-core -
    # The casual face that stands in for the window's bold accent font.
    fonts-sil-andika -
    # Embedded JPEG and PNG data and colour profiles in BMP and icon files.
    libjpeg62-turbo-dev pc:libjpeg
    libpng-dev pc:libpng
    liblcms2-dev pc:lcms2
)
package_packages=(
    dpkg-dev cmd:dpkg-shlibdeps
    debhelper cmd:dh
    fakeroot cmd:fakeroot
    lintian cmd:lintian
    appstream cmd:appstreamcli
    desktop-file-utils cmd:desktop-file-validate
    # Draws the screenshot and checks the installed package in an X server.
    xvfb cmd:Xvfb
    xdotool cmd:xdotool
    x11-utils cmd:xwininfo
    imagemagick cmd:convert
    openbox cmd:openbox
    wmctrl cmd:wmctrl
    # gtk-launch, to start the installed launcher entry as a desktop would.
    libgtk-3-bin cmd:gtk-launch
    # A clean Debian 12 to install the package into.
    debootstrap cmd:debootstrap
)
test_packages=(
    googletest -
    libgtest-dev pc:gtest
    libbenchmark-dev pc:benchmark
    # The sanitizer and fuzzer runtimes of the default clang.
    clang cmd:clang
    libclang-rt-dev -
    clang-format cmd:clang-format
    clang-tidy cmd:run-clang-tidy
    # startup_bench watches windows map and draw through the DAMAGE
    # extension, once with a private session bus.
    libxcb-damage0-dev pc:xcb-damage
    dbus-daemon cmd:dbus-daemon
    # The Wayland end-to-end test: a headless compositor, its screenshots,
    # and its window tree read as JSON.
    sway cmd:sway
    grim cmd:grim
    jq cmd:jq
    # The screen-reader test: the accessibility bus, and a client that reads
    # it as a screen reader does.
    dbus-bin cmd:dbus-send
    at-spi2-core -
    python3-pyatspi -
    # The same test on a GNOME desktop, where the GTK platform theme loads.
    qt6-gtk-platformtheme -
)

entries=("${run_packages[@]}")
case $mode in
run) ;;
package) entries+=("${package_packages[@]}") ;;
test) entries+=("${package_packages[@]}" "${test_packages[@]}") ;;
*)
    echo "usage: $0 [run|package|test]" >&2
    exit 2
    ;;
esac

if [[ ${KADROLET_NO_INSTALL:-0} != 1 ]] && command -v apt-get >/dev/null &&
    command -v dpkg-query >/dev/null; then
    missing=()
    for ((i = 0; i < ${#entries[@]}; i += 2)); do
        p=${entries[i]}
        if [[ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != installed ]]; then
            missing+=("$p")
        fi
    done
    [[ ${#missing[@]} -eq 0 ]] && exit 0
    sudo=()
    [[ $(id -u) -ne 0 ]] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
    exit 0
fi

# No apt, or told not to install: look for the things themselves.
found() {
    case $1 in
    cmd:*) command -v "${1#cmd:}" >/dev/null ;;
    pc:*) command -v pkg-config >/dev/null && pkg-config --exists "${1#pc:}" ;;
    *) return 0 ;;
    esac
}
missing=()
unchecked=()
for ((i = 0; i < ${#entries[@]}; i += 2)); do
    p=${entries[i]} probe=${entries[i + 1]}
    if [[ $probe == - ]]; then
        unchecked+=("$p")
    elif ! found "$probe"; then
        missing+=("$p (${probe#*:})")
    fi
done
if [[ ${#missing[@]} -ne 0 ]]; then
    echo "Not installing anything (no apt, or KADROLET_NO_INSTALL=1), and these are missing." >&2
    echo "Debian package names, with the program or library looked for:" >&2
    printf '  %s\n' "${missing[@]}" >&2
    echo "README.md (\"Other distributions\") names the Fedora and Arch packages." >&2
    exit 1
fi
echo "Found every tool and library needed; not checked, needed at run time or by the tests:"
echo "  ${unchecked[*]}"
