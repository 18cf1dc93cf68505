# shellcheck shell=bash
# Clean Debian 12 and 13 systems for the release and package tests; sourced
# by them. mmdebstrap makes each one, minimal (minbase), from the archive
# this machine's apt uses, in a directory of its own, runs our steps in it
# with /dev, /proc and /sys mounted and services kept from starting, and
# unmounts and deletes it afterwards, whether the steps passed or not.
#   chroot_possible                succeeds where chroots can be made; else says why
#   chroot_session RELEASE CMD...  runs CMD... in a fresh Debian RELEASE (12,
#                                  13); CMD gets the chroot's path as its
#                                  last argument and fails the session by
#                                  failing
#   chroot_run DIR CMD...          runs CMD in DIR, in a clean environment
#   chroot_apt DIR ARGS...         apt-get in DIR; its output is shown when it
#                                  fails
#   chroot_copy_tree DIR DEST      copies this tree (tracked and new files) to
#                                  DEST inside DIR

chroot_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

chroot_codename() {
    case $1 in
    12) echo bookworm ;;
    13) echo trixie ;;
    *)
        echo "no Debian release $1 known here (12 or 13)" >&2
        return 1
        ;;
    esac
}

chroot_possible() {
    if [[ $(id -u) -ne 0 ]]; then
        echo "making a chroot needs root" >&2
        return 1
    fi
    if ! command -v mmdebstrap >/dev/null; then
        echo "making a chroot needs mmdebstrap (scripts/install-deps.sh chroots)" >&2
        return 1
    fi
}

# The archive this machine's apt uses for its own release (KIND main) or for
# its security updates (KIND security), from /etc/apt/sources.list*: a CI
# machine may sit behind a mirror of its own, which mmdebstrap would not
# know of (it falls back to deb.debian.org).
host_mirror() { # KIND
    local codename suite fallback
    # shellcheck disable=SC1091 # the system's own file
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    if [[ $1 == security ]]; then
        suite=$codename-security fallback=http://deb.debian.org/debian-security
    else
        suite=$codename fallback=http://deb.debian.org/debian
    fi
    local found=
    if [[ -n $codename ]]; then
        found=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
            sed -E 's/\[[^]]*\]//' | awk -v s="$suite" '$1 == "deb" && $3 == s { print $2; exit }')
        [[ -n $found ]] || found=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk -v s="$suite" '
            /^[[:space:]]*$/ { if (uri != "" && hit) { print uri; exit } uri = ""; hit = 0; next }
            /^URIs:/ { uri = $2 }
            /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == s) hit = 1 }
            END { if (uri != "" && hit) print uri }' | head -n1)
    fi
    echo "${found:-$fallback}"
}

chroot_session() { # RELEASE CMD...
    local release=$1 codename mirror security hook
    shift
    codename=$(chroot_codename "$release") || return 1
    mirror=$(host_mirror main)
    security=$(host_mirror security)
    hook=$(printf '%q ' "$@")
    # /dev/null: the chroot lives in a temporary directory, gone afterwards.
    # The last hook ends what the steps left running (a bus, an X server),
    # which would keep mmdebstrap from unmounting.
    mmdebstrap --quiet --mode=root --variant=minbase \
        --aptopt='APT::Install-Recommends "false"' \
        --customize-hook="$hook \"\$1\"" \
        --customize-hook="bash $(printf '%q' "$chroot_root/scripts/debian-chroot.sh") end-processes \"\$1\"" \
        "$codename" /dev/null \
        "deb $mirror $codename main" "deb $mirror $codename-updates main" \
        "deb $security $codename-security main"
}

# The environment of a fresh login, not this run's, but for CI and the build
# parallelism the caller chose.
chroot_run() { # DIR CMD...
    local fs=$1
    shift
    chroot "$fs" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive ${CI:+CI="$CI"} \
        ${CMAKE_BUILD_PARALLEL_LEVEL:+CMAKE_BUILD_PARALLEL_LEVEL="$CMAKE_BUILD_PARALLEL_LEVEL"} \
        ${DEB_BUILD_OPTIONS:+DEB_BUILD_OPTIONS="$DEB_BUILD_OPTIONS"} "$@"
}

chroot_apt() { # DIR ARGS...
    local fs=$1
    shift
    chroot_run "$fs" apt-get -y -q "$@" >"$fs/var/log/apt-get.log" 2>&1 || {
        tail -n 30 "$fs/var/log/apt-get.log" >&2
        echo "apt-get $* failed in $fs" >&2
        return 1
    }
}

# Only what git tracks or would track: mmdebstrap's copy-in would take the
# build trees too.
chroot_copy_tree() { # DIR DEST
    local dest=$1$2
    mkdir -p "$dest"
    (cd "$chroot_root" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [[ -e $f ]] && printf '%s\0' "$f"; done |
        xargs -0 cp --parents -t "$dest")
}

# Run as a hook: "debian-chroot.sh end-processes DIR".
if [[ ${BASH_SOURCE[0]} == "$0" && ${1:-} == end-processes ]]; then
    for p in /proc/[0-9]*; do
        [[ $(readlink "$p/root" 2>/dev/null) == "$2" ]] && kill -9 "${p#/proc/}" 2>/dev/null
    done
    exit 0
fi
