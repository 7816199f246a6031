#!/bin/sh
# Checks which counting the loader bound iniElementCount to: the vector
# counting where the processor has SSE2, the word counting where it has not,
# and the counting EXPECTED where that is not empty. Their offsets come from
# the library's own symbol table; PROGRAM... runs chosen_counting (after the
# emulator, if there is one).
# usage: check-chosen-counting.sh NM LIBRARY EXPECTED PROGRAM...
set -eu
. "$(dirname "$0")/../common.sh"
nm=$1
library=$2
expected=$3
shift 3

# nm prints the offsets in hexadecimal; the shell's arithmetic reads them.
offset_of() {
    hex=$("$nm" -C "$library" | awk -v name="$1" 'index($0, name) { print $1; exit }')
    [ -n "$hex" ] || fail "no symbol of $1 in $library"
    echo $((0x$hex))
}
words=$(offset_of '::countWithWords(')
vectors=$(offset_of '::countWithVectors(')

# shellcheck disable=SC2046
set -- $("$@" "$library")
case "$1" in
"$words") chosen=words ;;
"$vectors") chosen=vectors ;;
*) fail "iniElementCount is bound at offset $1, neither the word counting ($words) nor the vector counting ($vectors)" ;;
esac
if [ "$2" = 1 ]; then should=vectors; else should=words; fi
echo "the processor has SSE2: $2; the loader chose the $chosen counting"
[ "$chosen" = "$should" ] || fail "expected the $should counting"
[ -z "$expected" ] || [ "$chosen" = "$expected" ] || fail "this run expects the $expected counting"
