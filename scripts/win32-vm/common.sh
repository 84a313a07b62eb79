# What the scripts of the 32-bit test VM share: the cache folder, logging and steps with time limits.
# Sourced, not run.

vm_cache=${CALYX_VM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/calyx-win32-vm}

vm_log() { echo "win32-vm: $*" >&2; }

# step NAME SECONDS LOG COMMAND...: runs the command (a program or a function) with its output in
# LOG, ends it with all it started after SECONDS and says which step failed or ran out of time, with
# the end of its log.
step() {
  local name=$1 limit=$2 log=$3 began pid rc=0 late=""
  shift 3
  began=$(date +%s)
  vm_log "$name ..."
  # A process group of its own, so that the whole step can be ended.
  set -m
  "$@" >"$log" 2>&1 &
  pid=$!
  set +m
  while kill -0 "$pid" 2>/dev/null; do
    if [ $(($(date +%s) - began)) -ge "$limit" ]; then
      late=1
      kill -TERM -- "-$pid" 2>/dev/null
      sleep 5
      kill -KILL -- "-$pid" 2>/dev/null
      break
    fi
    sleep 1
  done
  wait "$pid" || rc=$?
  if [ -n "$late" ]; then
    vm_log "step '$name' took longer than $limit s and was ended; the end of its log ($log):"
  elif [ "$rc" -ne 0 ]; then
    vm_log "step '$name' failed (exit code $rc); the end of its log ($log):"
  else
    vm_log "$name: $(($(date +%s) - began)) s"
    return 0
  fi
  tail -n 40 "$log" >&2
  return 1
}

# vm_boot ROOT_IMAGE ROOT_MODE IN_DISK LOG_DIR: boots the kernel beside the image with the disk
# IN_DISK (holding guest.sh) second; the guest's report goes to LOG_DIR/report.log, its console to
# LOG_DIR/console.log. ROOT_MODE "write" keeps what the guest changes, "snapshot" throws it away.
vm_boot() {
  local image=$1 root_mode=$2 in_disk=$3 logs=$4 snapshot=on dir
  [ "$root_mode" = write ] && snapshot=off
  dir=$(dirname "$image")
  : >"$logs/console.log"
  : >"$logs/report.log"
  qemu-system-x86_64 -accel tcg,thread=multi -cpu max,-smap -smp 2 -m 3072 \
    -nodefaults -display none -no-reboot -nic none \
    -kernel "$dir/vmlinuz" -initrd "$dir/initrd.img" \
    -append "root=/dev/vda rw console=ttyS0 quiet loglevel=4 panic=1 init=/sbin/calyx-init" \
    -drive "file=$image,format=raw,if=virtio,snapshot=$snapshot" \
    -drive "file=$in_disk,format=raw,if=virtio,readonly=on" \
    -serial "file:$logs/console.log" -serial "file:$logs/report.log"
}

# vm_disk FOLDER IMAGE: an ext4 disk image of the folder's files, made without mounting.
vm_disk() {
  local size
  size=$(($(du -sm "$1" | cut -f1) * 2 + 64))
  rm -f "$2"
  truncate -s "${size}M" "$2"
  mkfs.ext4 -q -F -d "$1" "$2"
}
