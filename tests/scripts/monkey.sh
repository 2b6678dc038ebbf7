#!/usr/bin/env bash
# A fixed set of monkey seeds: random mashing, then the autoplay must finish the game, and the
# mashing never gets past the grown-ups' door: no run leaves for a web page (no `url` event).
# Twelve seeds of 120 s each visit every scene and, between them, every tool number; the
# list is short enough for CI and for the sanitizer build.
set -euo pipefail
# The shipped settings name no store, and then the title has no store buttons: give the runs one,
# so that the door stands before a real page and mashing is tried against it.
export SKYWRENCH_STOREURL="${SKYWRENCH_STOREURL:-https://store.example.com}"
bin="$1"
seeds="${MONKEY_SEEDS:-1 2 3 4 5 6 7 8 9 10 11 12}"
seconds="${MONKEY_SECONDS:-120}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
# A child's run must not reach a page outside the game.
left_game() {
  if grep -q '"ev":"url"' "$1"; then
    echo "FAIL: monkey seed $2 opened a page: $(grep -m1 '"ev":"url"' "$1")" >&2
    return 0
  fi
  return 1
}
for seed in $seeds; do
  if ! "$bin" --headless --monkey "$seed" --seconds "$seconds" --data "$work/data" --trace "$work/t.jsonl" 2>"$work/err"; then
    echo "FAIL: monkey seed $seed" >&2
    cat "$work/err" >&2
    failed=$((failed + 1))
  fi
  if left_game "$work/t.jsonl" "$seed"; then failed=$((failed + 1)); fi
done
# Seeds the long sweep once found wedging the game, replayed at their full length: 16 and 78 (a
# tap on the fan button or a window in the first half second of a repair scene), 438 and 614 (a
# picture taken in the finale hid its buttons just before the autoplay came).
for seed in ${MONKEY_REPLAYS:-16 78 438 614}; do
  if ! "$bin" --headless --monkey "$seed" --seconds 300 --data "$work/data" --trace "$work/t.jsonl" 2>"$work/err"; then
    echo "FAIL: monkey seed $seed (300 s)" >&2
    cat "$work/err" >&2
    failed=$((failed + 1))
  fi
  if left_game "$work/t.jsonl" "$seed"; then failed=$((failed + 1)); fi
done
# The same seed from the same empty data folder gives the same run, byte for byte (the folder
# is named in the trace when its preferences file is first written).
"$bin" --headless --monkey 5 --seconds 30 --data "$work/d" --trace "$work/a.jsonl" 2>/dev/null || true
rm -rf "$work/d"
"$bin" --headless --monkey 5 --seconds 30 --data "$work/d" --trace "$work/b.jsonl" 2>/dev/null || true
cmp -s "$work/a.jsonl" "$work/b.jsonl" || { echo "FAIL: seed 5 does not replay the same" >&2; failed=$((failed + 1)); }
[ "$failed" -eq 0 ] || { echo "$failed monkey seeds failed" >&2; exit 1; }
echo "monkey: ok"
