#!/usr/bin/env bash
# Sets up, builds and runs every test. In CI (CI=true) the tests also run once more under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# In CI a new warning stops the build.
werror=()
if [ "${CI:-}" = "true" ]; then werror=(-DSKY_WERROR=ON); fi
bash scripts/build.sh build "${werror[@]}"
(cd build && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
# The browser build and its tests in headless Chromium as a phone, once (no sanitizers there).
echo "== the web build and the browser tests"
bash scripts/web.sh
bash scripts/lint_workflows.sh
bash tests/web/run.sh
if [ "${CI:-}" = "true" ] || [ "${SKY_SANITIZE:-}" = "1" ]; then
  echo "== again under AddressSanitizer and UndefinedBehaviorSanitizer"
  bash scripts/build.sh build-asan -DSKY_SANITIZE=ON -DSKY_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug "${werror[@]}"
  (cd build-asan && UBSAN_OPTIONS=print_stacktrace=1 \
     ctest --output-on-failure --parallel "$(nproc)" --timeout 900)
fi
