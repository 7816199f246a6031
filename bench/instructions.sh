#!/bin/sh
# Instructions per byte of each implementation on the longest lists, counted
# by callgrind over one pass through a workload's lists: a figure that does not
# move with the machine's load.
# usage: instructions.sh BENCH CORPUS OUTPUT
set -eu
bench=$1
corpus=$2
output=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-48s %s\n' "benchmark" "instructions/byte" >"$output"
"$bench" --corpus="$corpus" --list | grep '/30000 ' | while read -r name symbol bytes; do
    valgrind --tool=callgrind --collect-atstart=no --toggle-collect="$symbol" \
        --callgrind-out-file="$work/out" "$bench" --corpus="$corpus" --once "$name" 2>/dev/null
    instructions=$(sed -n 's/^summary: //p' "$work/out")
    printf '%-48s %s\n' "$name" "$(echo "$instructions $bytes" | awk '{ printf "%.3f", $1 / $2 }')" >>"$output"
done
cat "$output"
