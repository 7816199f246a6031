#!/bin/sh
# The documents as a new user follows them: the README's example program (c)
# or BUILDING's Python snippet (python), and the commands that install the
# library and build and run them, taken out of README.md and BUILDING.md as
# they stand. The install command installs BUILD (the README's build/default)
# below a HOME of this run's own, and each way of running the program must
# print, line by line, the counts that its comments say it prints.
# usage: check.sh SOURCE BUILD WORK c|python
set -eu
. "$(dirname "$0")/../common.sh"
source=$1
build=$(cd "$2" && pwd)
work=$(empty_folder "$3")
what=$4
export HOME="$work/home"
mkdir -p "$HOME"

# The fenced block below the line <!-- readme-test: NAME -->, into WORK/NAME.
extract() {
    mkdir -p "$(dirname "$work/$1")"
    awk -v name="$1" '
        $0 == "<!-- readme-test: " name " -->" { marked = 1; next }
        marked == 1 && /^```/ { marked = 2; next }
        marked == 2 && /^```/ { exit }
        marked == 2 { print }' "$source/README.md" "$source/BUILDING.md" >"$work/$1"
    [ -s "$work/$1" ] || fail "neither README.md nor BUILDING.md has a block marked readme-test: $1"
}

case $what in
c)
    program=example.c
    runs="build.sh pkg-config.sh cmake.sh"
    extract app/CMakeLists.txt
    # printf(...); /* N */
    comment='s|.*printf(.*; /\* \(.*\) \*/$|\1|p'
    ;;
python)
    program=count.py
    runs=python.sh
    # print(...)  # N
    comment='s|^print(.*  # \(.*\)$|\1|p'
    ;;
*) fail "unknown program $what" ;;
esac
for block in install.sh $program $runs; do
    extract "$block"
done
sed -n "$comment" "$work/$program" >"$work/expected"
[ -s "$work/expected" ] || fail "$program says in no comment what it prints"

cd "$work"
sed "s|build/default|$build|g" install.sh | sh -eu >/dev/null
for run in $runs; do
    rm -f example
    sh -eu "$run" >"$run.output"
    # The program's lines come last, after what a build prints.
    tail -n "$(wc -l <expected)" "$run.output" >"$run.printed"
    diff -u expected "$run.printed" || fail "$run: $program prints other counts than its comments give"
done
