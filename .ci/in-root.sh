#!/usr/bin/env bash
# Runs COMMAND, as root, in a new bare Debian root of SUITE (bookworm, trixie,
# bullseye, ...) made in DIR, with a clone of this project's HEAD at
# /root/main as its working folder. The root is what a new machine has:
# debootstrap's minbase with git and ca-certificates, from the mirror that
# this machine's apt sources name. proc, sys and dev are mounted for the
# command, and unmounted and DIR removed after it, whether it fails or not.
# usage: in-root.sh SUITE DIR COMMAND...
set -euo pipefail
suite=$1
root=$(realpath -m "$2")
shift 2
project=$(cd "$(dirname "$0")/.." && pwd)

mirror=$(sh "$project/.ci/debian-mirror.sh")

mounts=(proc sys dev)
cleanup() {
  local at
  for at in "${mounts[@]}"; do
    if mountpoint -q "$root/$at"; then umount -R -l "$root/$at"; fi
  done
  # Nothing of the machine's may be below the root when it is removed.
  if grep -q " $root/" /proc/mounts; then
    echo "still mounted below $root, left in place:" >&2
    grep " $root/" /proc/mounts >&2
    return 1
  fi
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT

rm -rf --one-file-system "$root"
mkdir -p "$(dirname "$root")"
echo "== a bare $suite root in $root, from $mirror"
debootstrap --variant=minbase --include=git,ca-certificates "$suite" "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
  { cat "$root.debootstrap.log" >&2; exit 1; }
rm -f "$root.debootstrap.log"
mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys" && mount --make-rslave "$root/sys"
mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev"
git clone -q "$project" "$root/root/main"
chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin CI=true LANG=C.UTF-8 \
  bash -c 'cd /root/main && exec "$@"' bash "$@"
