#!/usr/bin/env bash
# The game in a real window on a private X display, played with real mouse events: the title,
# the play button, the selection screen, aeroplane 1, the repair scene, and the spray dragged
# over the aeroplane. Each moment's screenshot must match its picture in reference/.
#   window_test.sh BIN SRCDIR            check
#   window_test.sh BIN SRCDIR --update   redraw reference/ (what update_references.sh does)
set -euo pipefail
bin="$1"
src="$2"
mode="${3:-check}"
here="$src/tests/window"
CONTENT_DIR="$src/content"
refs="$here/reference"
# shellcheck source=common.sh
. "$here/common.sh"
need_tools

# Where things will be, from the simulator, on the same timeline as the window run below.
cat >"$WORK/where.txt" <<'EOF'
wait 3
dump playBtn
tap playBtn
wait 7
dump char1
tap char1
wait 2
dump tool1
dump dust1
dump dust7
dump dust13
EOF
eval "$(positions_from_simulator "$bin" "$WORK/where.txt")"
[ -n "${playBtn_X:-}" ] && [ -n "${char1_X:-}" ] && [ -n "${tool1_X:-}" ] && [ -n "${dust7_X:-}" ] ||
  fail "the simulator did not report the play button, aeroplane 1, the spray and the dust"

# Broken copies of the content, drawn off screen by the same renderer at the repair moment, in
# the background while the window runs: one with the spray's picture not drawn, one with the
# aeroplane sorted behind the hangar, and an unbroken one to compare them with.
offscreen() {
  local name="$1" change="$2"
  cp -r "$src/content" "$WORK/content-$name"
  python3 - "$WORK/content-$name/scenes/repair_plane1.json" "$change" "$src/tools" <<'PY'
import json, sys
path, change = sys.argv[1], sys.argv[2]
sys.path.insert(0, sys.argv[3])
from scene_includes import load_scene
scene = load_scene(path)  # written back whole: the change reaches objects of included files too
def find(objects, name):
    for o in objects:
        if o.get("name") == name:
            return o
        hit = find(o.get("children", []), name)
        if hit:
            return hit
if change == "none":
    pass
elif change == "no-spray":      # the spray's picture is not drawn
    find(scene["objects"], "tool1")["sprite"]["color"] = [1, 1, 1, 0]
elif change == "plane-behind":  # the aeroplane sorted behind the hangar
    find(scene["objects"], "char1")["sprite"]["order"] = -1000
json.dump(scene, open(path, "w"))
PY
  printf 'wait 2\ncapture %s\n' "$WORK/offscreen-$name.png" >"$WORK/offscreen-$name.txt"
  ASAN_OPTIONS=detect_leaks=0 "$bin" --headless --renderer software --content "$WORK/content-$name" --data "$WORK/simdata-$name" \
    --seed 1 --seconds 2.1 --scene 3 --script "$WORK/offscreen-$name.txt" >/dev/null 2>&1 || fail "the off-screen run with $name could not run"
  [ -f "$WORK/offscreen-$name.png" ] || fail "the off-screen run with $name wrote no picture"
}
declare -A OFFSCREEN_PIDS
if [ "$mode" != "--update" ]; then
  for name in none no-spray plane-behind; do
    offscreen "$name" "$name" &
    OFFSCREEN_PIDS[$name]=$!
  done
fi

start_x
start_game "$bin"
shots="$WORK/shots"
mkdir -p "$shots"

# The title: the play button has arrived and pulses.
shot "$shots/title.png" scene 0 3
read -r px py < <(to_pixels "$playBtn_X" "$playBtn_Y")
xdotool mousemove "$px" "$py" click 1
landed playBtn

# The selection screen: the aeroplane buttons have slid in and are lit again.
shot "$shots/selection.png" scene 1 7
read -r px py < <(to_pixels "$char1_X" "$char1_Y")
xdotool mousemove "$px" "$py" click 1
landed char1

# The repair scene with the tools in the tray; then the spray is picked up, dragged over the
# dust on the aeroplane a step at a time as a finger would, and let go. Every step has its own
# moment after the press on the game's clock, so each run makes the same gesture. The spray's
# cloud plays at 8 pictures a second while it is held (7.5 game frames each) and stops where it
# is when let go: the moments below fall between two of its pictures.
shot "$shots/repair.png" scene 3 2
read -r tx ty < <(to_pixels "$tool1_X" "$tool1_Y")
xdotool mousemove "$tx" "$ty"
advance 0.05
xdotool mousedown 1
landed tool1
shot "$shots/grab.png" since press tool1 0.5625  # 33.75 frames after the press
# glide FROM_X FROM_Y TO_X TO_Y START: six steps, a tenth of a second apart, from START on.
glide() {
  read -r ax ay < <(to_pixels "$1" "$2")
  read -r bx by < <(to_pixels "$3" "$4")
  for i in 1 2 3 4 5 6; do
    echo "$(awk "BEGIN { print $5 + ($i - 1) * 0.1 }") mousemove $((ax + (bx - ax) * i / 6)) $((ay + (by - ay) * i / 6))"
  done
}
{
  glide "$tool1_X" "$tool1_Y" "$dust1_X" "$dust1_Y" 0.7
  glide "$dust1_X" "$dust1_Y" "$dust7_X" "$dust7_Y" 1.3
} | clock run press tool1
# Held still over the middle of the aeroplane, spraying.
shot "$shots/drag.png" since press tool1 2.0625  # 123.75 frames
{
  glide "$dust7_X" "$dust7_Y" "$dust13_X" "$dust13_Y" 2.3
  echo "3.0167 mouseup 1"                       # 181 frames
} | clock run press tool1
# Let go: the spray goes home to the tray and pulses again; the wetted dust stays.
shot "$shots/drop.png" since release tool1 1.5
game_alive

moments=(title selection repair grab drag drop)
if [ "$mode" = "--update" ]; then
  mkdir -p "$refs"
  for m in "${moments[@]}"; do small "$shots/$m.png" "$refs/$m.png"; done
  echo "window_test: references written to $refs"
  exit 0
fi

status=0
for m in "${moments[@]}"; do
  [ -f "$refs/$m.png" ] || fail "no reference $refs/$m.png (run tests/window/update_references.sh)"
  n=$(differing "$shots/$m.png" "$refs/$m.png")
  echo "$m: $n pixels differ (at most $MATCH_PIXELS)"
  if [ "$n" -gt "$MATCH_PIXELS" ]; then
    cp "$shots/$m.png" "${TMPDIR:-/tmp}/skywindow-$m.png"
    echo "FAIL: $m does not match its reference; the screenshot is ${TMPDIR:-/tmp}/skywindow-$m.png" >&2
    status=1
  fi
done

# The comparison must be able to fail: a black frame, the wrong scene, and a scene with a sprite
# missing or sorted behind the background all have to be told apart from the references.
must_differ() {
  local what="$1" n
  n=$(differing "$2" "$3")
  echo "negative check, $what: $n pixels differ (must be more than $MATCH_PIXELS)"
  [ "$n" -gt "$MATCH_PIXELS" ] || fail "the comparison does not notice $what"
}
convert -size "${WIN_W}x${WIN_H}" xc:black "$WORK/black.png"
for m in "${moments[@]}"; do must_differ "a black frame instead of $m" "$WORK/black.png" "$refs/$m.png"; done
must_differ "the selection screen instead of the title" "$shots/selection.png" "$refs/title.png"
must_differ "the spray still in the tray when it is held" "$shots/repair.png" "$refs/grab.png"

# The off-screen pictures: the unbroken one must match the reference (so the off-screen picture
# is a fair stand-in for the window's), the broken ones must not.
for name in none no-spray plane-behind; do
  wait "${OFFSCREEN_PIDS[$name]}" || fail "the off-screen run with $name failed"
done
n=$(differing "$WORK/offscreen-none.png" "$refs/repair.png")
echo "off-screen repair scene: $n pixels differ (at most $MATCH_PIXELS)"
[ "$n" -le "$MATCH_PIXELS" ] || fail "the off-screen repair scene does not match the reference, so the broken ones prove nothing"
must_differ "the spray's sprite missing" "$WORK/offscreen-no-spray.png" "$refs/repair.png"
must_differ "the aeroplane sorted behind the hangar" "$WORK/offscreen-plane-behind.png" "$refs/repair.png"

[ "$status" -eq 0 ] || exit 1
echo "window_test: ok"
