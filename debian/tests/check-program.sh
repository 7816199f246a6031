# Sourced by the tests: check PROGRAM shared|static fails unless PROGRAM
# prints "2 2" and needs the shared library exactly when it should.
check() {
    printed=$("./$1")
    [ "$printed" = "2 2" ] || { echo "$1 printed '$printed', not '2 2'" >&2; exit 1; }
    if readelf -d "$1" | grep -q 'NEEDED.*\[libiniElementCount\.so\.1\]'; then needs=shared; else needs=static; fi
    [ "$needs" = "$2" ] || { echo "$1 should take the $2 library, and takes the $needs one" >&2; exit 1; }
    echo "$1: $printed, with the $2 library"
}
