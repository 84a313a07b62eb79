#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with; does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libjpeg62-turbo-dev libjpeg-turbo-progs libpng-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libsdl2-dev
)
if [ "${1:-}" = "--art" ]; then
  # Only needed to regenerate the delivered artwork from its sources.
  packages+=(librsvg2-bin libxml2-utils imagemagick)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
