# shellcheck shell=bash
# Clean Debian 12 and 13 systems in chroots, for the package and release
# tests; sourced by them. Needs root and debootstrap.
#   chroot_possible              succeeds where chroots can be made; else says why
#   chroot_make RELEASE DIR      a minimal (minbase) Debian RELEASE (12, 13) in
#                                DIR, with apt pointed at this machine's mirror
#   chroot_run DIR CMD...        runs CMD in DIR, in a clean environment
#   chroot_apt DIR ARGS...       apt-get in DIR; its output goes to DIR.apt.log,
#                                shown when it fails
#   chroot_copy_tree DIR DEST    copies this tree (tracked and new files) to
#                                DEST inside DIR
#   chroot_remove DIR            ends what still runs in DIR, unmounts and
#                                deletes it
# Each system lives in memory (tmpfs) while it is used. The minimal systems
# are kept as tarballs in $KADROLET_CACHE (default /var/cache/kadrolet) and
# made again after a week; the packages apt fetches are kept there too.
# Without a cache, everything is fetched anew.

chroot_cache=${KADROLET_CACHE:-/var/cache/kadrolet}
chroot_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
chroot_dirs=()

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
    if ! command -v debootstrap >/dev/null; then
        echo "making a chroot needs debootstrap (scripts/install-deps.sh package)" >&2
        return 1
    fi
}

# The archive this machine's apt uses for its own release (KIND main) or for
# its security updates (KIND security), from /etc/apt/sources.list*.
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

# A fresh minimal system of RELEASE in DIR, from the cached tarball when there
# is one less than a week old.
chroot_make() { # RELEASE DIR
    local release=$1 fs=$2 codename mirror tarball
    codename=$(chroot_codename "$release") || return 1
    mirror=$(host_mirror main)
    tarball=$chroot_cache/debian$release-minbase.tar
    mkdir -p "$chroot_cache" "$fs"
    chroot_dirs+=("$fs")
    (
        # One maker of the tarball at a time; the others wait and use it.
        flock 9
        if [[ -z $(find "$tarball" -mtime -7 2>/dev/null) ]]; then
            echo "debootstrap: a minimal Debian $release ($codename) from $mirror"
            local new=$chroot_cache/debian$release.new
            rm -rf "$new"
            debootstrap --variant=minbase "$codename" "$new" "$mirror" >"$fs.debootstrap.log" 2>&1 || {
                tail -n 20 "$fs.debootstrap.log" >&2
                rm -rf "$new"
                exit 1
            }
            tar -C "$new" -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
            rm -rf "$new"
        fi
    ) 9>"$chroot_cache/debian$release.lock" || return 1
    # In memory: quicker to fill, and gone at once when unmounted.
    mount -t tmpfs -o size=12g,mode=755 kadrolet-chroot "$fs"
    tar -C "$fs" -xf "$tarball"
    local security
    security=$(host_mirror security)
    cat >"$fs/etc/apt/sources.list" <<EOF
deb $mirror $codename main
deb $mirror $codename-updates main
deb $security $codename-security main
EOF
    # No service starts inside: nothing here is booted.
    printf '#!/bin/sh\nexit 101\n' >"$fs/usr/sbin/policy-rc.d"
    chmod 755 "$fs/usr/sbin/policy-rc.d"
    echo 'APT::Install-Recommends "false";' >"$fs/etc/apt/apt.conf.d/90kadrolet"
    mount -t proc proc "$fs/proc"
    mount -t tmpfs -o mode=1777 shm "$fs/dev/shm"
    # apt's downloads, kept for the next run.
    mkdir -p "$chroot_cache/apt-debian$release/partial"
    mount --bind "$chroot_cache/apt-debian$release" "$fs/var/cache/apt/archives"
}

chroot_run() { # DIR CMD...
    local fs=$1
    shift
    chroot "$fs" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive ${CI:+CI="$CI"} "$@"
}

chroot_apt() { # DIR ARGS...
    local fs=$1
    shift
    chroot_run "$fs" apt-get -y -q "$@" >"$fs.apt.log" 2>&1 || {
        tail -n 30 "$fs.apt.log" >&2
        echo "apt-get $* failed in $fs" >&2
        return 1
    }
}

chroot_copy_tree() { # DIR DEST
    local dest=$1$2
    mkdir -p "$dest"
    (cd "$chroot_root" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [[ -e $f ]] && printf '%s\0' "$f"; done |
        xargs -0 cp --parents -t "$dest")
}

chroot_remove() { # DIR
    local fs=$1 p m
    [[ -d $fs ]] || return 0
    # What the tests left running there (a bus, a server) holds its mounts.
    for p in /proc/[0-9]*; do
        [[ $(readlink "$p/root" 2>/dev/null) == "$fs" ]] && kill -9 "${p#/proc/}" 2>/dev/null
    done
    sleep 0.2
    for m in var/cache/apt/archives dev/shm proc; do
        if mountpoint -q "$fs/$m"; then umount "$fs/$m"; fi
    done
    # Never delete through a mount that is still there.
    if grep -qF " $fs/" /proc/mounts; then
        echo "still mounted under $fs; left in place" >&2
        return 1
    fi
    if mountpoint -q "$fs"; then umount "$fs"; fi
    rm -rf "$fs" "$fs.apt.log" "$fs.debootstrap.log"
}

# Removes every chroot made here; for an EXIT trap.
chroot_remove_all() {
    local fs
    for fs in "${chroot_dirs[@]}"; do
        chroot_remove "$fs" || true
    done
    chroot_dirs=()
}
