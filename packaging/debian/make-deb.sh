#!/usr/bin/env bash
# Builds the Debian package calyx_VERSION-REVISION_ARCH.deb from a build folder configured for /usr: the
# saver, its xscreensaver hack link, description and .desktop entry, the man page, the copyright (with
# the notices of the Wayland protocol code the saver carries), the changelog, whose top entry gives the
# version, and lintian's overrides. dpkg's own tools fill in the libraries' dependencies and the
# installed size.
# Usage: make-deb.sh BUILD-DIR OUT-DIR   (SOURCE_DATE_EPOCH pins every time stamp)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
out=$2
version=$(head -n1 "$root/VERSION")
arch=$(dpkg --print-architecture)
: "${SOURCE_DATE_EPOCH:?make-deb: SOURCE_DATE_EPOCH must be set, so that the package has no time of its own}"

# The Debian revision (after the last '-') is the package's own; the rest is the release's.
top=$(sed -n '1s/^calyx (\([^)]*\)).*/\1/p' "$here/changelog")
[[ $top == *-* ]] || { echo "make-deb: the changelog's top entry $top has no Debian revision" >&2; exit 1; }
[ "${top%-*}" = "$version" ] || { echo "make-deb: the changelog's top entry is $top, the VERSION file says $version" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/stage
umask 022
DESTDIR=$stage cmake --install "$build" --strip >/dev/null
[ -x "$stage/usr/bin/calyx" ] || { echo "make-deb: $build is not installed under /usr (configure it with CMAKE_INSTALL_PREFIX=/usr)" >&2; exit 1; }
doc=$stage/usr/share/doc/calyx
mkdir -p "$doc" "$stage/usr/share/man/man6" "$stage/usr/share/lintian/overrides"
{ cat "$here/copyright"; "$here/protocol-notices.py" "$build"/platform/wayland/protocols/*-protocol.c; } >"$doc/copyright"
# With a Debian revision the package is not native: its changelog is the Debian one by name.
gzip -9n <"$here/changelog" >"$doc/changelog.Debian.gz"
install -m 644 "$here/lintian-overrides" "$stage/usr/share/lintian/overrides/calyx"
sed "s/@VERSION@/$version/" "$here/calyx.6" | gzip -9n >"$stage/usr/share/man/man6/calyx.6.gz"
chmod 644 "$doc/copyright" "$doc/changelog.Debian.gz" "$stage/usr/share/man/man6/calyx.6.gz"

# dpkg-shlibdeps and dpkg-gencontrol read a source package's debian/ folder: control and changelog.
# Their warnings (a library linked but unused, say) reach the caller.
src=$work/src
mkdir -p "$src/debian" "$stage/DEBIAN"
cp "$here/control" "$here/changelog" "$src/debian/"
(cd "$src" && dpkg-shlibdeps -Tdebian/substvars "$stage/usr/bin/calyx")
grep -q '^shlibs:Depends=.' "$src/debian/substvars" || { echo "make-deb: dpkg-shlibdeps found no libraries" >&2; exit 1; }
# Before md5sums: dpkg-gencontrol counts what the package folder holds then into Installed-Size.
(cd "$src" && dpkg-gencontrol -pcalyx -P"$stage" -Tdebian/substvars)
(cd "$stage" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

mkdir -p "$out"
deb=$out/calyx_${top}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb"
