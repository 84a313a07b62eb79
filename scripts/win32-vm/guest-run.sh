#!/bin/sh
# Runs inside the test VM as the second disk's guest.sh: the 32-bit flavour's unit tests, one Wine
# start per test program, then the end-to-end suite (whole or its smoke cases) under 32-bit Wine,
# each with a time limit. Prints a line per step (the host names the step a stuck VM was in), the
# whole output of a failed test program and of the suite, and at the end "calyx-vm: exit CODE".
in=/mnt/in
# repo, build, unit_limit, e2e_limit, e2e_cases, scramble: written by run.sh.
. "$in/config"
say() { echo "calyx-vm: $*"; }
now() { cut -d' ' -f1 /proc/uptime; }
since() { echo "$(now) $1" | awk '{ printf "%.1f", $1 - $2 }'; }

say "up after $(now) s (kernel and init)"
mkdir -p "$(dirname "$repo")"
ln -sfn "$in/tree" "$repo"
# The image's prefix stays as it was made, for the end-to-end suite to copy; the unit tests (which
# write to the registry) get a copy of their own.
say "step: a copy of the Wine prefix"
began=$(now)
cp -a /var/lib/calyx/wineprefix /tmp/wineprefix
say "Wine prefix copied in $(since "$began") s"
export WINEPREFIX=/tmp/wineprefix WINEARCH=win32 WINEDEBUG=-all \
       WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
passed=0
failed=0

say "step: the first Wine program"
began=$(now)
# One wineserver for all the unit tests, so later programs skip its start and the prefix's loading.
wineserver -p
wine cmd /c exit >/dev/null 2>&1
say "first Wine program ran in $(since "$began") s"

# unit_test NAME WORKING_DIRECTORY COMMAND...: one test program as ctest would run it.
unit_test() {
  name=$1 dir=$2
  shift 2
  say "step: unit test $name"
  began=$(now)
  (cd "$dir" && timeout -k 10 "$unit_limit" "$@") >/tmp/unit.log 2>&1
  rc=$?
  if [ "$rc" -eq 0 ]; then
    passed=$((passed + 1))
    say "PASS $name ($(since "$began") s)"
  else
    failed=$((failed + 1))
    [ "$rc" -eq 124 ] && rc="$rc: ended after $unit_limit s"
    say "FAIL $name (exit code $rc, $(since "$began") s); its output:"
    cat /tmp/unit.log
    say "end of the output of $name"
  fi
}
began_units=$(now)
. "$in/unit-tests.sh"
say "unit tests took $(since "$began_units") s"
wineserver -k

# The image's prefix copied instead of a new one, and the suite's waits stretched for the emulation.
export CALYX_E2E_WINEPREFIX=/var/lib/calyx/wineprefix CALYX_E2E_SLOWDOWN=5 CALYX_SCRAMBLE="$scramble"
say "step: end-to-end suite ${e2e_cases:-(every case)}"
began=$(now)
# Its output as it comes, so that a stuck case shows; the exit code through a file (no pipefail).
# shellcheck disable=SC2086
{ timeout -k 10 "$e2e_limit" python3 -u "$repo/tests/windows/e2e_test.py" "$build" $e2e_cases 2>&1; echo $? >/tmp/e2e.rc; } \
  | tee /tmp/e2e.log
rc=$(cat /tmp/e2e.rc)
e2e_ok=$(grep -c '\.\.\. ok$' /tmp/e2e.log)
e2e_bad=$(grep -cE '\.\.\. (FAIL|ERROR)$' /tmp/e2e.log)
passed=$((passed + e2e_ok))
failed=$((failed + e2e_bad))
if [ "$rc" -ne 0 ]; then
  [ "$e2e_bad" -eq 0 ] && failed=$((failed + 1))
  [ "$rc" -eq 124 ] && rc="$rc: ended after $e2e_limit s"
  say "FAIL end-to-end suite (exit code $rc)"
fi
say "end-to-end suite took $(since "$began") s"

echo "win32-vm: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
say "exit $?"
