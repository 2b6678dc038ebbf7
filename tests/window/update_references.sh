#!/usr/bin/env bash
# Redraws tests/window/reference/ from the game as it is now, with the same driver as the test:
#   bash tests/window/update_references.sh build/skywrench .
# Look at the new pictures before keeping them.
set -euo pipefail
exec bash "$2/tests/window/window_test.sh" "$1" "$2" --update
