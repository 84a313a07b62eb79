#!/usr/bin/env bash
# Builds the Windows installer (installer.nsi beside this script) with Debian's makensis:
#   make-installer.sh SCR32 SCR64 VERSION OUT.exe
# with THIRD-PARTY-NOTICES.txt for the libjpeg-turbo both .scr files link statically.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)

die() {
  echo "make-installer.sh: $*" >&2
  exit 2
}

[ $# -eq 4 ] || die "usage: make-installer.sh SCR32 SCR64 VERSION OUT.exe"
scr32=$1 scr64=$2 version=$3 out=$4

[[ $version =~ ^[0-9]+\.[0-9]+(\.[0-9]+)?$ ]] || die "VERSION must be major.minor or major.minor.patch, e.g. 2.0.1 (got '$version')"
# Windows versions have four numbers: 2.0 is 2.0.0.0, 2.0.1 is 2.0.1.0.
version4=$version.0
[[ $version == *.*.* ]] || version4=$version.0.0
for scr in "$scr32" "$scr64"; do
  [ -f "$scr" ] || die "no such file: $scr"
done
command -v makensis >/dev/null || die "makensis is missing: scripts/install-windows-deps.sh installs it (package nsis)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Under its own name, for makensis's warnings about names Windows treats specially.
built=$work/$(basename "$out")

# Fixed names in a folder of our own: the script sees no quotes or '$' from the caller's paths, and
# nothing of where the inputs lay reaches the installer.
cp "$scr32" "$work/saver-32.scr"
cp "$scr64" "$work/saver-64.scr"
"$here/../notices/make-notices.py" "$work/THIRD-PARTY-NOTICES.txt" "Both CorvaneOrielCalyx.scr files" libjpeg-turbo

# -NOCONFIG: the machine's /etc/nsisconf.nsh would otherwise be part of every build.
# -WX: a warning (a missing string in one language, an unused one) fails the build.
# SIGN_COMMAND (a shell command to which the file's path is added) signs the uninstaller as it is
# written into the installer, and the installer itself.
sign=()
[ -z "${SIGN_COMMAND:-}" ] || sign=("-DSIGN_COMMAND=$SIGN_COMMAND")
makensis -NOCONFIG -NOCD -V2 -WX -INPUTCHARSET UTF8 "${sign[@]}" \
  "-DSCR32=$work/saver-32.scr" "-DSCR64=$work/saver-64.scr" "-DNOTICES=$work/THIRD-PARTY-NOTICES.txt" \
  "-DVERSION=$version" "-DVERSION4=$version4" "-DOUTFILE=$built" \
  "$here/installer.nsi" >&2

mkdir -p "$(dirname "$out")"
mv "$built" "$out"
echo "$out: $(stat -c %s "$out") bytes"
