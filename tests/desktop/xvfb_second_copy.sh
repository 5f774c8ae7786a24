#!/usr/bin/env bash
# A second copy of the game on the same data folder, in a real X window: the
# first fills the screen; the second says in a window over it that the game
# is already running, waits for Escape and ends with 6, and the first plays
# on. Once the first is killed outright, its folder is free again.
#
#   tests/desktop/xvfb_second_copy.sh build/crustling build/assets
set -euo pipefail
# The messages it greps for are the English ones, whatever the desktop speaks.
unset LANGUAGE LC_MESSAGES LANG
export LC_ALL=C

if [ "${1:-}" != "--inside" ]; then
  program="$(realpath "${1:?program}")"
  assets="$(realpath "${2:?assets folder}")"
  # shellcheck source=../game-support/xvfb_start.sh
  source "$(dirname "${BASH_SOURCE[0]}")/../game-support/xvfb_start.sh"
  xvfb_start xvfb_second_copy "$0" "$program" "$assets"
fi

program="$2" assets="$3"
data="$(mktemp -d)"
first="" second=""
trap '[ -n "$first" ] && kill -9 "$first" 2> /dev/null; [ -n "$second" ] && kill "$second" 2> /dev/null; rm -rf "$data"' EXIT
export XDG_CONFIG_HOME="$data/config" CRUSTLING_SYSTEM_CONFIG="$data/system.conf"
fail() { echo "xvfb_second_copy: $*" >&2; cat "$data"/log* >&2 || true; exit 1; }
windows() { xdotool search --name '^Crustling$' 2> /dev/null | wc -l; }

"$program" --assets "$assets" --data-dir "$data/game" --fullscreen > "$data/log1" 2>&1 &
first=$!
timeout 30 xdotool search --sync --name '^Crustling$' > /dev/null || fail "no window for the first copy"
sleep 1

# --verbose: whether the game started is read from its diagnostics.
"$program" --assets "$assets" --data-dir "$data/game" --fullscreen --verbose > "$data/log2" 2>&1 &
second=$!
for _ in $(seq 50); do [ "$(windows)" -ge 2 ] && break; sleep 0.2; done
[ "$(windows)" -ge 2 ] || fail "the second copy showed no window"
sleep 1
kill -0 "$second" 2> /dev/null || fail "the second copy did not wait on its message"
grep -q "already running on the data folder $data/game" "$data/log2" || fail "the second copy did not say why"
wid="$(xdotool search --name '^Crustling$' | tail -1)"
xdotool mousemove --window "$wid" 500 400 key Escape
timeout 10 tail --pid="$second" -f /dev/null || fail "Escape did not close the second copy's message"
code=0
wait "$second" || code=$?
second=""
[ "$code" -eq 6 ] || fail "the second copy ended with $code, not 6"
! grep -q "seed .*, writable folder" "$data/log2" || fail "the second copy started the game"
kill -0 "$first" 2> /dev/null || fail "the first copy did not play on"

# A copy that dies holding the folder leaves it free.
kill -9 "$first"
wait "$first" 2> /dev/null || true
first=""
printf '2 quit\n' > "$data/quit.txt"
"$program" --assets "$assets" --data-dir "$data/game" --script "$data/quit.txt" --verbose > "$data/log3" 2>&1 ||
  fail "after the first copy was killed, a new copy did not run"
grep -q "seed .*, writable folder" "$data/log3" || fail "the new copy did not start the game"
echo "xvfb_second_copy: a second copy says the game is running and ends with 6; a killed copy frees its folder"
