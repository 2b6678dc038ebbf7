#!/usr/bin/env bash
# Prints the build's version: the release number kept in VERSION, then "+" and the commit it
# was built from ("+dirty" after it when the tree has uncommitted changes), for example
# 1.0.0+6724370. Outside a git checkout (a source archive) the commit reads "unknown".
set -euo pipefail
cd "$(dirname "$0")/.."
release=$(tr -d ' \n' < VERSION)
if commit=$(git rev-parse --short=7 HEAD 2>/dev/null); then
  if [ -n "$(git status --porcelain --untracked-files=no 2>/dev/null)" ]; then commit+=".dirty"; fi
else
  commit=unknown
fi
echo "$release+$commit"
