#!/usr/bin/env bash
# Installs what the web page is built and tested with: Debian's emscripten, libjpeg-turbo and FreeType
# cross-built with it from Debian's sources, Debian's Chromium and the test driver from npm. Does
# nothing when all are present and the libraries were built with the emscripten installed now.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
log_name=install-web-deps
# shellcheck source=dependency-helpers.sh
. "$here/dependency-helpers.sh"
# Debian's emscripten finds its JavaScript modules (acorn) only here when node is not Debian's own.
export NODE_PATH=/usr/share/nodejs
prefix=/usr/local/wasm32-emscripten

# A library is built again when emscripten's version or these scripts change.
stamp=$( (dpkg-query -W -f='${Version}' emscripten 2>/dev/null || true; cat "$0" "$here/dependency-helpers.sh") | sha256sum | cut -d' ' -f1)

up_to_date() {
  local library=$1 name=$2
  [ -f "$prefix/lib/$library" ] && [ -f "$prefix/$name.stamp" ] && [ "$(cat "$prefix/$name.stamp")" = "$stamp" ]
}

# CMake cannot read type sizes out of emscripten's output, so wasm32's are given.
build_libjpeg() {
  up_to_date libjpeg.a libjpeg && return 0
  build_libjpeg_into "$prefix" "$stamp" "with emscripten" emcmake cmake -DWITH_SIMD=OFF \
    -DSIZE_T=4 -DHAVE_SIZE_T=TRUE -DUNSIGNED_LONG=4 -DHAVE_UNSIGNED_LONG=TRUE
}

# FreeType alone: the page paints one TrueType face, so no compressed fonts, PNG glyphs or shaping.
build_freetype() {
  up_to_date libfreetype.a freetype && return 0
  local work src
  work=$(mktemp -d)
  log "building FreeType with emscripten in $work"
  src=$(unpack_source freetype "$work")
  emcmake cmake -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >&2
  nice -n 10 cmake --build "$work/build" -j2 >&2
  $sudo cmake --install "$work/build" >&2
  echo "$stamp" | $sudo tee "$prefix/freetype.stamp" >/dev/null
  rm -rf "$work"
}

"$here/install-deps.sh"
apt_install emscripten dpkg-dev chromium fonts-dejavu-core python3
command -v npm >/dev/null 2>&1 || apt_install npm
build_libjpeg
build_freetype

# The browser driver, at the versions the lock file names; never a browser of its own.
if [ ! -d "$root/tests/web/node_modules/puppeteer-core" ] ||
   [ "$root/tests/web/package-lock.json" -nt "$root/tests/web/node_modules/.package-lock.json" ]; then
  log "installing the test driver from npm"
  (cd "$root/tests/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >&2)
fi
