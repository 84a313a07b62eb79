#!/usr/bin/env bash
# Prints the Debian 12 mirror this machine's apt takes its packages from, for the clean roots and
# images the tests make, so that no mirror's host is written into the tree.
set -euo pipefail
mirror=$(apt-get indextargets --format '$(URI)' 'Identifier: Packages' |
  sed -n 's#/dists/bookworm/main/binary-[a-z0-9]*/Packages$##p' | head -n1)
[ -n "$mirror" ] || { echo "debian-mirror: this machine's apt names no Debian 12 (bookworm) mirror" >&2; exit 1; }
echo "$mirror"
