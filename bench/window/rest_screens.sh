#!/usr/bin/env bash
# CPU of screens in a real window under Xvfb, in ms of CPU (every thread) per
# second of wall time: the window hidden, the title, levels 1 to 7 left alone
# once their openings are over, level 5 with sound and music turned off on the
# title (5mute), and levels 1, 3 and 5 while a finger drags (1drag, 3drag,
# 5drag). The audio columns are SDL's audio thread alone, part of the total.
# Floors come first: plain SDL programs showing one still picture
# (build/bench/window/still_picture) and a still picture with a hint hand's
# worth of pixels moving at 60 frames a second (moving_patch), then as many as
# the title's props change (moving2, a 490 x 490 patch).
# For a second program too; each screen runs RUNS times (default 3) for each
# program in turn, A B A B, and the medians and their ratio are printed with
# the load average. Every run has --unlock-all, so levels 6 and 7 open.
# FLOORS names the floors' folder when the program is a copy elsewhere.
#
#   bench/window/rest_screens.sh build/crustling build/assets [OTHER_PROGRAM [OTHER_ASSETS]]
#
# SCREENS="hidden title 1 2 3 4 5 5mute 6 7 1drag 3drag 5drag" picks screens, SECS (default 5)
# the time measured.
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
floors="${FLOORS:-$(dirname "${programs[0]}")/bench/window}"
secs="${SECS:-5}" runs="${RUNS:-3}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Levels 1 to 5 open (6 and 7 by --unlock-all); the strip is dragged to bring
# a level's button near the middle.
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
# A finger going to and fro from `from` on, for the whole measurement.
drags() {  # from x0 y0 x1 y1
  local t
  for t in $(seq "$1" 1 "$(echo "$1 + $secs + 1" | bc)"); do
    echo "$t drag $2 $3 $4 $5 0.45"
    echo "$(echo "$t + 0.5" | bc) drag $4 $5 $2 $3 0.45"
  done
}
# screen -> the script's lines to reach it; sets $from, when measuring starts.
reach() {
  case "$1" in
    hidden) from=3; echo "1.0 background" ;;
    title) from=4 ;;
    5mute) tap 0.5 857 710; tap 0.7 969 710; tap 1.0 512 300 ;;  # sound and music off first
    *) tap 1.0 512 300 ;;
  esac
  local drag="drag 812 400 212 400 0.3"
  case "$1" in
    1 | 1drag) from=10; tap 4.5 250 240 ;;
    2) from=10; tap 4.5 690 240 ;;
    3 | 3drag) from=12; echo "4.5 $drag"; tap 6.5 520 240 ;;
    4) from=13; echo "4.5 $drag"; echo "5.5 $drag"; tap 7.5 370 240 ;;
    5 | 5mute | 5drag) from=14; echo "4.5 $drag"; echo "5.5 $drag"; echo "6.5 drag 662 400 362 400 0.3"; tap 8.0 520 240 ;;
    6) from=14; echo "4.5 $drag"; echo "5.5 $drag"; echo "6.5 $drag"; tap 7.5 670 240 ;;
    7) from=15; echo "4.5 $drag"; echo "5.5 $drag"; echo "6.5 $drag"; echo "7.5 $drag"; tap 9.0 810 240 ;;
  esac
  # Level 1: the jar asked for, off the shelf and about; level 3: kneading the dough;
  # level 5: the topping tray scrolled up and down.
  case "$1" in
    1drag) drags "$from" 175 505 700 350 ;;
    3drag) drags "$from" 512 480 512 300 ;;
    5drag) drags "$from" 60 560 60 200 ;;
  esac
}

# ms of CPU per second of `pid` over `secs`: all threads, then SDL's audio
# threads alone (they play the music, and run only while sound can be heard).
cpu_ms() {
  local pid="$1" a b
  cputime() {
    local t comm ns
    for t in /proc/"$pid"/task/*; do
      { read -r comm < "$t/comm" && read -r ns _ < "$t/schedstat"; } 2> /dev/null && echo "$comm $ns"
    done | awk '{s += $2} $1 ~ /^SDLAudio/ {a += $2} END {printf "%.0f %.0f", s, a}'
  }
  read -ra a <<< "$(cputime)"
  sleep "$secs"
  read -ra b <<< "$(cputime)"
  awk -v s="$secs" -v a0="${a[0]}" -v a1="${a[1]}" -v b0="${b[0]}" -v b1="${b[1]}" \
    'BEGIN {printf "%.3f %.3f", (b0 - a0) / 1e6 / s, (b1 - a1) / 1e6 / s}'
}

run_game() {  # program assets screen -> ms per second
  local program="$1" assets="$2" screen="$3" pid start
  rm -rf "$work/data" && mkdir -p "$work/data" && cp "$work/settings.xml" "$work/data/"
  { reach "$screen"; } > "$work/script.txt"
  reach "$screen" > /dev/null  # sets $from in this shell
  echo "$(echo "$from + $secs + 2" | bc) quit" >> "$work/script.txt"
  start=$(date +%s.%N)
  "$program" --assets "$assets" --data-dir "$work/data" --unlock-all --seed 7 --script "$work/script.txt" > "$work/log" 2>&1 &
  pid=$!
  sleep "$(echo "$from - ($(date +%s.%N) - $start)" | bc)"
  cpu_ms "$pid"
  wait "$pid" 2> /dev/null || true
}

run_floor() {  # program [width height] -> ms per second
  local pid
  "$1" $((secs + 3)) "${@:2}" &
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
for i in "${!programs[@]}"; do printf ' %7s' "audio$((i + 1))"; done
printf '   (ms of CPU per second, median of %s)\n' "$runs"
# Still, then moving: a hint hand's pixels, and about as many as the title's props change.
for floor in "still still_picture" "moving moving_patch" "moving2 moving_patch 490 490"; do
  read -r label program size <<< "$floor"
  [ -x "$floors/$program" ] || continue
  # shellcheck disable=SC2086 # the size is two words
  for r in $(seq "$runs"); do run_floor "$floors/$program" $size; done | median | xargs printf '%-8s %10.2f\n' "$label"
done
for screen in ${SCREENS:-hidden title 1 2 3 4 5 5mute 6 7 1drag 3drag 5drag}; do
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
  for i in "${!programs[@]}"; do
    awk -v i="$i" '$1 == i {print $3}' "$work/$screen.txt" | median | xargs printf ' %7.2f'
  done
  echo
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
for i in "${!programs[@]}"; do echo "prog$((i + 1)): ${programs[$i]}"; done
