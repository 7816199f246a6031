# Sourced by the package checks with BUILD as $1: the packages that the
# debian-packages target made in BUILD/debian, named from debian/changelog.
build=$(cd "$1" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
upstream=${version%-*}
# The version that brought in the library's one symbol, which is what
# programs built against it need at least.
since=$(sed -n 's/^ iniElementCount@Base //p' "$source/debian/libinielementcount1.symbols")
arch=$(dpkg --print-architecture)
runtime="$build/debian/libinielementcount1_${version}_$arch.deb"
dev="$build/debian/libinielementcount-dev_${version}_$arch.deb"

. "$source/tests/common.sh"
