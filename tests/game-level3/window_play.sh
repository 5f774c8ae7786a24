#!/usr/bin/env bash
# Level 3 played to its end in a real X window: starts crustling under Xvfb
# with levels 1 to 3 open, pans the level select to level 3 and picks it,
# kneads and tosses three series, rolls the pin, carries the base into the
# pan and brushes both sauces with xdotool.
#
#   tests/game-level3/window_play.sh build/crustling build/assets docs/screens
#
# writes level3-window.png (the finished pizza) into the last folder and
# checks that the run unlocked level 4.
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
  program="$(realpath "${1:?program}")"
  assets="$(realpath "${2:?assets folder}")"
  out="$(mkdir -p "${3:?output folder}" && realpath "$3")"
  here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
  # shellcheck source=../game-support/xvfb_start.sh
  source "$here/../game-support/xvfb_start.sh"
  xvfb_start window_play "$0" "$program" "$assets" "$out" "$here"
fi

program="$2" assets="$3" out="$4" here="$5"
data="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT

# shellcheck source=../game-support/window_kit.sh
source "$here/../game-support/window_kit.sh"

unlock_levels 3
launch_game

# Moves of the held button through design points "x y" ..., `pause` apart.
moves() {
  local pause="$1"; shift
  local cmd=()
  while [ $# -ge 2 ]; do
    cmd+=(mousemove --window "$wid" $(px "$1" "$2") sleep "$pause")
    shift 2
  done
  xdotool "${cmd[@]}"
}

sleep 1.5
tap 512 300        # play
sleep 3.5
drag 900 400 500 400   # the strip 400 to the left: level 3 at x 720
sleep 0.5
tap 720 190        # level 3
sleep 3

knead_series() {
  at 512 300; xdotool mousedown 1
  for _ in 1 2 3; do moves 0.03 512 325 512 350 512 375 512 400 512 375 512 350 512 325 512 300; done
  xdotool mouseup 1
  sleep 0.2
  at 512 300; xdotool mousedown 1
  moves 0.03 512 420 512 520
  xdotool mouseup 1
  sleep 2.8
}
knead_series; knead_series; knead_series
sleep 0.8

# The pin to and fro over the dough until both passes are done.
at 512 344; xdotool mousedown 1
roll=()
for i in $(seq 240); do
  if (( i % 2 )); then roll+=(508 350); else roll+=(516 350); fi
done
moves 0.005 "${roll[@]}"
xdotool mouseup 1
sleep 1.6

drag 762 350 240 384   # the base into the pan
sleep 1.5

# The brush from its thumb to the pot, then over the pan in rows, the tip 150
# below the finger.
brush_coat() {  # dip finger x y
  at 680 384; xdotool mousedown 1
  moves 0.03 "$1" "$2"
  local sweep=()
  for y in 340 380 420 460; do
    for x in 200 240 280 320 360 400 440; do sweep+=("$x" $((y + 150))); done
  done
  moves 0.03 "${sweep[@]}"
  xdotool mouseup 1
  sleep 1.2
}
brush_coat 815 720     # mustard
brush_coat 815 450     # red chilli
sleep 1.5

screenshot level3-window.png
unlocked 4 || fail "level 4 was not unlocked"
tap 983 724            # Next
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended after Next"
echo "window_play: level 3 finished in the window; $out/level3-window.png"
