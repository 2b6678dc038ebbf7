#!/usr/bin/env bash
# Replays every input the fuzzer ever failed on (tests/fuzz/regressions/<kind>/, large ones
# gzipped); each must now load or be refused with a message, and never crash or hang.
set -euo pipefail
fuzz="$1"
src="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$src/tests/fuzz/regressions/." "$work/"
find "$work" -name '*.gz' -exec gzip -d {} +
"$fuzz" --replay "$work"
