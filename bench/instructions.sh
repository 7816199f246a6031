#!/bin/sh
# Instructions per byte and per call of each implementation on the longest
# lists and on the corpus's own values, counted by callgrind over one pass
# through a workload's lists: figures that do not move with the machine's load.
# usage: instructions.sh BENCH CORPUS OUTPUT
set -eu
bench=$1
corpus=$2
output=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-56s %s %s\n' "benchmark" "instructions/byte" "instructions/call" >"$output"
"$bench" --corpus="$corpus" --list | while read -r name symbol bytes calls counted; do
    [ "$counted" = counted ] || continue
    valgrind --tool=callgrind --collect-atstart=no --toggle-collect="$symbol" \
        --callgrind-out-file="$work/out" "$bench" --corpus="$corpus" --once "$name" 2>/dev/null
    instructions=$(sed -n 's/^summary: //p' "$work/out")
    printf '%-56s %s\n' "$name" "$(echo "$instructions $bytes $calls" | awk '{ printf "%.3f %.1f", $1 / $2, $1 / $3 }')" >>"$output"
done
cat "$output"
