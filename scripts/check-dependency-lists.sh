#!/usr/bin/env bash
# Holds the lists of packages that debian/control and README.md repeat to
# the one list, scripts/install-deps.sh:
#   - Build-Depends names exactly its build group, less build-essential;
#   - Depends names every package of its runtime and fonts groups;
#   - README's table for other distributions has one row per group, whose
#     Debian column names exactly that group's packages.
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

# README: "| label | `debian packages` | fedora | arch |" in the table
# headed by "| needed for | Debian".
readme_rows=$(awk -F'|' '
    /^\| needed for \| Debian/ { table = 1; next }
    table && /^\|---/ { next }
    table && /^\|/ { gsub(/^ +| +$/, "", $2); gsub(/`/, "", $3); gsub(/^ +| +$/, "", $3); print $2 ": " $3; next }
    table { exit }' "$root/README.md")
[[ -n $readme_rows ]] || {
    echo "README.md has no table headed \"| needed for | Debian\"" >&2
    exit 1
}
# The row labelled LABEL of "label: packages" lines on stdin.
row_of() { awk -v label="$1" 'index($0, label ": ") == 1 { print; exit }'; }
while IFS= read -r row; do
    label=${row%%: *}
    expected=$(tr ' ' '\n' <<<"${row#*: }" | sort -u)
    actual=$(row_of "$label" <<<"$readme_rows")
    if [[ -z $actual ]]; then
        echo "README.md's table has no row \"$label\" ($(paste -sd ' ' <<<"$expected"))" >&2
        status=1
        continue
    fi
    same "README.md's row \"$label\"" "$expected" "$(tr ' ' '\n' <<<"${actual#*: }" | grep -v '^$' | sort -u)"
done < <("$deps" --table)
while IFS= read -r row; do
    [[ -n $("$deps" --table | row_of "${row%%: *}") ]] || {
        echo "README.md's table has a row \"${row%%: *}\" that scripts/install-deps.sh has no group for" >&2
        status=1
    }
done <<<"$readme_rows"

((status == 0)) && echo "dependency lists: debian/control and README.md agree with scripts/install-deps.sh"
exit "$status"
