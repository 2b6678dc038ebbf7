#!/usr/bin/env bash
# The browser build's packages by scene and its WebP pages (tests/tools/web_packages_test.py).
set -euo pipefail
src="$2"
python3 "$src/tests/tools/web_packages_test.py" -v 2>&1 | tail -n 20
exit "${PIPESTATUS[0]}"
