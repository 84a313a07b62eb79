#!/usr/bin/env bash
# A clean Debian (minbase) root, made once with debootstrap and cached as a tarball outside the tree
# (CALYX_ROOT_CACHE, else ~/.cache/calyx-debian-root), under a hash of this script and of what it holds;
# its packages come from the mirror this machine's apt uses. Prints the tarball's path. Runs as root.
# Usage: debian-root.sh [SUITE [PACKAGE...]]: Debian 12 (bookworm) by default, with those packages.
set -euo pipefail
suite=${1:-bookworm}
shift || true
packages=("$@")
cache=${CALYX_ROOT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/calyx-debian-root}
kind=$suite-$(echo "${packages[*]}" | sha256sum | cut -c1-8)
hash=$(sha256sum "$0" | cut -c1-16)
tarball=$cache/$kind-$hash.tar
if [ -s "$tarball" ]; then
  echo "$tarball"
  exit 0
fi
mirror=$("$(dirname "$0")/debian-mirror.sh")
mkdir -p "$cache"
work=$(mktemp -d "$cache/make.XXXXXX")
trap 'rm -rf "$work"' EXIT
include=()
[ ${#packages[@]} -eq 0 ] || include=(--include="$(IFS=,; echo "${packages[*]}")")
echo "debian-root: making a clean Debian root ($suite${packages[*]:+ with ${packages[*]}}) from $mirror" \
  "(once; a few minutes)" >&2
timeout 1800 debootstrap --variant=minbase "${include[@]}" "$suite" "$work/root" "$mirror" >"$work/log" 2>&1 ||
  { tail -n 20 "$work/log" >&2; echo "debian-root: debootstrap failed" >&2; exit 1; }
# apt inside the root reads the same mirror, and nothing is kept of its downloads.
echo "deb $mirror $suite main" >"$work/root/etc/apt/sources.list"
rm -rf "$work/root/var/cache/apt/archives/"*.deb "$work/root/var/lib/apt/lists/"*
tar -C "$work/root" -cf "$work/root.tar" .
rm -f "$cache/$kind"-*.tar
mv "$work/root.tar" "$tarball"
echo "$tarball"
