#!/bin/sh
# Unpacks Debian's musl for 32-bit x86 (musl:i386 and musl-dev:i386) into
# ROOT, laid out as a system with a merged /usr, and points its
# musl-gcc.specs into ROOT: `gcc -m32 -specs ROOT/usr/lib/i386-linux-musl/musl-gcc.specs`
# then builds musl programs whose loader is ROOT's. musl-dev:i386 cannot be
# installed beside g++-multilib: it depends on Debian's i686 cross compiler,
# which conflicts with it. Needs Debian's i386 architecture
# (dpkg --add-architecture i386 && apt-get update).
# usage: unpack-musl.sh ROOT
set -eu
. "$(dirname "$0")/../common.sh"
root=$(empty_folder "$1")
mkdir -p "$root/debs" "$root/unpacked" "$root/usr/lib"
(cd "$root/debs" && apt-get download -qq -o APT::Sandbox::User=root musl:i386 musl-dev:i386)
for deb in "$root"/debs/*.deb; do
    dpkg-deb -x "$deb" "$root/unpacked"
done
# Debian 12's musl:i386 has its library and loader in /lib, Debian 13's in /usr/lib.
cp -a "$root/unpacked/usr/." "$root/usr/"
[ ! -d "$root/unpacked/lib" ] || cp -a "$root/unpacked/lib/." "$root/usr/lib/"
ln -s usr/lib "$root/lib"
rm -rf "$root/debs" "$root/unpacked"
gcc_file="$root/usr/lib/i386-linux-musl/musl-gcc.specs"
sed -i -e "s|/usr/|$root/usr/|g" -e "s|-dynamic-linker /lib/|-dynamic-linker $root/lib/|" "$gcc_file"
[ -x "$root/lib/ld-musl-i386.so.1" ] || fail "no musl loader in $root"
echo "musl for i386 unpacked in $root: gcc -m32 -specs $gcc_file"
