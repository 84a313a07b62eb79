#!/usr/bin/env bash
# Long run of the Linux saver: `calyx /s` full screen on its own Xvfb (1920 x 1080 x 24), its resident
# memory sampled every 10 s; fails when it dies or grows by more than 2 MiB after the first minute.
# Usage: soak-saver-sdl.sh BUILD_DIR [SECONDS]   (default 600)
set -uo pipefail
build=${1:?usage: soak-saver-sdl.sh BUILD_DIR [SECONDS]}
duration=${2:-600}
interval=10
warmup=60
# Every buffer of the scene is made at start-up; what may still move after the first minute is
# the allocator's and the X library's small change. A leak of only 600 bytes a frame (about 3,800
# frames at the default 159 ms) passes 2 MiB.
allowed_kb=2048

calyx=$(cd "$build" 2>/dev/null && pwd)/calyx
[ -x "$calyx" ] || { echo "no $build/calyx: build it first" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing (scripts/install-deps.sh)" >&2; exit 1; }

work=$(mktemp -d /tmp/calyx-soak-sdl.XXXXXX)
xvfb_pid='' calyx_pid=''
cleanup() {
  local pid
  for pid in $calyx_pid $xvfb_pid; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# A settings folder of its own: the defaults, and the user's settings left alone.
export XDG_CONFIG_HOME=$work/config
unset XSCREENSAVER_WINDOW

Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1920x1080x24 3>"$work/display" 2>"$work/xvfb.err" &
xvfb_pid=$!
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.err")" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")

"$calyx" /s >"$work/calyx.out" 2>"$work/calyx.err" &
calyx_pid=$!
start=$(date +%s)

field() { awk -v f="$1:" '$1 == f { print $2 }' "/proc/$calyx_pid/status" 2>/dev/null; }

printf '%8s %10s %10s\n' seconds "RSS kB" "HWM kB"
baseline='' baseline_at='' rss='' peak=0 died=''
next=$interval
while [ "$next" -le "$duration" ]; do
  delay=$((start + next - $(date +%s)))
  [ "$delay" -le 0 ] || sleep "$delay"
  if ! kill -0 "$calyx_pid" 2>/dev/null; then died=$next; break; fi
  rss=$(field VmRSS) hwm=$(field VmHWM)
  [ -n "$rss" ] || { died=$next; break; }
  printf '%8d %10d %10d\n' "$next" "$rss" "$hwm"
  [ "$hwm" -gt "$peak" ] && peak=$hwm
  if [ -z "$baseline" ] && { [ "$next" -ge "$warmup" ] || [ "$next" -eq "$duration" ]; }; then
    baseline=$rss baseline_at=$next
  fi
  next=$((next + interval))
done

if [ -n "$died" ]; then
  code=''
  wait "$calyx_pid" && code=0 || code=$?
  calyx_pid=''
  echo "FAIL: calyx ended before ${died} s (exit code $code)" >&2
  sed 's/^/  calyx: /' "$work/calyx.err" >&2
  exit 1
fi
[ -n "$baseline" ] || { echo "FAIL: the run is shorter than one sample ($interval s)" >&2; exit 1; }

# Still drawing at the end: the scene covers the screen in thousands of colours.
if command -v import >/dev/null && import -window root "$work/end.png" 2>/dev/null; then
  colours=$(identify -format '%k' "$work/end.png")
  [ "$colours" -gt 1000 ] || { echo "FAIL: the screen shows $colours colours, not the scene" >&2; exit 1; }
fi
cpu=$(awk -v hz="$(getconf CLK_TCK)" '{ printf "%.1f", ($14 + $15) / hz }' "/proc/$calyx_pid/stat")

growth=$((rss - baseline))
echo "processor time ${cpu} s"
echo "RSS at ${baseline_at} s: $baseline kB; at ${duration} s: $rss kB; growth $growth kB (allowed $allowed_kb); peak (VmHWM) $peak kB"
if [ "$growth" -gt "$allowed_kb" ]; then
  echo "FAIL: resident memory grew by $growth kB" >&2
  exit 1
fi
echo "PASS"
