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
. "$(dirname "$0")/../common.sh"

# As man(1) renders it: through the preprocessors that the page's first line
# names ('\" t asks for tbl), and no others.
letters=$(sed -n "1s/^'\\\\\" //p" "$page")
preprocessors=
for letter in $(printf '%s' "$letters" | sed 's/./& /g'); do
    case $letter in
    e | g | p | t) preprocessors="$preprocessors -$letter" ;;
    r) preprocessors="$preprocessors -R" ;;
    *) fail "the page's first line names a preprocessor '$letter' that groff does not run" ;;
    esac
done
# shellcheck disable=SC2086
warnings=$(groff $preprocessors -man -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
    echo "groff$preprocessors -man -ww -z: $warnings"
    exit 1
fi

sh "$(dirname "$0")/extract.sh" "$page" "$work"

# shellcheck disable=SC2086
$CC $CFLAGS -std=c99 -Wall -Wextra -pedantic -I"$includedir" -o "$work/example" "$work/example.c" "$library"
LD_LIBRARY_PATH=$(dirname "$library") "$work/example" >"$work/actual"
diff -u "$work/expected" "$work/actual"
