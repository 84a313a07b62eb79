#!/usr/bin/env bash
# Makes the Debian 12 system image the 32-bit .scr is tested in (its kernel runs i386 code; 32-bit
# and 64-bit Wine, Xvfb, xdotool, Python) and prints its folder. The image is kept in the cache,
# under a hash of this script, the guest's init and its first boot, and made again only when one
# of them changes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
. "$here/common.sh"

# What the tests use inside: Wine of both widths, the X tools of the end-to-end suite, Python. The
# X extensions' libraries that Wine recommends come in for amd64 with the X tools but not for i386:
# without them 32-bit Wine sees no Xinerama or RandR, and two monitors as one wide screen.
packages=(linux-image-amd64 wine wine64 wine32:i386 fonts-wine xvfb xserver-xephyr xdotool x11-utils
          x11-apps imagemagick python3 file procps locales
          libxinerama1:i386 libxrandr2:i386 libxrender1:i386 libxcursor1:i386 libxi6:i386 libxfixes3:i386
          libxcomposite1:i386 libxxf86vm1:i386)
mirror=${CALYX_VM_MIRROR:-$("$here/../debian-mirror.sh")}

key=$(cat "$here/make-image.sh" "$here/guest-init.sh" "$here/guest-prepare.sh" | sha256sum | cut -c1-16)
dir=$vm_cache/$key
mkdir -p "$vm_cache"
exec 8>"$vm_cache/lock"
flock 8
if [ -f "$dir/ready" ]; then
  echo "$dir"
  exit 0
fi

began=$(date +%s)
vm_log "making the system image in $dir (once per change of its scripts)"
# A step ended half-way may have left the chroot's /proc mounted: not followed into.
rm -rf --one-file-system "$dir"
mkdir -p "$dir"
root=$dir/root

step debootstrap 900 "$dir/debootstrap.log" \
  debootstrap --variant=minbase --arch=amd64 bookworm "$root" "$mirror" || exit 1

printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
echo calyx-vm >"$root/etc/hostname"

install_packages() {
  chroot "$root" dpkg --add-architecture i386
  chroot "$root" apt-get update -qq
  chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${packages[@]}"
  # The installer's pages come in Italian where Wine sees an Italian locale.
  echo "it_IT.UTF-8 UTF-8" >"$root/etc/locale.gen"
  chroot "$root" locale-gen
}
step packages 1800 "$dir/packages.log" install_packages || exit 1
# On a host that runs no i386 code, i386 programs that maintainer scripts call fail with "Exec
# format error" (libglib2.0-0:i386 compiling its schemas and listing its modules); the scripts go on
# without them, and Wine needs neither. They run again on the first boot, where i386 code runs.
mkdir -p "$root/var/lib/calyx"
grep -o '^/var/lib/dpkg/info/[^:]*:i386\.postinst: [0-9]*: .*: Exec format error$' "$dir/packages.log" \
  | cut -d: -f1,2 | sort -u >"$root/var/lib/calyx/rerun-postinst" || true
chroot "$root" apt-get clean
rm -rf "$root"/var/lib/apt/lists/*

install -m 755 "$here/guest-init.sh" "$root/sbin/calyx-init"
kernel=$(find "$root/boot" -name 'vmlinuz-*' | sort -V | tail -n 1)
cp "$kernel" "$dir/vmlinuz"
cp "$root/boot/initrd.img-${kernel##*/vmlinuz-}" "$dir/initrd.img"

image=$dir/root.img
truncate -s 8G "$image"
step "disk image (mkfs.ext4 -d)" 600 "$dir/mkfs.log" mkfs.ext4 -q -F -L calyx-root -d "$root" "$image" || exit 1
rm -rf --one-file-system "$root"

mkdir -p "$dir/first-boot/in"
cp "$here/guest-prepare.sh" "$dir/first-boot/in/guest.sh"
vm_disk "$dir/first-boot/in" "$dir/first-boot/in.img"
step "first boot (the Wine prefix)" 1200 "$dir/first-boot/qemu.log" \
  vm_boot "$image" write "$dir/first-boot/in.img" "$dir/first-boot" || exit 1
if ! grep -q '^calyx-vm: prepared' "$dir/first-boot/report.log"; then
  vm_log "the image's first boot did not finish; its report and the end of the console:"
  cat "$dir/first-boot/report.log" >&2
  tail -n 40 "$dir/first-boot/console.log" >&2
  exit 1
fi
sed 's/^/  /' "$dir/first-boot/report.log" >&2

# Images of older scripts are of no further use.
find "$vm_cache" -mindepth 1 -maxdepth 1 -type d ! -name "$key" -exec rm -rf --one-file-system {} +
touch "$dir/ready"
vm_log "system image made in $(($(date +%s) - began)) s ($(du -sh "$image" | cut -f1) used of 8 GB)"
echo "$dir"
