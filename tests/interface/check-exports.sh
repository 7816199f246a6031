#!/bin/sh
# Fails unless the shared library carries the expected soname, needs no other
# library, defines the function iniElementCount as its only dynamic symbol and
# leaves no strong symbol undefined.
# usage: check-exports.sh LIBRARY SONAME [READELF [NM]]
library=$1
soname=$2
readelf=${3:-readelf}
nm=${4:-nm}
status=0

dynamic=$("$readelf" -d --wide "$library") || exit 1

found=$(printf '%s\n' "$dynamic" | sed -n 's/.*(SONAME).*\[\(.*\)\].*/\1/p')
if [ "$found" != "$soname" ]; then
    echo "soname is '$found', expected '$soname'"
    status=1
fi

needed=$(printf '%s\n' "$dynamic" | grep '(NEEDED)')
if [ -n "$needed" ]; then
    echo "needs other libraries:"
    printf '%s\n' "$needed"
    status=1
fi

# The one name, as a function (T) or as a GNU indirect function (i), whose
# resolver the loader calls to choose the counting that the processor runs.
defined=$("$nm" -D --defined-only "$library" | awk '{ print $(NF - 1), $NF }')
case $defined in
"T iniElementCount" | "i iniElementCount") ;;
*)
    echo "defines, expected only the function iniElementCount:"
    printf '%s\n' "$defined"
    status=1
    ;;
esac

# SPARC's declarations of the registers the code uses (%g2, %g3) are listed
# as undefined symbols without a name.
undefined=$("$nm" -D --undefined-only "$library" | awk '$1 == "U" && NF > 1')
if [ -n "$undefined" ]; then
    echo "leaves strong symbols undefined:"
    printf '%s\n' "$undefined"
    status=1
fi

exit $status
