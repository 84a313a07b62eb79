#!/usr/bin/env bash
# Packs the web page's folder as corvane-oriel-calyx-web-VERSION.zip: the page's files under one
# folder of that name, a .gz beside every file of more than 1 KiB for servers that serve precompressed
# files, README.txt on putting it on a site, which names those files, and THIRD-PARTY-NOTICES.txt.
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
# The release's files by name: whatever else an older build left in the folder stays out.
for file in index.html page.js page.css calyx.js calyx.wasm DejaVuSans.ttf favicon.ico; do
  [ -f "$page/$file" ] || { echo "make-web-zip: $page has no $file" >&2; exit 1; }
  cp "$page/$file" "$work/$name/"
done
"$root/packaging/notices/make-notices.py" "$work/$name/THIRD-PARTY-NOTICES.txt" \
  "The page's calyx.wasm and its DejaVuSans.ttf" libjpeg-turbo freetype dejavu
# By size, whatever the name: below 1 KiB gzip's own header and the extra request eat the gain.
large() {
  local file
  for file in "$work/$name"/*; do
    [ "$(stat -c %s "$file")" -le 1024 ] || basename "$file"
  done
}
# README.txt names the large files, itself among them once the list makes it large.
readme() {
  local line
  while IFS= read -r line; do
    if [ "$line" = @GZIPPED@ ]; then
      tr '\n' ' ' <<<"$1" | fmt -w 72 | sed 's/^/    /'
    else
      printf '%s\n' "${line//@VERSION@/$version}"
    fi
  done <"$here/README.txt" >"$work/$name/README.txt"
}
readme ""
listed=''
while [ "$listed" != "$(large)" ]; do
  listed=$(large)
  readme "$listed"
done
for file in $listed; do gzip -9nk "$work/$name/$file"; done
find "$work/$name" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
zip=$out/$name.zip
rm -f "$zip"
(cd "$work" && find "$name" -print | LC_ALL=C sort | TZ=UTC zip -X -q -9 -D "$zip" -@)
echo "$zip"
