#!/usr/bin/env bash
# The simulator's speed, an old build beside a new one, run by turns on the same cores.
#
#   bash bench/sim_bench.sh [OLD [NEW]]
#
# OLD is a skywrench binary or a git revision of this repository (built in a temporary worktree
# under /tmp and removed afterwards); without it only NEW is measured. NEW defaults to
# build/skywrench. Prints, for each run below, the best of the repeats as a multiple of real
# time (simulated seconds per wall second, the whole process from start to exit) and NEW/OLD:
#   autoplay 1,2   --headless --autoplay 1,2, no trace
#   monkey 5       --headless --monkey 5 --seconds 300, no trace
#   sweep          (BENCH_SWEEP=N) monkey seeds 1..N of 300 s writing their traces, as the long
#                  sweep does, two at a time: its wall time, and NEW/OLD as a speed-up
# Settings by environment: BENCH_CORES (default 0,1: two cores for taskset), BENCH_RUNS (default
# 5), BENCH_SWEEP (default 0: no sweep). The machine may be shared: compare figures from one run.
set -euo pipefail
cd "$(dirname "$0")/.."
cores=${BENCH_CORES:-0,1}
runs=${BENCH_RUNS:-5}
sweep=${BENCH_SWEEP:-0}

work=$(mktemp -d "${TMPDIR:-/tmp}/simbench.XXXXXX")
tree=
cleanup() {
  if [ -n "$tree" ]; then git worktree remove --force "$tree" >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# OLD as given, or built from a revision (in this shell, so that the cleanup knows the tree).
old=
if [ $# -ge 1 ]; then
  if [ -x "$1" ] && [ -f "$1" ]; then
    old=$(realpath "$1")
  else
    git rev-parse --verify --quiet "$1^{commit}" >/dev/null || { echo "sim_bench: $1 is neither a binary nor a revision" >&2; exit 1; }
    tree="$work/old"
    git worktree add --detach "$tree" "$1" >/dev/null 2>&1
    echo "sim_bench: building $1 in $tree" >&2
    cmake -S "$tree" -B "$tree/build" -G Ninja -DSKY_TESTS=OFF -DSKY_BENCH=OFF >"$work/old-build.log" 2>&1 &&
      cmake --build "$tree/build" -j4 --target skywrench >>"$work/old-build.log" 2>&1 ||
      { tail -n 30 "$work/old-build.log" >&2; exit 1; }
    old="$tree/build/skywrench"
  fi
fi
new=$(realpath "${2:-build/skywrench}")
[ -x "$new" ] || { echo "sim_bench: no binary at $new (bash scripts/build.sh build)" >&2; exit 1; }

# Simulated seconds per wall second of one run: BIN ARGS...
multiple() {
  local bin=$1; shift
  local data; data=$(mktemp -d "$work/data.XXXXXX")
  local start end
  start=$(date +%s.%N)
  taskset -c "$cores" "$bin" --headless --data "$data" "$@" >/dev/null 2>"$work/err" || true
  end=$(date +%s.%N)
  rm -rf "$data"
  local simulated
  simulated=$(sed -nE 's/.*[( ]([0-9]+\.[0-9]+) s[),].*/\1/p' "$work/err" | head -n 1)
  [ -n "$simulated" ] || { echo "sim_bench: $bin $* said nothing of its time:" >&2; cat "$work/err" >&2; exit 1; }
  python3 -c "print(f'{$simulated / ($end - $start):.0f}')"
}

# Best of the repeats for each binary, by turns: LABEL ARGS...
row() {
  local label=$1; shift
  local bestOld=0 bestNew=0 m
  for _ in $(seq "$runs"); do
    if [ -n "$old" ]; then
      m=$(multiple "$old" "$@")
      if [ "$m" -gt "$bestOld" ]; then bestOld=$m; fi
    fi
    m=$(multiple "$new" "$@")
    if [ "$m" -gt "$bestNew" ]; then bestNew=$m; fi
  done
  if [ -n "$old" ]; then
    printf '%-14s %9sx %9sx %8s\n' "$label" "$bestOld" "$bestNew" "$(python3 -c "print(f'{$bestNew / $bestOld:.2f}')")"
  else
    printf '%-14s %9s %9sx\n' "$label" "-" "$bestNew"
  fi
}

# Wall seconds of a sweep of seeds 1..N, two runs at a time on the cores: BIN
sweepSeconds() {
  local bin=$1 start end
  start=$(date +%s.%N)
  export BIN="$bin" LOG="$work"
  seq 1 "$sweep" | taskset -c "$cores" xargs -P 2 -I{} bash -c \
    '"$BIN" --headless --monkey {} --seconds 300 --data "$LOG/sweep{}" --trace "$LOG/sweep{}.jsonl" 2>/dev/null || true
     rm -rf "$LOG/sweep{}" "$LOG/sweep{}.jsonl"'
  end=$(date +%s.%N)
  python3 -c "print(f'{$end - $start:.1f}')"
}

echo "cores $cores, best of $runs; real-time multiples"
printf '%-14s %10s %10s %8s\n' "" "old" "new" "new/old"
row "autoplay 1,2" --autoplay 1,2
row "monkey 5" --monkey 5 --seconds 300
if [ "$sweep" -gt 0 ]; then
  s_new=$(sweepSeconds "$new")
  if [ -n "$old" ]; then
    s_old=$(sweepSeconds "$old")
    printf '%-14s %9ss %9ss %8s\n' "sweep $sweep" "$s_old" "$s_new" "$(python3 -c "print(f'{$s_old / $s_new:.2f}')")"
  else
    printf '%-14s %10s %9ss\n' "sweep $sweep" "-" "$s_new"
  fi
fi
