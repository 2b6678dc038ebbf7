#!/usr/bin/env bash
# The browser tests: headless Chromium as a phone against the built site.
#   bash tests/web/run.sh [SITE_DIR] [NAME_FILTER]     (SITE_DIR: build-web/site)
# Prints one line per case and "N passed, M failed"; exits non-zero when any failed.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/web_test_deps.sh
exec node tests/web/run.mjs "$@"
