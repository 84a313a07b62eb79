#!/usr/bin/env bash
# make dist: the three files a user is handed, in dist/: the Windows installer, the Debian package
# and the web bundle, with SHA256SUMS over them. Every time stamp in them is the last commit's
# (SOURCE_DATE_EPOCH), so the same commit gives the same bytes. SIGN_CERT and SIGN_KEY (PEM files)
# sign the Windows files with osslsigncode; SIGN_TIMESTAMP adds a time-stamp server.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-2}
version=$(head -n1 VERSION)
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || stat -c %Y VERSION)
fi
export SOURCE_DATE_EPOCH

echo "dist: building the Windows savers, the page and the Linux saver for /usr"
for preset in win32 win64; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs" --target CorvaneOrielCalyx >/dev/null
done
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs" >/dev/null
# Debian's hardening and path-mapping flags, as a package built by Debian's tools would have them.
cmake -S . -B build-dist -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DCALYX_TESTS=OFF -DCALYX_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build build-dist -j "$jobs" --target calyx >/dev/null

rm -rf dist
mkdir -p dist
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp build-win32/CorvaneOrielCalyx.scr "$work/CorvaneOrielCalyx-32.scr"
cp build-win64/CorvaneOrielCalyx.scr "$work/CorvaneOrielCalyx-64.scr"
sign=()
if [ -n "${SIGN_CERT:-}" ] && [ -n "${SIGN_KEY:-}" ]; then
  sign=("$root/scripts/sign-windows.sh" "$(realpath "$SIGN_CERT")" "$(realpath "$SIGN_KEY")")
  for scr in "$work"/*.scr; do "${sign[@]}" "$scr"; done
else
  echo "dist: no SIGN_CERT and SIGN_KEY given, so the Windows files are not signed"
fi
# makensis signs the uninstaller it writes and the installer itself with the same command.
sign_command=""
[ ${#sign[@]} -eq 0 ] || sign_command=$(printf "'%s' " "${sign[@]}")
SIGN_COMMAND=$sign_command packaging/windows/make-installer.sh \
  "$work/CorvaneOrielCalyx-32.scr" "$work/CorvaneOrielCalyx-64.scr" "$version" \
  "dist/CorvaneOrielCalyx-$version-setup.exe" >/dev/null
packaging/debian/make-deb.sh build-dist dist >/dev/null
packaging/web/make-web-zip.sh build-web/page dist >/dev/null
(cd dist && sha256sum -- * >SHA256SUMS)
echo "dist: $(cd dist && ls | tr '\n' ' ')"
(cd dist && du -k -- * | sed 's/^/  KiB /')
