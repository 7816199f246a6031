#!/bin/sh
# Instructions per byte of each implementation on the longest lists, counted
# by callgrind: a figure that does not move with the machine's load.
# usage: instructions.sh BENCH OUTPUT
set -eu
bench=$1
output=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-48s %s\n' "benchmark" "instructions/byte" >"$output"
"$bench" --list | grep '/30000 ' | while read -r name symbol; do
    valgrind --tool=callgrind --collect-atstart=no --toggle-collect="$symbol" \
        --callgrind-out-file="$work/out" "$bench" --once "$name" 2>/dev/null
    instructions=$(sed -n 's/^summary: //p' "$work/out")
    printf '%-48s %s\n' "$name" "$(echo "$instructions" | awk '{ printf "%.3f", $1 / 30000 }')" >>"$output"
done
cat "$output"
