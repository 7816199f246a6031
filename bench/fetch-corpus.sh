#!/bin/sh
# Puts the .desktop entry files of Debian's gnome-control-center package, at
# the version the published figures were measured on (Debian 12's), in DIR:
# the package is downloaded from the archive and unpacked there, not
# installed, so none of its dependencies is needed. Where apt does not offer
# that version (on Debian 13), it is taken from the pool of the Debian mirror
# that apt uses, which holds every release it serves.
# usage: fetch-corpus.sh DIR
set -eu
dir=$1
package=gnome-control-center
version=1:43.6-2~deb12u1
# Steps side by side fetch it once: the others wait, then find it there.
mkdir -p "$(dirname "$dir")"
exec 9>"$dir.lock"
flock 9
[ -n "$(ls "$dir"/*.desktop 2>/dev/null)" ] && exit 0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
download() { (cd "$work" && apt-get download -q "$package=$version" 2>/dev/null); }
from_pool() {
    mirror=$(sh "$(dirname "$0")/../.ci/debian-mirror.sh") || return 1
    file="${package}_${version#*:}_$(dpkg --print-architecture).deb"
    /usr/lib/apt/apt-helper -q download-file "$mirror/pool/main/g/$package/$file" "$work/$file"
}
if ! download && ! { apt-get update -qq && download; } && ! from_pool; then
    echo "the archive no longer has $package $version, the version the figures in docs/benchmark.md come from;" \
        "fetch that version by hand (for example from snapshot.debian.org) and unpack its" \
        "usr/share/applications/*.desktop into $dir" >&2
    exit 1
fi
dpkg-deb -x "$work"/"$package"_*.deb "$work/root"
mkdir -p "$dir"
cp "$work"/root/usr/share/applications/*.desktop "$dir"/
echo "$(ls "$dir"/*.desktop | wc -l) .desktop files of $package $version in $dir"
