#!/usr/bin/env bash
# The renderer the game picks for itself in a window. Xvfb's only OpenGL is drawn by the CPU, so
# the game must draw with SDL's CPU renderer instead, at the window's size, and its title must
# still match the reference picture drawn at twice the size. Xvfb offers no GPU to OpenGL, which
# the game can tell without loading OpenGL: no OpenGL library may be in the process.
#   renderer_test.sh BIN SRCDIR
set -euo pipefail
bin="$1"
src="$2"
here="$src/tests/window"
CONTENT_DIR="$src/content"
# shellcheck source=common.sh
. "$here/common.sh"
need_tools

start_x
WINDOW_RENDERER=default start_game "$bin"
shot "$WORK/title.png" scene 0 3
game_alive
grep -q "drawing with SDL's CPU renderer instead" "$WORK/game.log" ||
  fail "the game kept OpenGL drawn by the CPU: $(cat "$WORK/game.log")"
gl=$(grep -oE '/(libGL[^/ ]*|libEGL[^/ ]*|[^/ ]*_dri\.so|libLLVM[^/ ]*)$' "/proc/$GAME_PID/maps" | sort -u | tr '\n' ' ') || true
[ -z "$gl" ] || fail "the game loaded OpenGL to find out it is drawn by the CPU: $gl"
n=$(differing "$WORK/title.png" "$here/reference/title.png")
echo "title with the renderer the game picked: $n pixels differ (at most $MATCH_PIXELS)"
if [ "$n" -gt "$MATCH_PIXELS" ]; then
  cp "$WORK/title.png" "${TMPDIR:-/tmp}/skywindow-renderer-title.png"
  fail "the title does not match its reference; the screenshot is ${TMPDIR:-/tmp}/skywindow-renderer-title.png"
fi

# A renderer named in SDL_RENDER_DRIVER is kept, whatever draws its OpenGL.
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
wait "$SERVE_PID" 2>/dev/null || true
SDL_RENDER_DRIVER=opengl WINDOW_RENDERER=default start_game "$bin"
shot "$WORK/title-opengl.png" scene 0 3
game_alive
if grep -q "CPU renderer" "$WORK/game.log"; then fail "the game dropped the OpenGL renderer it was told to use: $(cat "$WORK/game.log")"; fi
grep -qE '/libGL[^/ ]*$' "/proc/$GAME_PID/maps" || fail "told to draw with OpenGL, the game loaded no OpenGL"
n=$(differing "$WORK/title-opengl.png" "$here/reference/title.png")
echo "title with OpenGL as named: $n pixels differ (at most $MATCH_PIXELS)"
[ "$n" -le "$MATCH_PIXELS" ] || fail "the title drawn with OpenGL does not match its reference"
echo "renderer_test: ok"
