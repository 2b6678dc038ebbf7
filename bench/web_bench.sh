#!/usr/bin/env bash
# The web build's figures beside the desktop's, measured side by side in one run:
#   bash bench/web_bench.sh [SITE_DIR]        (SITE_DIR: build-web/site; build it with scripts/web.sh)
# Download sizes compressed as a server sends them, against the budget; the time from
# navigation to the first drawn frame; the browser's memory on the title; one title frame's
# GPU work as the renderer counts it; the frame rate as a phone. Not a test: it prints.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web_test_deps.sh
[ -x build/skywrench ] || bash scripts/build.sh build >/dev/null
exec node bench/web_bench.mjs "$@"
