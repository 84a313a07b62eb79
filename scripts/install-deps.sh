#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with; does nothing when all are
# present. The one list of them: build.sh and the Makefile call this. Runs as root, or through sudo.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtest-dev libbenchmark-dev
  libjpeg62-turbo-dev libjpeg-turbo-progs libpng-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libsdl2-dev libx11-dev libxinerama-dev
  # The Wayland saver: the client library, its protocols' XML (for wayland-scanner) and key maps.
  libwayland-dev wayland-protocols libxkbcommon-dev
  # The renderer's videos: FFmpeg's libraries (H.264, VP9, FFV1), and ffprobe to read them back.
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev ffmpeg
  # End-to-end tests of the Linux saver: displays, input, screenshots, a frozen clock, the host.
  xvfb xserver-xephyr xfonts-base xdotool imagemagick x11-utils x11-xserver-utils faketime xscreensaver procps
  # A real window manager, whose bindings and close the locked saver must withstand.
  i3-wm
  # End-to-end tests of the Wayland saver: a headless compositor, screenshots, keys, the idle daemon,
  # and wayvnc, whose virtual pointer gives the headless seat a pointer.
  sway grim wtype swayidle wayvnc
  # The fuzz targets: clang and its libFuzzer runtime.
  clang libclang-rt-14-dev
  # make dist: the package's checks, the web bundle, signing, a clean Debian root to install into.
  lintian zip unzip osslsigncode openssl debootstrap strace
  # The web bundle's README.txt sets up these servers; make dist's test serves the bundle with each.
  nginx-light apache2 caddy
)
if [ "${1:-}" = "--art" ]; then
  # Only needed to regenerate the delivered artwork from its sources.
  packages+=(librsvg2-bin libxml2-utils)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps: these packages are missing: ${missing[*]}" >&2
    echo "install-deps: run this once as root (or install sudo) to install them." >&2
    exit 1
  fi
  sudo=(sudo)
fi
fail() {
  echo "install-deps: $1 failed; the packages ${missing[*]} are not installed." >&2
  exit 1
}
echo "install-deps: installing ${missing[*]}"
# Through env, since sudo clears the environment.
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -qq)
"${apt[@]}" update || fail "apt-get update"
"${apt[@]}" install -y --no-install-recommends "${missing[@]}" || fail "apt-get install"
