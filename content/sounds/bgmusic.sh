#!/usr/bin/env bash
# Gentle 16-second loop: a plucked melody over soft sine bass, C G Am F twice (120 bpm).
# Every note fades out inside its own slot, so the last sample meets the first without a click.
# Usage: bgmusic.sh OUT.wav   (run by tools/build_sounds.sh)
set -euo pipefail
out=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fmt=(-r 44100 -b 16 -c 1)

# "note:eighths" (one eighth = 0.25 s); r is a rest. Each line is one bar.
melody=(
  "E5:2 G5:2 C6:2 G5:2"   "D5:2 G5:2 B5:3 r:1"   "C5:2 E5:2 A5:2 E5:2"   "F5:2 A5:2 C6:2 A5:1 G5:1"
  "E5:1 F5:1 G5:2 C6:2 E6:2" "D6:2 B5:2 G5:2 D5:2" "E5:2 A5:2 C6:1 B5:1 A5:2" "F5:2 E5:2 D5:2 C5:2"
)
bass=(C3 G2 A2 F2 C3 G2 A2 F2)

chain() { # builds sox synth chains for "note:eighths" words with the given voice
  local voice=$1; shift
  local first=1 word note len
  for word in "$@"; do
    note=${word%%:*}; len=$(awk "BEGIN{print ${word##*:} * 0.25}")
    [ $first = 1 ] || printf ' : '
    first=0
    if [ "$note" = r ]; then
      printf 'synth %s sine 0 gain -90' "$len"
    else
      printf 'synth %s %s %s fade q 0.01 %s %s' "$len" "$voice" "$note" "$len" "$(awk "BEGIN{print $len * 0.85}")"
    fi
  done
}

words=()
for bar in "${melody[@]}"; do words+=($bar); done
eval "sox -n ${fmt[*]} '$work/melody.wav' $(chain pluck "${words[@]}")"
low=()
for n in "${bass[@]}"; do low+=("$n:4" "$n:4"); done
eval "sox -n ${fmt[*]} '$work/bass.wav' $(chain sine "${low[@]}")"
declare -A third=([C3]=E4 [G2]=B3 [A2]=C4 [F2]=A3)
pad=()
for n in "${bass[@]}"; do pad+=("${third[$n]}:8"); done
# A quiet triangle pad on each chord's third keeps the harmony warm under the melody.
eval "sox -n ${fmt[*]} '$work/pad.wav' $(chain triangle "${pad[@]}" | sed 's/fade q 0.01/fade h 0.3/g')"
sox -m -v 0.55 "$work/melody.wav" -v 0.35 "$work/bass.wav" -v 0.12 "$work/pad.wav" "${fmt[@]}" "$out" lowpass 6000 gain -n -4
