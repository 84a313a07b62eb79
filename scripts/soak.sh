#!/usr/bin/env bash
# Soak run of the scene: the renderer composes many frames at each size and reports its peak resident
# memory after frame 1000 and after the last; memory must stay flat (grow by at most 1 MiB).
# Usage: soak.sh BUILD_DIR [FRAMES]
set -uo pipefail
build=$1 frames=${2:-100000}
sizes=(1x1 153x113 501x400 800x2600 3840x2160)
allowed_kb=1024

printf '%-10s %7s %8s %22s %22s %7s\n' size frames seconds "peak kB after 1000" "peak kB after last" growth
status=0
for size in "${sizes[@]}"; do
  log=$build/soak-$size.log
  start=$(date +%s.%N)
  "$build/calyx-render" --size "$size" --frames "$frames" --memory --out "$build/soak-$size.png" 2>"$log"
  code=$?
  seconds=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.0f", b - a }')
  peaks=($(sed -n 's/.*: frame [0-9]*: peak resident \([0-9]*\) kB.*/\1/p' "$log"))
  first=${peaks[0]:-?} last=${peaks[${#peaks[@]}-1]:-?}
  growth=$([ "$first" != "?" ] && [ "$last" != "?" ] && echo $((last - first)) || echo "?")
  printf '%-10s %7s %8s %22s %22s %7s\n' "$size" "$frames" "$seconds" "$first" "$last" "$growth"
  if [ $code -ne 0 ] || [ "$growth" = "?" ] || [ "$growth" -gt $allowed_kb ]; then
    echo "soak failed at $size: see $log"
    status=1
  fi
done
exit $status
