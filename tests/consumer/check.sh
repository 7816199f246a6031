#!/bin/sh
# The library as its users take it in. Each call does one step:
#   check.sh install  shared|static WORK  - build the library from source and
#                                           install it into WORK/VARIANT, then move it
#   check.sh find-package VARIANT WORK    - build and run a consumer through find_package
#   check.sh pkg-config VARIANT WORK      - build and run a consumer with cc and pkg-config
#   check.sh meson VARIANT WORK           - build and run a consumer with Meson's dependency()
#   check.sh beside shared WORK           - in the shared install, which holds the archive beside
#                                           the shared library, link the archive by each way
#   check.sh hidden static WORK           - build a shared library with -fvisibility=hidden on the
#                                           archive, which must export nothing of ours, and use it
#   check.sh static-program static WORK   - build and run a program linked statically, C library and all
#   check.sh subproject METHOD WORK       - build and run a parent that takes the source tree in
# Environment: SOURCE (the library's source tree), CMAKE, CC, CFLAGS, GENERATOR,
# TOOLCHAIN and TRIPLE (the toolchain file and the triple it builds for; either
# may be empty), LIBDIR (the library folder below the prefix), VERSION (the
# library's), SYSTEM (CMake's name of the target system), EMULATOR (what runs
# the target's programs here: empty, qemu or wine), OBJDUMP (the target's objdump).
set -eu
step=$1
variant=$2
mkdir -p "$3"
work=$(cd "$3" && pwd)
prefix="$work/$variant"
consumer="$SOURCE/tests/consumer"
toolchain="${TOOLCHAIN:+-DCMAKE_TOOLCHAIN_FILE=$TOOLCHAIN} ${TRIPLE:+-DINIELEMENTCOUNT_TRIPLE=$TRIPLE}"

. "$(dirname "$0")/../common.sh"

# Runs a program built for the target. On Windows the program finds a DLL
# beside it, as users deploy it.
run() {
    if [ "$SYSTEM" = Windows ] && [ -f "$prefix/bin/libiniElementCount.dll" ]; then
        cp "$prefix/bin/libiniElementCount.dll" "$(dirname "$1")/"
    fi
    program=$1
    shift
    [ -f "$program.exe" ] && program="$program.exe"
    # shellcheck disable=SC2086
    $EMULATOR "$program" "$@"
}

case $step in
install)
    shared=ON
    [ "$variant" = static ] && shared=OFF
    rm -rf "$work/$variant-build" "$work/$variant-staging" "$prefix"
    # shellcheck disable=SC2086
    "$CMAKE" -S "$SOURCE" -B "$work/$variant-build" -G "$GENERATOR" $toolchain -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=$shared -DINIELEMENTCOUNT_DEVELOPER_MODE=OFF >/dev/null
    "$CMAKE" --build "$work/$variant-build" >/dev/null
    "$CMAKE" --install "$work/$variant-build" --prefix "$work/$variant-staging" >/dev/null
    # Everything must work where the tree ends up, not where it was installed.
    mv "$work/$variant-staging" "$prefix"
    cmakedir="$LIBDIR/cmake/iniElementCount"
    if [ "$SYSTEM" = Windows ]; then
        docs="README.md LICENSE"
    else
        docs="share/man/man3/iniElementCount.3 share/doc/iniElementCount/README.md share/doc/iniElementCount/LICENSE"
    fi
    for file in include/iniElementCount.h "$cmakedir/iniElementCountConfig.cmake" \
        "$cmakedir/iniElementCountConfigVersion.cmake" "$cmakedir/iniElementCount-$variant-targets.cmake" \
        "$LIBDIR/pkgconfig/iniElementCount.pc" $docs; do
        [ -f "$prefix/$file" ] || fail "missing $file"
    done
    lib="$prefix/$LIBDIR"
    if [ "$SYSTEM" = Windows ] && [ "$variant" = shared ]; then
        for file in bin/libiniElementCount.dll bin/iniElementCount.def "$LIBDIR/libiniElementCount.dll.a" \
            "$LIBDIR/libiniElementCount.a" "$cmakedir/iniElementCount-static-targets.cmake"; do
            [ -f "$prefix/$file" ] || fail "missing $file"
        done
    elif [ "$variant" = shared ]; then
        [ "$(readlink "$lib/libiniElementCount.so")" = libiniElementCount.so.1 ] || fail "bad link libiniElementCount.so"
        [ "$(readlink "$lib/libiniElementCount.so.1")" = "libiniElementCount.so.$VERSION" ] || fail "bad link .so.1"
        [ -f "$lib/libiniElementCount.so.$VERSION" ] || fail "missing libiniElementCount.so.$VERSION"
        # The archive is installed beside the shared library.
        for file in "$LIBDIR/libiniElementCount.a" "$cmakedir/iniElementCount-static-targets.cmake"; do
            [ -f "$prefix/$file" ] || fail "missing $file"
        done
    else
        [ -f "$lib/libiniElementCount.a" ] || fail "missing libiniElementCount.a"
        [ -z "$(ls "$lib"/libiniElementCount.so* "$lib"/libiniElementCount.dll* "$prefix"/bin/*.dll 2>/dev/null)" ] ||
            fail "the static install holds a shared library"
    fi
    ;;
find-package)
    build="$work/$variant-find-package"
    rm -rf "$build"
    # The Windows toolchain looks for packages below its roots only: the
    # prefix is made one.
    roots=
    [ "$SYSTEM" != Windows ] || roots="-DCMAKE_FIND_ROOT_PATH=$prefix"
    # shellcheck disable=SC2086
    "$CMAKE" -S "$consumer" -B "$build" -G "$GENERATOR" $toolchain $roots -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
    "$CMAKE" --build "$build" >/dev/null
    run "$build/consumer"
    ;;
pkg-config)
    export PKG_CONFIG_PATH="$prefix/$LIBDIR/pkgconfig"
    libdir=$(pkg-config --variable=libdir iniElementCount)
    [ "$(cd "$libdir" && pwd -P)" = "$(cd "$prefix/$LIBDIR" && pwd -P)" ] || fail "pkg-config libdir is $libdir"
    static=
    [ "$variant" = static ] && static=--static
    program="$work/$variant-pkg-config"
    # shellcheck disable=SC2046,SC2086
    $CC $CFLAGS -o "$program" "$consumer/main.c" $(pkg-config --cflags --libs $static iniElementCount)
    if [ "$variant" = static ]; then
        [ -f "$program.exe" ] && program="$program.exe"
        ! "$OBJDUMP" -p "$program" | grep -q libiniElementCount || fail "linked the shared library"
    fi
    LD_LIBRARY_PATH="$libdir" run "$program"
    ;;
meson)
    export PKG_CONFIG_PATH="$prefix/$LIBDIR/pkgconfig"
    build="$work/$variant-meson"
    rm -rf "$build"
    static=false
    [ "$variant" = static ] && static=true
    CC=$CC CFLAGS=$CFLAGS LDFLAGS=$CFLAGS meson setup "$build" "$consumer" -Dprefer_static=$static >/dev/null
    meson compile -C "$build" >/dev/null
    if [ "$variant" = static ]; then
        ! "$OBJDUMP" -p "$build/consumer" | grep -q libiniElementCount || fail "linked the shared library"
    fi
    LD_LIBRARY_PATH="$prefix/$LIBDIR" run "$build/consumer"
    ;;
beside)
    # Where both are installed, each way takes the archive as the documents say.
    export PKG_CONFIG_PATH="$prefix/$LIBDIR/pkgconfig"
    links_archive() { ! "$OBJDUMP" -p "$1" | grep -q libiniElementCount || fail "$2 linked the shared library"; }
    build="$work/beside-find-package"
    rm -rf "$build"
    roots=
    [ "$SYSTEM" != Windows ] || roots="-DCMAKE_FIND_ROOT_PATH=$prefix"
    # shellcheck disable=SC2086
    "$CMAKE" -S "$consumer" -B "$build" -G "$GENERATOR" $toolchain $roots -DCMAKE_PREFIX_PATH="$prefix" \
        -DiniElementCount_USE_STATIC_LIBS=ON >/dev/null
    "$CMAKE" --build "$build" >/dev/null
    program="$build/consumer"
    [ -f "$program.exe" ] && program="$program.exe"
    links_archive "$program" "find_package with iniElementCount_USE_STATIC_LIBS"
    run "$build/consumer"
    program="$work/beside-pkg-config"
    # shellcheck disable=SC2046,SC2086
    $CC $CFLAGS -o "$program" "$consumer/main.c" $(pkg-config --cflags --static iniElementCount) \
        "$(pkg-config --variable=libdir iniElementCount)/libiniElementCount.a"
    [ -f "$program.exe" ] && program="$program.exe"
    links_archive "$program" "pkg-config with the archive's path"
    run "$program"
    # Meson where it is installed (the meson tests say where it is not).
    if [ "$SYSTEM" != Windows ] && [ -z "$EMULATOR" ] && command -v meson >/dev/null; then
        build="$work/beside-meson"
        rm -rf "$build"
        CC=$CC CFLAGS=$CFLAGS LDFLAGS=$CFLAGS meson setup "$build" "$consumer" -Dprefer_static=true >/dev/null
        meson compile -C "$build" >/dev/null
        links_archive "$build/consumer" "Meson with prefer_static"
        run "$build/consumer"
    fi
    ;;
hidden)
    export PKG_CONFIG_PATH="$prefix/$LIBDIR/pkgconfig"
    build="$work/hidden"
    rm -rf "$build"
    mkdir -p "$build"
    # shellcheck disable=SC2046,SC2086
    $CC $CFLAGS -fPIC -fvisibility=hidden -shared -o "$build/libplugin.so" "$consumer/plugin.c" \
        $(pkg-config --cflags --libs --static iniElementCount)
    exports=$("$OBJDUMP" -T "$build/libplugin.so")
    symbol() { printf '%s\n' "$exports" | awk -v name="$1" '$NF == name { found = 1 } END { exit !found }'; }
    ! symbol iniElementCount || fail "libplugin.so exports iniElementCount:
$exports"
    symbol plugin_count || fail "libplugin.so does not export plugin_count"
    # shellcheck disable=SC2086
    $CC $CFLAGS -o "$build/uses-plugin" "$consumer/uses-plugin.c" -L"$build" -lplugin
    LD_LIBRARY_PATH="$build" run "$build/uses-plugin"
    ;;
static-program)
    export PKG_CONFIG_PATH="$prefix/$LIBDIR/pkgconfig"
    program="$work/static-program"
    # shellcheck disable=SC2046,SC2086
    $CC $CFLAGS -static -o "$program" "$consumer/main.c" $(pkg-config --cflags --libs --static iniElementCount)
    ! "$OBJDUMP" -p "$program" | grep -q NEEDED || fail "$program is linked dynamically"
    run "$program"
    ;;
subproject)
    build="$work/subproject-$variant"
    rm -rf "$build"
    # shellcheck disable=SC2086
    "$CMAKE" -S "$SOURCE/tests/subproject" -B "$build" -G "$GENERATOR" $toolchain \
        -DINIELEMENTCOUNT_SOURCE="$SOURCE" -DMETHOD="$variant" >/dev/null
    "$CMAKE" --build "$build" >/dev/null
    run "$build/consumer"
    ;;
*)
    fail "unknown step $step"
    ;;
esac
