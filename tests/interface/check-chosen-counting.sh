#!/bin/sh
# Checks which counting the loader bound iniElementCount to: the counting
# EXPECTED (words or vectors), or, where that is empty and the program runs
# on this processor, the vector counting where the kernel says the processor
# has SSE2 (/proc/cpuinfo), the word counting where it has not. Their offsets
# come from the library's own symbol table; PROGRAM... runs chosen_counting
# (after the emulator, if there is one, which must come with EXPECTED: under
# an emulator, /proc/cpuinfo tells of the host).
# usage: check-chosen-counting.sh NM LIBRARY EXPECTED PROGRAM...
set -eu
. "$(dirname "$0")/../common.sh"
nm=$1
library=$2
expected=$3
shift 3

if [ -z "$expected" ]; then
    [ $# -eq 1 ] || fail "under an emulator ($*), the expected counting must be given"
    flags=$(sed -n 's/^flags[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
    [ -n "$flags" ] || fail "/proc/cpuinfo lists no flags"
    case " $flags " in
    *" sse2 "*) expected=vectors has=has ;;
    *) expected=words has="has not" ;;
    esac
    echo "the kernel says the processor $has SSE2"
fi

# nm prints the offsets in hexadecimal; the shell's arithmetic reads them.
offset_of() {
    hex=$("$nm" -C "$library" | awk -v name="$1" 'index($0, name) { print $1; exit }')
    [ -n "$hex" ] || fail "no symbol of $1 in $library"
    echo $((0x$hex))
}
words=$(offset_of '::countWithWords(')
vectors=$(offset_of '::countWithVectors(')

bound=$("$@" "$library")
case "$bound" in
"$words") chosen=words ;;
"$vectors") chosen=vectors ;;
*) fail "iniElementCount is bound at offset $bound, neither the word counting ($words) nor the vector counting ($vectors)" ;;
esac
echo "the loader chose the $chosen counting; expected: $expected"
[ "$chosen" = "$expected" ] || fail "expected the $expected counting"
