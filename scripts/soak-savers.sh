#!/usr/bin/env bash
# Long runs of both savers side by side (each on its own display, light on the processor), their
# reports prefixed with the saver's name; fails when either fails.
# Usage: soak-savers.sh NATIVE_BUILD_DIR WIN64_BUILD_DIR [SECONDS]
set -uo pipefail
native=$1 win64=$2 seconds=${3:-600}
here=$(cd "$(dirname "$0")" && pwd)

"$here/soak-saver-sdl.sh" "$native" "$seconds" 2>&1 | sed -u 's/^/[calyx] /' &
sdl=$!
python3 -u "$here/soak-saver-windows.py" "$win64" "$seconds" 2>&1 | sed -u 's/^/[scr]   /'
windows=${PIPESTATUS[0]}
wait "$sdl"
sdl_status=$?
[ "$sdl_status" -eq 0 ] && [ "$windows" -eq 0 ]
