#!/bin/sh
# The documents as a new user follows them, top to bottom: the blocks marked
# <!-- readme-test: NAME --> are taken out of the document as they stand and
# used in the order the document gives them, a file saved as NAME below WORK,
# which stands for the user's own folder outside the clone, and a command
# (NAME.sh) run there. Each way of running the program must
# print, line by line, the counts that its comments say it prints; every
# other command must succeed.
#   c       README.md: example.c, installed, built and run every way it says
#   python  README's install, then BUILDING's Python snippet
#   meson   README's install and example.c, then BUILDING's Meson build
# The install command installs BUILD (the README's build/default) below a
# HOME of this run's own.
# usage: check.sh SOURCE BUILD WORK c|python|meson
set -eu
. "$(dirname "$0")/../common.sh"
source=$1
build=$(cd "$2" && pwd)
work=$(empty_folder "$3")
what=$4
export HOME="$work/home"
mkdir -p "$HOME"

# The names of DOCUMENT's marked blocks, in its order.
names() { sed -n 's/^<!-- readme-test: \(.*\) -->$/\1/p' "$source/$1"; }


case $what in
c)
    steps="README.md:$(names README.md | paste -sd, -)"
    program=example.c
    runs="build.sh pkg-config.sh cmake.sh"
    # printf(...); /* N */
    comment='s|.*printf(.*; /\* \(.*\) \*/$|\1|p'
    ;;
python)
    steps="README.md:install.sh BUILDING.md:count.py,python.sh"
    program=count.py
    runs=python.sh
    # print(...)  # N
    comment='s|^print(.*  # \(.*\)$|\1|p'
    ;;
meson)
    steps="README.md:install.sh,example.c BUILDING.md:meson.build,meson.sh"
    program=example.c
    runs=meson.sh
    comment='s|.*printf(.*; /\* \(.*\) \*/$|\1|p'
    ;;
*) fail "unknown program $what" ;;
esac

cd "$work"
for step in $steps; do
    document=${step%%:*}
    for name in $(echo "${step#*:}" | tr , ' '); do
        document_block "$source/$document" "$name" "$work/$name"
        case $name in
        *.sh) ;;
        *) continue ;;
        esac
        rm -f example
        sed "s|build/default|$build|g" "$name" | sh -eu >"$name.output" 2>&1 ||
            { cat "$name.output"; fail "$document: $name failed"; }
        case " $runs " in
        *" $name "*) ;;
        *) continue ;;
        esac
        # The program's lines come last, after what a build prints.
        sed -n "$comment" "$program" >expected
        [ -s expected ] || fail "$program says in no comment what it prints"
        tail -n "$(wc -l <expected)" "$name.output" >"$name.printed"
        diff -u expected "$name.printed" || fail "$name: $program prints other counts than its comments give"
    done
done
for name in $runs; do
    [ -f "$name.printed" ] || fail "the documents no longer run the program by $name"
done
