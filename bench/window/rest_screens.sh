#!/usr/bin/env bash
# CPU of screens left alone in a real window under Xvfb, in ms of CPU (every
# thread) per second of wall time: the window hidden, the title, levels 1 to
# 5 once their openings are over, and the floor, a plain SDL program showing
# one still picture (build/bench/window/still_picture). For a second program
# too; each screen runs RUNS times (default 3) for each program in turn,
# A B A B, and the medians and their ratio are printed with the load average.
#
#   bench/window/rest_screens.sh build/crustling build/assets [OTHER_PROGRAM [OTHER_ASSETS]]
#
# SCREENS="hidden title 1 2 3 4 5" picks screens, SECS (default 5) the time measured.
set -euo pipefail
if [ "${1:-}" != "--inside" ]; then
  source "$(dirname "$0")/../../tests/game-support/xvfb_start.sh"
  xvfb_start rest_screens "$0" "$@"
fi
shift
here="$(cd "$(dirname "$0")/../.." && pwd)"
programs=("$(realpath "$1")")
assets=("$(realpath "$2")")
if [ -n "${3:-}" ]; then
  programs+=("$(realpath "$3")")
  assets+=("$(realpath "${4:-$2}")")
fi
floor="$(dirname "${programs[0]}")/bench/window/still_picture"
secs="${SECS:-5}" runs="${RUNS:-3}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Levels 1 to 5 open; the strip is dragged to bring a level's button near the middle.
cat > "$work/settings.xml" << 'XML'
<?xml version="1.0"?>
<settings>
  <bool key="Level_Compelet_1">true</bool>
  <bool key="Level_Compelet_2">true</bool>
  <bool key="Level_Compelet_3">true</bool>
  <bool key="Level_Compelet_4">true</bool>
  <bool key="Level_Compelet_5">true</bool>
</settings>
XML
tap() { echo "$1 down $2 $3"; echo "$(echo "$1 + 0.05" | bc) up $2 $3"; }
# screen -> the script's lines to reach it; sets $from, when measuring starts.
reach() {
  case "$1" in
    hidden) from=3; echo "1.0 background" ;;
    title) from=4 ;;
    *) tap 1.0 512 300 ;;
  esac
  local drag="drag 812 400 212 400 0.3"
  case "$1" in
    1) from=10; tap 4.5 250 240 ;;
    2) from=10; tap 4.5 690 240 ;;
    3) from=12; echo "4.5 $drag"; tap 6.5 520 240 ;;
    4) from=13; echo "4.5 $drag"; echo "5.5 $drag"; tap 7.5 370 240 ;;
    5) from=14; echo "4.5 $drag"; echo "5.5 $drag"; echo "6.5 drag 662 400 362 400 0.3"; tap 8.0 520 240 ;;
  esac
}

# ms of CPU per second, all threads of `pid`, over `secs`.
cpu_ms() {
  local pid="$1" a b
  cputime() { cat /proc/"$pid"/task/*/schedstat 2> /dev/null | awk '{s += $1} END {printf "%.0f", s}'; }
  a=$(cputime); sleep "$secs"; b=$(cputime)
  echo "($b - $a) / 1000000 / $secs" | bc -l
}

run_game() {  # program assets screen -> ms per second
  local program="$1" assets="$2" screen="$3" pid start
  rm -rf "$work/data" && mkdir -p "$work/data" && cp "$work/settings.xml" "$work/data/"
  { reach "$screen"; } > "$work/script.txt"
  reach "$screen" > /dev/null  # sets $from in this shell
  echo "$(echo "$from + $secs + 2" | bc) quit" >> "$work/script.txt"
  start=$(date +%s.%N)
  "$program" --assets "$assets" --data-dir "$work/data" --seed 7 --script "$work/script.txt" > "$work/log" 2>&1 &
  pid=$!
  sleep "$(echo "$from - ($(date +%s.%N) - $start)" | bc)"
  cpu_ms "$pid"
  wait "$pid" 2> /dev/null || true
}

run_floor() {
  local pid
  "$floor" $((secs + 3)) &
  pid=$!
  sleep 2
  cpu_ms "$pid"
  wait "$pid" 2> /dev/null || true
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-8s' screen
for i in "${!programs[@]}"; do printf ' %10s' "prog$((i + 1))"; done
[ ${#programs[@]} -gt 1 ] && printf ' %8s' "1/2"
printf '   (ms of CPU per second, median of %s)\n' "$runs"
if [ -x "$floor" ]; then
  for r in $(seq "$runs"); do run_floor; done | median | xargs printf '%-8s %10.2f\n' floor
fi
for screen in ${SCREENS:-hidden title 1 2 3 4 5}; do
  for r in $(seq "$runs"); do
    for i in "${!programs[@]}"; do
      echo "$i $(run_game "${programs[$i]}" "${assets[$i]}" "$screen")"
    done
  done > "$work/$screen.txt"
  printf '%-8s' "$screen"
  meds=()
  for i in "${!programs[@]}"; do
    m=$(awk -v i="$i" '$1 == i {print $2}' "$work/$screen.txt" | median)
    meds+=("$m")
    printf ' %10.2f' "$m"
  done
  [ ${#programs[@]} -gt 1 ] && printf ' %8.2f' "$(echo "${meds[0]} / ${meds[1]}" | bc -l)"
  echo
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
for i in "${!programs[@]}"; do echo "prog$((i + 1)): ${programs[$i]}"; done
