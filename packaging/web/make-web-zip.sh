#!/usr/bin/env bash
# Packs the web page's folder as corvane-oriel-calyx-web-VERSION.zip: the page's files under one
# folder of that name, a .gz beside each large file for servers that serve precompressed files, and
# README.txt on putting it on a site.
# Usage: make-web-zip.sh PAGE-DIR OUT-DIR   (SOURCE_DATE_EPOCH pins every time stamp)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
page=$(cd "$1" && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)
version=$(head -n1 "$root/VERSION")
: "${SOURCE_DATE_EPOCH:?make-web-zip: SOURCE_DATE_EPOCH must be set, so that the zip has no time of its own}"
[ -f "$page/calyx.wasm" ] || { echo "make-web-zip: $page holds no built page (make web)" >&2; exit 1; }

name=corvane-oriel-calyx-web-$version
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
umask 022
mkdir "$work/$name"
cp "$page"/* "$work/$name/"
sed "s/@VERSION@/$version/" "$here/README.txt" >"$work/$name/README.txt"
# Worth it above 1 KiB: the WebAssembly, the script, the font.
for file in "$work/$name"/*; do
  [ "$(stat -c %s "$file")" -gt 1024 ] && gzip -9nk "$file"
done
find "$work/$name" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
zip=$out/$name.zip
rm -f "$zip"
(cd "$work" && find "$name" -print | LC_ALL=C sort | TZ=UTC zip -X -q -9 -D "$zip" -@)
echo "$zip"
