#!/bin/sh
# Writes the program in the manual page's EXAMPLES section to WORK/example.c
# and the output that the page shows for it to WORK/expected.
# usage: extract.sh PAGE WORK
set -eu
page=$1
work=$2
mkdir -p "$work"

# The first .EX block shows the output (after the command line), the one
# between SRC BEGIN and SRC END the program; \e and the named glyphs are
# turned back into the characters they print.
unescape() { sed -e 's/\\e/\\/g' -e "s/\\\\\[aq\]/'/g" -e 's/\\\[dq\]/"/g' -e 's/\\-/-/g' -e 's/\\f[BIPR]//g'; }
sed -n '/^\.SH EXAMPLES/,/^\.EE/p' "$page" | sed -n '/^\.EX/,/^\.EE/p' | sed '1,2d;$d' | unescape >"$work/expected"
sed -n '/^\.\\" SRC BEGIN/,/^\.\\" SRC END/p' "$page" | sed '1,2d' | sed '$d' | sed '$d' | unescape >"$work/example.c"
