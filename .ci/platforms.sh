#!/bin/sh
# The platforms that CI builds and tests, one row each, as the table below
# the line <!-- platforms --> in BUILDING.md gives them: that table is their
# one home, and CI and the instruction counts take every row from it.
# usage: platforms.sh names                  the rows' names, in the table's order
#        platforms.sh get NAME COLUMN        a cell, backticks taken off (COLUMN: preset,
#                                            triple, architecture, settings, packages,
#                                            valgrind, instructions)
#        platforms.sh packages NAME          the packages the row needs besides the quick
#                                            start's: its own, and a cross row's cross
#                                            libraries, binutils, clang and qemu-user
#        platforms.sh configure NAME DIR [ARGUMENT...]
#                                            configures the row's build in DIR, as BUILDING.md
#                                            says: cmake --preset PRESET -B DIR
#                                            [-DINIELEMENTCOUNT_TRIPLE=TRIPLE] SETTINGS ARGUMENT...
# Run from the top of the source tree.
set -eu

# The table as tab-separated fields, the header first: a cell with code is
# the text between its backticks, any other its words, links left out. It
# fails, saying why, where BUILDING.md has no such table, where the table has
# no rows, or where a row has more or fewer cells than the header.
table() {
    awk '
        function fail(message) { print "BUILDING.md: " message > "/dev/stderr"; failed = 1; exit 2 }
        /^<!-- platforms -->$/ { marked = 1; next }
        marked && !/^\|/ { if (lines) exit; next }
        marked {
            n = split($0, cells, "|") - 2
            lines++
            if (lines == 1) width = n
            else if (n != width) fail("the platforms row \"" $0 "\" has " n " cells, the header " width)
            if (lines == 2) next
            line = ""
            for (i = 2; i <= n + 1; i++) {
                cell = cells[i]
                gsub(/^ +| +$/, "", cell)
                if (cell ~ /`/) {
                    code = ""
                    while (match(cell, /`[^`]*`/)) {
                        code = code (code == "" ? "" : " ") substr(cell, RSTART + 1, RLENGTH - 2)
                        cell = substr(cell, RSTART + RLENGTH)
                    }
                    cell = code
                }
                gsub(/\[[^]]*\]\([^)]*\)/, "", cell)
                line = line (i > 2 ? "\t" : "") cell
            }
            print line
        }
        END {
            if (failed) exit 2
            if (!marked) fail("no line <!-- platforms --> with the table of platforms below it")
            if (lines < 3) fail("the table of platforms below <!-- platforms --> has no rows")
        }' BUILDING.md
}

# The field COLUMN of the row NAME.
get() {
    rows=$(table)
    printf '%s\n' "$rows" | awk -F '\t' -v name="$1" -v column="$2" '
        NR == 1 { for (i = 1; i <= NF; i++) if ($i == column) field = i
                  if (!field) { print "BUILDING.md'"'"'s platforms have no column " column > "/dev/stderr"; exit 2 } next }
        $1 == name { print $field; found = 1 }
        END { if (field && !found) { print "BUILDING.md has no platform " name > "/dev/stderr"; exit 2 } }'
}

case ${1:-} in
names)
    rows=$(table)
    printf '%s\n' "$rows" | awk -F '\t' 'NR > 1 { print $1 }'
    ;;
get)
    get "$2" "$3"
    ;;
packages)
    packages=$(get "$2" packages)
    architecture=$(get "$2" architecture)
    if [ -n "$architecture" ]; then
        triple=$(get "$2" triple)
        packages="clang qemu-user libc6-dev-$architecture-cross libstdc++-dev-$architecture-cross binutils-$triple $packages"
    fi
    echo $packages
    ;;
configure)
    name=$2
    dir=$3
    shift 3
    preset=$(get "$name" preset)
    triple=$(get "$name" triple)
    settings=$(get "$name" settings)
    # The settings are shell words: quotes keep a value with ; or blanks whole.
    eval "set -- $settings \"\$@\""
    exec cmake --preset "$preset" -B "$dir" ${triple:+"-DINIELEMENTCOUNT_TRIPLE=$triple"} "$@"
    ;;
*)
    echo "usage: $0 names | get NAME COLUMN | packages NAME | configure NAME DIR [ARGUMENT...]" >&2
    exit 2
    ;;
esac
