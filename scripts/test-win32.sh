#!/usr/bin/env bash
# Runs the 32-bit flavour's tests (build-win32/, built): directly under 32-bit Wine where this
# machine runs i386 code, else inside the emulated machine of scripts/win32-vm/.
# Usage: test-win32.sh [all|smoke]; smoke (in the emulated machine only) runs the unit tests and
# four end-to-end cases, for a run a few minutes long.
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-all}
CALYX_SCRAMBLE=$(scripts/native-scramble.sh)
export CALYX_SCRAMBLE
if [ "$(scripts/runs-i386.sh)" = yes ]; then
  ctest --preset win32 -j "${JOBS:-2}"
  python3 tests/windows/e2e_test.py build-win32
else
  echo "test-win32: this machine runs no 32-bit x86 code (Exec format error); the 32-bit flavour's" \
       "tests ($what) run in an emulated machine (scripts/win32-vm/)"
  scripts/win32-vm/run.sh build-win32 "$what"
fi
