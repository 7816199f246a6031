#!/bin/sh
# Prints the Debian mirror that this machine's apt sources name for its own
# release, the one new roots and chroots are made from.
set -eu
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=$(apt-get indextargets --format '$(SITE) $(CODENAME)' | awk -v c="$codename" '$2 == c { print $1; exit }')
[ -n "$mirror" ] || { echo "no Debian mirror for $codename in this machine's apt sources" >&2; exit 1; }
echo "$mirror"
