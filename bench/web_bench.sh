#!/usr/bin/env bash
# The web build as a phone on a slow mobile link, side by side with a bare WebGL page:
#   bash bench/web_bench.sh [--runs N] [--cores N] [--max-age S] [--local] [[NAME=]SITE_DIR ...]
# (SITE_DIR: build-web/site; build it with scripts/web.sh; several folders, e.g. an old build
# and a new one, are measured in turns and printed side by side.) For each: the first visit,
# the second (installed, online) and one with no network, each to the first drawn frame; the
# bytes received before the first visit's frame; the whole site as sent. --local adds the
# figures on an unpaced localhost beside the desktop's (sizes, first frame, memory, GPU work,
# frame rate). Not a test: it prints.
set -euo pipefail
# Site folders are taken from where it is run.
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/web_test_deps.sh"
if [[ " $* " == *" --local "* ]]; then
  [ -x "$here/build/skywrench" ] || (cd "$here" && bash scripts/build.sh build >/dev/null)
fi
exec node "$here/bench/web_bench.mjs" "$@"
