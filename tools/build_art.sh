#!/usr/bin/env bash
# Makes the sprite sheets: build_art.sh SRC_CONTENT_DIR OUT_ASSETS_DIR
#
# Needs python3, rsvg-convert (Debian librsvg2-bin) and ImageMagick's convert (Debian imagemagick).
# Writes OUT/sprites/<collection>.png and <collection>.sheet.json for every
# SRC/sprites/<collection>.json, skipping collections whose sheets are newer than their inputs.
# Exits non-zero, naming the collection and frame, on any missing or broken source.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 SRC_CONTENT_DIR OUT_ASSETS_DIR" >&2
  exit 2
fi
src=$1
out=$2
tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

for tool in python3 rsvg-convert convert identify; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "build_art: $tool is missing (apt-get install -y python3 librsvg2-bin imagemagick)" >&2
    exit 1
  fi
done

# The generated SVGs are committed; a stale one means a source changed without regenerating.
# Only the repository's own content has the sources make_variants.py reads.
if [ "$(cd "$src" && pwd)" = "$(cd "$tools/../content" && pwd)" ]; then
  python3 "$tools/make_variants.py" "$src" --check
fi

python3 "$tools/pack_sprites.py" "$src" "$out"
