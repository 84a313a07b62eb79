#!/usr/bin/env bash
# Runs one fuzz target over its seed corpus for a bounded time (and at most RUNS executions when
# given), then prints one line: executions, rate, corpus size, findings. Exit 1 on any finding.
# Usage: run-fuzzer.sh BUILD_FUZZ_DIR NAME SECONDS [RUNS]
set -uo pipefail
build=$1 name=$2 seconds=$3 runs=${4:-0}
here=$(cd "$(dirname "$0")" && pwd)
work=$build/$name
mkdir -p "$work/corpus"
rm -rf "$work/findings" && mkdir -p "$work/findings"

args=(-max_total_time="$seconds" -print_final_stats=1 -timeout=30 -rss_limit_mb=2048 -entropic_scale_per_exec_time=1
      -artifact_prefix="$work/findings/")
[ "$runs" -gt 0 ] && args+=(-runs="$runs")
start=$(date +%s.%N)
"$build/fuzz_$name" "${args[@]}" "$work/corpus" "$here/corpus/$name" >"$work/log" 2>&1
status=$?
elapsed=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n 1)
findings=$(find "$work/findings" -type f | wc -l)
corpus=$(find "$work/corpus" "$here/corpus/$name" -type f | wc -l)
printf '%-12s %11s executions in %5.0f s (%7.0f/s), corpus %5d, findings %d\n' "$name" "${executions:-?}" \
  "$elapsed" "$(awk -v n="${executions:-0}" -v t="$elapsed" 'BEGIN { print n / t }')" "$corpus" "$findings"
if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ]; then
  tail -n 30 "$work/log"
  echo "$name: see $work/findings and $work/log"
  exit 1
fi
