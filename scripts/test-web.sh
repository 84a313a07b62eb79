#!/usr/bin/env bash
# The web page's tests: Debian's Chromium, headless, drives build-web/page/ served as make run-web
# serves it, and compares its stills with build/calyx-render's frames.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
for needed in build-web/page/calyx.wasm build/calyx-render tests/web/node_modules/puppeteer-core; do
  if [ ! -e "$root/$needed" ]; then
    echo "test-web: $needed is missing; make web build first (make test-web does both)." >&2
    exit 1
  fi
done
cd "$root/tests/web"
# The cases of one file run one after another, as the timing cases need.
exec timeout 600 node --test page_test.js
