#!/usr/bin/env bash
# Level 1 played to its end in a real X window: starts crustling under Xvfb
# with the seed of docs/screens/scripts/level1.txt, so the wanted kinds come
# in the same order, and replays that script's drags with xdotool.
#
#   tests/game-level1/window_play.sh build/crustling build/assets docs/screens
#
# writes level1-window.png (the finished basket) into the last folder and
# checks that the run unlocked level 2.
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
script="$here/../../docs/screens/scripts/level1.txt"
data="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT

# shellcheck source=../game-support/window_kit.sh
source "$here/../game-support/window_kit.sh"

launch_game --seed 7

sleep 1.5
tap 512 300        # play
sleep 3.5
tap 250 240        # level 1
sleep 2
while read -r t verb x1 y1 x2 y2 _; do
  [ "$verb" = drag ] || continue
  drag "$x1" "$y1" "$x2" "$y2"
  sleep 1.3
  [ "$t" = "12.70" ] && sleep 1.5   # the pan after the sixth kind
done < "$script"
sleep 1

screenshot level1-window.png
unlocked 2 || fail "level 2 was not unlocked"
echo "window_play: level 1 finished in the window; $out/level1-window.png"
