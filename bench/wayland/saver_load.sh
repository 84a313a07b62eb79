#!/usr/bin/env bash
# The Wayland saver's load: `calyx /s` at the default speed on a headless sway's 1920 x 1080 output,
# its CPU time over wall time (one core = 100 %) for a while after its window shows, the
# compositor's over the same time, and its peak resident memory. Prints figures, judges nothing.
# Usage: saver_load.sh BUILD [SECONDS] [SUMMARY-FILE]
set -euo pipefail
build=${1:-build}
seconds=${2:-60}
summary=${3:-/dev/null}
calyx=$(cd "$build" && pwd)/calyx
[ -x "$calyx" ] || { echo "no $calyx" >&2; exit 1; }
command -v sway >/dev/null || { echo "sway is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }

work=$(mktemp -d)
chmod 755 "$work"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# now_ms and wait_until, as the end-to-end suites poll; measure_load.
source "$(dirname "$0")/../../tests/e2e/processes.sh"
source "$(dirname "$0")/../common/process_load.sh"

# sway refuses to run as root.
as_user=()
runtime=$work/runtime
mkdir -m 0700 "$runtime"
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chown nobody:nogroup "$runtime"
fi
printf '%s\n' 'xwayland disable' 'output HEADLESS-1 mode 1920x1080' >"$work/sway.conf"
chmod 644 "$work/sway.conf"
"${as_user[@]}" env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
  WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 sway -c "$work/sway.conf" >/dev/null 2>&1 &
sway=$!
pids+=("$sway")
socket() { compgen -G "$runtime/wayland-*[0-9]"; }
wait_until 30 socket || { echo "sway did not start" >&2; exit 1; }
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$(basename "$(socket | head -n1)") XDG_CONFIG_HOME=$work/config
export SWAYSOCK=$(compgen -G "$runtime/sway-ipc.*.sock" | head -n1)

shown() { swaymsg -t get_tree | grep -q '"name": "Corvane Oriel Calyx v2"'; }

CALYX_DISPLAY=wayland "$calyx" /s 2>"$work/err" &
pid=$!
pids+=("$pid")
wait_until 30 shown || { echo "the saver did not show: $(cat "$work/err")" >&2; exit 1; }
measure_load "$pid" "$sway" "$seconds"
kill -TERM "$pid"
{
  echo "wayland-saver-cpu 1920x1080 = $saver_share % of one core over ${seconds} s"
  echo "wayland-saver-sway-cpu 1920x1080 = $server_share % of one core over the same time"
  echo "wayland-saver-peak-memory 1920x1080 = $peak_mib MiB"
} | tee -a "$summary"
