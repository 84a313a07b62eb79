#!/usr/bin/env bash
# make dist as a publisher and its users meet it: signed with a certificate made here and verified;
# built twice to the same bytes; every file that embeds a library names it in the notices it ships;
# the package clean under lintian, installed into clean Debian 12 and 13 roots with its dependencies,
# run, and purged without a trace; the installer's contents and version; the web bundle unpacked (the
# release's files and no others), served by nginx, Apache and Caddy as its README.txt sets them up, and
# its stills compared with the renderer's.
# Usage: test-dist.sh (from make test, after the builds). Runs as root (the clean root is a chroot).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
version=$(head -n1 VERSION)
work=$(mktemp -d)
mounted=()
cleanup() {
  local m
  for m in "${mounted[@]}"; do umount "$m" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
step() { echo "test-dist: $*"; }
fail() { echo "test-dist: FAILED: $*" >&2; failures=$((failures + 1)); }

installer=dist/CorvaneOrielCalyx-$version-setup.exe
deb=dist/calyx_$(sed -n '1s/^calyx (\([^)]*\)).*/\1/p' packaging/debian/changelog)_$(dpkg --print-architecture).deb
zip=dist/corvane-oriel-calyx-web-$version.zip

step "signed with a certificate of our own"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Calyx test publisher" \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
SIGN_CERT=$work/cert.pem SIGN_KEY=$work/key.pem scripts/make-dist.sh >"$work/signed.log" 2>&1 ||
  { cat "$work/signed.log" >&2; fail "make dist with a certificate"; }
osslsigncode verify -CAfile "$work/cert.pem" -in "$installer" >"$work/verify.log" 2>&1 ||
  { cat "$work/verify.log" >&2; fail "the signed installer does not verify"; }
# Both savers (the same name twice: -aou keeps the second beside the first) and the uninstaller.
7z x -y -aou -o"$work/signed" "$installer" >/dev/null 2>&1 || fail "7z cannot unpack the installer"
inside=("$work/signed/Uninstall.exe" "$work/signed/\$SYSDIR/CorvaneOrielCalyx.scr" "$work/signed/\$SYSDIR/CorvaneOrielCalyx_1.scr")
for file in "${inside[@]}"; do
  osslsigncode verify -CAfile "$work/cert.pem" -in "$file" >/dev/null 2>&1 || fail "${file#"$work"/signed/} is not signed"
done

step "unsigned, twice, to the same bytes"
scripts/make-dist.sh >"$work/first.log" 2>&1 || { cat "$work/first.log" >&2; fail "make dist"; }
grep -q "the Windows files are not signed" "$work/first.log" || fail "make dist does not say the files are unsigned"
cp dist/SHA256SUMS "$work/first.sums"
scripts/make-dist.sh >"$work/second.log" 2>&1 || { cat "$work/second.log" >&2; fail "make dist, again"; }
cmp -s dist/SHA256SUMS "$work/first.sums" || { diff "$work/first.sums" dist/SHA256SUMS >&2; fail "two runs differ"; }
(cd dist && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the files"
[ "$(cd dist && ls | sort | tr '\n' ' ')" = "$(printf '%s\n' SHA256SUMS "${installer#dist/}" "${deb#dist/}" "${zip#dist/}" | sort | tr '\n' ' ')" ] ||
  fail "dist/ holds $(ls dist)"

step "the installer"
python3 tests/windows/check_installer.py "$installer" "$version" || fail "the installer's contents or version"

step "the notices name what each file embeds"
(cd tests/dist && python3 -m unittest -q check_notices_test) || fail "the notices check's own cases"
python3 tests/dist/check_notices.py "$installer" "$deb" "$zip" || fail "a file embeds a library its notices do not name"

step "the package under lintian"
lintian --fail-on error,warning "$deb" 2>&1 | grep -v 'running with root privileges' || true
lintian --fail-on error,warning "$deb" >/dev/null 2>&1 || fail "lintian reports errors or warnings"

in_root() { chroot "$chroot_dir" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
# A user who has listed the saver as the README says opens xscreensaver-settings (as that user: it
# refuses root), on a display of this machine's (its socket is abstract, so the root reaches it): the
# saver is the one chosen, so the settings read its description to show it.
settings_find_the_description() {
  local home=$chroot_dir/tmp/home display_file=$work/display pid trace=$work/settings.trace
  # Nothing of an earlier root's run: its display number or its trace would be read as this one's.
  rm -f "$display_file" "$trace"
  mkdir -p "$home"
  printf 'mode: one\nselected: 0\nprograms: "Corvane Oriel Calyx" calyx --root \\n\\\n\n' >"$home/.xscreensaver"
  chown -R 65534:65534 "$home"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$display_file" 2>/dev/null &
  pid=$!
  local i display=
  for i in $(seq 100); do display=$(cat "$display_file"); [ -n "$display" ] && break; sleep 0.1; done
  setsid strace -f -e trace=openat -o "$trace" chroot --userspec=65534:65534 "$chroot_dir" \
    env -i PATH=/usr/bin:/bin HOME=/tmp/home DISPLAY=":$display" xscreensaver-settings >"$work/settings.log" 2>&1 &
  local settings=$!
  for i in $(seq 600); do
    grep -q 'config/calyx.xml", O_RDONLY) = [0-9]' "$trace" 2>/dev/null && break
    sleep 0.1
  done
  grep -q 'config/calyx.xml", O_RDONLY) = [0-9]' "$trace" 2>/dev/null ||
    { cat "$work/settings.log" >&2; fail "$release: xscreensaver-settings does not read the saver's description"; }
  kill -- -"$settings" "$pid" 2>/dev/null || true
  wait "$settings" "$pid" 2>/dev/null || true
  rm -rf "$home"
}
# The package in a clean root of one Debian release: installed, run, found by the settings, purged.
package_in_clean_root() {
  local suite=$1 release=$2 tarball out hack left
  tarball=$(scripts/debian-root.sh "$suite")
  chroot_dir=$work/root-$suite
  mkdir "$chroot_dir"
  tar -C "$chroot_dir" -xf "$tarball"
  cp /etc/resolv.conf "$chroot_dir/etc/resolv.conf"
  mount -t proc proc "$chroot_dir/proc" && mounted+=("$chroot_dir/proc")
  cp "$deb" "$chroot_dir/tmp/"
  # With xscreensaver, its suggested host, whose settings are to find the saver's description.
  if in_root apt-get -qq update >"$work/apt.log" 2>&1 &&
     in_root apt-get -y -qq install --no-install-recommends "/tmp/${deb#dist/}" xscreensaver >>"$work/apt.log" 2>&1; then
    out=$(in_root calyx --version) || fail "$release: calyx --version in the clean root"
    [ "$out" = "calyx (Corvane Oriel Calyx) $version" ] || fail "$release: calyx --version printed: $out"
    hack=$(in_root /usr/libexec/xscreensaver/calyx --version) || fail "$release: the hack link does not run"
    [ "$hack" = "$out" ] || fail "$release: the hack link printed: $hack"
    in_root sh -c 'grep -q "<command arg=\"--root\"/>" /usr/share/xscreensaver/config/calyx.xml' ||
      fail "$release: the description does not start the hack with --root"
    in_root grep -qx 'OnlyShowIn=MATE;' /usr/share/applications/screensavers/calyx.desktop ||
      fail "$release: the .desktop entry is not for MATE's list alone"
    in_root sh -c 'man -w calyx' >/dev/null 2>&1 || in_root test -f /usr/share/man/man6/calyx.6.gz || fail "$release: no man page"
    settings_find_the_description
    in_root apt-get -y -qq purge calyx >>"$work/apt.log" 2>&1 || fail "$release: apt-get purge calyx"
    in_root dpkg -s calyx >/dev/null 2>&1 && fail "$release: calyx is still installed"
    left=$(in_root find / -xdev -path /proc -prune -o -name '*calyx*' -print | grep -v '^/tmp/' || true)
    [ -z "$left" ] || fail "$release: left behind after the purge: $left"
  else
    tail -n 30 "$work/apt.log" >&2
    fail "$release: apt-get install of the package in a clean root"
  fi
  umount "$chroot_dir/proc" 2>/dev/null || true
  rm -rf "$chroot_dir"
}
step "the package in a clean Debian 12"
package_in_clean_root bookworm "Debian 12"
step "the package in a clean Debian 13"
package_in_clean_root trixie "Debian 13"

step "the web bundle, unpacked and served"
# Readable by the servers' own users, which serve it below; the rest of $work stays unlisted.
chmod 711 "$work"
mkdir -m 755 "$work/site"
(cd "$work/site" && unzip -q "$root/$zip")
page=$work/site/corvane-oriel-calyx-web-$version
for file in index.html page.js page.css calyx.js calyx.wasm DejaVuSans.ttf favicon.ico README.txt \
  THIRD-PARTY-NOTICES.txt calyx.wasm.gz calyx.js.gz DejaVuSans.ttf.gz; do
  [ -f "$page/$file" ] || fail "the bundle has no $file"
done
# Only the release's files, with their .gz: never one an older build left in the page's folder.
for file in "$page"/*; do
  case $(basename "${file%.gz}") in
    index.html | page.js | page.css | calyx.js | calyx.wasm | DejaVuSans.ttf | favicon.ico | README.txt | THIRD-PARTY-NOTICES.txt) ;;
    *) fail "the bundle holds $(basename "$file"), which is no file of the release" ;;
  esac
done
for gz in "$page"/*.gz; do
  cmp -s <(gzip -dc "$gz") "${gz%.gz}" || fail "$(basename "$gz") is not ${gz%.gz}, compressed"
done
# Compressed by size, as README.txt says, and named there.
for file in "$page"/*; do
  [[ $file != *.gz ]] || continue
  name=$(basename "$file")
  if [ "$(stat -c %s "$file")" -gt 1024 ]; then
    [ -f "$file.gz" ] || fail "$name is over 1 KiB and has no .gz"
    grep -qw -- "$name" <(sed -n '/Here they are:/,/smaller files/p' "$page/README.txt") || fail "README.txt does not name $name"
  else
    [ ! -e "$file.gz" ] || fail "$name is 1 KiB or less and has a .gz"
  fi
done
grep -q 'http-equiv="Content-Security-Policy" content="default-src '"'self'"'; script-src '"'self'"' '"'wasm-unsafe-eval'"';' \
  "$page/index.html" || fail "index.html has no Content-Security-Policy of its own files"
grep -q '<script>' "$page/index.html" && fail "index.html has an inline script"
grep -q "Corvane Oriel Calyx $version" "$page/index.html" || fail "index.html does not name version $version"
python3 tests/dist/check_servers.py "$page" || fail "a server set up as README.txt says serves the bundle wrongly"
(cd tests/web && CALYX_WEB_PAGE=$page timeout 300 node --test --test-name-pattern='stills|no request' page_test.js) \
  >"$work/web.log" 2>&1 || { tail -n 40 "$work/web.log" >&2; fail "the page's stills from the bundle"; }

if [ "$failures" -ne 0 ]; then
  echo "test-dist: $failures failed" >&2
  exit 1
fi
echo "test-dist: passed"
