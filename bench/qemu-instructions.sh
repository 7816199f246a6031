#!/bin/sh
# The instructions that the scan and the plain loop execute on each processor
# that CI builds for, and the code lines that a call of them executes,
# counted under qemu-user: counts, not times, which do not move with the
# machine. Each platform's build (BUILDING.md's row, as .ci/platforms.sh
# configures it: static library, Release, in build/instructions-PLATFORM)
# runs the instruction driver under `qemu-ARCH -one-insn-per-tb -d
# nochain,exec -dfilter RANGES` (-singlestep before QEMU 8.1), which logs
# every instruction executed in the functions named (the library's, or the
# plain loop's; neither calls other code) as a block of its own, with its
# address. A list of 30000 bytes of random elements gives instructions per
# byte (the same on any list: the scan's instructions a byte do not depend
# on where the separators stand), the corpus's values and key groups
# instructions per call. The code lines are the 64-byte lines of memory that
# hold the first byte of an instruction executed: in a row, the most that
# one call executes, among the calls on the corpus's values and key groups
# and on lists of 16, 256, 1024 and 4096 bytes of random elements, which
# start at random offsets within a vector; a call starts where an instruction
# is the first of the function that programs call. Each row names the
# compiler that built it. The platforms run side by side; the table, in
# Markdown, goes to OUTPUT, for bench/check-budgets.py to judge.
# usage: qemu-instructions.sh CORPUS OUTPUT [PLATFORM...]
#   PLATFORM: rows of BUILDING.md's platforms to count (default: those
#   marked counted: each processor's own build, and i386 as a processor
#   without SSE2 runs it)
set -eu
cd "$(dirname "$0")/.."
corpus=$(cd "$1" && pwd)
output=$2
shift 2
if [ $# -eq 0 ]; then
    names=$(sh .ci/platforms.sh names)
    for platform in $names; do
        [ "$(sh .ci/platforms.sh get "$platform" instructions)" != counted ] || set -- "$@" "$platform"
    done
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The workloads counted, with the calls made: a long list of random elements,
# and the corpus's own values, each a call of its own; for the lines, lists
# of a few sizes too.
lists="uniform1-24/30000:4"
calls=2048
sizes="16 256 1024 4096"
linecalls=512

# Where the driver runs the calls of the benchmark NAME, from which the
# program's functions are found: in `base`, what to add to an address of the
# driver's symbol table.
base_of() {
    printed="$work/$platform.printed"
    # shellcheck disable=SC2086
    $emulator "$driver" --corpus="$corpus" "$1" 0 2>"$printed" || { cat "$printed" >&2; exit 1; }
    base=$(($(cut -d' ' -f1 "$printed") - 0x$(awk -v f="$plain" '$4 == f { print $1 }' "$symbols")))
}

# The ranges of the functions FUNCTIONS (nm's names, as the driver's symbol
# table has them) as -dfilter takes them, in `ranges`, and in `entries` the
# addresses, in hexadecimal, where those of them start that programs call.
ranges_of() {
    ranges=
    entries=
    for function in $1; do
        found=$(awk -v f="$function" '$4 == f { print $1, $2 }' "$symbols")
        [ -n "$found" ] || continue
        read -r where size <<FOUND
$found
FOUND
        ranges="${ranges:+$ranges,}$(printf '0x%x+0x%s' $((base + 0x$where)) "$size")"
        case $function in
        iniElementCount | *countWith* | _Z9plainLoop*) entries="${entries:+$entries,}$(printf '%x' $((base + 0x$where)))" ;;
        esac
    done
    [ -n "$ranges" ] || { echo "none of the functions $1 in $driver" >&2; exit 1; }
    [ -n "$entries" ] || { echo "none of the functions $1 in $driver is one that programs call" >&2; exit 1; }
}

# The log, a line each, of every instruction in `ranges` that the first
# CALLS calls of the benchmark NAME execute; what the driver prints goes to
# `printed`.
trace() {
    # shellcheck disable=SC2086
    $emulator $one_insn -d nochain,exec -dfilter "$ranges" -D /dev/stdout "$driver" --corpus="$corpus" "$1" "$2" \
        2>"$printed"
}

# The most 64-byte lines of code that one of the first CALLS calls of the
# benchmark NAME executes in the functions FUNCTIONS.
most_lines() {
    base_of "$1"
    ranges_of "$3"
    trace "$1" "$2" | awk -v entries="$entries" '
        # An address as qemu prints it, in hexadecimal, without 0x or leading zeros.
        function bare(a) { sub(/^0x/, "", a); sub(/^0+/, "", a); return a }
        # Its line, the address shifted right by 6: its digits but the last
        # two, and which quarter of 256 those two fall in.
        function line(a) {
            return substr(a, 1, length(a) - 2) ":" int((index("0123456789abcdef", substr(a, length(a) - 1, 1)) - 1) / 4)
        }
        function called() { if (lines > most) most = lines; split("", seen); lines = 0 }
        BEGIN { n = split(entries, e, ","); for (i = 1; i <= n; i++) entry[bare(e[i])] = 1 }
        /^Trace/ {
            split($4, fields, "/")
            a = bare(fields[2])
            if (a in entry) called()
            l = line(a)
            if (!(l in seen)) { seen[l] = 1; lines++ }
        }
        END { called(); print most + 0 }'
}

# The instructions executed in the functions FUNCTIONS (nm's names, as the
# driver's symbol table has them) by the first CALLS calls of the benchmark
# NAME, then the bytes the calls were given.
count() {
    base_of "$1"
    ranges_of "$3"
    instructions=$(trace "$1" "$2" | grep -c '^Trace')
    echo "$instructions $(cut -d' ' -f2 "$printed")"
}

# The rows of the table for one platform.
rows() {
    platform=$1
    build="build/instructions-$platform"
    log="$work/$platform.log"
    { sh .ci/platforms.sh configure "$platform" "$build" --no-warn-unused-cli -DINIELEMENTCOUNT_BUILD_BENCHMARK=ON \
        -DINIELEMENTCOUNT_BENCH_TIMING=OFF -DBUILD_TESTING=OFF -DBUILD_SHARED_LIBS=OFF &&
        cmake --build "$build" --target iniElementCount_instruction_driver; } >"$log" 2>&1 ||
        { cat "$log" >&2; echo "building the instruction driver of $platform failed" >&2; exit 1; }
    driver="$build/bench/iniElementCount_instruction_driver"
    emulator=$(cat "$build/bench/instruction-driver-emulator.txt")
    # One instruction a translated block, so that every one is logged.
    one_insn=-singlestep
    if ${emulator%% *} -h | grep -q -- -one-insn-per-tb; then one_insn=-one-insn-per-tb; fi
    nm=$(sed -n 's/^CMAKE_NM:FILEPATH=//p' "$build/CMakeCache.txt")
    compiler=$(sed -n 's/^set(CMAKE_CXX_COMPILER_\(ID\|VERSION\) "\(.*\)")$/\2/p' "$build"/CMakeFiles/*/CMakeCXXCompiler.cmake |
        paste -sd' ')
    symbols="$work/$platform.symbols"
    "$nm" -S --defined-only "$driver" | awk 'NF == 4' >"$symbols"
    # The library's functions: those its archive defines, the resolver that
    # 32-bit x86 runs once at start-up (iniElementCount_needs_glibc_...) and
    # ARM's mapping symbols ($x and $d) aside.
    scan=$("$nm" --defined-only "$build/libiniElementCount.a" |
        awk '$2 ~ /^[tT]$/ && $3 !~ /^iniElementCount_needs_glibc/ && $3 !~ /^\$/ { print $3 }')
    plain=$(awk '$4 ~ /^_Z9plainLoop/ { print $4 }' "$symbols")
    for form in delimited doubled; do
        real=desktop-values
        [ $form = delimited ] || real=desktop-groups
        for workload in $lists $real/call:$calls; do
            name=${workload%:*}
            made=${workload#*:}
            per=byte
            [ "${name#*/}" != call ] || per=call
            scanned=$(count "$form/${name%%/*}/iniElementCount/${name#*/}" "$made" "$scan")
            looped=$(count "$form/${name%%/*}/plain_loop/${name#*/}" "$made" "$plain")
            echo "$platform $form $name $per $made $scanned $looped" | awk -v compiler="$compiler" '{
                if ($4 == "byte") { scan = $6 / $7; loop = $8 / $9; format = "%.3f" }
                else { scan = $6 / $5; loop = $8 / $5; format = "%.1f" }
                printf "| %s | %s | %s | %s | %s | " format " | " format " | %.2f |\n",
                    $1, compiler, $2, $3, $4, scan, loop, scan / loop }'
        done
        for name in $real/call $(for size in $sizes; do echo "uniform1-24/$size"; done); do
            scanned=$(most_lines "$form/${name%%/*}/iniElementCount/${name#*/}" $linecalls "$scan")
            looped=$(most_lines "$form/${name%%/*}/plain_loop/${name#*/}" $linecalls "$plain")
            echo "$platform $form $name $scanned $looped" | awk -v compiler="$compiler" '{
                printf "| %s | %s | %s | %s | line | %d | %d | %.2f |\n", $1, compiler, $2, $3, $4, $5, $4 / $5 }'
        done
    done
}

pids=
for platform in "$@"; do
    (rows "$platform" >"$work/$platform.rows") &
    pids="$pids $!"
done
failed=0
for pid in $pids; do
    wait "$pid" || failed=1
done
[ $failed -eq 0 ] || { echo "counting the instructions failed" >&2; exit 1; }
{
    echo "| target | compiler | form | lists | per | scan | plain loop | scan / plain loop |"
    echo "|---|---|---|---|---|---|---|---|"
    for platform in "$@"; do
        cat "$work/$platform.rows"
    done
} >"$output"
cat "$output"
