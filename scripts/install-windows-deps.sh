#!/usr/bin/env bash
# Installs what the Windows saver is built and tested with: MinGW-w64, libjpeg-turbo and GoogleTest
# cross-built for each flavour, Wine, Xvfb and xdotool. Does nothing when all are present.
# 32-bit Wine only where the machine runs 32-bit x86 programs.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

log() { echo "install-windows-deps: $*" >&2; }

missing_packages() {
  local p status
  for p in "$@"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || echo "$p"
  done
}

apt_updated=""
apt_install() {
  local missing
  missing=$(missing_packages "$@")
  [ -z "$missing" ] && return 0
  log "installing: $(echo $missing)"
  if [ -z "$apt_updated" ]; then
    $sudo apt-get update -qq
    apt_updated=1
  fi
  # shellcheck disable=SC2086
  $sudo apt-get install -y -qq --no-install-recommends $missing >&2
}

# Debian 12 keeps its sources in deb822 form; the source package needs deb-src beside deb.
enable_sources() {
  if grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ || grep -qs '^deb-src' /etc/apt/sources.list; then
    return 0
  fi
  log "enabling deb-src in /etc/apt/sources.list.d/debian.sources"
  $sudo sed -i 's/^Types: deb$/Types: deb deb-src/' /etc/apt/sources.list.d/debian.sources
  $sudo apt-get update -qq
  apt_updated=1
}

# libjpeg-turbo's static library from Debian's source package, built with each flavour's toolchain.
build_libjpeg() {
  local triplet=$1 toolchain=$2 prefix=/usr/local/$1
  [ -f "$prefix/lib/libjpeg.a" ] && return 0
  enable_sources
  local work
  work=$(mktemp -d)
  log "building libjpeg-turbo for $triplet in $work"
  (cd "$work" && apt-get source -qq libjpeg-turbo >&2)
  local src
  src=$(find "$work" -maxdepth 1 -mindepth 1 -type d -name 'libjpeg-turbo-*' | head -n1)
  cmake -S "$src" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF \
    -DWITH_SIMD=ON -DCMAKE_POSITION_INDEPENDENT_CODE=OFF >&2
  nice -n 10 cmake --build "$work/build" -j2 --target jpeg-static >&2
  $sudo mkdir -p "$prefix/lib" "$prefix/include"
  $sudo cp "$work/build/libjpeg.a" "$prefix/lib/"
  $sudo cp "$src/jpeglib.h" "$src/jmorecfg.h" "$src/jerror.h" "$work/build/jconfig.h" "$prefix/include/"
  rm -rf "$work"
}

# GoogleTest from the sources Debian's googletest package ships.
build_googletest() {
  local triplet=$1 toolchain=$2 prefix=/usr/local/$1
  [ -f "$prefix/lib/libgtest.a" ] && return 0
  local work
  work=$(mktemp -d)
  log "building GoogleTest for $triplet in $work"
  cmake -S /usr/src/googletest -B "$work" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=OFF >&2
  nice -n 10 cmake --build "$work" -j2 >&2
  $sudo cmake --install "$work" >&2
  rm -rf "$work"
}

"$here/install-deps.sh"
apt_install g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-i686 binutils-mingw-w64-x86-64 \
  nasm dpkg-dev googletest wine64 fonts-wine xvfb xdotool x11-apps x11-utils python3 file

i386=$("$here/runs-i386.sh")
if [ "$i386" = yes ]; then
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    log "adding the i386 architecture for 32-bit Wine"
    $sudo dpkg --add-architecture i386
    $sudo apt-get update -qq
    apt_updated=1
  fi
  apt_install wine32:i386 wine
fi

for flavour in i686 x86_64; do
  toolchain="$here/../cmake/toolchain-mingw-$flavour.cmake"
  build_libjpeg "$flavour-w64-mingw32" "$toolchain"
  build_googletest "$flavour-w64-mingw32" "$toolchain"
done
