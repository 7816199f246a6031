#!/bin/sh
# The library as its users take it in. Each call does one step:
#   check.sh install  shared|static WORK  - build the library from source and
#                                           install it into WORK/VARIANT, then move it
#   check.sh find-package VARIANT WORK    - build and run a consumer through find_package
#   check.sh pkg-config VARIANT WORK      - build and run a consumer with cc and pkg-config
#   check.sh subproject METHOD WORK       - build and run a parent that takes the source tree in
# Environment: SOURCE (the library's source tree), CMAKE, CC, CFLAGS, GENERATOR,
# TOOLCHAIN (may be empty), LIBDIR (the library folder below the prefix).
set -eu
step=$1
variant=$2
mkdir -p "$3"
work=$(cd "$3" && pwd)
prefix="$work/$variant"
consumer="$SOURCE/tests/consumer"
toolchain=${TOOLCHAIN:+--toolchain "$TOOLCHAIN"}

fail() { echo "$*" >&2; exit 1; }

case $step in
install)
    shared=ON
    [ "$variant" = static ] && shared=OFF
    rm -rf "$work/$variant-build" "$work/$variant-staging" "$prefix"
    # shellcheck disable=SC2086
    "$CMAKE" -S "$SOURCE" -B "$work/$variant-build" -G "$GENERATOR" $toolchain -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=$shared -DBUILD_TESTING=OFF >/dev/null
    "$CMAKE" --build "$work/$variant-build" >/dev/null
    "$CMAKE" --install "$work/$variant-build" --prefix "$work/$variant-staging" >/dev/null
    # Everything must work where the tree ends up, not where it was installed.
    mv "$work/$variant-staging" "$prefix"
    for file in include/iniElementCount.h \
        "$LIBDIR/cmake/iniElementCount/iniElementCountConfig.cmake" \
        "$LIBDIR/cmake/iniElementCount/iniElementCountConfigVersion.cmake" \
        "$LIBDIR/cmake/iniElementCount/iniElementCountTargets.cmake" \
        "$LIBDIR/pkgconfig/iniElementCount.pc" \
        share/man/man3/iniElementCount.3 \
        share/doc/iniElementCount/README.md share/doc/iniElementCount/LICENSE; do
        [ -f "$prefix/$file" ] || fail "missing $file"
    done
    lib="$prefix/$LIBDIR"
    if [ "$variant" = shared ]; then
        [ "$(readlink "$lib/libiniElementCount.so")" = libiniElementCount.so.1 ] || fail "bad link libiniElementCount.so"
        [ "$(readlink "$lib/libiniElementCount.so.1")" = libiniElementCount.so.1.0.0 ] || fail "bad link .so.1"
        [ -f "$lib/libiniElementCount.so.1.0.0" ] || fail "missing libiniElementCount.so.1.0.0"
        [ ! -e "$lib/libiniElementCount.a" ] || fail "the shared install holds the archive"
    else
        [ -f "$lib/libiniElementCount.a" ] || fail "missing libiniElementCount.a"
        [ ! -e "$lib/libiniElementCount.so" ] || fail "the static install holds a shared library"
    fi
    ;;
find-package)
    build="$work/$variant-find-package"
    rm -rf "$build"
    # shellcheck disable=SC2086
    "$CMAKE" -S "$consumer" -B "$build" -G "$GENERATOR" $toolchain -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
    "$CMAKE" --build "$build" >/dev/null
    "$build/consumer"
    ;;
pkg-config)
    export PKG_CONFIG_PATH="$prefix/$LIBDIR/pkgconfig"
    libdir=$(pkg-config --variable=libdir iniElementCount)
    [ "$(cd "$libdir" && pwd -P)" = "$(cd "$prefix/$LIBDIR" && pwd -P)" ] || fail "pkg-config libdir is $libdir"
    static=
    [ "$variant" = static ] && static=--static
    # shellcheck disable=SC2046,SC2086
    $CC $CFLAGS -o "$work/$variant-pkg-config" "$consumer/main.c" $(pkg-config --cflags --libs $static iniElementCount)
    if [ "$variant" = static ]; then
        ! readelf -d "$work/$variant-pkg-config" | grep -q libiniElementCount || fail "linked the shared library"
    fi
    LD_LIBRARY_PATH="$libdir" "$work/$variant-pkg-config"
    ;;
subproject)
    build="$work/subproject-$variant"
    rm -rf "$build"
    # shellcheck disable=SC2086
    "$CMAKE" -S "$SOURCE/tests/subproject" -B "$build" -G "$GENERATOR" $toolchain \
        -DINIELEMENTCOUNT_SOURCE="$SOURCE" -DMETHOD="$variant" >/dev/null
    "$CMAKE" --build "$build" >/dev/null
    "$build/consumer"
    ;;
*)
    fail "unknown step $step"
    ;;
esac
