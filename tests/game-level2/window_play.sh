#!/usr/bin/env bash
# Level 2 played to its end in a real X window: starts crustling under Xvfb
# with levels 1 and 2 open, picks level 2 in the level select, drags the six
# containers to the bowl and stirs the six cycles with xdotool.
#
#   tests/game-level2/window_play.sh build/crustling build/assets docs/screens
#
# writes level2-window.png (the success popup) into the last folder and
# checks that the run unlocked level 3.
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

unlock_levels 2
launch_game

sleep 1.5
tap 512 300        # play
sleep 3.5
tap 690 240        # level 2
sleep 2
# Each container from the middle of its picture at home to the bowl; the next
# one is ready within three seconds.
for from in "850 539" "820 280" "840 539" "820 300" "800 550" "800 300"; do
  drag $from 330 520
  sleep 3.2
done

# Six cycles of 100 moves in one stroke, back and forth across the bowl.
at 552 500; xdotool mousedown 1
moves=()
for i in $(seq 620); do
  if (( i % 2 )); then x=420; else x=660; fi
  moves+=(mousemove --window "$wid" $(px "$x" 480) sleep 0.005)
done
xdotool "${moves[@]}"
xdotool mouseup 1
sleep 2.5

screenshot level2-window.png
unlocked 3 || fail "level 3 was not unlocked"
echo "window_play: level 2 finished in the window; $out/level2-window.png"
