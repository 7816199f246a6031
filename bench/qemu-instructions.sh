#!/bin/sh
# Instructions per byte that the scan and the plain loop execute on each
# processor that the presets build for under qemu-user: a count, not a time,
# but on an in-order core, as many of those boards have, the nearer of the two
# to one. Each preset's build (static library, Release, in the build folder
# build/instructions-PRESET) runs the instruction driver under
# `qemu-ARCH -singlestep -d nochain,exec -dfilter FUNCTION`, which logs every
# instruction executed in the function called (the library's, or the plain
# loop, neither of which calls other code) as a block of its own; a
# workload's figure is their number divided by the bytes the calls were given.
# The presets run side by side; the table, in Markdown, goes to OUTPUT.
# usage: qemu-instructions.sh CORPUS OUTPUT [PRESET...]
#   PRESET: presets for another processor under qemu-user (default: each
#   that counts as the processor's build does, not as a test of another way)
set -eu
cd "$(dirname "$0")/.."
corpus=$(cd "$1" && pwd)
output=$2
shift 2
if [ $# -eq 0 ]; then
    for preset in $(cmake --list-presets | sed -n 's/^  "\([^"]*\)".*/\1/p'); do
        settings=$(cmake --preset "$preset" -N)
        case $settings in
        *INIELEMENTCOUNT_COUNTING=*) ;;
        *DEBIAN_ARCH=*) set -- "$@" "$preset" ;;
        esac
    done
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The benchmark's workloads counted, with the calls made: long lists of
# random elements and of real list text, and the corpus's own values, each a
# call of its own.
workloads="uniform1-24/30000:4 geometric8/30000:4 desktop/30000:4"
calls=2048

# The instructions per byte of the benchmark NAME, its first CALLS calls, in
# the function SYMBOL (as nm -C names it), with the driver of the preset.
per_byte() {
    printed="$work/$preset.printed"
    $qemu "$driver" --corpus="$corpus" "$1" 0 2>"$printed" || { cat "$printed" >&2; exit 1; }
    where=$(cut -d' ' -f1 "$printed")
    size=$("$triple-nm" -S -C "$driver" |
        awk -v symbol="$3" '{ name = $0; sub(/^[^ ]+ [^ ]+ [^ ]+ /, "", name) } name == symbol { print $2 }')
    [ -n "$size" ] || { echo "no function $3 in $driver" >&2; exit 1; }
    instructions=$($qemu -singlestep -d nochain,exec -dfilter "$where+0x$size" -D /dev/stdout \
        "$driver" --corpus="$corpus" "$1" "$2" 2>"$printed" | grep -c '^Trace')
    echo "$instructions $(cut -d' ' -f2 "$printed")" | awk '{ printf "%.2f", $1 / $2 }'
}

# The rows of the table for one preset.
rows() {
    preset=$1
    settings=$(cmake --preset "$preset" -N)
    triple=$(echo "$settings" | sed -n 's/^  TRIPLE="\(.*\)"$/\1/p')
    program=$(echo "$settings" | sed -n 's/^  QEMU="\(.*\)"$/\1/p')
    qemu="${program:-qemu-${triple%%-*}} -L /usr/$triple"
    build="build/instructions-$preset"
    cmake --preset "$preset" -B "$build" -DINIELEMENTCOUNT_BUILD_BENCHMARK=ON -DBUILD_TESTING=OFF \
        -DBUILD_SHARED_LIBS=OFF >/dev/null
    cmake --build "$build" --target iniElementCount_instruction_driver >/dev/null
    driver="$build/bench/iniElementCount_instruction_driver"
    for form in delimited doubled; do
        real=desktop-values
        [ $form = delimited ] || real=desktop-groups
        for workload in $workloads $real/call:$calls; do
            name=${workload%:*}
            scan=$(per_byte "$form/${name%%/*}/iniElementCount/${name#*/}" "${workload#*:}" iniElementCount)
            loop=$(per_byte "$form/${name%%/*}/plain_loop/${name#*/}" "${workload#*:}" \
                "plainLoop(char const*, char, char)")
            echo "$preset $form $name $scan $loop" |
                awk '{ printf "| %s | %s | %s | %s | %s | %.2f |\n", $1, $2, $3, $4, $5, $4 / $5 }'
        done
    done
}

pids=
for preset in "$@"; do
    (rows "$preset" >"$work/$preset.rows") &
    pids="$pids $!"
done
failed=0
for pid in $pids; do
    wait "$pid" || failed=1
done
[ $failed -eq 0 ] || { echo "counting the instructions failed" >&2; exit 1; }
{
    echo "| target | form | lists | scan | plain loop | scan / plain loop |"
    echo "|---|---|---|---|---|---|"
    for preset in "$@"; do
        cat "$work/$preset.rows"
    done
} >"$output"
cat "$output"
