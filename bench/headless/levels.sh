#!/usr/bin/env bash
# How many times faster than real time each level plays headless by autoplay,
# alone (from the title screen, through the level select, that level only) and
# in a whole play-through. Each level's data folder is prepared first, untimed,
# by playing the levels before it (they unlock it); every timed run starts
# from a fresh copy of it. The game locks levels 6 and 7 at every start: they
# open only by playing on from level 5 (level 6 takes level 5's toppings and
# level 7 the picture level 6 saves), so their rows are the runs 5-6 and 5-7.
#
#   bench/headless/levels.sh PROGRAM ASSETS [PROGRAM_B]
#
# Prints per run kind the game seconds (from autoplay's log), the median wall
# and CPU seconds of RUNS runs (default 5) and the ratio of game to wall time.
# With PROGRAM_B the two programs run in turn, A B A B ..., and the median of
# the pair-by-pair wall ratios A/B is printed too (below 1: A is faster).
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 PROGRAM ASSETS [PROGRAM_B]" >&2; exit 2; }
prog_a="$(realpath "$1")" assets="$(realpath "$2")" prog_b="${3:+$(realpath "$3")}"
runs="${RUNS:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# play DATA_DIR LOG PROGRAM [autoplay options]: one autoplay run, seed 7.
play() {
  local data="$1" log="$2" prog="$3"
  shift 3
  "$prog" --headless --autoplay --seed 7 --assets "$assets" --data-dir "$data" "$@" > "$log" 2>&1
}

# Level N's folder: level N-1's folder after playing level N-1 in it.
mkdir -p "$work/prep/1"
for n in 2 3 4 5; do
  cp -r "$work/prep/$((n - 1))" "$work/prep/$n"
  if ! play "$work/prep/$n" "$work/prep.log" "$prog_a" --autoplay-from $((n - 1)) --autoplay-to $((n - 1)); then
    echo "preparing level $n failed:" >&2
    tail -5 "$work/prep.log" >&2
    exit 1
  fi
done

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# timed PROGRAM PREP_DIR [options]: wall and cpu seconds of one run from a
# fresh copy of PREP_DIR; leaves the game seconds in $work/game.
timed() {
  local prog="$1" prep="$2"
  shift 2
  rm -rf "$work/run" && cp -r "$prep" "$work/run"
  local TIMEFORMAT='%R %U %S' t
  t=$({ time play "$work/run" "$work/run.log" "$prog" "$@"; } 2>&1) || {
    echo "run failed: $prog $*" >&2
    tail -5 "$work/run.log" >&2
    exit 1
  }
  sed -n 's/^autoplay: \([0-9.]*\) s: finished on .*/\1/p' "$work/run.log" > "$work/game"
  echo "$t" | awk '{printf "%s %.3f\n", $1, $2 + $3}'
}

printf '%-6s %8s %9s %9s %8s' run game_s wall_s cpu_s xreal
[ -n "$prog_b" ] && printf ' %9s %9s %8s %9s' b_wall_s b_cpu_s b_xreal a/b_wall
printf '\n'
# label, first and last level, prepared folder
for row in 1:1:1:1 2:2:2:2 3:3:3:3 4:4:4:4 5:5:5:5 5-6:5:6:5 5-7:5:7:5 all:1:7:1; do
  IFS=: read -r n from to folder <<< "$row"
  prep="$work/prep/$folder" opts=(--autoplay-from "$from" --autoplay-to "$to")
  : > "$work/a" && : > "$work/b" && : > "$work/ratio"
  for ((r = 0; r < runs; r++)); do
    read -r wa ca < <(timed "$prog_a" "$prep" "${opts[@]}")
    echo "$wa $ca" >> "$work/a"
    if [ -n "$prog_b" ]; then
      read -r wb cb < <(timed "$prog_b" "$prep" "${opts[@]}")
      echo "$wb $cb" >> "$work/b"
      echo "$wa $wb" | awk '{print $1 / $2}' >> "$work/ratio"
    fi
  done
  game=$(cat "$work/game")
  wall=$(cut -d' ' -f1 "$work/a" | median) cpu=$(cut -d' ' -f2 "$work/a" | median)
  printf '%-6s %8.2f %9.3f %9.3f %8.0f' "$n" "$game" "$wall" "$cpu" "$(echo "$game / $wall" | bc -l)"
  if [ -n "$prog_b" ]; then
    wall_b=$(cut -d' ' -f1 "$work/b" | median) cpu_b=$(cut -d' ' -f2 "$work/b" | median)
    printf ' %9.3f %9.3f %8.0f %9.3f' "$wall_b" "$cpu_b" "$(echo "$game / $wall_b" | bc -l)" "$(median < "$work/ratio")"
  fi
  printf '\n'
done
