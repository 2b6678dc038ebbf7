#!/usr/bin/env bash
# The finale's camera button, clicked in a real window: the game saves screenshot.png in its
# data folder, at the window's size, showing the scene without the buttons.
#   capture_test.sh BIN SRCDIR
set -euo pipefail
bin="$1"
src="$2"
here="$src/tests/window"
CONTENT_DIR="$src/content"
# shellcheck source=common.sh
. "$here/common.sh"
need_tools

# The finale's buttons, from the simulator, once the aeroplane has rolled in.
cat >"$WORK/where.txt" <<'EOF'
wait 5.5
dump homeBtn
dump replayBtn
dump captureBtn
EOF
eval "$(positions_from_simulator "$bin" "$WORK/where.txt" "--scene 4")"
[ -n "${captureBtn_X:-}" ] && [ -n "${homeBtn_X:-}" ] && [ -n "${replayBtn_X:-}" ] ||
  fail "the simulator did not report the finale's buttons"

start_x
start_game "$bin" --scene 4
# The game is held on the frame before the click, the click is sent, and the frame the game
# draws with it (two frames on), the one it saves, is held on the screen too.
shot --hold "$WORK/before.png" scene 4 5.5
before_frame=$SHOWN_FRAME
read -r px py < <(to_pixels "$captureBtn_X" "$captureBtn_Y")
xdotool mousemove "$px" "$py" click 1
shot --continue "$WORK/after.png" advance 0.016667
landed captureBtn
press_frame=$(grep -m1 '"op":"press".*"object":"captureBtn"' "$WORK/trace.jsonl" | sed 's/.*"f":\([0-9]*\).*/\1/')
[ "$press_frame" = "$SHOWN_FRAME" ] || fail "the click landed on frame $press_frame, the window shows frame $SHOWN_FRAME (before: $before_frame)"
capture="$WORK/data/screenshot.png"
# The game tells in its trace when the picture is written (by rename, so it is whole by then).
clock event capture
[ -f "$capture" ] || fail "no screenshot.png in the data folder after the camera button: $(ls "$WORK/data")"
game_alive

read -r kind width height < <(identify -format '%m %w %h\n' "$capture" | head -1)
echo "screenshot.png: $kind ${width}x${height} (the window is ${WIN_W}x${WIN_H})"
[ "$kind" = PNG ] || fail "screenshot.png is $kind, not a PNG"
[ "$width" = "$WIN_W" ] && [ "$height" = "$WIN_H" ] || fail "screenshot.png is ${width}x${height}, the window ${WIN_W}x${WIN_H}"

# The whole picture is the frame the window showed with the click (not a black or empty one).
n=$(differing "$capture" "$WORK/after.png")
echo "screenshot.png against the window after the click: $n pixels differ (at most $MATCH_PIXELS)"
[ "$n" -le "$MATCH_PIXELS" ] || fail "screenshot.png does not show what the window shows"
convert -size "${WIN_W}x${WIN_H}" xc:black "$WORK/black.png"
n=$(differing "$WORK/black.png" "$WORK/after.png")
[ "$n" -gt "$MATCH_PIXELS" ] || fail "the comparison does not tell a black frame from the scene ($n)"

# Each button's square: drawn in the window before the click, gone from the capture, which shows
# the background there as the window does once the buttons are hidden.
half=$(python3 -c "print(round(0.35 * min($WIN_W / 10.6667, $WIN_H / 6.0)))")
area=$((4 * half * half))
for button in homeBtn replayBtn captureBtn; do
  bx="${button}_X" by="${button}_Y"
  read -r cx cy < <(to_pixels "${!bx}" "${!by}")
  box="$((2 * half))x$((2 * half))+$((cx - half - WIN_X))+$((cy - half - WIN_Y))"
  gone=$(differing_in "$capture" "$WORK/before.png" "$box")
  background=$(differing_in "$capture" "$WORK/after.png" "$box")
  black=$(differing_in "$WORK/black.png" "$WORK/after.png" "$box")
  echo "$button ($box): against the window before the click $gone of $area pixels differ," \
    "against it after $background, a black square $black"
  [ "$gone" -gt $((area / 2)) ] || fail "the $button shows in screenshot.png"
  [ "$background" -lt $((area / 10)) ] || fail "screenshot.png does not show the background where the $button was"
  [ "$black" -ge $((area / 10)) ] || fail "the comparison does not tell a black square from the background at the $button"
done
echo "capture_test: ok"
