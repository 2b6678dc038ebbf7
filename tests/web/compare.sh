#!/usr/bin/env bash
# compare.sh A B: how many small pixels of pictures A and B differ, by the window tests' own
# measure (tests/window/common.sh), and the most that still counts as a match.
set -euo pipefail
# shellcheck source=../window/common.sh
. "$(dirname "$0")/../window/common.sh"
echo "$(differing "$1" "$2") $MATCH_PIXELS"
