#!/usr/bin/env bash
# How often mashing leaves the game for a web page, with the grown-ups' door and without it
# (SKYWRENCH_PARENTALGATE=false), side by side over the same seeds: url events per two minutes
# of mashing, and what the door saw.
# Usage: bash scripts/monkey_urls.sh [FIRST [COUNT [SECONDS]]]   (default 1 200 120)
# SKY_MONKEY_JOBS=N runs N seeds at a time (default: one per core).
set -uo pipefail
# The shipped settings name no store, and then the title has no store buttons: give the runs one,
# so that the door stands before a real page and mashing is tried against it.
export SKYWRENCH_STOREURL="${SKYWRENCH_STOREURL:-https://store.example.com}"
cd "$(dirname "$0")/.."
first="${1:-1}"; count="${2:-200}"; seconds="${3:-120}"
bash scripts/build.sh build >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export BIN=build/skywrench SECONDS_EACH="$seconds" WORK="$work"
for gate in false true; do
  export SKYWRENCH_PARENTALGATE=$gate
  seq "$first" $((first + count - 1)) | xargs -P "${SKY_MONKEY_JOBS:-$(nproc)}" -I{} bash -c \
    '"$BIN" --headless --monkey {} --seconds "$SECONDS_EACH" --data "$WORK/d${SKYWRENCH_PARENTALGATE}_{}" --trace - 2>/dev/null |
       grep -E "\"ev\":\"(url|gate)\"" >"$WORK/${SKYWRENCH_PARENTALGATE}.{}.txt"; rm -rf "$WORK/d${SKYWRENCH_PARENTALGATE}_{}"'
  urls=$(cat "$work/$gate".*.txt | grep -c '"ev":"url"')
  runs=$(grep -l '"ev":"url"' "$work/$gate".*.txt 2>/dev/null | wc -l)
  printf 'parentalGate=%-5s  %d seeds x %d s: %d url events (%.2f per 2 min), %d seeds left the game\n' \
    "$gate" "$count" "$seconds" "$urls" "$(echo "$urls * 120 / ($count * $seconds)" | bc -l)" "$runs"
done
echo "the door with the gate on:"
cat "$work"/true.*.txt | grep '"ev":"gate"' | sed -E 's/.*"op":"([a-z]+)".*"door":"([a-zA-Z]+)"(,"reason":"([a-z]+)")?.*/  \1 \2 \4/' | sort | uniq -c
