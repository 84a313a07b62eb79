#!/usr/bin/env bash
# Installs what the Windows saver is built and tested with: MinGW-w64 (win32 thread model), libjpeg-turbo
# and GoogleTest cross-built for each flavour, Wine, Xvfb and xdotool. Does nothing when all are present
# and the libraries were built with the toolchain files as they stand.
# 32-bit Wine only where the machine runs 32-bit x86 programs; elsewhere what makes and boots the
# emulated machine the 32-bit flavour is tested in (scripts/win32-vm/).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
log_name=install-windows-deps
# shellcheck source=dependency-helpers.sh
. "$here/dependency-helpers.sh"

# What a library was built with: its flavour's toolchain file and any file given besides. A library whose
# stamp differs (another compiler or thread model) is built again.
stamp_of() {
  cat "$@" | sha256sum | cut -d' ' -f1
}

up_to_date() {
  local library=$1 stamp_file=$2 stamp=$3
  [ -f "$library" ] && [ -f "$stamp_file" ] && [ "$(cat "$stamp_file")" = "$stamp" ]
}

# libjpeg-turbo's static library from Debian's source package, built with each flavour's toolchain.
build_libjpeg() {
  local triplet=$1 toolchain=$2 prefix=$3 stamp
  stamp=$(stamp_of "$toolchain")
  up_to_date "$prefix/lib/libjpeg.a" "$prefix/libjpeg.stamp" "$stamp" && return 0
  build_libjpeg_into "$prefix" "$stamp" "for $triplet" cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DWITH_SIMD=ON -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
}

# GoogleTest from the sources Debian's googletest package ships, with the project's platform hook for
# the win32 thread model in place of GoogleTest's empty one (installed with the headers).
build_googletest() {
  local triplet=$1 toolchain=$2 prefix=$3 hook=$here/../cmake/gtest-custom-port.h stamp
  stamp=$(stamp_of "$toolchain" "$hook")
  up_to_date "$prefix/lib/libgtest.a" "$prefix/libgtest.stamp" "$stamp" && return 0
  local work
  work=$(mktemp -d)
  log "building GoogleTest for $triplet in $work"
  cp -r /usr/src/googletest "$work/src"
  cp "$hook" "$work/src/googletest/include/gtest/internal/custom/gtest-port.h"
  cmake -S "$work/src" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON >&2
  nice -n 10 cmake --build "$work/build" -j2 >&2
  $sudo cmake --install "$work/build" >&2
  echo "$stamp" | $sudo tee "$prefix/libgtest.stamp" >/dev/null
  rm -rf "$work"
}

"$here/install-deps.sh"
apt_install g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 binutils-mingw-w64-i686 binutils-mingw-w64-x86-64 \
  nasm dpkg-dev googletest wine64 fonts-wine xvfb xdotool x11-apps x11-utils python3 file nsis p7zip-full

i386=$("$here/runs-i386.sh")
if [ "$i386" = yes ]; then
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    log "adding the i386 architecture for 32-bit Wine"
    $sudo dpkg --add-architecture i386
    $sudo apt-get update -qq
    apt_updated=1
  fi
  apt_install wine32:i386 wine
else
  apt_install debootstrap qemu-system-x86 e2fsprogs
fi

# The prefix names the thread model, as the toolchain files do: libraries of the POSIX model elsewhere
# in /usr/local stay as they are.
for flavour in i686 x86_64; do
  toolchain="$here/../cmake/toolchain-mingw-$flavour.cmake"
  prefix=/usr/local/$flavour-w64-mingw32-win32
  build_libjpeg "$flavour-w64-mingw32" "$toolchain" "$prefix"
  build_googletest "$flavour-w64-mingw32" "$toolchain" "$prefix"
done
