#!/usr/bin/env bash
# Runs every benchmark program of a build and gathers the summary lines they print last
# ("name WxH = ratio"), so figures can be compared from run to run.
set -euo pipefail
build=${1:-build}
summary=$(mktemp)
trap 'rm -f "$summary"' EXIT
found=0
for exe in "$build"/bench/*/calyx_*_bench; do
  [ -x "$exe" ] || continue
  found=1
  echo "== $(basename "$exe")"
  "$exe" --benchmark_color=false --summary-file="$summary"
done
[ "$found" -eq 1 ] || { echo "No benchmark programs in $build/bench." >&2; exit 1; }
if [ -x "$build/calyx-render" ]; then
  echo "== calyx-render --video"
  bench/render/video_bench.sh "$build" "${CALYX_VIDEO_SECONDS:-20}" "$summary"
fi
if [ -x "$build/calyx" ]; then
  echo "== calyx /s under Xvfb"
  bench/sdl/saver_load.sh "$build" "${CALYX_SAVER_SECONDS:-60}" "$summary"
  echo "== calyx /s on a headless sway"
  bench/wayland/saver_load.sh "$build" "${CALYX_SAVER_SECONDS:-60}" "$summary"
fi
if [ -f build-web/page/calyx.wasm ]; then
  echo "== the web page in headless Chromium"
  node bench/web/page_bench.js build-web/page "${CALYX_PAGE_SECONDS:-60}" "$summary"
fi
# The page against the Linux saver drawing the same scene at the same size: its processes' CPU over
# calyx's and the X server's; and Chromium's own cost of showing canvas frames at that pace, likewise.
figure() { sed -n "s/^$1 1920x1080 = \([0-9.]*\).*/\1/p" "$summary"; }
saver_cpu=$(figure saver-cpu) xvfb_cpu=$(figure saver-xvfb-cpu)
for name in web-page-cpu web-commit-floor-cpu; do
  cpu=$(figure "$name")
  if [ -n "$cpu" ] && [ -n "$saver_cpu" ] && [ -n "$xvfb_cpu" ]; then
    awk -v n="$name" -v p="$cpu" -v s="$saver_cpu" -v x="$xvfb_cpu" \
      'BEGIN { printf "%s/saver-cpu 1920x1080 = %.2f (%.2f %% against %.2f + %.2f %%)\n", n, p / (s + x), p, s, x }' \
      | tee -a "$summary"
  fi
done
echo
echo "Summary:"
cat "$summary"
