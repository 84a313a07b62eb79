#!/usr/bin/env bash
# A clean Debian 12 (minbase) root for installing the package into, made once with debootstrap and
# cached as a tarball outside the tree (CALYX_ROOT_CACHE, else ~/.cache/calyx-debian-root), under a
# hash of this script; its packages come from the mirror this machine's apt uses. Prints the
# tarball's path. Runs as root.
set -euo pipefail
cache=${CALYX_ROOT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/calyx-debian-root}
hash=$(sha256sum "$0" | cut -c1-16)
tarball=$cache/bookworm-$hash.tar
if [ -s "$tarball" ]; then
  echo "$tarball"
  exit 0
fi
mirror=$("$(dirname "$0")/debian-mirror.sh")
mkdir -p "$cache"
work=$(mktemp -d "$cache/make.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "debian-root: making a clean Debian 12 root from $mirror (once; a few minutes)" >&2
timeout 1200 debootstrap --variant=minbase bookworm "$work/root" "$mirror" >"$work/log" 2>&1 ||
  { tail -n 20 "$work/log" >&2; echo "debian-root: debootstrap failed" >&2; exit 1; }
# apt inside the root reads the same mirror, and nothing is kept of its downloads.
echo "deb $mirror bookworm main" >"$work/root/etc/apt/sources.list"
rm -rf "$work/root/var/cache/apt/archives/"*.deb "$work/root/var/lib/apt/lists/"*
tar -C "$work/root" -cf "$work/root.tar" .
rm -f "$cache"/bookworm-*.tar
mv "$work/root.tar" "$tarball"
echo "$tarball"
