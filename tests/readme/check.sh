#!/bin/sh
# The README as a new user follows it: its example program (c) or its Python
# snippet (python), and the commands that install the library and build and
# run them, taken out of README.md as they stand. The install command
# installs BUILD (the README's build/default) below a HOME of this run's own,
# and each way of running the program must print, line by line, the counts
# that the README's comments say it prints.
# usage: check.sh README BUILD WORK c|python
set -eu
. "$(dirname "$0")/../common.sh"
readme=$1
build=$(cd "$2" && pwd)
work=$(empty_folder "$3")
what=$4
export HOME="$work/home"
mkdir -p "$HOME"

# The fenced block below the line <!-- readme-test: NAME -->, into WORK/NAME.
extract() {
    awk -v name="$1" '
        $0 == "<!-- readme-test: " name " -->" { marked = 1; next }
        marked == 1 && /^```/ { marked = 2; next }
        marked == 2 && /^```/ { exit }
        marked == 2 { print }' "$readme" >"$work/$1"
    [ -s "$work/$1" ] || fail "README.md has no block marked readme-test: $1"
}

case $what in
c)
    program=example.c
    runs="build.sh pkg-config.sh"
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
[ -s "$work/expected" ] || fail "the README's $program says in no comment what it prints"

cd "$work"
sed "s|build/default|$build|g" install.sh | sh -eu >/dev/null
for run in $runs; do
    rm -f example
    sh -eu "$run" >"$run.printed"
    diff -u expected "$run.printed" || fail "$run: $program prints other counts than the README's comments give"
done
