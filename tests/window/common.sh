# Shared by the window tests: a private X display, the game in a real window on it, real
# input through xdotool, screenshots, and picture comparisons. Sourced, not run.
#
# The scripts here run under CTest (see tests/CMakeLists.txt); by hand:
#   bash tests/window/window_test.sh build/skywrench .        # checks against tests/window/reference/
#   bash tests/window/update_references.sh build/skywrench .  # redraws the reference pictures

# Screen and window size; the game's window opens at 1280x720.
SCREEN_W=1280
SCREEN_H=720
# References and comparisons are at a quarter of the window's size (small files; a pixel's worth
# of difference in scaling or blending between machines averages out).
SMALL=320x180
# A picture matches when at most MATCH_PIXELS of its 57600 small pixels differ by more than FUZZ.
# Each screenshot is of one exact game frame (see shot), so run to run they differ in 0 to about
# 10 pixels, from the drag landing a frame earlier or later; the spray missing from the repair
# scene is about 680, the aeroplane sorted behind the hangar about 5200, the wrong scene or a black
# frame tens of thousands. window_test.sh checks those margins itself on every run.
FUZZ=10%
MATCH_PIXELS=100

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

need_tools() {
  local missing=()
  for t in Xvfb xdotool import convert compare identify python3; do
    command -v "$t" >/dev/null || missing+=("$t")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "the window tests need: ${missing[*]} (scripts/deps.sh installs them)" >&2
  # On a developer's machine without them the test is skipped; CI must have them.
  [ "${CI:-}" = "true" ] && exit 1
  exit 77
}

# A scratch folder, cleaned up with the game and the X server on any exit.
WORK=$(mktemp -d "${TMPDIR:-/tmp}/skywindow.XXXXXX")
GAME_PID=
SERVE_PID=
XVFB_PID=
cleanup() {
  local status=$?
  set +e
  if [ -n "$GAME_PID" ]; then
    kill -CONT "$GAME_PID" 2>/dev/null
    kill "$GAME_PID" 2>/dev/null
    wait "$GAME_PID" 2>/dev/null
  fi
  [ -n "$SERVE_PID" ] && wait "$SERVE_PID" 2>/dev/null
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
  fi
  wait  # off-screen runs still going (they stop by themselves within seconds)
  if [ -n "${KEEP_WORK:-}" ]; then echo "scratch kept in $WORK" >&2; else rm -rf "$WORK"; fi
  exit "$status"
}
trap cleanup EXIT

# Starts Xvfb on a display it picks itself (-displayfd: the server takes the first free number
# under its own lock, so tests running side by side never share or race for one).
start_x() {
  mkfifo "$WORK/displayfd"
  Xvfb -displayfd 3 -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -nolisten tcp -noreset \
    3>"$WORK/displayfd" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local number
  if ! read -r -t 120 number <"$WORK/displayfd" || [ -z "$number" ]; then
    cat "$WORK/xvfb.log" >&2
    fail "Xvfb did not start"
  fi
  export DISPLAY=":$number"
  unset WAYLAND_DISPLAY XAUTHORITY
}

# Starts the game in a window on that display (extra flags such as --scene N follow) and waits
# for the window; sets WIN_X WIN_Y WIN_W WIN_H. The game's trace goes line by line through
# clock.py, which keeps it in $WORK/trace.jsonl and can stop the game on a given frame; a script
# dumps a line at the start of every frame, the heartbeat the test follows. The game stops by
# itself after two minutes should the test ever hang. It draws with --renderer software, as the
# references were drawn, unless WINDOW_RENDERER=default leaves the choice to the game.
CLOCK="$(dirname "${BASH_SOURCE[0]}")/clock.py"
start_game() {
  local bin="$1"
  shift
  mkdir -p "$WORK/data"
  for _ in $(seq 7200); do printf 'wait 0.016667\ndump gamestate\n'; done >"$WORK/heartbeat.txt"
  rm -f "$WORK/trace.jsonl" "$WORK/game.out" "$WORK/stop-request" "$WORK/stopped"
  : >"$WORK/trace.jsonl"
  mkfifo "$WORK/game.out"
  python3 "$CLOCK" serve "$WORK" <"$WORK/game.out" &
  SERVE_PID=$!
  local renderer=(--renderer software)
  [ "${WINDOW_RENDERER:-}" = default ] && renderer=()
  SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
    "$bin" "${renderer[@]}" --content "$CONTENT_DIR" --data "$WORK/data" --seed 1 --seconds 120 \
    --script "$WORK/heartbeat.txt" --trace - "$@" >"$WORK/game.out" 2>"$WORK/game.log" &
  GAME_PID=$!
  echo "$GAME_PID" >"$WORK/game.pid"
  local wid
  wid=$(timeout 120 xdotool search --sync --onlyvisible --name "Sky Wrench" | head -1) || true
  if [ -z "$wid" ]; then
    cat "$WORK/game.log" >&2
    fail "no game window appeared"
  fi
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  WIN_X=$X WIN_Y=$Y WIN_W=$WIDTH WIN_H=$HEIGHT
  [ "$WIN_W" -gt 0 ] && [ "$WIN_H" -gt 0 ] || fail "the game window has no size"
}

game_alive() {
  kill -0 "$GAME_PID" 2>/dev/null || {
    cat "$WORK/game.log" >&2
    fail "the game stopped"
  }
}

# Waits on the game's clock (see clock.py): scene N after S seconds; S more seconds; a press
# that landed on the object NAME; S seconds since a press or release; an event in the trace.
# None of them has a wall-clock limit while the game goes on; the outer limits (Xvfb, the
# window, CTest's) are minutes, for a machine that is busy with other work.
clock() { python3 "$CLOCK" "$WORK" "$@" >/dev/null || fail "$(game_state)"; }
advance() { clock advance "$1"; }
landed() { clock press "$1"; }
game_state() {
  kill -0 "$GAME_PID" 2>/dev/null || echo "the game stopped: $(tail -5 "$WORK/game.log")"
  echo "the trace's last lines: $(tail -3 "$WORK/trace.jsonl")"
}

# World (x, y) to screen pixels: the 10.6667 x 6 safe area fitted into the window, y up.
to_pixels() {
  python3 -c "
w, h = $WIN_W, $WIN_H
s = min(w / 10.6667, h / 6.0)
print(round($WIN_X + w / 2 + $1 * s), round($WIN_Y + h / 2 - $2 * s))"
}

# Positions the window run will have, from the simulator: runs BIN headless with SCRIPT (extra
# flags third) and prints NAME_X=.. NAME_Y=.. for each object dumped, to eval; a later dump of
# the same name wins.
positions_from_simulator() {
  local bin="$1" script="$2" extra="${3:-}"
  # shellcheck disable=SC2086
  "$bin" --headless --content "$CONTENT_DIR" --data "$WORK/simdata" --seed 1 $extra --script "$script" --trace "$WORK/sim.jsonl" >/dev/null 2>&1 ||
    fail "the simulator could not run $script"
  python3 - "$WORK/sim.jsonl" <<'PY'
import json, sys
for line in open(sys.argv[1]):
    e = json.loads(line)
    if e["ev"] == "state":
        x, y = e["position"][:2]
        print(f'{e["object"]}_X={x} {e["object"]}_Y={y}')
PY
}

# shot [--hold] [--continue] FILE WAIT...: stops the game with the frame of that moment (as
# clock.py waits: scene N S, since press NAME S, ...) on the screen, grabs the window, and lets
# the game go on, unless --hold (input sent then is seen two frames on); --continue starts a
# held game again for this moment.
shot() {
  local hold= go_on= file stopped
  [ "$1" = --hold ] && { hold=1; shift; }
  [ "$1" = --continue ] && { go_on=--continue; shift; }
  file="$1"
  shift
  game_alive
  stopped=$(python3 "$CLOCK" "$WORK" stop $go_on "$@") || fail "$(game_state)"
  import -window root -crop "${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}" +repage "$file" || { kill -CONT "$GAME_PID"; fail "no screenshot"; }
  [ -n "$hold" ] || kill -CONT "$GAME_PID"
  echo "$(basename "$file"): $stopped" >>"$WORK/shots.log"
  SHOWN_FRAME=$(echo "$stopped" | awk '{ print $2 + 0 }')
  case "$stopped" in
    *"late by 0 frames") ;;
    *) fail "$(basename "$file") was taken late ($stopped): the test could not keep up with the game" ;;
  esac
}

small() { convert "$1" -filter box -resize "${SMALL}!" -alpha off "$2"; }

# How many small pixels of A and B differ by more than FUZZ (either picture at any size).
differing() {
  small "$1" "$WORK/a.png"
  small "$2" "$WORK/b.png"
  { compare -metric AE -fuzz "$FUZZ" "$WORK/a.png" "$WORK/b.png" null: 2>&1 || true; } | awk '{printf "%d\n", $1 + 0}'
}

# The same for one rectangle WxH+X+Y of two full-size pictures.
differing_in() {
  convert "$1" -crop "$3" +repage -alpha off "$WORK/ra.png"
  convert "$2" -crop "$3" +repage -alpha off "$WORK/rb.png"
  { compare -metric AE -fuzz "$FUZZ" "$WORK/ra.png" "$WORK/rb.png" null: 2>&1 || true; } | awk '{printf "%d\n", $1 + 0}'
}
