#!/bin/sh
# The library in every kind of x86 Linux program, whatever C library it has,
# or none. The README's example and counts.c, which counts the lists of the
# tests' model table (TABLE/model_table.h), are built as
#   glibc-static      a glibc program linked statically, with the archive
#   glibc-static-pie  a glibc program linked as a static PIE, with the archive
#   musl-static    a musl program linked statically, with the archive
#   musl-archive   a musl program linked dynamically, with the archive
#   musl-shared    a musl program that musl's loader links to the shared library
#   freestanding   counts.c with no C library and a _start of its own
#                  (-ffreestanding -nostdlib -static), with the archive
# against the libraries of VARIANT:
#   built   this build's, ARCHIVE and SHARED
#   words   built here from SOURCE with -DINIELEMENTCOUNT_COUNTING=words
#   sse2    built here from SOURCE for an SSE2 baseline (-msse2)
# Each program must give the right counts, except where the libraries choose
# their counting when they are loaded (CHOOSES_AT_LOAD=1): there every
# program with the archive but glibc's must fail to link, naming the archive
# and what it needs, and musl's loader must refuse the shared library.
# usage: check.sh VARIANT WORK
# Environment: SOURCE, CMAKE, GENERATOR, TOOLCHAIN (the toolchain file, or
# empty), BUILD_TYPE, CC (the build's C compiler, for the freestanding
# program), GCC (gcc, which musl's file for gcc sets up), FLAGS (the
# target's: -m32 or empty), MUSL_GCC_FILE (musl-gcc.specs for the target),
# TABLE, ARCHIVE, SHARED, CHOOSES_AT_LOAD (1 or 0, for built).
set -eu
. "$(dirname "$0")/../common.sh"
variant=$1
work=$(empty_folder "$2")
include="$SOURCE/include"

case $variant in
built)
    archive=$ARCHIVE
    shared=$SHARED
    ;;
words | sse2)
    if [ "$variant" = words ]; then
        set -- -DINIELEMENTCOUNT_COUNTING=words
    else
        set -- "-DCMAKE_C_FLAGS=$FLAGS -msse2" "-DCMAKE_CXX_FLAGS=$FLAGS -msse2"
    fi
    # shellcheck disable=SC2086
    "$CMAKE" -S "$SOURCE" -B "$work/build" -G "$GENERATOR" ${TOOLCHAIN:+-DCMAKE_TOOLCHAIN_FILE=$TOOLCHAIN} \
        -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "$@" >"$work/build.log" 2>&1 ||
        { cat "$work/build.log"; fail "configuring the $variant build failed"; }
    "$CMAKE" --build "$work/build" >>"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "the $variant build failed"; }
    archive="$work/build/libiniElementCount.a"
    shared="$work/build/libiniElementCount.so"
    CHOOSES_AT_LOAD=0
    ;;
*) fail "unknown variant $variant" ;;
esac
libdir=$(dirname "$shared")

document_block "$SOURCE/README.md" example.c "$work/example.c"
sed -n 's|.*printf(.*; /\* \(.*\) \*/$|\1|p' "$work/example.c" >"$work/example.expected"

# link KIND PROGRAM SOURCE: builds SOURCE as a program of KIND, into WORK/PROGRAM.
link() {
    musl="$GCC $FLAGS -specs $MUSL_GCC_FILE"
    [ -z "$FLAGS" ] || musl="$musl -Wl,-melf_i386"
    # shellcheck disable=SC2086
    case $1 in
    glibc-static) $CC $FLAGS -static -I"$include" -I"$TABLE" -o "$work/$2" "$3" "$archive" ;;
    glibc-static-pie) $CC $FLAGS -static-pie -I"$include" -I"$TABLE" -o "$work/$2" "$3" "$archive" ;;
    musl-static) $musl -static -I"$include" -I"$TABLE" -o "$work/$2" "$3" "$archive" ;;
    musl-archive) $musl -I"$include" -I"$TABLE" -o "$work/$2" "$3" "$archive" ;;
    musl-shared) $musl -I"$include" -I"$TABLE" -o "$work/$2" "$3" -L"$libdir" -liniElementCount \
        -Wl,-rpath,"$libdir" ;;
    freestanding) $CC $FLAGS -ffreestanding -nostdlib -static -DFREESTANDING -I"$include" -I"$TABLE" \
        -o "$work/$2" "$3" "$archive" ;;
    esac
}

failures=0
for kind in glibc-static glibc-static-pie musl-static musl-archive musl-shared freestanding; do
    programs="counts"
    [ "$kind" = freestanding ] || programs="example counts"
    for program in $programs; do
        source="$SOURCE/tests/programs/counts.c"
        [ "$program" = counts ] || source="$work/example.c"
        name="$kind-$program"
        if [ "$CHOOSES_AT_LOAD" = 1 ] && [ "${kind#glibc-}" = "$kind" ] && [ "$kind" != musl-shared ]; then
            # The link must fail in the resolver, whose name says what it needs.
            if link "$kind" "$name" "$source" >"$work/$name.log" 2>&1; then
                echo "$name: linked, though the archive's counting needs glibc's start-up"
                failures=$((failures + 1))
            elif ! grep -q 'libiniElementCount\.a.*iniElementCount_needs_glibc_start_up_or_INIELEMENTCOUNT_COUNTING_words' \
                "$work/$name.log"; then
                echo "$name: the link failed without naming the archive and what it needs:"
                cat "$work/$name.log"
                failures=$((failures + 1))
            else
                echo "$name: the link fails, as it must: $(grep -m 1 'in function' "$work/$name.log")"
            fi
            continue
        fi
        link "$kind" "$name" "$source" >"$work/$name.log" 2>&1 || {
            cat "$work/$name.log"
            fail "$name: the link failed"
        }
        status=0
        "$work/$name" >"$work/$name.out" 2>&1 || status=$?
        if [ "$CHOOSES_AT_LOAD" = 1 ] && [ "$kind" = musl-shared ]; then
            # musl's loader has no indirect functions: it must refuse the library.
            if [ $status -ne 0 ] && grep -q iniElementCount "$work/$name.out"; then
                echo "$name: musl's loader refuses the library, as it must: $(head -n 1 "$work/$name.out")"
            else
                echo "$name: musl's loader did not refuse the library (exit status $status):"
                cat "$work/$name.out"
                failures=$((failures + 1))
            fi
        elif [ "$program" = example ]; then
            if [ $status -eq 0 ] && diff -u "$work/example.expected" "$work/$name.out"; then
                echo "$name: prints what the README says"
            else
                echo "$name: exit status $status, and prints other counts than the README gives"
                failures=$((failures + 1))
            fi
        elif [ $status -eq 0 ]; then
            echo "$name: every list of the model's table counted right"
        else
            echo "$name: $status lists of the model's table counted wrongly"
            cat "$work/$name.out"
            failures=$((failures + 1))
        fi
    done
done
[ $failures -eq 0 ] || fail "$failures of the programs with the $variant libraries failed"
