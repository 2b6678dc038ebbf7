#!/usr/bin/env bash
# Both aeroplanes play through from the title to the finale and home, with pointer input only.
set -euo pipefail
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for plane in 1 2; do
  if ! "$bin" --headless --autoplay "$plane" --data "$work/data" --trace "$work/trace$plane.jsonl" 2>"$work/err$plane"; then
    echo "FAIL: aeroplane $plane did not play through:" >&2
    cat "$work/err$plane" >&2
    exit 1
  fi
  python3 - "$work/trace$plane.jsonl" "$plane" <<'PY'
import json, sys
events = [json.loads(l) for l in open(sys.argv[1])]
plane = int(sys.argv[2])
scenes = [e["index"] for e in events if e["ev"] == "scene"]
repair = 3 if plane == 1 else 2
assert scenes == [0, 1, repair, 4, 0], scenes
faults = [e for e in events if e["ev"] == "fault"]
assert not faults, faults[:3]
# The hammer slides in and is taken only once it has arrived, on screen.
hammer = [e for e in events if e.get("object") == "tool12" and e["ev"] in ("tween", "input")]
grab = next(i for i, e in enumerate(hammer) if e["ev"] == "input")
slide = [e["op"] for e in hammer[:grab] if e["ev"] == "tween" and e["kind"] == "moveTo"]
assert slide == ["start", "complete"], slide
assert -3.0 <= hammer[grab]["at"][1] <= 3.0, hammer[grab]
PY
done
# A replay: the finale's replay leads to the selection, the other aeroplane, the finale again.
"$bin" --headless --autoplay 1,2 --data "$work/data" --trace "$work/replay.jsonl" 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
python3 - "$work/replay.jsonl" <<'PY'
import json, sys
events = [json.loads(l) for l in open(sys.argv[1])]
scenes = [e["index"] for e in events if e["ev"] == "scene"]
assert scenes == [0, 1, 3, 4, 1, 2, 4, 0], scenes
assert not [e for e in events if e["ev"] == "fault"]
PY
echo "playthrough: ok"
