#!/usr/bin/env bash
# The autoplay in a real X window under Xvfb, at eight times real speed: it
# must play to its end on its own (a click and the back key from a bystander
# change nothing), store every unlock flag, and its recording replayed
# headless must give the same game (the dump without its sounds, which the
# window plays instead of writing down).
#
#   tests/desktop-autoplay/window_autoplay.sh build/crustling build/assets
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
  program="$(realpath "${1:?program}")"
  assets="$(realpath "${2:?assets folder}")"
  # shellcheck source=../game-support/xvfb_start.sh
  source "$(dirname "${BASH_SOURCE[0]}")/../game-support/xvfb_start.sh"
  xvfb_start window_autoplay "$0" "$program" "$assets"
fi

program="$2" assets="$3"
data="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$data"' EXIT
fail() { echo "window_autoplay: $*" >&2; tail -20 "$data/log" >&2 || true; exit 1; }

mkdir -p "$data/window" "$data/replay"
start=$(date +%s)
"$program" --assets "$assets" --data-dir "$data/window" --seed 3 --autoplay --autoplay-speed 8 --verbose \
  --record "$data/run.txt" --dump-at-end "$data/window.json" > "$data/log" 2>&1 &
pid=$!
wid="$(timeout 30 xdotool search --sync --name '^Crustling$' | head -1)" || fail "no window titled Crustling"
sleep 2
# A bystander's click and back key while it plays.
xdotool mousemove --window "$wid" 60 720 click 1
xdotool key Escape
code=0
timeout 150 tail --pid="$pid" -f /dev/null || fail "the autoplay did not end within 150 s"
wait "$pid" || code=$?
pid=""
[ "$code" -eq 0 ] || fail "the program ended with $code"
grep -q "finished on LevelScreen" "$data/log" || fail "the autoplay did not finish on the level select"
for n in 1 2 3 4 5 6 7; do
  grep -q "Level_Compelet_$n\">true" "$data/window/settings.xml" || fail "level $n is not unlocked"
done
grep -q " down " "$data/run.txt" || fail "the recording holds no touches"
! grep -q " key back" "$data/run.txt" || fail "the bystander's back key reached the game"

"$program" --headless --assets "$assets" --data-dir "$data/replay" --script "$data/run.txt" \
  --dump-at-end "$data/replay.json" > "$data/replay-log" 2>&1 || fail "the headless replay failed"
cut_sounds() { sed '/^  "sounds":/,$d' "$1"; }
diff <(cut_sounds "$data/window.json") <(cut_sounds "$data/replay.json") > "$data/diff" ||
  { head -20 "$data/diff" >&2; fail "the replay's dump differs from the window's"; }
cmp -s "$data/window/settings.xml" "$data/replay/settings.xml" || fail "the replay stored other settings"
echo "window_autoplay: played to the end in the window in $(($(date +%s) - start)) s; the replay matches"
