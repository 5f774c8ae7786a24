#!/usr/bin/env bash
# Level 5 played to its end in a real X window: starts crustling under Xvfb
# with levels 1 to 5 open, drags the level strip to level 5, picks it, puts
# toppings of three kinds on the pizza (one kind from the lower part of the
# scrolled panel) and taps Next.
#
#   tests/game-level5/window_play.sh build/crustling build/assets docs/screens
#
# writes level5-window.png (the decorated pizza with Next shown) into the last
# folder and checks that the run unlocked level 6.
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

unlock_levels 5
launch_game

sleep 1.5
tap 512 300        # play
sleep 3.5
for _ in 1 2 3; do  # the strip follows the finger: level 5 from x 2020 to 820
  drag 800 400 400 400
  sleep 0.6
done
tap 820 240        # level 5
sleep 2.5          # the fade in, the pizza landed, the panel at its top

tap 60 550         # tomato
for p in "512 419" "572 419" "452 419"; do tap $p; sleep 0.1; done
tap 60 310         # onion
for p in "512 479" "512 359"; do tap $p; sleep 0.1; done
drag 60 310 60 730 # the panel up to its lowest thumbnails
sleep 0.5
tap 60 265         # meat
for p in "622 449" "402 389" "592 319"; do tap $p; sleep 0.1; done
sleep 0.5
screenshot level5-window.png
unlocked 6 || fail "level 6 was not unlocked"
tap 983 724        # Next
sleep 1.5
kill -0 "$pid" 2>/dev/null || fail "the program ended after Next"
echo "window_play: level 5 finished in the window; $out/level5-window.png"
