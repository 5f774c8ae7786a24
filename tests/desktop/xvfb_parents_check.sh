#!/usr/bin/env bash
# The parents' settings in a real X window under Xvfb: the child lock against
# the back key, the window's close request, stray keys and signals, and its
# Ctrl+Shift+Q; full screen from the start; no audio device with --nosound;
# no mouse pointer with --hidecursor; and the same settings from the config
# files under the command line.
#
#   tests/desktop/xvfb_parents_check.sh build/crustling build/assets build/tests/desktop/x_window_probe
#
# Exits non-zero when a step does not happen.
set -euo pipefail
# The messages it greps for are the English ones, whatever the desktop speaks.
unset LANGUAGE LC_MESSAGES LANG
export LC_ALL=C

if [ "${1:-}" != "--inside" ]; then
  program="$(realpath "${1:?program}")"
  assets="$(realpath "${2:?assets folder}")"
  probe="$(realpath "${3:?x_window_probe}")"
  for tool in xvfb-run xdotool; do
    command -v "$tool" > /dev/null || { echo "xvfb_parents_check: $tool is not installed" >&2; exit 1; }
  done
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --inside "$program" "$assets" "$probe"
fi

program="$2" assets="$3" probe="$4"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=x11
# The disk driver writes the sound to this file once an audio device is opened.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$data/audio.raw"
# Config files of this check only, whatever the machine has.
export XDG_CONFIG_HOME="$data/config" CRUSTLING_SYSTEM_CONFIG="$data/system.conf"
log="$data/log"

fail() { echo "xvfb_parents_check: $*" >&2; cat "$log" >&2 || true; exit 1; }
say() { echo "xvfb_parents_check: $*"; }

# Starts the program with the given options; sets $pid and $wid. Its diagnostics are
# read from the log, so --verbose.
start() {
  rm -f "$data/audio.raw"
  "$program" --assets "$assets" --data-dir "$data/game" --verbose "$@" >> "$log" 2>&1 &
  pid=$!
  wid="$(timeout 30 xdotool search --sync --name '^Crustling$' | head -1)" || fail "no window for $*"
  [ -n "$wid" ] || fail "no window for $*"
  # Keys go to the window under the pointer (there is no window manager).
  xdotool mousemove --window "$wid" 900 700
  sleep 1
}

alive() { kill -0 "$pid" 2> /dev/null; }

# Waits up to 10 s for the program to end; fails unless it ends with code 0.
ends() {
  for _ in $(seq 100); do
    alive || break
    sleep 0.1
  done
  alive && { kill -9 "$pid"; fail "$1: the program is still running"; }
  wait "$pid" || fail "$1: the program failed"
}

still_running() {
  sleep 1
  alive || fail "$1: the program ended"
}

# "WIDTHxHEIGHT" of what the window shows, through its F12 screenshot.
shown_size() {
  local shot="$data/game/crustling-window.png" b
  rm -f "$shot"
  xdotool key F12
  for _ in $(seq 100); do [ -s "$shot" ] && break; sleep 0.1; done
  [ -s "$shot" ] || fail "no screenshot"
  read -r -a b <<< "$(od -An -tu1 -j16 -N8 "$shot")"
  echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))x$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))"
}

# Without the lock the close request quits: the request does reach the program.
start
"$probe" close "$wid"
ends "closing without the child lock"
say "closing the window quits without the child lock"

# The child lock: the back key, closing, stray keys and plain Q ask nothing and quit nothing.
start --noquit --record "$data/locked.txt"
sleep 3  # the title's intro
xdotool key Escape
still_running "the back key under the child lock"
grep -q "showExitDialog (the child lock asks nothing" "$log" || fail "the back key made no request"
"$probe" close "$wid"
still_running "closing under the child lock"
grep -q "the child lock keeps the game open" "$log" || fail "the close request never arrived"
xdotool key q ctrl+q shift+q alt+F4 ctrl+w
still_running "stray keys under the child lock"
xdotool key ctrl+shift+q
ends "Ctrl+Shift+Q"
[ "$(tail -n 1 "$data/locked.txt" | cut -d' ' -f2)" = quit ] || fail "the locked run's recording has no quit"
grep -q " key back$" "$data/locked.txt" || fail "the back key was not played to the game"
say "the child lock held against the back key, closing and stray keys; Ctrl+Shift+Q quit"

# A logout's SIGTERM still ends a locked game cleanly.
start --noquit --record "$data/term.txt"
kill -TERM "$pid"
ends "SIGTERM under the child lock"
[ "$(tail -n 1 "$data/term.txt" | cut -d' ' -f2)" = quit ] || fail "the SIGTERM run's recording has no quit"

# Full screen from the start at the display's size, and F11 first leaves it. (Xvfb has no
# window manager to give the window its old size back, so leaving is read from the log.)
: > "$log"
start --fullscreen
[ "$(shown_size)" = 1280x1024 ] || fail "--fullscreen did not fill the screen"
xdotool key F11
sleep 1
[ "$(grep -c '^window: full screen' "$log")" = 1 ] && grep -q '^window: full screen off$' "$log" ||
  fail "F11 did not leave the full screen --fullscreen started in"
xdotool key F11
sleep 1
grep -q '^window: full screen on$' "$log" || fail "F11 did not go back to full screen"
[ "$(shown_size)" = 1280x1024 ] || fail "back in full screen, the picture does not fill the screen"
"$probe" close "$wid"
ends "closing the full-screen run"
say "--fullscreen filled the screen and F11 left it"

# An audio device is opened with sound, none with --nosound; the dump has both mute flags.
printf '2 dump %s\n' "$data/sound.json" > "$data/dump.txt"
start --script "$data/dump.txt"
sleep 2
[ -e "$data/audio.raw" ] || fail "with sound no audio device was opened"
grep -q '"isSoundOnOff": false' "$data/sound.json" || fail "the sound is off without --nosound"
"$probe" close "$wid"
ends "the run with sound"
printf '2 dump %s\n' "$data/nosound.json" > "$data/dump.txt"
start --nosound --script "$data/dump.txt"
sleep 2
[ -s "$data/nosound.json" ] || fail "no dump from the --nosound run"
[ -e "$data/audio.raw" ] && fail "--nosound opened an audio device"
grep -q '"isSoundOnOff": true' "$data/nosound.json" || fail "--nosound left the effects on"
grep -q '"isMusicOnOff": true' "$data/nosound.json" || fail "--nosound left the music on"
"$probe" close "$wid"
ends "the --nosound run"
say "--nosound opened no audio device and set both mute flags"

# The mouse pointer over the window: shown, and hidden with --hidecursor.
start
[ "$("$probe" cursor)" = visible ] || fail "no pointer without --hidecursor"
"$probe" close "$wid"
ends "the run with a pointer"
start --hidecursor
xdotool mousemove --window "$wid" 500 400
sleep 0.5
[ "$("$probe" cursor)" = blank ] || fail "--hidecursor left the pointer"
"$probe" close "$wid"
ends "the --hidecursor run"
say "--hidecursor hid the pointer"

# The config files: the system's sets the lock, the user's full screen and no sound; a bad
# line is named and skipped.
mkdir -p "$XDG_CONFIG_HOME/crustling"
user="$XDG_CONFIG_HOME/crustling/crustling.conf"
printf '# the classroom\nnoquit = yes\nnosound = no\n' > "$CRUSTLING_SYSTEM_CONFIG"
printf 'fullscreen = yes\nnosound = yes\nvolume = 3\nhidecursor = yes\n' > "$user"
printf '2 dump %s\n' "$data/config.json" > "$data/dump.txt"
: > "$log"
start --script "$data/dump.txt"
sleep 2
grep -qx "crustling: $user: line 3: unknown option 'volume' (.*); ignored" "$log" || fail "the bad line was not named"
[ "$(grep -c "crustling.conf" "$log")" = 1 ] || fail "more than the one bad line was reported"
[ "$(shown_size)" = 1280x1024 ] || fail "the user's fullscreen did not count"
[ -e "$data/audio.raw" ] && fail "the user's nosound did not count over the system's"
grep -q '"isMusicOnOff": true' "$data/config.json" || fail "the user's nosound did not mute"
[ "$("$probe" cursor)" = blank ] || fail "the user's hidecursor did not count"
"$probe" close "$wid"
still_running "closing with the system's noquit"
xdotool key ctrl+shift+q
ends "Ctrl+Shift+Q with the config files' lock"
# The command line over both files.
start --windowed --nosound=no --noquit=no --hidecursor=no
sleep 1
[ "$(shown_size)" = 1024x768 ] || fail "--windowed did not win over the user's file"
[ -e "$data/audio.raw" ] || fail "--nosound=no did not win over the user's file"
[ "$("$probe" cursor)" = visible ] || fail "--hidecursor=no did not win over the user's file"
"$probe" close "$wid"
ends "closing with --noquit=no over the system's file"
say "the config files counted under the command line, and their bad line was named and skipped"

say "the child lock, full screen, no sound, no pointer and the config files all worked"
