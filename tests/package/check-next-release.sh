#!/bin/sh
# The next release is three edits: in a clone of SOURCE's last commit, the
# patch version is raised in CMakeLists.txt, CHANGELOG.md and
# debian/changelog alone, and the packages built from it, with a maintainer
# of their own as BUILDING.md sets one, must pass the package checks with the
# new version everywhere, the manual page included, and name that maintainer.
# usage: check-next-release.sh SOURCE WORK
set -eu
. "$(dirname "$0")/../common.sh"
source=$(cd "$1" && pwd)
work=$(empty_folder "$2")

git clone -q "$source" "$work/tree"
cd "$work/tree"
version=$(sed -n 's/^  VERSION \([0-9.]*\)$/\1/p' CMakeLists.txt)
next=${version%.*}.$((${version##*.} + 1))
sed -i "s/^  VERSION $version\$/  VERSION $next/" CMakeLists.txt
sed -i "0,/^## /s/^## /## $next - 2099-12-31\n\n- The next release.\n\n## /" CHANGELOG.md
{
    printf 'inielementcount (%s-1) unstable; urgency=medium\n\n  * The next release.\n\n' "$next"
    printf ' -- iniElementCount developers <developers@inielementcount.invalid>  Thu, 31 Dec 2099 12:00:00 +0000\n\n'
    cat debian/changelog
} >debian/changelog.next
mv debian/changelog.next debian/changelog
[ "$(git status --porcelain | wc -l)" -eq 3 ] || fail "the bump touched more than the three files"
git -c user.name=check -c user.email=check@inielementcount.invalid commit -q -am "Release $next"

maintainer="The next maintainer <next@inielementcount.invalid>"
{ cmake --preset package -DINIELEMENTCOUNT_PACKAGE_MAINTAINER="$maintainer" && cmake --build --preset package; } \
    >"$work/package.log" 2>&1 || { cat "$work/package.log"; fail "the package build failed"; }
sh tests/package/check.sh build/package
for package in build/package/debian/*_$next-1_*.deb; do
    [ "$(dpkg-deb -f "$package" Maintainer)" = "$maintainer" ] ||
        fail "$(basename "$package") names $(dpkg-deb -f "$package" Maintainer) as its maintainer"
done
page=$(dpkg-deb --fsys-tarfile build/package/debian/libinielementcount-dev_$next-1_*.deb |
    tar -xO ./usr/share/man/man3/iniElementCount.3.gz | gzip -dc | sed -n '/^\.TH/p')
[ "$page" = ".TH iniElementCount 3 2099-12-31 \"iniElementCount $next\"" ] || fail "the manual page says: $page"
echo "a release of $next is the three edits"
