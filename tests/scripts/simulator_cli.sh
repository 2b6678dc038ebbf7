#!/usr/bin/env bash
# The simulator from the outside: flags, script errors, scene errors, the trace's shape.
set -euo pipefail
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$bin" --help | grep -q -- "--script FILE" || fail "--help lists the flags"
"$bin" --bogus 2>/dev/null && fail "an unknown flag is refused"

mkdir -p "$work/content/scenes" "$work/content/sprites"
echo '{"frames": {"box": {"size": [1, 1]}}}' > "$work/content/sprites/s.json"
echo '{"0": "a.json", "1": "bad.json"}' > "$work/content/scenes/index.json"
echo '{"objects": [{"name": "thing", "position": [1, 2, 0], "sprite": {"collection": "s", "frame": "box"}}]}' > "$work/content/scenes/a.json"
echo '{"objects": [{"name": "playBtn", "position": [1, 2]}]}' > "$work/content/scenes/bad.json"

# A scene file with a fault: non-zero exit, and the message names the file, object and field.
if "$bin" --headless --content "$work/content" --scene 1 2>"$work/err"; then fail "a bad scene is refused"; fi
grep -q 'bad.json: object "playBtn": position: expected 3 numbers' "$work/err" || fail "scene error message: $(cat "$work/err")"

# A script with a bad line: non-zero exit with script:LINE.
printf 'wait 0.1\nfly away\n' > "$work/bad.txt"
if "$bin" --headless --content "$work/content" --script "$work/bad.txt" 2>"$work/err"; then fail "a bad script is refused"; fi
grep -q "bad.txt:2: unknown command" "$work/err" || fail "script error message: $(cat "$work/err")"

# A good script: the trace is JSON lines with t, f and ev, and the dump shows the object.
printf 'wait 0.5\ndump thing\n' > "$work/good.txt"
"$bin" --headless --content "$work/content" --script "$work/good.txt" --trace "$work/trace.jsonl"
python3 - "$work/trace.jsonl" <<'PY'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
assert lines[0]["ev"] == "scene" and lines[0]["index"] == 0, lines[0]
for l in lines:
    assert {"t", "f", "ev"} <= l.keys(), l
state = [l for l in lines if l["ev"] == "state"]
assert state and state[0]["object"] == "thing" and state[0]["position"] == [1, 2, 0], state
assert state[0]["t"] == 0.5 and state[0]["f"] == 30, state[0]
PY
# --seconds stops the run; the same seed gives the same bytes.
"$bin" --headless --content "$work/content" --seconds 2 --trace "$work/t1" --seed 7
"$bin" --headless --content "$work/content" --seconds 2 --trace "$work/t2" --seed 7
cmp -s "$work/t1" "$work/t2" || fail "the same seed gives the same trace"
echo "simulator_cli: ok"
