#!/usr/bin/env bash
# The grown-ups' door's sums in the simulator: a run replays its sums (no --seed is --seed 1),
# different seeds ask different sums, and a monkey's run draws from its own seed.
set -euo pipefail
# The store buttons show only with a store; the shipped settings name none.
export SKYWRENCH_STOREURL=https://store.example.com
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

printf 'wait 3\ntap grownUpsBtn\nwait 0.5\ntap gateCloseBtn\nwait 0.5\ntap rateBtn\nwait 0.5\n' > "$work/s.txt"
# The sums one run asks, in order.
asked() {
  rm -rf "$work/data"
  "$bin" --headless --script "$work/s.txt" --data "$work/data" --trace - "$@" 2>/dev/null |
    grep '"ev":"gate","op":"open"' | sed -E 's/.*"question":"([a-zA-Z0-9]+)".*/\1/' | tr '\n' ' '
}
plain=$(asked)
[ "$(echo "$plain" | wc -w)" -eq 2 ] || fail "the door opened twice and named its sums: '$plain'"
[ "$(asked)" = "$plain" ] || fail "a run without --seed asks the same sums each time"
[ "$(asked --seed 1)" = "$plain" ] || fail "no --seed is --seed 1"
[ "$(asked --seed 9)" = "$(asked --seed 9)" ] || fail "the same seed asks the same sums"
kinds=$(for s in 2 3 4 5 6 7; do asked --seed "$s"; echo; done | sort -u | wc -l)
[ "$kinds" -gt 1 ] || fail "six seeds all asked the same sums"

# Monkey runs: the sums of the first opening differ from seed to seed.
firsts=$(for s in 1 2 3 4 5 6 7 8; do
  rm -rf "$work/m"
  "$bin" --headless --monkey "$s" --seconds 20 --data "$work/m" --trace - 2>/dev/null |
    grep '"ev":"gate","op":"open"' | awk 'NR == 1' | sed -E 's/.*"question":"([a-zA-Z0-9]+)".*/\1/'
done | sort -u | wc -l)
[ "$firsts" -gt 1 ] || fail "eight monkey seeds all met the same first sum"
echo "door_seed: ok"
