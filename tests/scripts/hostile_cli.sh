#!/usr/bin/env bash
# The simulator against a hostile machine: a trace that cannot be written, folders where files
# belong, no folder for the game's data, a sprite sheet without its picture, and a capture on
# a disk that fills up.
set -euo pipefail
bin="$1"
src="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir -p "$work/assets" "$work/folder"
run() { "$bin" --headless --content "$src/content" --assets "$work/assets" --data "$work/data" "$@"; }

# A trace that cannot be written is an error of the run.
if run --seconds 2 --trace /dev/full 2>"$work/err"; then fail "--trace /dev/full exits 0"; fi
grep -q "cannot write the trace to /dev/full: No space left on device" "$work/err" || fail "trace error: $(cat "$work/err")"

# Seconds no clock can count are refused, not run as no frames and exit 0.
for s in nan -nan inf -inf -1 1e300 86401; do
  if run --seconds "$s" 2>"$work/err"; then fail "--seconds $s exits 0"; fi
  grep -q "seconds expects a number of seconds from 0 to 86400, not \"$s\"" "$work/err" || fail "--seconds $s: $(head -1 "$work/err")"
done

# Folders where a file is expected are named as such.
if run --script "$work/folder" 2>"$work/err"; then fail "a folder as the script is accepted"; fi
grep -q "script $work/folder: is a folder, not a file" "$work/err" || fail "script folder: $(cat "$work/err")"
if run --settings "$work/folder" 2>"$work/err"; then fail "a folder as the settings is accepted"; fi
grep -q "$work/folder: is a folder, not a file" "$work/err" || fail "settings folder: $(cat "$work/err")"

# No folder for the game's data: said plainly when the game first needs one, and the run goes on.
# Nor are the switches read from or written into the folder the game was started in.
printf 'wait 0.5\ntap playBtn\nwait 7\n' > "$work/play.txt"
mkdir -p "$work/started-in"
(cd "$work/started-in" && env -u HOME -u XDG_DATA_HOME TMPDIR="$work/nowhere" \
  "$bin" --headless --content "$src/content" --assets "$work/assets" --script "$work/play.txt" --trace "$work/trace" 2>/dev/null) \
  || fail "the game stops without a data folder"
grep -q "no folder for the game's data" "$work/trace" || fail "no message about the data folder"
[ -z "$(ls -A "$work/started-in")" ] || fail "files written where the game was started: $(ls -A "$work/started-in")"

# A sprite sheet without its picture is an error at start, naming the picture.
mkdir -p "$work/sheets/sprites"
echo '{"frames": {}}' > "$work/sheets/sprites/ui.sheet.json"
if "$bin" --headless --content "$src/content" --assets "$work/sheets" --seconds 0.1 2>"$work/err"; then
  fail "a sheet without its picture is accepted"
fi
grep -q "$work/sheets/sprites/ui.png: missing" "$work/err" || fail "missing picture: $(cat "$work/err")"

# A capture on a full disk keeps the last screenshot and is traced as failed. The file-size
# limit is the full disk; the trace goes through a pipe, which the limit does not touch.
printf 'wait 0.3\ncapture %s\nwait 0.1\n' "$work/shot.png" > "$work/capture.txt"
if "$bin" --headless --renderer software --content "$src/content" --script "$work/capture.txt" --data "$work/data" \
     --trace "$work/first" 2>"$work/err"; then
  [ -s "$work/shot.png" ] || fail "no screenshot written"
  cp "$work/shot.png" "$work/good.png"
  (ulimit -f 8; exec "$bin" --headless --renderer software --content "$src/content" --script "$work/capture.txt" \
     --data "$work/data" --trace -) 2>"$work/err" | cat > "$work/second"
  cmp -s "$work/shot.png" "$work/good.png" || fail "the full disk changed the last screenshot"
  ! compgen -G "$work/shot.png.partial*" >/dev/null || fail "a partial screenshot was left"
  grep -q '"ev":"capture".*"failed":true' "$work/second" || fail "the failed capture is not traced as failed"
else
  grep -q "no software renderer" "$work/err" && echo "hostile_cli: no software renderer here, capture part skipped"
fi
echo "hostile_cli: ok"
