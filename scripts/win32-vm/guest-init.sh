#!/bin/sh
# PID 1 of the 32-bit test VM (installed as /sbin/calyx-init): sets up the bare system, runs the
# script handed in on the second disk (guest.sh) with its output on the second serial port, and
# powers the machine off.
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8
# The initramfs hands over /proc, /sys and /dev mounted.
mountpoint -q /proc || mount -t proc proc /proc
mountpoint -q /sys || mount -t sysfs sys /sys
mountpoint -q /dev || mount -t devtmpfs dev /dev
mkdir -p /dev/pts /dev/shm
mount -t devpts devpts /dev/pts
mount -t tmpfs tmpfs /dev/shm
mount -t tmpfs tmpfs /run
mount -t tmpfs tmpfs /tmp
echo 1 >/proc/sys/kernel/sysrq
hostname calyx-vm
report=/dev/ttyS1
stty -F "$report" raw -echo 2>/dev/null
mkdir -p /mnt/in
if mount -o ro /dev/vdb /mnt/in; then
  sh /mnt/in/guest.sh >"$report" 2>&1
else
  echo "calyx-vm: the second disk (/dev/vdb) could not be mounted" >"$report"
fi
sync
echo o >/proc/sysrq-trigger
sleep 60
