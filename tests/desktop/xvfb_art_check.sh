#!/usr/bin/env bash
# A broken art set in a real X window: the art check runs beside the
# window's set-up, and what it finds must still stop the game before it
# starts and show the art-problem screen, which waits for the back key.
# Broken: a picture the title shows and one it does not.
#
#   tests/desktop/xvfb_art_check.sh build/crustling build/assets
set -euo pipefail
# The messages it greps for are the English ones, whatever the desktop speaks.
unset LANGUAGE LC_MESSAGES LANG
export LC_ALL=C

if [ "${1:-}" != "--inside" ]; then
  program="$(realpath "${1:?program}")"
  assets="$(realpath "${2:?assets folder}")"
  # shellcheck source=../game-support/xvfb_start.sh
  source "$(dirname "${BASH_SOURCE[0]}")/../game-support/xvfb_start.sh"
  xvfb_start xvfb_art_check "$0" "$program" "$assets"
fi

program="$2" assets="$3"
data="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2> /dev/null; rm -rf "$data"' EXIT
export XDG_CONFIG_HOME="$data/config" CRUSTLING_SYSTEM_CONFIG="$data/system.conf"
fail() { echo "xvfb_art_check: $*" >&2; cat "$data/log" >&2 || true; exit 1; }

for broken in Main_title.png Mix_flour.png; do
  art="$data/art-$broken"
  mkdir -p "$art"
  for f in "$assets"/*; do ln -s "$f" "$art/$(basename "$f")"; done
  rm "$art/$broken"
  head -c 200 "$assets/$broken" > "$art/$broken"
  "$program" --assets "$art" --data-dir "$data/data" > "$data/log" 2>&1 &
  pid=$!
  wid="$(timeout 30 xdotool search --sync --name '^Crustling$' | head -1)" || fail "$broken: no window"
  sleep 1
  kill -0 "$pid" 2> /dev/null || fail "$broken: the program did not wait on the art-problem screen"
  xdotool mousemove --window "$wid" 500 400 key Escape
  code=0
  timeout 10 tail --pid="$pid" -f /dev/null || fail "$broken: the back key did not close the art-problem screen"
  wait "$pid" || code=$?
  pid=""
  [ "$code" -eq 4 ] || fail "$broken: the program ended with $code, not 4"
  grep -q "crustling:   $broken is cut short" "$data/log" || fail "$broken: the file was not named"
  ! grep -q "seed .*, writable folder" "$data/log" || fail "$broken: the game started"
done
echo "xvfb_art_check: a broken picture on and off the title stops the game and shows the art-problem screen"
