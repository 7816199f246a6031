#!/bin/sh
# Builds every file that a release publishes twice, from two clones of
# SOURCE's last commit in two folders of different names, one after the
# other (so that a file that carries the time it was made differs), and
# checks that the two builds are byte for byte the same: the source archive
# and its SHA256SUMS, the Debian packages, the .tar.gz of the install and the
# Windows zips.
# usage: check-reproducible.sh SOURCE WORK
set -eu
. "$(dirname "$0")/../common.sh"
source=$(cd "$1" && pwd)
work=$(empty_folder "$2")

# Builds the release files in a clone at TREE, each with its output in TREE.log.
release() {
    git clone -q "$source" "$1"
    cd "$1"
    cmake --preset default -DBUILD_TESTING=OFF
    cmake --build build/default --target source-archive
    cmake --workflow --preset package
    for windows in windows-x86-64 windows-i686; do
        sh .ci/platforms.sh configure $windows build/$windows -DBUILD_TESTING=OFF
        cmake --build build/$windows
        cpack --config build/$windows/CPackConfig.cmake -B build/$windows
    done
}
(release "$work/first/iniElementCount" >"$work/first.log" 2>&1) || { cat "$work/first.log"; fail "the first build failed"; }
(release "$work/second/tree" >"$work/second.log" 2>&1) || { cat "$work/second.log"; fail "the second build failed"; }

published() {
    cd "$1/build"
    ls default/*.tar.gz default/SHA256SUMS package/*.tar.gz package/debian/*.deb windows-*/*.zip
}
files=$(published "$work/first/iniElementCount")
[ "$(echo "$files" | wc -l)" -eq 8 ] || fail "expected 8 release files, found:
$files"
[ "$files" = "$(published "$work/second/tree")" ] || fail "the two builds published other files"
for file in $files; do
    cmp "$work/first/iniElementCount/build/$file" "$work/second/tree/build/$file" || fail "$file differs"
done
echo "$files" | sed 's/^/same in both builds: /'
