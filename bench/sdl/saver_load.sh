#!/usr/bin/env bash
# The Linux saver's load: `calyx /s` at the default speed on a 1920 x 1080 Xvfb screen, its CPU
# time over wall time (one core = 100 %) for a minute after its window shows, the X server's over
# the same minute, the CPU its start-up took, and its peak resident memory. Prints figures, judges
# nothing.
# Usage: saver_load.sh BUILD [SECONDS] [SUMMARY-FILE]
set -euo pipefail
build=${1:-build}
seconds=${2:-60}
summary=${3:-/dev/null}
calyx=$build/calyx
[ -x "$calyx" ] || { echo "no $calyx" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# now_ms and wait_until, as the end-to-end suites poll.
source "$(dirname "$0")/../../tests/e2e/processes.sh"

Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1920x1080x24 3>"$work/display" 2>/dev/null &
xvfb=$!
pids+=("$xvfb")
wait_until 20 test -s "$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display") XDG_CONFIG_HOME=$work/config
wait_until 20 xdpyinfo || { echo "Xvfb does not answer" >&2; exit 1; }

# utime + stime of a process in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
shown() { xwininfo -root -tree | grep -q '"Corvane Oriel Calyx v2":'; }

"$calyx" /s 2>"$work/err" &
pid=$!
pids+=("$pid")
wait_until 30 shown || { echo "the saver did not show: $(cat "$work/err")" >&2; exit 1; }
ticks_per_second=$(getconf CLK_TCK)
start_ticks=$(cpu_ticks "$pid")
xvfb_start_ticks=$(cpu_ticks "$xvfb")
start_ms=$(now_ms)
sleep "$seconds"
end_ticks=$(cpu_ticks "$pid")
xvfb_end_ticks=$(cpu_ticks "$xvfb")
end_ms=$(now_ms)
peak_kib=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
kill -TERM "$pid"

share() {
  awk -v t="$1" -v hz="$ticks_per_second" -v ms=$((end_ms - start_ms)) 'BEGIN { printf "%.2f", 100 * t / hz / (ms / 1000) }'
}
cpu=$(share $((end_ticks - start_ticks)))
xvfb_cpu=$(share $((xvfb_end_ticks - xvfb_start_ticks)))
startup=$(awk -v t="$start_ticks" -v hz="$ticks_per_second" 'BEGIN { printf "%.0f", 1000 * t / hz }')
peak=$(awk -v k="$peak_kib" 'BEGIN { printf "%.1f", k / 1024 }')
{
  echo "saver-cpu 1920x1080 = $cpu % of one core over ${seconds} s"
  echo "saver-xvfb-cpu 1920x1080 = $xvfb_cpu % of one core over the same time"
  echo "saver-startup-cpu 1920x1080 = $startup ms"
  echo "saver-peak-memory 1920x1080 = $peak MiB"
} | tee -a "$summary"
