#!/usr/bin/env bash
# The help for small hands, in the whole game: with assist on, taps alone on the tools (no drag,
# no hold) repair each aeroplane and reach the finale; with it off the same taps leave the first
# tool waiting; the choice kept in the data folder holds without the setting; and the monkey
# with assist on leaves no fault and the autoplay still finishes. Each run has a data folder of
# its own where it matters: the first start writes the setting's value into preferences.json.
set -euo pipefail
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset SKYWRENCH_ASSIST

check_taps() {  # trace, aeroplane
  python3 - "$1" "$2" <<'PY'
import json, sys
events = [json.loads(l) for l in open(sys.argv[1])]
repair = 3 if sys.argv[2] == "1" else 2
scenes = [e["index"] for e in events if e["ev"] == "scene"]
assert scenes == [0, 1, repair, 4, 0], scenes
assert not [e for e in events if e["ev"] == "fault"]
helped = {e["object"] for e in events if e["ev"] == "assist" and e["op"] == "help"}
tools = {"tool1", "tool2", "tool3", "tool4", "tool5", "tool6", "tool7", "tool8", "tool9", "tool11", "fanUpperCover",
         "fan", "cleanedFan", "cleanedUpperFram", "tool12", "tool15", "tool14", "tool13"}
assert helped == tools, sorted(tools - helped)
PY
}

# On through the environment for aeroplane 1, through the settings file for aeroplane 2.
SKYWRENCH_ASSIST=on "$bin" --headless --autoplay 1 --taps-only --data "$work/data1" --trace "$work/taps1.jsonl" 2>"$work/err" ||
  { echo "FAIL: taps with assist on did not play aeroplane 1 through" >&2; cat "$work/err" >&2; exit 1; }
check_taps "$work/taps1.jsonl" 1
echo '{"assist": "on"}' >"$work/settings.json"
"$bin" --headless --autoplay 2 --taps-only --settings "$work/settings.json" --data "$work/data2" --trace "$work/taps2.jsonl" 2>"$work/err" ||
  { echo "FAIL: taps with assist on did not play aeroplane 2 through" >&2; cat "$work/err" >&2; exit 1; }
check_taps "$work/taps2.jsonl" 2

# Off (the default): the taps alone get no further than the first tool.
if "$bin" --headless --autoplay 1 --taps-only --data "$work/data3" 2>"$work/err"; then
  echo "FAIL: taps alone played through with assist off" >&2; exit 1
fi
grep -q "scene 3, tool number 1 at" "$work/err" || { echo "FAIL: with assist off the first tool should wait:" >&2; cat "$work/err" >&2; exit 1; }

# The first run's kept choice, without the setting: the taps play through again.
"$bin" --headless --autoplay 1 --taps-only --data "$work/data1" --trace "$work/taps1again.jsonl" 2>"$work/err" ||
  { echo "FAIL: the kept assist did not hold at the next start" >&2; cat "$work/err" >&2; exit 1; }
check_taps "$work/taps1again.jsonl" 1

# The monkey with assist on: its taps on the tools get help, its drags take over.
for seed in ${ASSIST_MONKEY_SEEDS:-1 2 3 4 5 6}; do
  SKYWRENCH_ASSIST=on "$bin" --headless --monkey "$seed" --seconds 120 --data "$work/monkey" --trace "$work/m$seed.jsonl" 2>"$work/err" ||
    { echo "FAIL: monkey seed $seed with assist on" >&2; cat "$work/err" >&2; exit 1; }
done
grep -q '"ev":"assist","op":"help"' "$work"/m*.jsonl || { echo "FAIL: the monkey's taps never got help" >&2; exit 1; }
echo "assist: ok"
