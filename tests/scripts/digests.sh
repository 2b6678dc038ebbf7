#!/usr/bin/env bash
# Whole-run digests: the playthrough and monkey tests compare a run with itself, so a change that
# alters every run alike (a different draw from the random source, a frame more or less) passes
# them. These pins catch it. Each run starts from a fresh data folder, whose path is written in
# the trace when the preferences file is first saved, so it is replaced by DATA before hashing.
#
# When a pin fails: if the change of behaviour is a fault, fix it. If it is deliberate, put the
# new digest printed below in place of the old one here, in the same commit, and say in the
# commit message why every run now differs. tests/web/cases/monkey.mjs and autoplay.mjs read
# the same pins from this file.
set -euo pipefail
bin="$1"
# The store address changes what the title shows; the pins are of the shipped settings.
unset SKYWRENCH_STOREURL
# name | expected md5 | arguments
pins=(
  "autoplay_1_2|a958b16337303bc963f03f9b54eb13a8|--autoplay 1,2"
  "monkey_5_120|61bc39b29da78e34955988e297b9e98d|--monkey 5 --seconds 120"
)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for pin in "${pins[@]}"; do
  IFS='|' read -r name want args <<<"$pin"
  data="$work/data-$name"
  # shellcheck disable=SC2086  # the arguments are words
  if ! "$bin" --headless --data "$data" $args --trace "$work/$name.jsonl" 2>"$work/$name.err"; then
    echo "FAIL: $name ($args) did not run to its end:" >&2
    cat "$work/$name.err" >&2
    failed=$((failed + 1))
    continue
  fi
  got=$(sed "s#$data#DATA#g" "$work/$name.jsonl" | md5sum | cut -d' ' -f1)
  if [ "$got" != "$want" ]; then
    echo "FAIL: the whole trace of $args changed: md5 $got, pinned $want." >&2
    echo "  A fault: find the first differing event against the trace of the last good build." >&2
    echo "  A deliberate change of behaviour: set the pin '$name' in tests/scripts/digests.sh to" >&2
    echo "  $got in the same commit, and say in its message why every such run changed." >&2
    failed=$((failed + 1))
  fi
done
[ "$failed" -eq 0 ] || exit 1
echo "digests: ok"
