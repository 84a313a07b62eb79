#!/usr/bin/env bash
# Builds both Windows flavours with their tests and runs them under Wine: the unit tests, then the
# end-to-end suite under Xvfb. Where this machine runs no 32-bit code, the 32-bit flavour's unit tests
# and a smoke of its .scr run in the emulated machine of scripts/win32-vm/ instead (its whole suite
# there: make test-win32-vm). The import tables of both are checked everywhere.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-2}

runnable=(win64)
if [ "$(scripts/runs-i386.sh)" = yes ]; then
  runnable=(win32 win64)
else
  echo "test-windows: this machine runs no 32-bit x86 code (Exec format error): the 32-bit flavour's" \
       "unit tests and a smoke of its .scr run in an emulated machine, its whole suite in make test-win32-vm"
fi

for preset in win32 win64; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done
# The release's installer, for each flavour's suite to install, run and uninstall (the 64-bit one's
# where Wine runs 32-bit programs too).
packaging/windows/make-installer.sh build-win32/CorvaneOrielCalyx.scr build-win64/CorvaneOrielCalyx.scr \
  "$(head -n1 VERSION)" build-win32/installer/CorvaneOrielCalyx-setup.exe >/dev/null
mkdir -p build-win64/installer
cp build-win32/installer/CorvaneOrielCalyx-setup.exe build-win64/installer/
CALYX_SCRAMBLE=$(scripts/native-scramble.sh)
export CALYX_SCRAMBLE
for preset in win32 win64; do
  if [[ " ${runnable[*]} " == *" $preset "* ]]; then
    ctest --preset "$preset" -j "$jobs"
    python3 tests/windows/e2e_test.py "build-$preset"
  else
    # The import table is read on this machine, whatever it runs.
    ctest --preset "$preset" -R '^calyx_scr_imports$'
  fi
done
if [[ " ${runnable[*]} " != *" win32 "* ]]; then
  scripts/test-win32.sh smoke
fi
