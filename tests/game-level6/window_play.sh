#!/usr/bin/env bash
# Level 6 played to its end in a real X window: starts crustling under Xvfb,
# gets into level 6, switches the oven on, waits for the bake and switches it
# off with xdotool.
#
#   tests/game-level6/window_play.sh build/crustling build/assets docs/screens PRELUDE
#
# Every launch locks level 6 until level 5 is finished in that run, so
# PRELUDE (sourced once the window is up, with window_kit.sh's helpers) must
# play from the title to level 5's end and leave its Next button showing; this
# script taps that button, which opens level 6 with the decorated pizza.
# Writes level6-window.png (baked, Next showing) into the output folder and
# checks that the run unlocked level 7 and saved a 1024 x 768 Pizza_Img.png.
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
  program="$(realpath "${1:?program}")"
  assets="$(realpath "${2:?assets folder}")"
  out="$(mkdir -p "${3:?output folder}" && realpath "$3")"
  prelude="$(realpath "${4:?prelude: the window steps that finish level 5 (level 6 locks at every launch)}")"
  here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
  # shellcheck source=../game-support/xvfb_start.sh
  source "$here/../game-support/xvfb_start.sh"
  xvfb_start window_play "$0" "$program" "$assets" "$out" "$here" "$prelude"
fi

program="$2" assets="$3" out="$4" here="$5" prelude="$6"
data="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT

# shellcheck source=../game-support/window_kit.sh
source "$here/../game-support/window_kit.sh"

unlock_levels 5
launch_game

# shellcheck source=/dev/null
source "$prelude"
unlocked 6 || fail "the prelude did not finish level 5"
tap 983 724        # level 5's Next: a fade to white, then level 6
sleep 2
tap 979 384        # on
sleep 9.5
tap 979 319        # off
sleep 1

screenshot level6-window.png
unlocked 7 || fail "level 7 was not unlocked"
img="$data/Pizza_Img.png"
[ -s "$img" ] || fail "no Pizza_Img.png"
size="$(od -An -tx1 -j16 -N8 "$img" | tr -d ' \n')"
[ "$size" = "0000040000000300" ] || fail "Pizza_Img.png is not 1024 x 768 ($size)"
echo "window_play: level 6 finished in the window; $out/level6-window.png"
