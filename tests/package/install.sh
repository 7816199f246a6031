#!/bin/sh
# Installs the Debian packages in BUILD/debian on this machine (as root),
# checks that ldconfig knows the library, that man shows its manual page as
# the README says, that the manual page's example builds with nothing but
# `cc example.c -liniElementCount` and prints what the page says, and that a
# program built so gets its dependency from dpkg-shlibdeps; then purges the
# packages again.
# usage: install.sh BUILD
set -eu
. "$(dirname "$0")/packages.sh"
work="$build/installed"

for package in libinielementcount1 libinielementcount-dev; do
    if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'installed'; then
        fail "$package is installed already; this check would remove it"
    fi
done

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$runtime" "$dev"
trap 'apt-get purge -y -qq libinielementcount1 libinielementcount-dev' EXIT

ldconfig -p | grep -q 'libiniElementCount\.so\.1 ' || fail "ldconfig -p does not list libiniElementCount.so.1"
man 3 iniElementCount >/dev/null || fail "man 3 iniElementCount does not show the manual page"

rm -rf "$work"
mkdir -p "$work"
gzip -dc /usr/share/man/man3/iniElementCount.3.gz >"$work/iniElementCount.3"
sh "$source/tests/man/extract.sh" "$work/iniElementCount.3" "$work"
(cd "$work" && cc example.c -liniElementCount -o example && ./example >actual)
diff -u "$work/expected" "$work/actual"

# dpkg-shlibdeps reads a debian/control and wants the program where its
# package's files are staged.
mkdir -p "$work/debian/example/DEBIAN" "$work/debian/example/usr/bin"
printf 'Source: example\n\nPackage: example\nArchitecture: any\n' >"$work/debian/control"
cp "$work/example" "$work/debian/example/usr/bin/"
depends=$(cd "$work" && dpkg-shlibdeps -O debian/example/usr/bin/example)
case "$depends" in
*"libinielementcount1 (>= $since)"*) ;;
*) fail "dpkg-shlibdeps gives: $depends" ;;
esac

apt-get purge -y -qq libinielementcount1 libinielementcount-dev
trap - EXIT
ldconfig -p | grep -q 'libiniElementCount' && fail "ldconfig still lists the library after the purge"
echo "packages install, serve the manual page's example and purge cleanly"
