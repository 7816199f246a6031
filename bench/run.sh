#!/bin/sh
# One run of the benchmark into FOLDER: the lists of one size in benchmark.json,
# then the corpus's values, each a call, in per-call-1.json to per-call-N.json
# from N processes of their own (18 unless PROCESSES says otherwise; with
# VALUES_ONLY=1 the values alone). A process draws its layout anew (where the
# loader put the code, the stack and the heap, which physical pages the lists
# got), and that alone moved a cell's ratios by up to a half from one
# process to the next, so a run takes many: the report takes every process's
# repetitions together. Where the library's identical copy lands more than
# 5% from the scan over the processes (check-copy.py), the machine moved
# them, and the values are timed again, three times at most; the processes
# set aside go in FOLDER/rejected-K.
# usage: run.sh BENCH CORPUS FOLDER
set -eu
bench=$1
corpus=$2
folder=$3
mkdir -p "$folder"
if [ -z "${VALUES_ONLY:-}" ]; then
    "$bench" --corpus="$corpus" --benchmark_repetitions=5 --benchmark_min_time=0.1 \
        --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
        --benchmark_out="$folder/benchmark.json" --benchmark_out_format=json
fi
attempt=1
while :; do
    process=1
    while [ "$process" -le "${PROCESSES:-18}" ]; do
        "$bench" --corpus="$corpus" --per-call="$folder/per-call-$process.json"
        process=$((process + 1))
    done
    status=0
    python3 "$(dirname "$0")/check-copy.py" "$folder" || status=$?
    [ "$status" -ne 0 ] || break
    [ "$status" -eq 1 ] || exit "$status"
    if [ "$attempt" -eq 3 ]; then
        echo "run.sh: the copy still misses its target after 3 attempts; $folder keeps the last" >&2
        break
    fi
    mkdir -p "$folder/rejected-$attempt"
    mv "$folder"/per-call-*.json "$folder/rejected-$attempt/"
    attempt=$((attempt + 1))
done
