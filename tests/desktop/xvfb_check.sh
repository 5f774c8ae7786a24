#!/usr/bin/env bash
# The game in a real X window: starts crustling under Xvfb, plays it with
# xdotool (mouse, the back key, hiding, resizing, the exit dialog, quitting)
# and keeps what the window showed at each point, through the program's F12
# screenshot.
# The run is recorded and the recording replayed headless.
#
#   tests/desktop/xvfb_check.sh build/crustling build/assets docs/screens
#
# writes title-window.png, full-screen-window.png, windowed-again-window.png,
# level-select-window.png, small-window.png and exit-dialog-window.png into the
# last folder. Xvfb runs with no window manager. Exits non-zero when a step
# does not happen (no window, no screenshot, the program not quitting).
set -euo pipefail
# The messages it greps for are the English ones, whatever the desktop speaks.
unset LANGUAGE LC_MESSAGES LANG
export LC_ALL=C

if [ "${1:-}" != "--inside" ]; then
  program="$(realpath "${1:?program}")"
  assets="$(realpath "${2:?assets folder}")"
  out="${3:?output folder}"
  mkdir -p "$out"
  out="$(realpath "$out")"
  # shellcheck source=../game-support/xvfb_start.sh
  source "$(dirname "${BASH_SOURCE[0]}")/../game-support/xvfb_start.sh"
  xvfb_start xvfb_check "$0" "$program" "$assets" "$out"
fi

program="$2" assets="$3" out="$4"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
shot="$data/crustling-window.png"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
# No config file of the machine's may change what this check sees.
export XDG_CONFIG_HOME="$data/config" CRUSTLING_SYSTEM_CONFIG="$data/system.conf"

fail() { echo "xvfb_check: $*" >&2; cat "$data/log" >&2 || true; exit 1; }

# Waits for the program's next F12 screenshot and moves it to $out/$1.
screenshot() {
  rm -f "$shot"
  xdotool key F12
  for _ in $(seq 100); do
    [ -s "$shot" ] && { mv "$shot" "$out/$1"; echo "xvfb_check: $out/$1"; return; }
    sleep 0.1
  done
  fail "no screenshot for $1"
}

click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }

# "WIDTHxHEIGHT" of a PNG, from its header.
png_size() {
  local b
  read -r -a b <<< "$(od -An -tu1 -j16 -N8 "$1")"
  echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))x$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))"
}

"$program" --assets "$assets" --data-dir "$data" --record "$data/window-run.txt" > "$data/log" 2>&1 &
pid=$!
wid="$(timeout 30 xdotool search --sync --name '^Crustling$' | head -1)" || fail "no window titled Crustling"
[ -n "$wid" ] || fail "no window titled Crustling"
# Keys go to the window under the pointer (there is no window manager).
xdotool mousemove --window "$wid" 900 700

sleep 4  # the title's intro
screenshot title-window.png

# Hidden and shown again: the X11 window events that mean background and foreground.
xdotool windowunmap "$wid"
sleep 1
xdotool windowmap "$wid"
sleep 1
# Unmapping took the keyboard focus away.
xdotool windowfocus "$wid"
xdotool mousemove --window "$wid" 900 700

# F11: the whole screen, and back.
xdotool key F11
sleep 1
screenshot full-screen-window.png
[ "$(png_size "$out/full-screen-window.png")" = 1280x1024 ] || fail "F11 did not fill the screen"
xdotool key F11
sleep 1
# Back from full screen (and with no window manager to restore it) the window
# draws at its real size, and a click lands where it was aimed: on play.
eval "$(xdotool getwindowgeometry --shell "$wid")"
screenshot windowed-again-window.png
[ "$(png_size "$out/windowed-again-window.png")" = "${WIDTH}x${HEIGHT}" ] ||
  fail "after F11 twice the window draws $(png_size "$out/windowed-again-window.png"), not its ${WIDTH}x${HEIGHT}"

# The play button (design 512, 300; window pixels from the top left).
click 512 468
sleep 3
screenshot level-select-window.png
cmp -s "$out/title-window.png" "$out/level-select-window.png" && fail "the play button did nothing"

# The canvas is stretched to any window shape.
xdotool windowsize "$wid" 640 600
sleep 1
screenshot small-window.png
[ "$(png_size "$out/small-window.png")" = 640x600 ] || fail "the window did not take the new size"
xdotool windowsize "$wid" 1024 768
sleep 1

# Back to the title, then the back key asks to leave: No stays, Yes quits.
xdotool key Escape
sleep 1.5
xdotool key Escape
sleep 1
screenshot exit-dialog-window.png
click 642 434
sleep 0.5
kill -0 "$pid" 2> /dev/null || fail "the program ended on No"
xdotool key Escape
sleep 1
click 382 434
for _ in $(seq 100); do
  kill -0 "$pid" 2> /dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2> /dev/null && { kill "$pid"; fail "Yes did not quit"; }
wait "$pid" || fail "the program failed"

# What was played in the window replays headless, to the same two questions and the same quit.
rec="$data/window-run.txt"
[ -s "$rec" ] || fail "no recording of the window run"
# Once each, and in that order: opening the window is no trip to the background.
[ "$(grep -Eo ' (background|foreground)$' "$rec" | tr -d ' ' | tr '\n' ' ')" = "background foreground " ] ||
  fail "hiding and showing the window did not send the game to the background and back just once"
end="$(tail -n 1 "$rec" | cut -d' ' -f1)"
{ head -n -1 "$rec"; echo "$end dump $data/replay.json"; echo "$end quit"; } > "$data/replay.txt"
"$program" --headless --assets "$assets" --data-dir "$data/replay-data" --script "$data/replay.txt" \
  >> "$data/log" 2>&1 || fail "the recording did not replay"
[ "$(grep -c '"call": "showExitDialog"' "$data/replay.json")" = 2 ] || fail "the replay did not ask twice to leave"
grep -q '"file": "click.mp3"' "$data/replay.json" || fail "the replay missed the play button"
# A scripted window run and the headless replay of its recording dump the same game (the window
# plays its sounds rather than writing them down, so those are left out).
printf '1 down 512 300\n1.05 up 512 300\n4.5 down 250 240\n4.55 up 250 240\n6 dump %s\n6 quit\n' \
  "$data/window.json" > "$data/window-script.txt"
"$program" --assets "$assets" --data-dir "$data/scripted" --script "$data/window-script.txt" \
  --record "$data/scripted-run.txt" >> "$data/log" 2>&1 || fail "the scripted window run failed"
{ head -n -1 "$data/scripted-run.txt"; echo "6 dump $data/scripted-replay.json"; echo "6 quit"; } > "$data/replay2.txt"
"$program" --headless --assets "$assets" --data-dir "$data/scripted-replay" --script "$data/replay2.txt" \
  >> "$data/log" 2>&1 || fail "the scripted run's recording did not replay"
grep -q '"name": "Level_1"' "$data/window.json" || fail "the scripted window run did not reach level 1"
cmp -s <(sed '/^  "sounds"/,$d' "$data/window.json") <(sed '/^  "sounds"/,$d' "$data/scripted-replay.json") ||
  fail "the replay of the scripted window run dumped a different game"

# Asked to quit from outside (SDL turns it into a quit event), the program ends cleanly.
"$program" --assets "$assets" --data-dir "$data" --record "$data/quit-run.txt" >> "$data/log" 2>&1 &
pid=$!
timeout 30 xdotool search --sync --name '^Crustling$' > /dev/null || fail "no window for the quit run"
sleep 1
kill -TERM "$pid"
wait "$pid" || fail "the program did not end cleanly when asked to quit"
[ "$(tail -n 1 "$data/quit-run.txt" | cut -d' ' -f2)" = quit ] || fail "the quit run's recording has no quit"

echo "xvfb_check: the window, mouse, keys, hiding, resizing, dialog, quitting and recording all worked"
