#!/usr/bin/env bash
# Sets up, builds and starts the game. Any arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh build
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display here: running the headless simulator on the title screen, trace on standard output."
  echo "(Start it with a display for the window, or see ./build/skywrench --help.)"
  exec ./build/skywrench --headless --trace - --seconds 5
fi
exec ./build/skywrench "$@"
