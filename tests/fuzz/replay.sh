#!/usr/bin/env bash
# Replays every input of one kind (scene, script, settings, preferences, special) on which the
# fuzzer ever found a fault (tests/fuzz/regressions/KIND/, large ones gzipped); each must now
# load or be refused with a message, and never crash or hang.
set -euo pipefail
fuzz="$1"
src="$2"
kind="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$src/tests/fuzz/regressions/$kind" "$work/$kind"
find "$work" -name '*.gz' -exec gzip -d {} +
"$fuzz" --replay "$work"
