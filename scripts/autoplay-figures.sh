#!/usr/bin/env bash
# The autoplay's figures: the wall time of a headless run of all seven
# levels against the game time it covers, and the run's peak memory, each
# against its goal (at least 100 times faster than real time, at most 120 MB).
#
#   scripts/autoplay-figures.sh [PROGRAM] [RUNS] [SEED]
#
# PROGRAM defaults to build/crustling, RUNS to 5, SEED to 7. The wall time is
# the best of the runs; the peak memory is the largest one reported.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="${1:-$root/build/crustling}" runs="${2:-5}" seed="${3:-7}"
[ -x "$program" ] || { echo "autoplay-figures: no program at $program" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

best="" game="" steps="" peak=0
for ((i = 1; i <= runs; i++)); do
  rm -rf "$work/data"
  t0=$(date +%s%N)
  "$program" --headless --autoplay --seed "$seed" --data-dir "$work/data" > "$work/log" 2>&1 ||
    { tail -3 "$work/log" >&2; exit 1; }
  t1=$(date +%s%N)
  line=$(grep 'finished on' "$work/log")
  # "autoplay: 156.83 s: finished on LevelScreen after 9410 steps, peak memory 118448 KB"
  steps=$(sed -E 's/.* after ([0-9]+) steps.*/\1/' <<< "$line")
  kb=$(sed -E 's/.*peak memory ([0-9]+) KB.*/\1/' <<< "$line")
  wall=$(((t1 - t0) / 1000000))
  if [ -z "$best" ] || ((wall < best)); then best=$wall; fi
  ((kb > peak)) && peak=$kb
done
game=$(awk -v s="$steps" 'BEGIN { printf "%.2f", s / 60 }')
awk -v game="$game" -v wall="$best" -v kb="$peak" -v runs="$runs" -v seed="$seed" 'BEGIN {
  ratio = game / (wall / 1000)
  printf "autoplay of all seven levels, seed %d, best of %d runs\n", seed, runs
  printf "  game time   %8.2f s\n", game
  printf "  wall time   %8.3f s\n", wall / 1000
  printf "  speed       %8.1f x real time   (goal: at least 100 x)  %s\n", ratio, (ratio >= 100 ? "met" : "NOT MET")
  printf "  peak memory %8.1f MB            (goal: at most 120 MB)  %s\n", kb / 1024, (kb / 1024 <= 120 ? "met" : "NOT MET")
}'
