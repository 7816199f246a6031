#!/bin/sh
# Checks the Debian packages that cpack made in BUILD: their names, versions,
# dependencies and files, then unpacks both into a scratch root and builds
# consumers against what they installed there.
# usage: check.sh BUILD
set -eu
build=$(cd "$1" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
version=1.0.0
multiarch=$(gcc -print-multiarch)
runtime="$build/libinielementcount1_${version}_$(dpkg --print-architecture).deb"
dev="$build/libinielementcount-dev_${version}_$(dpkg --print-architecture).deb"

fail() { echo "$*" >&2; exit 1; }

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
expect_files "$runtime" "$lib/libiniElementCount.so.1 -> libiniElementCount.so.1.0.0
$lib/libiniElementCount.so.1.0.0"
expect_files "$dev" "./usr/include/iniElementCount.h
$lib/libiniElementCount.so -> libiniElementCount.so.1
$lib/cmake/iniElementCount/iniElementCountConfig.cmake
$lib/cmake/iniElementCount/iniElementCountConfigVersion.cmake
$lib/cmake/iniElementCount/iniElementCountTargets-release.cmake
$lib/cmake/iniElementCount/iniElementCountTargets.cmake
$lib/pkgconfig/iniElementCount.pc
./usr/share/doc/iniElementCount/CHANGELOG.md
./usr/share/doc/iniElementCount/LICENSE
./usr/share/doc/iniElementCount/README.md
./usr/share/man/man3/iniElementCount.3"

[ "$(dpkg-deb -f "$runtime" Package Version)" = "Package: libinielementcount1
Version: $version" ] || fail "runtime package: $(dpkg-deb -f "$runtime" Package Version)"
[ -z "$(dpkg-deb -f "$runtime" Depends)" ] || fail "the runtime package depends on $(dpkg-deb -f "$runtime" Depends)"
[ "$(dpkg-deb -f "$dev" Depends)" = "libinielementcount1 (= $version)" ] ||
    fail "the -dev package depends on '$(dpkg-deb -f "$dev" Depends)'"

root="$build/scratch-root"
rm -rf "$root"
dpkg -x "$runtime" "$root"
dpkg -x "$dev" "$root"
for way in find-package pkg-config; do
    SOURCE=$source CMAKE=cmake CC=cc CFLAGS= GENERATOR=Ninja TOOLCHAIN= LIBDIR="lib/$multiarch" \
        sh "$source/tests/consumer/check.sh" "$way" usr "$root"
done
echo "packages are complete and install cleanly"
