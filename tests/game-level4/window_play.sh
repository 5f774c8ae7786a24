#!/usr/bin/env bash
# Level 4 played to its end in a real X window: starts crustling under Xvfb
# with levels 1 to 4 open, scrolls the level select to level 4, then lays,
# cuts and carries all eleven pieces with xdotool.
#
#   tests/game-level4/window_play.sh build/crustling build/assets docs/screens
#
# writes level4-window.png (the finished level) into the last folder and
# checks that the run unlocked level 5.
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

# Runs the finger from (x1, y1) to (x2, y2) in steps of 6 units, so it passes
# through every dash of a line.
slide() {  # x1 y1 x2 y2
  at "$1" "$2"; xdotool mousedown 1
  local steps moves=()
  steps="$(echo "sqrt(($3 - $1)^2 + ($4 - $2)^2) / 6 + 1" | bc)"
  for i in $(seq "$steps"); do
    moves+=(mousemove --window "$wid" $(px "$(echo "$1 + ($3 - $1) * $i / $steps" | bc -l)" \
                                            "$(echo "$2 + ($4 - $2) * $i / $steps" | bc -l)") sleep 0.01)
  done
  xdotool "${moves[@]}"
  xdotool mouseup 1
}

# Lines down the board: x of line i = base - step * i, dashes from top to bottom.
cut_down() {  # base step lines top bottom [later-top from-line]
  local base=$1 step=$2 lines=$3 top=$4 bottom=$5 later=${6:-$4} from=${7:-99}
  for i in $(seq "$lines"); do
    local x y=$top
    x="$(echo "$base - $step * $i" | bc)"
    (( i >= from )) && y=$later
    slide "$x" "$y" "$x" "$(echo "$bottom - ($top - $y)" | bc)"
    sleep 0.9   # the knife's stroke and the next line showing
  done
}

# A thumb from the plate to the board; the piece shows its first line.
lay() { drag "$1" "$2" 410 384; sleep 0.6; }
# The cut piece into the bowl at height $1 (the knife's wait and the bowl coming in).
to_bowl() { sleep 1.0; drag 410 384 876 "$1"; sleep 1.4; }

unlock_levels 4
launch_game

sleep 1.5
tap 512 300        # play
sleep 3.5
drag 900 400 100 400   # the strip scrolled to levels 3 and 4
sleep 0.5
tap 770 190        # level 4
sleep 2.5

lay 890 384; cut_down 460 25 7 466.4 316.4; to_bowl 408                  # tomato
for at in "950 554" "890 554" "845 554"; do                               # mushrooms
  lay $at; cut_down 474 39 4 466.4 316.4; to_bowl 238
done
lay 890 384; cut_down 460 25 6 476.4 276.4 491.4 4; to_bowl 408          # onion
lay 890 384; cut_down 464 29 6 491.4 291.4; to_bowl 408                  # capsicum
for at in "890 480" "845 564" "945 564"; do                               # olives
  lay $at; cut_down 445 25 4 468.4 318.4; to_bowl 238
done
lay 890 384; cut_down 495 25 8 446.4 356.4; to_bowl 408                  # sausage
lay 890 384; cut_down 545 65 3 486.4 306.4                               # meat along
for y in 443 398 353; do slide 278 "$y" 548 "$y"; sleep 0.9; done       # and across
to_bowl 408
sleep 1.5

screenshot level4-window.png
unlocked 5 || fail "level 5 was not unlocked"
echo "window_play: level 4 finished in the window; $out/level4-window.png"
