#!/usr/bin/env bash
# The one list of the Debian packages the project needs. It installs those
# that are missing, or prints the lists (debian/control repeats some;
# scripts/check-dependency-lists.sh holds it to this one).
# Usage: scripts/install-deps.sh [run|package|test|GROUP]...
#   run      build and run the program (groups build, runtime, fonts)
#   package  also build the Debian package and check it (scripts/package.sh)
#   test     everything: tests, benchmarks, lint, sanitizers, packaging
#   GROUP    one group of the lists below, by its name
#        scripts/install-deps.sh --list run|package|test|GROUP...
#   prints the packages, one a line; --list build-depends prints what
#   debian/control's Build-Depends must name (build, less build-essential)
#        scripts/install-deps.sh --table
#   prints "label: packages" for each group: what each is needed for
# Debian 12 (bookworm) and 13 (trixie) are supported, read from
# /etc/os-release. Without apt, or with KADROLET_NO_INSTALL=1, nothing is
# installed: the script looks for the tools and libraries themselves and
# names what is missing.
# shellcheck disable=SC2034 # the groups' arrays and labels are read by name
set -euo pipefail

# Each group: its label for --table, then entries of a Debian package and how
# to find it without dpkg (cmd:NAME a program on PATH, pc:NAME a pkg-config
# module, - needed at run time or by the tests only). Debian 12 and 13 name
# every one of these alike: their t64 renames touch only shared libraries,
# which the -dev packages and the package's shlibs name for themselves.
groups=(build runtime fonts test-libs lint x11 atspi wayland packaging package-checks chroots)
label_build=building
group_build=(
    cmake cmd:cmake
    ninja-build cmd:ninja
    g++ cmd:g++
    pkg-config cmd:pkg-config
    qt6-base-dev pc:Qt6Widgets
    # Embedded JPEG and PNG data and colour profiles in BMP and icon files.
    libjpeg62-turbo-dev pc:libjpeg
    libpng-dev pc:libpng
    liblcms2-dev pc:lcms2
    # Saving the animation as GIF and as WebP (with libwebpmux; the tests
    # read WebP back through libwebpdemux, in the same package). giflib has
    # no pkg-config module on every system, so CMake's FindGIF looks for it.
    libgif-dev -
    libwebp-dev pc:libwebpmux
)
# What build-essential brings, which Build-Depends leaves out.
build_essential=(g++)
label_runtime=running
group_runtime=(
    # Loaded at run time, never linked: the X11 and offscreen platforms,
    # the native Wayland platform, the Russian texts of Qt's own dialogs.
    qt6-qpa-plugins -
    qt6-wayland -
    qt6-translations-l10n -
)
label_fonts=fonts
group_fonts=(
    fonts-liberation2 -
    fonts-dejavu-core -
    # The casual face that stands in for the window's bold accent font.
    fonts-sil-andika -
)
label_test_libs=tests
group_test_libs=(
    googletest -
    libgtest-dev pc:gtest
    libbenchmark-dev pc:benchmark
    # startup_bench watches windows map and draw through the DAMAGE
    # extension, once with a private session bus.
    libxcb-damage0-dev pc:xcb-damage
    dbus-daemon cmd:dbus-daemon
    # The C library's locale sources, from which a test makes en_US.UTF-8.
    locales -
    # animation_bench holds our GIF and WebP files to gifsicle -O3 and
    # img2webp; the animation tests read them with Pillow (and ImageMagick,
    # of the X server tests) besides giflib and libwebp.
    gifsicle cmd:gifsicle
    webp cmd:img2webp
    python3-pil -
)
label_lint='sanitizers, lint'
group_lint=(
    # The sanitizer and fuzzer runtimes of the default clang.
    clang cmd:clang
    libclang-rt-dev -
    clang-format cmd:clang-format
    clang-tidy cmd:run-clang-tidy
    shellcheck cmd:shellcheck
)
label_x11='X server tests'
group_x11=(
    xvfb cmd:Xvfb
    xdotool cmd:xdotool
    x11-utils cmd:xwininfo
    imagemagick cmd:convert
    openbox cmd:openbox
    wmctrl cmd:wmctrl
    # gtk-launch, to start the installed launcher entry as a desktop would.
    libgtk-3-bin cmd:gtk-launch
)
label_atspi='screen-reader tests'
group_atspi=(
    # The accessibility bus, and a client that reads it as a screen reader does.
    dbus-bin cmd:dbus-send
    at-spi2-core -
    python3-pyatspi -
    # The same test on a GNOME desktop, where the GTK platform theme loads.
    qt6-gtk-platformtheme -
)
label_wayland='Wayland tests'
group_wayland=(
    # A headless compositor, its screenshots, and its window tree as JSON.
    sway cmd:sway
    grim cmd:grim
    jq cmd:jq
)
label_packaging='packaging (Debian only)'
group_packaging=(
    # What apt-get build-dep brings besides the Build-Depends, so that the
    # package builds with nothing more (no fakeroot: the rules need no
    # root). dpkg-buildpackage checks for build-essential itself.
    build-essential -
    dpkg-dev cmd:dpkg-shlibdeps
    debhelper cmd:dh
)
label_package_checks='package checks (Debian only)'
group_package_checks=(
    lintian cmd:lintian
    appstream cmd:appstreamcli
    desktop-file-utils cmd:desktop-file-validate
)
label_chroots='clean Debian systems (Debian only)'
group_chroots=(
    # Clean Debian 12 and 13 systems to build, test and install in.
    mmdebstrap cmd:mmdebstrap
)

usage() {
    sed -n '5,18p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

# Adds to $wanted the groups each mode or group name stands for, once each.
wanted=()
want() {
    local name g
    for name in "$@"; do
        local named=()
        case $name in
        run) named=(build runtime fonts) ;;
        package) named=(build packaging package-checks) ;;
        test) named=("${groups[@]}") ;;
        *) [[ " ${groups[*]} " == *" $name "* ]] && named=("$name") ;;
        esac
        [[ ${#named[@]} -gt 0 ]] || {
            echo "no mode or group named '$name'" >&2
            usage
        }
        for g in "${named[@]}"; do
            [[ " ${wanted[*]} " == *" $g "* ]] || wanted+=("$g")
        done
    done
}

# entries GROUP: the group's pairs of package and probe.
entries_of() {
    local -n list=group_${1//-/_}
    printf '%s\n' "${list[@]}"
}

packages_of() { entries_of "$1" | awk 'NR % 2 == 1'; }

case ${1:-} in
--list)
    shift
    [[ $# -gt 0 ]] || usage
    if [[ $* == build-depends ]]; then
        packages_of build | grep -vxF -f <(printf '%s\n' "${build_essential[@]}")
        exit 0
    fi
    want "$@"
    for g in "${wanted[@]}"; do
        packages_of "$g"
    done
    exit 0
    ;;
--table)
    for g in "${groups[@]}"; do
        label=label_${g//-/_}
        echo "${!label}: $(packages_of "$g" | paste -sd ' ')"
    done
    exit 0
    ;;
-*) usage ;;
esac

# The release, for a clear word where it is not one the lists were made for.
if [[ -r /etc/os-release ]]; then
    # shellcheck disable=SC1091 # the system's own file
    release=$(. /etc/os-release && echo "${ID:-}:${VERSION_ID:-}")
    case $release in
    debian:12 | debian:13) ;;
    *) echo "note: Debian 12 and 13 are supported; this is ${release%:}; trying their package names" >&2 ;;
    esac
fi

[[ $# -gt 0 ]] || set -- run
want "$@"
entries=()
for g in "${wanted[@]}"; do
    mapfile -t -O "${#entries[@]}" entries < <(entries_of "$g")
done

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
    # Other installs may hold dpkg's lock for a while; wait for them.
    apt=(apt-get -o DPkg::Lock::Timeout=600)
    "${sudo[@]}" "${apt[@]}" update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq "${missing[@]}"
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
    echo "Install what your distribution names them; scripts/install-deps.sh --table lists them by use." >&2
    exit 1
fi
if [[ ${#unchecked[@]} -ne 0 ]]; then
    echo "Found every tool and library needed; not checked, needed at run time or by the tests:"
    echo "  ${unchecked[*]}"
fi
