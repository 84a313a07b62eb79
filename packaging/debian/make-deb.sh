#!/usr/bin/env bash
# Builds the Debian package calyx_VERSION_ARCH.deb from a build folder configured for /usr: the saver,
# its xscreensaver hack link, description and .desktop entry, the man page, the copyright and the
# changelog, with the libraries' dependencies worked out by dpkg-shlibdeps.
# Usage: make-deb.sh BUILD-DIR OUT-DIR   (SOURCE_DATE_EPOCH pins every time stamp)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
out=$2
version=$(head -n1 "$root/VERSION")
arch=$(dpkg --print-architecture)
: "${SOURCE_DATE_EPOCH:?make-deb: SOURCE_DATE_EPOCH must be set, so that the package has no time of its own}"

top=$(sed -n '1s/^calyx (\([^)]*\)).*/\1/p' "$here/changelog")
[ "$top" = "$version" ] || { echo "make-deb: the changelog's top entry is $top, the VERSION file says $version" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/stage
umask 022
DESTDIR=$stage cmake --install "$build" --strip >/dev/null
[ -x "$stage/usr/bin/calyx" ] || { echo "make-deb: $build is not installed under /usr (configure it with CMAKE_INSTALL_PREFIX=/usr)" >&2; exit 1; }
doc=$stage/usr/share/doc/calyx
mkdir -p "$doc" "$stage/usr/share/man/man6"
install -m 644 "$here/copyright" "$doc/copyright"
gzip -9n <"$here/changelog" >"$doc/changelog.gz"
sed "s/@VERSION@/$version/" "$here/calyx.6" | gzip -9n >"$stage/usr/share/man/man6/calyx.6.gz"
chmod 644 "$doc/changelog.gz" "$stage/usr/share/man/man6/calyx.6.gz"

# dpkg-shlibdeps reads a source package's control file; a one-line stand-in does.
mkdir -p "$work/src/debian"
printf 'Source: calyx\n' >"$work/src/debian/control"
shlibs=$(cd "$work/src" && dpkg-shlibdeps -O "$stage/usr/bin/calyx" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[ -n "$shlibs" ] || { echo "make-deb: dpkg-shlibdeps found no libraries" >&2; exit 1; }

mkdir -p "$stage/DEBIAN"
size=$(du -sk --exclude=DEBIAN "$stage" | cut -f1)
sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@INSTALLED_SIZE@/$size/" -e "s/@SHLIBS@/$shlibs/" \
  "$here/control.in" >"$stage/DEBIAN/control"
(cd "$stage" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

mkdir -p "$out"
deb=$out/calyx_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb"
