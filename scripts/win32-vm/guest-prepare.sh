#!/bin/sh
# Runs once inside the new image (its first boot): again the i386 maintainer scripts whose programs
# its maker could not run, then the 32-bit Wine prefix every test run starts from, with the raster
# "MS Sans Serif" the saver draws with among its fonts (Wine finds it only there).
while read -r script; do
  echo "prepare: $script configure"
  sh "$script" configure
done </var/lib/calyx/rerun-postinst
began=$(date +%s)
export WINEPREFIX=/var/lib/calyx/wineprefix WINEARCH=win32 WINEDEBUG=-all \
       WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
mkdir -p "$WINEPREFIX" && wine wineboot -i && wineserver -w \
  && cp /usr/share/wine/fonts/sserife*.fon "$WINEPREFIX/drive_c/windows/Fonts/" || exit 1
echo "prepare: 32-bit Wine prefix made in $(($(date +%s) - began)) s"
echo "calyx-vm: prepared"
