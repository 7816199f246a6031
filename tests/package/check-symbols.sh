#!/bin/sh
# Fails unless the shared library exports exactly what the Debian symbols
# file lists, for the architecture of TRIPLET.
# usage: check-symbols.sh LIBRARY TRIPLET
set -eu
library=$1
arch=$(dpkg-architecture -t "$2" -q DEB_HOST_ARCH 2>/dev/null)
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
cd "$source"
dpkg-gensymbols -a"$arch" -plibinielementcount1 -v"$version" -e"$library" -I"debian/libinielementcount1.symbols" \
    -O"$work/symbols" -P"$work" -c4
