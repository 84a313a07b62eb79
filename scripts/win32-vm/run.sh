#!/usr/bin/env bash
# Runs the 32-bit flavour's tests inside the emulated machine, for hosts that run no i386 code:
# hands BUILD_DIR (the win32 preset's build) in on a second disk, boots the system image under
# qemu, follows its report and fails when a test fails, printing that test's output.
# Usage: run.sh BUILD_DIR [all|smoke|CASE...]: the unit tests and then the whole end-to-end suite,
# its smoke, or the named cases (as unittest names them: SaverMode, Setup.test_the_close_box_ends_it).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
# shellcheck source=common.sh
. "$here/common.sh"
build=$(cd "$1" && pwd)
shift
what=${*:-all}

# The smoke: the full-screen saver showing and ending on an edge move, /a storing a password, the
# setup window's close box, the monitors as 32-bit Wine sees them, and the installer. The whole
# suite takes about a quarter of an hour under emulation; the limits leave room for a machine busy
# with other work.
case $what in
  all) e2e_cases="" e2e_limit=3600 vm_limit=4500 ;;
  smoke) e2e_cases="Scenarios.test_edge_band_ends_it
Password.test_change_stores_the_scrambled_password_and_esc_answers_nothing Setup.test_the_close_box_ends_it
TwoMonitors.test_the_scene_on_the_first_the_second_black_and_a_key_ends_it Installer"
         e2e_limit=900 vm_limit=1800 ;;
  *) e2e_cases=$what e2e_limit=3600 vm_limit=4500 ;;
esac
case $build in
  "$repo"/*) ;;
  *) vm_log "the build folder must lie inside the project ($repo)"; exit 2 ;;
esac

image=$("$here/make-image.sh")/root.img

work=$build/win32-vm
logs=$work/logs
rm -rf "$work"
mkdir -p "$logs" "$work/in/tree"
# The project's files and the build's programs at the same places as here; the guest links this
# path to them, so the test commands ctest lists run there unchanged.
tar -C "$repo" --exclude=./.git --exclude='./build*' --exclude=./out -cf - . | tar -C "$work/in/tree" -xf -
(cd "$repo" && find "${build#"$repo"/}" -path '*/win32-vm' -prune -o -path '*/wineprefix' -prune -o -type f \
   \( -name '*.exe' -o -name '*.scr' -o -name '*.dll' -o -name CMakeCache.txt \) -print0 \
   | xargs -0 -r cp --parents -t "$work/in/tree")
# The end-to-end suite's scrambler, built for this machine, which the guest's system runs as well.
scramble=$("$repo/scripts/native-scramble.sh")
(cd "$repo" && cp --parents "${scramble#"$repo"/}" "$work/in/tree")
ctest --test-dir "$build" --show-only=json-v1 >"$work/tests.json"
python3 - "$work/tests.json" >"$work/in/unit-tests.sh" <<'PY'
import json, shlex, sys
# Only the programs that run under Wine: checks that read the build with this machine's tools stay here.
for test in json.load(open(sys.argv[1]))["tests"]:
    if not test["command"][0].endswith("/wine-run.sh"):
        continue
    props = {p["name"]: p["value"] for p in test.get("properties", [])}
    words = [test["name"], props.get("WORKING_DIRECTORY", "/")] + test["command"]
    print("unit_test " + " ".join(shlex.quote(w) for w in words))
PY
cat >"$work/in/config" <<CONFIG
repo=$repo
build=$build
unit_limit=600
e2e_limit=$e2e_limit
e2e_cases="$(echo $e2e_cases)"
scramble=$scramble
CONFIG
cp "$here/guest-run.sh" "$work/in/guest.sh"
vm_disk "$work/in" "$work/in.img"
vm_log "$(grep -c '^unit_test' "$work/in/unit-tests.sh") unit test programs and the end-to-end suite ($what) on the VM"

tail -n +1 -F "$logs/report.log" >&2 2>/dev/null &
follower=$!
rc=0
step "the VM's run of the tests" "$vm_limit" "$logs/qemu.log" vm_boot "$image" snapshot "$work/in.img" "$logs" \
  || rc=$?
sleep 1
kill "$follower" 2>/dev/null || true
wait "$follower" 2>/dev/null || true

if ! grep -q '^calyx-vm: exit ' "$logs/report.log"; then
  last=$(grep '^calyx-vm: step: ' "$logs/report.log" | tail -n 1 | sed 's/^calyx-vm: step: //')
  vm_log "the VM ended without finishing its tests; the last step begun: ${last:-none (it did not get to the tests)}"
  vm_log "the end of its console ($logs/console.log):"
  tail -n 30 "$logs/console.log" >&2
  exit 1
fi
[ "$rc" -eq 0 ] || exit 1
grep -q '^calyx-vm: exit 0$' "$logs/report.log"
