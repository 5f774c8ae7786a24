#!/usr/bin/env bash
# CPU of level 1 played in a real window under Xvfb (docs/screens/scripts/level1.txt
# without its shots), from its first drag to its last, for one program or two
# (then also the ratio). CPU is the sum of every thread's run time.
#
#   bench/window/busy_screen.sh build/crustling build/assets [OTHER_PROGRAM]
set -euo pipefail
if [ "${1:-}" != "--inside" ]; then
  source "$(dirname "$0")/../../tests/game-support/xvfb_start.sh"
  xvfb_start busy_screen "$0" "$@"
fi
shift
here="$(cd "$(dirname "$0")/../.." && pwd)"
assets="$(realpath "$2")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
grep -v ' shot \| dump ' "$here/docs/screens/scripts/level1.txt" > "$work/script.txt"

cpu_of() {  # program -> ms of CPU per second between 6 s and 24 s
  local program pid a b
  program="$(realpath "$1")"
  rm -rf "$work/data"
  "$program" --assets "$assets" --data-dir "$work/data" --seed 7 --script "$work/script.txt" > "$work/log" 2>&1 &
  pid=$!
  cputime() { cat /proc/"$pid"/task/*/schedstat 2> /dev/null | awk '{s += $1} END {printf "%.0f", s}'; }
  sleep 6; a=$(cputime); sleep 18; b=$(cputime)
  wait "$pid" 2> /dev/null || true
  echo "($b - $a) / 1000000 / 18" | bc -l
}

first=$(cpu_of "$1")
printf '%s: %.1f ms CPU per second during the drags\n' "$1" "$first"
if [ -n "${3:-}" ]; then
  second=$(cpu_of "$3")
  printf '%s: %.1f ms CPU per second during the drags\n' "$3" "$second"
  printf 'ratio first / second: %.3f\n' "$(echo "$first / $second" | bc -l)"
fi
