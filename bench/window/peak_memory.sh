#!/usr/bin/env bash
# Peak memory (VmHWM) of the game playing SCRIPT in a real window under
# Xvfb, with the renderer SDL picks (RENDERER=software sets one), from a
# fresh writable folder holding SETTINGS if given.
#
#   bench/window/peak_memory.sh build/crustling build/assets SCRIPT [SETTINGS]
set -euo pipefail
if [ "${1:-}" != "--inside" ]; then
  source "$(dirname "$0")/../../tests/game-support/xvfb_start.sh"
  xvfb_start peak_memory "$0" "$@"
fi
shift
program="$(realpath "$1")" assets="$(realpath "$2")" script="$(realpath "$3")" settings="${4:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
[ -n "$settings" ] && cp "$settings" "$work/data/settings.xml"
[ -n "${RENDERER:-}" ] && export SDL_RENDER_DRIVER="$RENDERER"
cd "$work"
"$program" --assets "$assets" --data-dir "$work/data" --seed 7 --script "$script" > "$work/log" 2>&1 &
pid=$!
peak=0
while kill -0 "$pid" 2> /dev/null; do
  kb=$(awk '/VmHWM/ {print $2}' /proc/"$pid"/status 2> /dev/null || echo 0)
  [ -n "$kb" ] && [ "$kb" -gt "$peak" ] && peak=$kb
  sleep 0.2
done
wait "$pid" || true
printf '%s: peak %.1f MB\n' "$(basename "$script")" "$(echo "$peak / 1024" | bc -l)"
