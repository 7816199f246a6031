#!/bin/sh
# Puts the .desktop entry files of Debian's gnome-control-center package in
# DIR: the package is downloaded from the archive and unpacked there, not
# installed, so none of its dependencies is needed.
# usage: fetch-corpus.sh DIR
set -eu
dir=$1
package=gnome-control-center
[ -n "$(ls "$dir"/*.desktop 2>/dev/null)" ] && exit 0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && { apt-get download -q "$package" 2>/dev/null || { apt-get update -qq && apt-get download -q "$package"; }; })
dpkg-deb -x "$work"/"$package"_*.deb "$work/root"
mkdir -p "$dir"
cp "$work"/root/usr/share/applications/*.desktop "$dir"/
echo "$(ls "$dir"/*.desktop | wc -l) .desktop files of $(dpkg-deb -f "$work"/"$package"_*.deb Package Version | tr '\n' ' ')in $dir"
