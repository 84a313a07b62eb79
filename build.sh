#!/bin/sh
# The README's commands on a machine that may not even have make: installs the project's packages
# when make is missing, then runs make with the given targets (./build.sh run, ./build.sh test).
set -eu
cd "$(dirname "$0")"
if ! command -v make >/dev/null 2>&1; then
  echo "build.sh: make is missing; installing the project's packages first."
  scripts/install-deps.sh
fi
exec make "$@"
