#!/usr/bin/env bash
# Runs a Windows program under Wine: the 64-bit loader for PE32+ files, the 32-bit one for PE32.
# WINEPREFIX defaults to a prefix beside the program, made on first use.
set -euo pipefail
program=$1
shift
case "$(file -b "$program")" in
  PE32+*) loader=/usr/lib/wine/wine64 ;;
  *) loader=$(command -v wine || true) ;;
esac
if [ -z "$loader" ]; then
  echo "wine-run: no 32-bit Wine on this machine for $program" >&2
  exit 125
fi
export WINEPREFIX=${WINEPREFIX:-$(cd "$(dirname "$program")" && pwd)/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
# Windows has the raster "MS Sans Serif" the saver draws with; Wine ships it (fonts-wine) but finds
# it only among the prefix's own fonts.
fonts=$WINEPREFIX/drive_c/windows/Fonts
if [ ! -f "$fonts/sserife.fon" ]; then
  # ctest starts several programs at once on a new prefix: one makes it, the others wait, as two
  # wineboots on one half-made prefix fail.
  mkdir -p "$(dirname "$WINEPREFIX")"
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ ! -f "$fonts/sserife.fon" ]; then
    log=$(mktemp)
    if ! "$loader" wineboot -i >"$log" 2>&1; then
      echo "wine-run: could not make the Wine prefix $WINEPREFIX:" >&2
      cat "$log" >&2
      rm -f "$log"
      exit 1
    fi
    rm -f "$log"
    cp /usr/share/wine/fonts/sserife*.fon "$fonts/"
  fi
  exec 9>&-
fi
exec "$loader" "$program" "$@"
