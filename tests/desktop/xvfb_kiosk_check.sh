#!/usr/bin/env bash
# A school kiosk's screen: Xvfb with no window manager, read back from the
# root window itself (what the screen shows, not the game's own screenshot).
#   - on a 1280x800 screen: --fullscreen fills it, the keyboard is grabbed,
#     and under --noquit F11 leaves it full; the keyboard pointer shows on
#     a key and hides on a click; level 1 and level 4 (cutting along the
#     dashes) are played to their Next buttons with arrow keys and Space
#     alone, sent with xdotool;
#   - on a 1280x720 screen: --letterbox keeps the round play button round,
#     the bars are the bar colour, a tap on a bar does nothing and a tap at
#     the play button's place opens the level select.
#
#   tests/desktop/xvfb_kiosk_check.sh build/crustling build/assets build/tests/desktop/screen_probe OUT
#
# writes letterbox-title.png and keyboard-pointer-level4.png into OUT.
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
  program="$(realpath "${1:?program}")"
  assets="$(realpath "${2:?assets folder}")"
  probe="$(realpath "${3:?screen_probe}")"
  out="${4:?output folder}"
  mkdir -p "$out"
  out="$(realpath "$out")"
  for tool in xvfb-run xdotool xauth; do
    command -v "$tool" > /dev/null || { echo "xvfb_kiosk_check: $tool is not installed" >&2; exit 1; }
  done
  for stage in fullscreen keyboard letterbox; do
    size=1280x800
    [ "$stage" = letterbox ] && size=1280x720
    xvfb-run -a -s "-screen 0 ${size}x24" env SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 \
      bash "$0" --inside "$stage" "$program" "$assets" "$probe" "$out"
  done
  echo "xvfb_kiosk_check: full screen, the keyboard's grab, the keyboard pointer and letterboxing all worked"
  exit 0
fi

stage="$2" program="$3" assets="$4" probe="$5" out="$6"
data="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2> /dev/null; rm -rf "$data"' EXIT
export XDG_CONFIG_HOME="$data/config" CRUSTLING_SYSTEM_CONFIG="$data/system.conf"
log="$data/log"

fail() { echo "xvfb_kiosk_check ($stage): $*" >&2; tail -20 "$log" >&2 || true; exit 1; }
say() { echo "xvfb_kiosk_check ($stage): $*"; }

# Starts the program with the given options; sets $pid and $wid.
start() {
  "$program" --assets "$assets" --verbose "$@" >> "$log" 2>&1 &
  pid=$!
  wid="$(timeout 30 xdotool search --sync --name '^Crustling$' | head -1)" || fail "no window for $*"
  [ -n "$wid" ] || fail "no window for $*"
}

# Ends the run as a logout does and waits for it.
stop() {
  kill -TERM "$pid"
  wait "$pid" || fail "the program did not end cleanly"
  pid=""
}

alive() { kill -0 "$pid" 2> /dev/null; }

# The screen as it is, into $data/$1.
root() { "$probe" rootshot "$data/$1" || fail "cannot read the screen"; }

# "X Y W H" of the window on the screen.
geometry() {
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  echo "$X $Y $WIDTH $HEIGHT"
}

# The window covers the screen, and no pixel of the screen is the bare root
# window's black (the art draws its darkest lines in brown ink).
expect_full_screen() {
  [ "$(geometry)" = "0 0 $1" ] || fail "$2: the window is at $(geometry), not 0 0 $1"
  root screen.png
  local bare
  bare="$("$probe" count "$data/screen.png" 000000)"
  [ "$bare" = 0 ] || fail "$2: $bare pixels of the screen are not the game's"
}

# Turns a recording's touches into arrow-key taps and Space, as a person
# without a mouse plays: the pointer starts at the centre and moves 16 a tap;
# the recorded pauses are kept after the taps.
keys_for() {
  awk '
    function tap(dir) { keys = keys " " dir }
    function walk(x, y,   dx, dy, n) {
      keys = ""
      for (n = 0; n < 200; n++) {
        dx = x - px; dy = y - py
        if ((dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy)) {
          if (dx > 8 && px + 16 <= 1024) { tap("Right"); px += 16 } else if (dx < -8 && px >= 16) { tap("Left"); px -= 16 } else if (!vertical(dy)) break
        } else if (!vertical(dy)) {
          if (dx > 8 && px + 16 <= 1024) { tap("Right"); px += 16 } else if (dx < -8 && px >= 16) { tap("Left"); px -= 16 } else break
        }
      }
      if (keys != "") print "xdotool key --delay 15" keys
    }
    function vertical(dy) {
      if (dy > 8 && py + 16 <= 768) { tap("Up"); py += 16; return 1 }
      if (dy < -8 && py >= 16) { tap("Down"); py -= 16; return 1 }
      return 0
    }
    BEGIN { px = 512; py = 384; last = 0 }
    /^#/ || $2 == "quit" { next }
    {
      gap = $1 - last; last = $1
      if (gap > 0.01) printf "sleep %.3f\n", gap
      if ($2 == "key") { print "xdotool key Escape"; next }
      walk($3, $4)
      if ($2 == "down") print "xdotool keydown space"
      if ($2 == "up") print "xdotool keyup space"
    }' "$1"
}

# Level N played by the autoplayer headless, then the same touches by keys in
# the window; its end unlocks level N+1.
play_by_keys() {
  local level="$1" seed=5 shotAt="${2:-}"
  mkdir -p "$data/rec$level" "$data/keys$level"
  if [ "$level" -gt 1 ]; then
    { echo '<?xml version="1.0"?>'; echo '<settings>'
      for n in $(seq "$level"); do echo "  <bool key=\"Level_Compelet_$n\">true</bool>"; done
      echo '</settings>'; } > "$data/rec$level/settings.xml"
    cp "$data/rec$level/settings.xml" "$data/keys$level/settings.xml"
  fi
  "$program" --headless --assets "$assets" --data-dir "$data/rec$level" --seed "$seed" --autoplay \
    --autoplay-from "$level" --autoplay-to "$level" --record "$data/level$level.txt" >> "$log" 2>&1 ||
    fail "the autoplayer did not play level $level"
  keys_for "$data/level$level.txt" > "$data/level$level.keys"
  # Everything up to the Next button's press, and no further.
  start --fullscreen --seed "$seed" --data-dir "$data/keys$level"
  sleep 1
  local n=0 lines
  lines="$(wc -l < "$data/level$level.keys")"
  while IFS= read -r line; do
    n=$((n + 1))
    $line
    if [ -n "$shotAt" ] && [ "$n" = "$((lines * shotAt / 100))" ]; then
      root "pointer$level.png"
      cp "$data/pointer$level.png" "$out/keyboard-pointer-level$level.png"
    fi
  done < "$data/level$level.keys"
  sleep 2
  alive || fail "the program ended while keys played level $level"
  stop
  grep -q "Level_Compelet_$((level + 1))\">true" "$data/keys$level/settings.xml" ||
    fail "the keys did not finish level $level ($(grep -c keydown "$data/level$level.keys") touches)"
  say "level $level played to its Next button by $(grep -o -w 'Right\|Left\|Up\|Down' "$data/level$level.keys" | wc -l) arrow taps"
}

case "$stage" in
  fullscreen)
    start --fullscreen --data-dir "$data/game"
    sleep 3
    expect_full_screen "1280 800" "--fullscreen"
    [ "$("$probe" grabbed)" = grabbed ] || fail "in full screen the keyboard is not grabbed"
    say "--fullscreen covered the 1280x800 screen with no window manager, the keyboard grabbed"

    # The pointer, on the level select (which stands still): hidden until a key,
    # shown over the frame, hidden again by a click, leaving no trace.
    xdotool mousemove 640 425 click 1
    sleep 3
    root before.png
    xdotool key Right
    sleep 0.5
    root pointer.png
    shown="$("$probe" differ "$data/before.png" "$data/pointer.png")"
    [ "$shown" -gt 5000 ] || fail "a key showed no pointer ($shown pixels changed)"
    xdotool mousemove 60 780 click 1  # the floor: nothing there to press
    sleep 0.5
    root after.png
    hidden="$("$probe" differ "$data/before.png" "$data/after.png")"
    [ "$hidden" = 0 ] || fail "a click left the pointer or its trace ($hidden pixels differ)"
    say "a key showed the pointer ($shown pixels) and a click hid it"
    stop

    # Under the child lock F11 leaves it full, and the grab holds.
    : > "$log"
    start --fullscreen --noquit --data-dir "$data/game"
    sleep 3
    xdotool key F11
    sleep 1
    grep -q "F11 does nothing" "$log" || fail "F11 never arrived"
    grep -q "^window: full screen off" "$log" && fail "F11 left full screen under --noquit"
    expect_full_screen "1280 800" "F11 under --noquit"
    [ "$("$probe" grabbed)" = grabbed ] || fail "under --noquit the keyboard is not grabbed"
    xdotool key ctrl+shift+q
    for _ in $(seq 100); do alive || break; sleep 0.1; done
    alive && fail "Ctrl+Shift+Q did not quit the locked full screen"
    wait "$pid" || fail "the locked run failed"
    pid=""
    say "under --noquit F11 left the screen full"

    # A window is no full screen: the keyboard stays the desktop's.
    start --data-dir "$data/game"
    sleep 2
    [ "$(geometry)" != "0 0 1280 800" ] || fail "a plain window covers the screen"
    [ "$("$probe" grabbed)" = free ] || fail "a plain window grabbed the keyboard"
    stop
    say "a plain window left the keyboard free"
    ;;
  keyboard)
    play_by_keys 1
    play_by_keys 4 40
    ;;
  letterbox)
    printf '4 shot %s\n4 quit\n' "$data/design.png" > "$data/shot.txt"
    "$program" --headless --assets "$assets" --data-dir "$data/headless" --script "$data/shot.txt" >> "$log" 2>&1 ||
      fail "no headless shot of the title"
    start --fullscreen --letterbox --data-dir "$data/game" --record "$data/run.txt" --dump-at-end "$data/end.json"
    sleep 4
    root title.png
    cp "$data/title.png" "$out/letterbox-title.png"
    # The play button's red face, above its triangle: design (512, 362), 405 from the
    # frame's top; on the screen the canvas is 960x720 at x 160, at 0.9375.
    read -r w0 h0 <<< "$("$probe" blob "$data/design.png" 512 405)"
    read -r w h <<< "$("$probe" blob "$data/title.png" 640 380)"
    say "the play button's face: ${w}x${h} on the screen, ${w0}x${h0} in the game's own frame"
    # Round stays round: the same shape, at the canvas's scale (a pixel or two of rounding).
    [ "$(((w * h0 - h * w0) * 100 / (w0 * h0)))" -le 3 ] && [ "$(((h * w0 - w * h0) * 100 / (w0 * h0)))" -le 3 ] ||
      fail "letterboxed, the ${w0}x${h0} button shows ${w}x${h}"
    [ "$(((w0 * 15 + 8) / 16 - w))" -le 3 ] && [ "$((w - (w0 * 15 + 8) / 16))" -le 3 ] ||
      fail "the button is ${w} wide, not 15/16 of ${w0}"
    for at in "20 360" "1260 360" "80 700"; do
      [ "$("$probe" pixel "$data/title.png" $at)" = 4a2a1a ] || fail "the bar at $at is not the bar colour"
    done
    # A tap on a bar does nothing; one where the play button shows opens the level select.
    xdotool mousemove 60 439 click 1
    sleep 1
    xdotool mousemove 640 439 click 1
    sleep 3
    stop
    grep -q '"name": "LevelScreen"' "$data/end.json" || fail "the tap at the play button did not open the level select"
    [ "$(grep -c " down " "$data/run.txt")" = 1 ] || fail "the tap on the bar reached the game"
    say "letterboxed at 1280x720 the button stayed round, the bars were the bar colour, and the play button opened the level select"
    ;;
esac
