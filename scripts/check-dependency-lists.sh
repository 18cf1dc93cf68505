#!/usr/bin/env bash
# Holds the lists of packages that debian/control repeats to the one list,
# scripts/install-deps.sh:
#   - Build-Depends names exactly its build group, less build-essential;
#   - Depends names every package of its runtime and fonts groups.
# The documents repeat no list: they point at scripts/install-deps.sh --table.
# Run by scripts/lint.sh. Usage: scripts/check-dependency-lists.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deps=$root/scripts/install-deps.sh
status=0

# Prints the field FIELD of the paragraph whose first line is FIRST in
# debian/control as package names, one a line, without versions or
# architecture qualifiers and without debhelper-compat.
control_field() { # FIRST FIELD
    awk -v first="$1" -v field="$2" '
        /^$/ { para = 0 }
        $0 == first { para = 1 }
        para && $0 ~ "^" field ":" { on = 1; sub("^" field ":", ""); print; next }
        on && /^[ \t]/ { print; next }
        { on = 0 }' "$root/debian/control" |
        sed -E 's/[,|]/\n/g' | sed -E 's/\(.*\)//; s/\[.*\]//; s/<.*>//; s/:[a-z]+//; s/[[:space:]]//g' |
        grep -v -e '^$' -e '^debhelper-compat$' -e '^[$]{' | sort -u
}

# Says how two sorted lists differ; fails the run when they do.
same() { # WHAT EXPECTED_LIST ACTUAL_LIST
    local missing extra
    missing=$(comm -23 <(echo "$2") <(echo "$3") | paste -sd ' ')
    extra=$(comm -13 <(echo "$2") <(echo "$3") | paste -sd ' ')
    if [[ -n $missing || -n $extra ]]; then
        echo "$1 differs from scripts/install-deps.sh:${missing:+ lacks $missing}${extra:+${missing:+;} has $extra, which it does not}" >&2
        status=1
    fi
}

same "debian/control Build-Depends" "$("$deps" --list build-depends | sort -u)" \
    "$(control_field 'Source: kadrolet' Build-Depends)"

depends=$(control_field 'Package: kadrolet' Depends)
lacking=$(comm -23 <("$deps" --list runtime fonts | sort -u) <(echo "$depends") | paste -sd ' ')
if [[ -n $lacking ]]; then
    echo "debian/control Depends lacks $lacking (scripts/install-deps.sh: runtime, fonts)" >&2
    status=1
fi

((status == 0)) && echo "dependency lists: debian/control agrees with scripts/install-deps.sh"
exit "$status"
