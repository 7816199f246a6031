#!/usr/bin/env bash
# Makes the Debian source package from the source archive ARCHIVE and builds
# it as Debian's build daemons do: with pbuilder, in a new chroot of each
# SUITE that holds nothing but build-essential and the Build-Depends, as an
# unprivileged user. In that chroot the release's lintian checks the source
# and the packages; in a new one, autopkgtest runs debian/tests against the
# packages. The packages built on the first SUITE are tested so on each later
# SUITE too. The packages are left in WORK/SUITE.
# usage: pbuilder.sh ARCHIVE WORK SUITE...   (as root)
set -euo pipefail
archive=$(realpath "$1")
work=$(realpath -m "$2")
shift 2
ci=$(cd "$(dirname "$0")" && pwd)
mirror=$(sh "$ci/debian-mirror.sh")

# The source package: the archive is the upstream tarball, its debian/ the packaging.
rm -rf "$work"
mkdir -p "$work/source" "$work/chroots"
tar -xzf "$archive" -C "$work/source"
unpacked=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d)
package=$(dpkg-parsechangelog -l "$unpacked/debian/changelog" -S Source)
version=$(dpkg-parsechangelog -l "$unpacked/debian/changelog" -S Version)
upstream=${version%-*}
mv "$unpacked" "$work/source/$package-$upstream"
cp "$archive" "$work/source/${package}_$upstream.orig.tar.gz"
(cd "$work/source" && dpkg-source -b "$package-$upstream")
dsc="$work/source/${package}_$version.dsc"

common=(--mirror "$mirror" --buildplace "$work/chroots" --aptcache "" --hookdir "$ci/pbuilder-hooks")
autopkgtest_on() { # SUITE PACKAGES_SUITE
  echo "== the packages built on $2, tested on $1"
  pbuilder execute "${common[@]}" --basetgz "$work/$1.tgz" --bindmounts "$work/$2 $work/source" -- \
    "$ci/autopkgtest.sh" "$work/$2" "$dsc"
}
build_on() { # SUITE
  echo "== $package $version built on $1"
  pbuilder create "${common[@]}" --distribution "$1" --basetgz "$work/$1.tgz"
  mkdir -p "$work/$1"
  pbuilder build "${common[@]}" --basetgz "$work/$1.tgz" --buildresult "$work/$1" "$dsc"
  autopkgtest_on "$1" "$1"
}

# The releases build beside each other, as most of the time goes to
# downloading and unpacking; each one's log is shown when it has ended.
suites=("$@")
pids=()
for suite in "${suites[@]}"; do
  build_on "$suite" >"$work/$suite.log" 2>&1 &
  pids+=($!)
done
failed=()
for i in "${!suites[@]}"; do
  wait "${pids[$i]}" || failed+=("${suites[$i]}")
  cat "$work/${suites[$i]}.log"
done
((${#failed[@]} == 0)) || { echo "the packages failed to build or pass their checks on: ${failed[*]}" >&2; exit 1; }
for suite in "${suites[@]:1}"; do autopkgtest_on "$suite" "${suites[0]}"; done
