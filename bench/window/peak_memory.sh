#!/usr/bin/env bash
# Peak memory (VmHWM) of the game in a real window under Xvfb, with the
# renderer SDL picks (RENDERER=software sets one), from a fresh writable
# folder holding SETTINGS if given. It plays SCRIPT, or with --autoplay the
# whole game on its own at SPEED times real speed (default 10: fewer frames
# are drawn than at 1, so the renderer's caches fill less). Also prints what the
# resident memory was made of when it was largest (from /proc/PID/smaps):
# the biggest libraries, the heap and the other anonymous memory.
#
#   bench/window/peak_memory.sh build/crustling build/assets SCRIPT|--autoplay [SETTINGS]
set -euo pipefail
if [ "${1:-}" != "--inside" ]; then
  source "$(dirname "$0")/../../tests/game-support/xvfb_start.sh"
  xvfb_start peak_memory "$0" "$@"
fi
shift
program="$(realpath "$1")" assets="$(realpath "$2")" what="$3" settings="${4:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
[ -n "$settings" ] && cp "$settings" "$work/data/settings.xml"
[ -n "${RENDERER:-}" ] && export SDL_RENDER_DRIVER="$RENDERER"
export XDG_CONFIG_HOME="$work/config" CRUSTLING_SYSTEM_CONFIG="$work/system.conf"
if [ "$what" = --autoplay ]; then
  run=(--autoplay --autoplay-speed "${SPEED:-10}") name="whole play-through (autoplay at ${SPEED:-10}x)"
else
  run=(--script "$(realpath "$what")") name="$(basename "$what")"
fi
cd "$work"
start=$EPOCHREALTIME
"$program" --assets "$assets" --data-dir "$work/data" --seed 7 "${run[@]}" > "$work/log" 2>&1 &
pid=$!
peak=0 largest=0
while kill -0 "$pid" 2> /dev/null; do
  read -r hwm rss < <(awk '/VmHWM/ {h = $2} /VmRSS/ {r = $2} END {print h + 0, r + 0}' /proc/"$pid"/status 2> /dev/null || echo 0 0)
  [ "$hwm" -gt "$peak" ] && peak=$hwm
  if [ "$rss" -gt "$largest" ]; then
    largest=$rss
    cp /proc/"$pid"/smaps "$work/smaps" 2> /dev/null || true
  fi
  sleep 0.2
done
code=0
wait "$pid" || code=$?
[ "$code" -eq 0 ] || { echo "peak_memory: the program ended with $code" >&2; tail -5 "$work/log" >&2; }
printf '%s: peak %.1f MB (VmHWM), in %.0f s\n' "$name" "$(echo "$peak / 1024" | bc -l)" \
  "$(echo "$EPOCHREALTIME - $start" | bc -l)"
[ -s "$work/smaps" ] || exit 0
# A mapping's header line names its file (or [heap], [stack]); Rss lines follow it.
awk '
  /^[0-9a-f]+-[0-9a-f]+ / { n = $6; if (n == "") n = "(anonymous)"; sub(/.*\//, "", n); next }
  /^Rss:/ { rss[n] += $2; total += $2 }
  END {
    printf "  resident at its largest: %.1f MB\n", total / 1024
    for (k in rss) printf "%d %s\n", rss[k], k | "sort -rn | head -8 | awk '"'"'{printf \"    %-28s %6.1f MB\\n\", $2, $1 / 1024}'"'"'"
  }' "$work/smaps"
