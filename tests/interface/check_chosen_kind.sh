#!/bin/sh
# Checks which kind of counting the loader bound iniElementCount to: the
# vector kind where the processor has SSE2, the word kind where it has not,
# and the kind EXPECTED where that is not empty. The kinds' offsets come from
# the library's own symbol table; PROGRAM... runs chosen_kind (after the
# emulator, if there is one).
# usage: check_chosen_kind.sh NM LIBRARY EXPECTED PROGRAM...
set -eu
nm=$1
library=$2
expected=$3
shift 3

offset_of() { "$nm" -C "$library" | awk -v name="$1" 'index($0, name) { printf "%d\n", "0x" $1; exit }'; }
words=$(offset_of '::countWithWords(')
vectors=$(offset_of ' iniElementCountWithVectors')
[ -n "$words" ] && [ -n "$vectors" ] || { echo "no symbols of the two kinds in $library"; exit 1; }

# shellcheck disable=SC2046
set -- $("$@" "$library")
case "$1" in
"$words") chosen=words ;;
"$vectors") chosen=vectors ;;
*) echo "iniElementCount is bound at offset $1, neither the word kind ($words) nor the vector kind ($vectors)"; exit 1 ;;
esac
if [ "$2" = 1 ]; then should=vectors; else should=words; fi
echo "the processor has SSE2: $2; the loader chose the $chosen kind"
[ "$chosen" = "$should" ] || { echo "expected the $should kind"; exit 1; }
[ -z "$expected" ] || [ "$chosen" = "$expected" ] || { echo "this run expects the $expected kind"; exit 1; }
