# What the dependency scripts share: Debian packages installed when missing, and libjpeg-turbo
# cross-built from Debian's source package. Sourced; the caller sets log_name first.
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

log() { echo "$log_name: $*" >&2; }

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

# Unpacks Debian's source package into the folder; prints the source tree's path.
unpack_source() {
  local package=$1 work=$2
  enable_sources
  (cd "$work" && apt-get source -qq "$package" >&2)
  find "$work" -maxdepth 1 -mindepth 1 -type d -name "$package-*" | head -n1
}

# libjpeg-turbo's static library and headers into the prefix, marked with the stamp. The arguments
# after those three are the configure command with its own options (a toolchain, SIMD).
build_libjpeg_into() {
  local prefix=$1 stamp=$2 label=$3 work src
  shift 3
  work=$(mktemp -d)
  log "building libjpeg-turbo $label in $work"
  src=$(unpack_source libjpeg-turbo "$work")
  "$@" -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF >&2
  nice -n 10 cmake --build "$work/build" -j2 --target jpeg-static >&2
  $sudo mkdir -p "$prefix/lib" "$prefix/include"
  $sudo cp "$work/build/libjpeg.a" "$prefix/lib/"
  $sudo cp "$src/jpeglib.h" "$src/jmorecfg.h" "$src/jerror.h" "$work/build/jconfig.h" "$prefix/include/"
  echo "$stamp" | $sudo tee "$prefix/libjpeg.stamp" >/dev/null
  rm -rf "$work"
}
