# Sourced by the tests: check KIND fails unless the program ./KIND, built
# with the shared library or the static archive, prints "2 2" and needs the
# shared library exactly when KIND is shared.
check() {
    printed=$("./$1")
    [ "$printed" = "2 2" ] || { echo "$1 printed '$printed', not '2 2'" >&2; exit 1; }
    if readelf -d "$1" | grep -q 'NEEDED.*\[libiniElementCount\.so\.1\]'; then needs=shared; else needs=static; fi
    [ "$needs" = "$1" ] || { echo "the $1 program takes the $needs library" >&2; exit 1; }
    echo "$1: $printed, with the $1 library"
}
