#!/usr/bin/env bash
# What the window costs, beside a bare SDL2 program that opens the same 1280x720 window, clears it
# with SDL's CPU renderer and presents at 60 fps: what a machine without a GPU can do at best. Both
# run under Xvfb (no GPU; its OpenGL is drawn by the CPU), pinned to the same cores, by turns.
#
#   bash bench/window_bench.sh [GAME_BINARY [ASSETS_DIR]]    # default build/skywrench
#
# Prints, as medians with the spread (min..max) of the repeats and as ratios to the bare program:
#   first frame   launch to the first SDL_RenderPresent (a preloaded hook exits right there)
#                 and the CPU time spent until then
#   memory        peak resident memory on the title, after some seconds in the window
#   title CPU     CPU time of the whole process (every thread) per wall second, on the title,
#                 and per frame presented
#   play fps      presents per second during --autoplay 1
# and the software renderer's cost of one 1280x720 frame off screen (--renderer software, less the
# same run without pictures).
#
# Settings by environment: BENCH_CORES (default 2,3: two cores for taskset), BENCH_REPEATS
# (default 5), BENCH_SECONDS (title and play spans, default 8). The machine may be shared: read the
# spread before the medians, and compare figures from one run only.
set -euo pipefail
cd "$(dirname "$0")/.."
game=$(realpath "${1:-build/skywrench}")
assets=${2:-}
cores=${BENCH_CORES:-2,3}
repeats=${BENCH_REPEATS:-5}
span=${BENCH_SECONDS:-8}

for tool in Xvfb cc sdl2-config taskset python3; do
  command -v "$tool" >/dev/null || { echo "window_bench: $tool is missing (bash scripts/deps.sh)" >&2; exit 1; }
done
[ -x "$game" ] || { echo "window_bench: no game binary at $game (bash scripts/build.sh build)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/skybench.XXXXXX")
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck disable=SC2046
cc -O2 -o "$work/bare_window" bench/window/bare_window.c $(sdl2-config --cflags --libs)
cc -O2 -shared -fPIC -o "$work/present_hook.so" bench/window/present_hook.c -ldl

mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -noreset 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 15 display <"$work/displayfd" || { cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$display" SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY

game_args=()
[ -n "$assets" ] && game_args+=(--assets "$assets")

# run NAME HOOK [ARGS...]: one run of the bare program or the game under the hook; appends
# "wall presents span cpu maxrss" to $work/NAME.
run() {
  local name=$1 hook=$2
  shift 2
  local program=("$work/bare_window")
  [ "${name%%_*}" = game ] && program=("$game" "${game_args[@]}")
  local t0 t1
  t0=$(date +%s.%N)
  PRESENT_HOOK=$hook PRESENT_HOOK_OUT="$work/hook.out" LD_PRELOAD="$work/present_hook.so" \
    taskset -c "$cores" "${program[@]}" "$@" >/dev/null 2>"$work/stderr" || true
  t1=$(date +%s.%N)
  if [ ! -s "$work/hook.out" ]; then
    echo "window_bench: $name did not present (see below)" >&2
    cat "$work/stderr" >&2
    exit 1
  fi
  python3 - "$t0" "$t1" "$work/hook.out" >>"$work/$name" <<'EOF'
import sys
t0, t1, path = float(sys.argv[1]), float(sys.argv[2]), sys.argv[3]
f = dict(kv.split("=") for kv in open(path).read().split())
print(t1 - t0, f["presents"], f["wall"], f["cpu"], f["maxrss_kib"])
EOF
  rm -f "$work/hook.out"
}

echo "window_bench: cores $cores, $repeats repeats, spans of $span s; $(nproc) cores on the machine, load $(cut -d' ' -f1-3 /proc/loadavg)"
for _ in $(seq "$repeats"); do
  run bare_first first
  run game_first first
done
for _ in $(seq "$repeats"); do
  run bare_title "span:3:$span"
  run game_title "span:3:$span"
  run game_play "span:3:$span" --autoplay 1
done

# The software renderer off screen: the same seconds of the title with and without pictures.
soft() {
  local t0 t1
  t0=$(date +%s.%N)
  SDL_VIDEODRIVER=offscreen taskset -c "$cores" "$game" "${game_args[@]}" --headless --seconds 10 "$@" >/dev/null 2>&1
  t1=$(date +%s.%N)
  echo "$t0 $t1" | awk '{print $2 - $1}'
}
for _ in $(seq "$repeats"); do
  soft >>"$work/soft_none"
  soft --renderer software >>"$work/soft_pictures"
done

python3 - "$work" <<'EOF'
import statistics, sys
from pathlib import Path
work = Path(sys.argv[1])
def rows(name):
    return [list(map(float, line.split())) for line in (work / name).read_text().split("\n") if line]
def col(name, f):
    return [f(r) for r in rows(name)]
def show(label, unit, bare, game, fmt="{:.3g}", ratio=True):
    def cell(v):
        return f"{fmt.format(statistics.median(v))} ({fmt.format(min(v))}..{fmt.format(max(v))})" if v else "-"
    r = f"{statistics.median(game) / statistics.median(bare):.2f}x" if bare and ratio else ""
    print(f"{label:<14}{unit:<8}{cell(bare):<26}{cell(game):<26}{r}")
print(f"{'':<14}{'':<8}{'bare SDL2':<26}{'Sky Wrench':<26}ratio")
show("first frame", "s", col("bare_first", lambda r: r[0]), col("game_first", lambda r: r[0]))
# The CPU spent until then (every thread) waits less on a busy machine's other programs.
show("first frame", "CPU s", col("bare_first", lambda r: r[3]), col("game_first", lambda r: r[3]))
mib = lambda r: r[4] / 1024
show("memory", "MiB", col("bare_title", mib), col("game_title", mib), "{:.1f}")
bare_mem, game_mem = statistics.median(col("bare_title", mib)), statistics.median(col("game_title", mib))
print(f"{'':<22}above the bare program: {game_mem - bare_mem:.1f} MiB")
cpu = lambda r: 100 * r[3] / r[2]
fps = lambda r: r[1] / r[2]
show("title CPU", "% core", col("bare_title", cpu), col("game_title", cpu))
show("title fps", "fps", col("bare_title", fps), col("game_title", fps))
# Where the frame rate falls short, CPU per frame says more than CPU per second.
per_frame = lambda r: 1000 * r[3] / r[1]
show("title CPU", "ms/frame", col("bare_title", per_frame), col("game_title", per_frame))
show("play fps", "fps", col("bare_title", fps), col("game_play", fps))
show("play CPU", "% core", [], col("game_play", cpu), ratio=False)
none, pictures = col("soft_none", lambda r: r[0]), col("soft_pictures", lambda r: r[0])
frames = 600
per = [1000 * (p - statistics.median(none)) / frames for p in pictures]
print(f"software renderer, one 1280x720 frame: {statistics.median(per):.2f} ms ({min(per):.2f}..{max(per):.2f}),"
      f" from {frames} frames with pictures ({statistics.median(pictures):.2f} s) less without ({statistics.median(none):.2f} s)")
EOF
