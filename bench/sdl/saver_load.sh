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

# now_ms and wait_until, as the end-to-end suites poll; measure_load.
source "$(dirname "$0")/../../tests/e2e/processes.sh"
source "$(dirname "$0")/../common/process_load.sh"

Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1920x1080x24 3>"$work/display" 2>/dev/null &
xvfb=$!
pids+=("$xvfb")
wait_until 20 test -s "$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display") XDG_CONFIG_HOME=$work/config
wait_until 20 xdpyinfo || { echo "Xvfb does not answer" >&2; exit 1; }

shown() { xwininfo -root -tree | grep -q '"Corvane Oriel Calyx v2":'; }

"$calyx" /s 2>"$work/err" &
pid=$!
pids+=("$pid")
wait_until 30 shown || { echo "the saver did not show: $(cat "$work/err")" >&2; exit 1; }
measure_load "$pid" "$xvfb" "$seconds"
kill -TERM "$pid"
{
  echo "saver-cpu 1920x1080 = $saver_share % of one core over ${seconds} s"
  echo "saver-xvfb-cpu 1920x1080 = $server_share % of one core over the same time"
  echo "saver-startup-cpu 1920x1080 = $startup_ms ms"
  echo "saver-peak-memory 1920x1080 = $peak_mib MiB"
} | tee -a "$summary"
