#!/usr/bin/env bash
# Makes the sounds: build_sounds.sh SRC_CONTENT_DIR OUT_ASSETS_DIR
#
# Needs python3, sox and soxi (Debian sox) and espeak-ng (Debian espeak-ng). Each clip of
# SRC/sounds/sounds.json becomes OUT/sounds/<clip>.wav; the build fails, naming the clip, when a
# command fails or a wav's format, length (against "length", within 0.01 s) or peak is off.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 SRC_CONTENT_DIR OUT_ASSETS_DIR" >&2
  exit 2
fi
tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

for tool in python3 sox soxi espeak-ng; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "build_sounds: $tool is missing (apt-get install -y python3 sox espeak-ng)" >&2
    exit 1
  fi
done

python3 "$tools/build_sounds.py" "$1" "$2"
