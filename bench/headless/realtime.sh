#!/usr/bin/env bash
# How many times faster than real time headless replays run. Each SCRIPT is
# replayed once from a fresh writable folder (with SETTINGS as its stored
# settings, if given); prints its game seconds, wall seconds and the ratio.
#
#   bench/headless/realtime.sh build/crustling build/assets [--settings FILE] SCRIPT...
set -euo pipefail
program="$1" assets="$2"
shift 2
settings=""
if [ "${1:-}" = "--settings" ]; then settings="$2"; shift 2; fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
total_game=0 total_wall=0
for script in "$@"; do
  rm -rf "$work/data" && mkdir -p "$work/data"
  [ -n "$settings" ] && cp "$settings" "$work/data/settings.xml"
  # The game time is the last command's time.
  game=$(grep -v '^\s*#' "$script" | awk 'NF {t = $1} END {print t}')
  start=$(date +%s.%N)
  "$program" --headless --assets "$assets" --seed 7 --data-dir "$work/data" --script "$script" > /dev/null 2>&1
  end=$(date +%s.%N)
  wall=$(echo "$end - $start" | bc -l)
  printf '%s: %.1f s of game in %.3f s: %.0fx real time\n' "$(basename "$script")" "$game" "$wall" \
    "$(echo "$game / $wall" | bc -l)"
  total_game=$(echo "$total_game + $game" | bc -l)
  total_wall=$(echo "$total_wall + $wall" | bc -l)
done
printf 'all: %.1f s of game in %.3f s: %.0fx real time\n' "$total_game" "$total_wall" \
  "$(echo "$total_game / $total_wall" | bc -l)"
