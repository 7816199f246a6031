#!/bin/sh
# Fails unless each library carries the control-flow protection marks that
# the build's flags give an object (x86: IBT, SHSTK; arm64: BTI, PAC), no
# more and no fewer. A program keeps its shadow stack and its branch tracking
# only where every object it loads is marked, so a library that lost a mark
# would turn them off. PROBE is an object compiled from an empty source with
# the library's flags, which says what the flags ask for. An archive whose
# objects are LLVM bitcode (clang's link-time optimisation) carries no marks
# of its own: the link of the program that takes it in gives them.
# usage: check-marks.sh READELF PROBE LIBRARY...
set -u
readelf=$1
probe=$2
shift 2

# The features that the notes of FILE mark, one line an object.
marks() {
    "$readelf" -n --wide "$1" | sed -n 's/.* feature: *\(.*\)$/\1/p'
}

asked=$(marks "$probe")
echo "the flags ask for: ${asked:-no marks}"
status=0
for library in "$@"; do
    if ! "$readelf" -h "$library" >/dev/null 2>&1; then
        case $("$readelf" -h "$library" 2>&1) in
        *"LLVM bitcode"*)
            echo "$library: LLVM bitcode, marked by the program's link"
            continue
            ;;
        esac
        "$readelf" -h "$library"
        status=1
        continue
    fi
    carried=$(marks "$library" | sort -u)
    if [ "$carried" != "$asked" ]; then
        echo "$library carries '${carried:-no marks}', the flags ask for '${asked:-no marks}'"
        status=1
    fi
done
exit $status
