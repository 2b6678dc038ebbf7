#!/usr/bin/env bash
# The real scenes with the real game: each scene runs without authoring faults, the committed
# marks are what tools/make_scenes.py computes for the scenes as they stand, and both repair
# scenes play from the selection screen through every repair step to the finale.
set -euo pipefail
bin="$1"
src="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

python3 "$src/tools/make_scenes.py" --check || fail "content/scenes/generated is stale: run python3 tools/make_scenes.py"

# The headless runs need no pictures: an empty assets folder keeps them to the scene logic
# (and away from the build order of the pictures).
mkdir -p "$work/assets"
run() { "$bin" --headless --content "$src/content" --assets "$work/assets" --data "$work/data" "$@"; }

faults() { grep -c '"ev":"fault"' "$1" || true; }

for n in 0 1 2 3 4 5; do
    run --scene "$n" --seconds 7 --trace "$work/s$n.jsonl" > "$work/out$n" 2>&1 || fail "scene $n exits with an error: $(tail -3 "$work/out$n")"
    [ "$(faults "$work/s$n.jsonl")" = 0 ] || fail "scene $n: $(grep '"ev":"fault"' "$work/s$n.jsonl" | head -3)"
done

for plane in 1 2; do
    python3 "$src/tools/make_scenes.py" --playthrough "$plane" > "$work/play$plane.txt"
    run --scene 1 --script "$work/play$plane.txt" --trace "$work/p$plane.jsonl" > "$work/pout$plane" 2>&1 ||
        fail "aeroplane $plane playthrough exits with an error: $(tail -3 "$work/pout$plane")"
    [ "$(faults "$work/p$plane.jsonl")" = 0 ] || fail "aeroplane $plane: $(grep '"ev":"fault"' "$work/p$plane.jsonl" | head -3)"
    python3 - "$work/p$plane.jsonl" "$plane" <<'PY' || fail "aeroplane $plane does not reach the finale"
import json, sys
events = [json.loads(line) for line in open(sys.argv[1])]
plane = int(sys.argv[2])
scenes = [e["index"] for e in events if e["ev"] == "scene"]
repair = 3 if plane == 1 else 2
assert scenes[:3] == [1, repair, 4], scenes
state = [e for e in events if e["ev"] == "gamestate"][-1]
assert state["i_selectedChar"] == plane, state
assert state["screwCount"] == 5 and state["isScrewTightning"], state
# One tap on each finishing button: the second body colour and tail of this aeroplane.
first = 1 if plane == 1 else 21
assert state["selectedCycle"] == first + 1 and state["selectedSeat"] == first + 1, state
PY
done
echo "scenes: all load, both repairs play to the finale"
