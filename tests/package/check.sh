#!/bin/sh
# Checks the Debian packages that the debian-packages target made in
# BUILD/debian: lintian finds no error or warning, the names, versions,
# dependencies, shlibs, symbols, trigger and files are as they should be, and
# consumers build against the packages unpacked into a scratch root.
# usage: check.sh BUILD
set -eu
. "$(dirname "$0")/packages.sh"
multiarch=$(dpkg-architecture -q DEB_HOST_MULTIARCH)
debug="$build/debian/libinielementcount1-dbgsym_${version}_$arch.deb"

project=$(sed -n 's/^  VERSION \([0-9.]*\)$/\1/p' "$source/CMakeLists.txt")
[ "$upstream" = "$project" ] || fail "debian/changelog has $upstream, CMakeLists.txt $project"

lintian --pedantic --info --display-experimental --fail-on error,warning "$runtime" "$dev"

# The files (not folders) of a package, one a line, links shown as NAME -> TARGET.
files() { dpkg-deb -c "$1" | grep -v '^d' | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' | sort; }

expect_files() {
    actual=$(files "$1")
    expected=$(printf '%s\n' "$2" | sort)
    [ "$actual" = "$expected" ] || fail "$(basename "$1") holds:
$actual
expected:
$expected"
}

lib="./usr/lib/$multiarch"
expect_files "$runtime" "$lib/libiniElementCount.so.1 -> libiniElementCount.so.$upstream
$lib/libiniElementCount.so.$upstream
./usr/share/doc/libinielementcount1/changelog.Debian.gz
./usr/share/doc/libinielementcount1/changelog.gz
./usr/share/doc/libinielementcount1/copyright
./usr/share/lintian/overrides/libinielementcount1"
expect_files "$dev" "./usr/include/iniElementCount.h
$lib/libiniElementCount.so -> libiniElementCount.so.1
$lib/cmake/iniElementCount/iniElementCountConfig.cmake
$lib/cmake/iniElementCount/iniElementCountConfigVersion.cmake
$lib/cmake/iniElementCount/iniElementCount-shared-targets-none.cmake
$lib/cmake/iniElementCount/iniElementCount-shared-targets.cmake
$lib/cmake/iniElementCount/iniElementCount-static-targets-none.cmake
$lib/cmake/iniElementCount/iniElementCount-static-targets.cmake
$lib/libiniElementCount.a
$lib/pkgconfig/iniElementCount.pc
./usr/share/doc/libinielementcount-dev/README.md.gz
./usr/share/doc/libinielementcount-dev/changelog.Debian.gz
./usr/share/doc/libinielementcount-dev/changelog.gz
./usr/share/doc/libinielementcount-dev/copyright
./usr/share/man/man3/iniElementCount.3.gz"

[ -z "$(dpkg-deb -f "$runtime" Depends)" ] || fail "the runtime package depends on $(dpkg-deb -f "$runtime" Depends)"
[ "$(dpkg-deb -f "$dev" Depends)" = "libinielementcount1 (= $version)" ] ||
    fail "the -dev package depends on '$(dpkg-deb -f "$dev" Depends)'"

# What dependents get, and ldconfig run on install and removal.
control="$build/debian/control-runtime"
rm -rf "$control"
dpkg-deb -e "$runtime" "$control"
[ "$(cat "$control/shlibs")" = "libiniElementCount 1 libinielementcount1 (>= $upstream)" ] ||
    fail "shlibs: $(cat "$control/shlibs")"
grep -qx " iniElementCount@Base $since" "$control/symbols" || fail "symbols: $(cat "$control/symbols")"
grep -qx "activate-noawait ldconfig" "$control/triggers" || fail "triggers: $(cat "$control/triggers")"

# The library is stripped; its debug symbols are in the -dbgsym package.
readelf -S "$build/debian/inielementcount-$upstream/debian/libinielementcount1/usr/lib/$multiarch/libiniElementCount.so.$upstream" |
    grep -q '\.symtab' && fail "the library is not stripped"
dpkg-deb -c "$debug" | grep -q '/usr/lib/debug/.build-id/.*\.debug$' || fail "no debug symbols in $(basename "$debug")"

root="$build/scratch-root"
rm -rf "$root"
dpkg -x "$runtime" "$root"
dpkg -x "$dev" "$root"

# The libraries carry the control-flow protection marks that the packages'
# flags (debian/rules' DEB_BUILD_MAINT_OPTIONS) give every object.
options=$(sed -n 's/^export DEB_BUILD_MAINT_OPTIONS = //p' "$source/debian/rules")
# shellcheck disable=SC2046
c++ $(DEB_BUILD_MAINT_OPTIONS=$options dpkg-buildflags --get CXXFLAGS) -c "$source/tests/interface/marks_probe.cpp" \
    -o "$build/debian/marks_probe.o"
sh "$source/tests/interface/check-marks.sh" readelf "$build/debian/marks_probe.o" \
    "$root/usr/lib/$multiarch/libiniElementCount.so.$upstream" "$root/usr/lib/$multiarch/libiniElementCount.a"
for way in find-package pkg-config meson beside; do
    SOURCE=$source CMAKE=cmake CC=cc CFLAGS= GENERATOR=Ninja TOOLCHAIN= LIBDIR="lib/$multiarch" \
        VERSION=$upstream SYSTEM=Linux EMULATOR= OBJDUMP=objdump sh "$source/tests/consumer/check.sh" "$way" usr "$root"
done
echo "packages are complete and lintian-clean"
