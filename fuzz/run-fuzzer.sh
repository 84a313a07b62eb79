#!/usr/bin/env bash
# Runs one fuzz target over its seed corpus for a bounded time (and at most RUNS executions when
# given), then prints one line: executions, rate, corpus size, findings. Exit 1 on any finding.
# The reader's largest legitimate inputs (make-large-inputs.py) run first, under the same limits.
# Usage: run-fuzzer.sh BUILD_FUZZ_DIR NAME SECONDS [RUNS]
set -uo pipefail
build=$1 name=$2 seconds=$3 runs=${4:-0}
here=$(cd "$(dirname "$0")" && pwd)
work=$build/$name
mkdir -p "$work/corpus"
rm -rf "$work/findings" && mkdir -p "$work/findings"

# Seconds one input may take; megabytes the process (sanitizers' quarantine and caches, some 600,
# included) and one allocation may take. Sized from each reader's largest input, measured under
# load: an 8192 x 8192 JPEG takes 2 s and 470 MB of its own, a 3 MiB settings file 3 s.
case $name in
  jpeg) timeout=10 rss=1280 malloc=256 ;;
  file_store | regedit) timeout=10 rss=1024 malloc=64 ;;
  *) timeout=5 rss=1024 malloc=32 ;;
esac
limits=(-timeout="$timeout" -rss_limit_mb="$rss" -malloc_limit_mb="$malloc" -print_final_stats=1
        -artifact_prefix="$work/findings/")

# libFuzzer checks memory once a second, so a short input can pass its limit unseen: the peak is
# checked again from the final statistics.
over_limits() {
  local peak slowest
  peak=$(sed -n 's/^stat::peak_rss_mb: *//p' "$1" | tail -n 1)
  slowest=$(sed -n 's/^stat::slowest_unit_time_sec: *//p' "$1" | tail -n 1)
  if [ "${peak:-0}" -gt "$rss" ] || [ "${slowest:-0}" -ge "$timeout" ]; then
    echo "$name: peak memory ${peak} MB (limit $rss), slowest input ${slowest} s (limit $timeout)"
    return 0
  fi
  return 1
}

large=$work/large
[ -d "$large" ] || "$here/make-large-inputs.py" "$large" "$name"
if [ -d "$large" ]; then
  # Without -max_len libFuzzer would cut them at 1 MiB.
  if ! "$build/fuzz_$name" "${limits[@]}" -runs=0 -max_len=$((16 << 20)) "$large" >"$work/large.log" 2>&1 || over_limits "$work/large.log"; then
    tail -n 30 "$work/large.log"
    echo "$name: its largest inputs ($large) fail; see $work/large.log"
    exit 1
  fi
fi

args=("${limits[@]}" -max_total_time="$seconds" -entropic_scale_per_exec_time=1)
[ "$runs" -gt 0 ] && args+=(-runs="$runs")
start=$(date +%s.%N)
"$build/fuzz_$name" "${args[@]}" "$work/corpus" "$here/corpus/$name" >"$work/log" 2>&1
status=$?
elapsed=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n 1)
findings=$(find "$work/findings" -type f | wc -l)
corpus=$(find "$work/corpus" "$here/corpus/$name" -type f | wc -l)
printf '%-14s %11s executions in %5.0f s (%7.0f/s), corpus %5d, findings %d\n' "$name" "${executions:-?}" \
  "$elapsed" "$(awk -v n="${executions:-0}" -v t="$elapsed" 'BEGIN { print n / t }')" "$corpus" "$findings"
if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ] || over_limits "$work/log"; then
  tail -n 30 "$work/log"
  echo "$name: see $work/findings and $work/log"
  exit 1
fi
