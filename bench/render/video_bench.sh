#!/usr/bin/env bash
# The renderer's videos at 1920 x 1080 and the default speed: for each format, seconds of video made
# per second of encoding, the share of that time the scene's frames take, and the file's size per
# minute of video. Prints figures, judges nothing.
# Usage: video_bench.sh BUILD [SECONDS-OF-VIDEO] [SUMMARY-FILE]
set -euo pipefail
build=${1:-build}
seconds=${2:-20}
summary=${3:-/dev/null}
render=$build/calyx-render
[ -x "$render" ] || { echo "no $render" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for extension in mp4 webm mkv; do
  # "calyx-render: wrote F: 126 frames, 20.03 s of video in 6.10 s (3.28x real time, the scene 4 % of it), 3301417 bytes"
  line=$("$render" --size 1920x1080 --seconds "$seconds" --video "$work/promo.$extension" 2>&1 >/dev/null | tail -n 1)
  read -r video_s speed scene bytes < <(
    sed -E 's/.* ([0-9.]+) s of video in [0-9.]+ s \(([0-9.]+)x real time, the scene ([0-9]+) % of it\), ([0-9]+) bytes$/\1 \2 \3 \4/' <<<"$line")
  [[ "$bytes" =~ ^[0-9]+$ ]] || { echo "unexpected summary from calyx-render: $line" >&2; exit 1; }
  per_minute=$(awk -v b="$bytes" -v s="$video_s" 'BEGIN { printf "%.1f", b / 1048576 * 60 / s }')
  rm -f "$work/promo.$extension"
  {
    echo "video-$extension 1920x1080 = $speed s of video per s of encoding (the scene $scene % of it)"
    echo "video-$extension-size 1920x1080 = $per_minute MiB per minute of video"
  } | tee -a "$summary"
done
