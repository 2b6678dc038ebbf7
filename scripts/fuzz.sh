#!/usr/bin/env bash
# The long fuzzing round: N mutated inputs of each kind (scene files, scripts, settings, the
# preferences file, special files at the game's paths) fed to the game's own loaders, each in a child process watched for crashes, hangs and sanitizer
# reports. Prints each failing case, a line per kind, then "N passed, M failed"; failing inputs
# are saved under FOLDER/<kind>/ (they belong in tests/fuzz/regressions/ once mended).
# Usage: bash scripts/fuzz.sh [N [SEED [FOLDER]]]   (default 10000 1 fuzz-failures)
# With SKY_SANITIZE=1 the round runs in the AddressSanitizer and UndefinedBehaviorSanitizer build.
set -uo pipefail
cd "$(dirname "$0")/.."
n="${1:-10000}"; seed="${2:-1}"; out="${3:-fuzz-failures}"
bash scripts/deps.sh
if [ "${SKY_SANITIZE:-}" = "1" ]; then
  dir=build-asan
  bash scripts/build.sh "$dir" -DSKY_SANITIZE=ON -DSKY_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null || exit 2
else
  dir=build
  bash scripts/build.sh "$dir" >/dev/null || exit 2
fi
"$dir/tools/fuzz/skywrench_fuzz" --cases "$n" --seed "$seed" --save "$out"
status=$?
[ "$status" -eq 1 ] && echo "failing inputs: $out/"
exit "$status"
