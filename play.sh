#!/usr/bin/env bash
# Installs what is missing, builds the game and its art set, and starts it:
# in a window when there is a display, otherwise a headless run of the title
# screen that writes a screenshot. Extra arguments go to the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$root"

CRUSTLING_BUILD_TARGETS=crustling scripts/setup.sh build

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  status=0
  build/crustling "$@" || status=$?
  # 3: no window could be opened after all; fall through to the headless run.
  [ "$status" -ne 3 ] && exit "$status"
fi

shot="$root/build/title-screen.png"
script="$root/build/title-screen.txt"
printf '# The title screen once its intro is over\n4 shot %s\n4 quit\n' "$shot" > "$script"
build/crustling --headless --script "$script" --data-dir "$root/build/headless-data" "$@"
echo "There is no display here, so Crustling ran headless: the title screen is in $shot"
