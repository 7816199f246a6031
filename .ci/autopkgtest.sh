#!/bin/sh
# In a chroot of pbuilder's: autopkgtest installs the packages in DIR and runs
# the tests of the source package DSC against them; every test must pass, none
# be skipped.
# usage: autopkgtest.sh DIR DSC
set -eu
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq --no-install-recommends autopkgtest apt-utils >/dev/null
status=0
autopkgtest "$1"/*.deb "$2" -- null || status=$?
[ "$status" = 0 ] || { echo "autopkgtest of the packages in $1 ended with $status, not 0" >&2; exit 1; }
