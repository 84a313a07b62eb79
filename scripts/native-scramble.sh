#!/usr/bin/env bash
# Builds calyx-scramble, the core's password scrambler as a program of this machine (the native
# preset), and prints its path: the Windows end-to-end suite takes the stored form of a password
# from it ($CALYX_SCRAMBLE), as the Linux suite does.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset native >/dev/null
cmake --build --preset native -j "${JOBS:-2}" --target calyx-scramble >/dev/null
echo "$PWD/build/calyx-scramble"
