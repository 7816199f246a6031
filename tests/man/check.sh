#!/bin/sh
# The manual page renders without a warning, and the program in its EXAMPLES
# section builds against the library and prints what the page says it prints.
# usage: check.sh PAGE WORK INCLUDEDIR LIBRARY   (environment: CC, CFLAGS)
set -eu
page=$1
work=$2
includedir=$3
library=$4
mkdir -p "$work"

# As man(1) renders it (through tbl) and as plain groff does.
for tbl in -t ""; do
    # shellcheck disable=SC2086
    warnings=$(groff $tbl -man -ww -z "$page" 2>&1)
    if [ -n "$warnings" ]; then
        echo "groff $tbl: $warnings"
        exit 1
    fi
done

sh "$(dirname "$0")/extract.sh" "$page" "$work"

# shellcheck disable=SC2086
$CC $CFLAGS -std=c99 -Wall -Wextra -pedantic -I"$includedir" -o "$work/example" "$work/example.c" "$library"
LD_LIBRARY_PATH=$(dirname "$library") "$work/example" >"$work/actual"
diff -u "$work/expected" "$work/actual"
