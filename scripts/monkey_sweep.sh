#!/usr/bin/env bash
# The long sweep: many monkey seeds, each replayable with `build/skywrench --headless --monkey SEED`.
# A seed fails when the run fails, or when the mashing got through the grown-ups' door (a `url`
# event in its trace).
# Usage: bash scripts/monkey_sweep.sh [FIRST [COUNT [SECONDS]]]   (default 1 1000 300)
# SKY_MONKEY_JOBS=N runs N seeds at a time (default: one per core).
set -uo pipefail
# The shipped settings name no store, and then the title has no store buttons: give the runs one,
# so that the door stands before a real page and mashing is tried against it.
export SKYWRENCH_STOREURL="${SKYWRENCH_STOREURL:-https://store.example.com}"
cd "$(dirname "$0")/.."
first="${1:-1}"; count="${2:-1000}"; seconds="${3:-300}"
bash scripts/build.sh build >/dev/null
log=$(mktemp -d)
export BIN=build/skywrench SECONDS_EACH="$seconds" LOG="$log"
seq "$first" $((first + count - 1)) | xargs -P "${SKY_MONKEY_JOBS:-$(nproc)}" -I{} bash -c \
  'if "$BIN" --headless --monkey {} --seconds "$SECONDS_EACH" --data "$LOG/data{}" --trace "$LOG/{}.jsonl" 2>"$LOG/{}.err"; then
     if grep -m1 "\"ev\":\"url\"" "$LOG/{}.jsonl" >>"$LOG/{}.err"; then echo "opened a page" >>"$LOG/{}.err"; else rm -f "$LOG/{}.err"; fi
   fi
   grep "\"ev\":\"gate\"" "$LOG/{}.jsonl" >"$LOG/{}.gate"
   rm -rf "$LOG/data{}" "$LOG/{}.jsonl"'
failed=$(ls "$log"/*.err 2>/dev/null | wc -l)
echo "$((count - failed)) passed, $failed failed"
echo "what the grown-ups' door saw:"
cat "$log"/*.gate 2>/dev/null | sed -E 's/.*"op":"([a-z]+)".*"door":"([a-zA-Z]+)"(,"reason":"([a-z]+)")?.*/  \1 \4/' | sort | uniq -c
for f in "$log"/*.err; do [ -e "$f" ] && { echo "== seed $(basename "$f" .err)"; tail -n 30 "$f"; }; done
[ "$failed" -eq 0 ]
