#!/usr/bin/env bash
# CPU of the game in a real window under Xvfb: the level select left still,
# then the same run in the background (as a hidden window). Prints both and
# their ratio, from one run. CPU is the sum of every thread's run time.
#
#   bench/window/still_screen.sh build/crustling build/assets [SECONDS]
#
# RENDERER=software sets SDL_RENDER_DRIVER for the run.
set -euo pipefail
if [ "${1:-}" != "--inside" ]; then
  source "$(dirname "$0")/../../tests/game-support/xvfb_start.sh"
  xvfb_start still_screen "$0" "$@"
fi
shift
program="$(realpath "$1")" assets="$(realpath "$2")" secs="${3:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Title, play at 1 s, the level select still from about 4.5 s; background later.
bg=$(echo "6 + $secs + 1" | bc)
end=$(echo "$bg + 2 + $secs + 1" | bc)
cat > "$work/script.txt" <<SCRIPT
1.0 down 512 300
1.05 up 512 300
$bg background
$end quit
SCRIPT
[ -n "${RENDERER:-}" ] && export SDL_RENDER_DRIVER="$RENDERER"
"$program" --assets "$assets" --data-dir "$work/data" --seed 7 --script "$work/script.txt" > "$work/log" 2>&1 &
pid=$!

# Nanoseconds on a CPU, all threads of the process.
cputime() { cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f", s}'; }
measure() {  # seconds -> ms of CPU per second
  local a b
  a=$(cputime); sleep "$1"; b=$(cputime)
  echo "($b - $a) / 1000000 / $1" | bc -l
}

sleep 6
still=$(measure "$secs")
sleep_until=$(echo "$bg + 1 - 6 - $secs" | bc)
sleep "$sleep_until"
hidden=$(measure "$secs")
kill "$pid" 2> /dev/null || true
wait "$pid" 2> /dev/null || true
printf 'still level select: %.2f ms CPU per second\n' "$still"
printf 'in the background:  %.2f ms CPU per second\n' "$hidden"
printf 'ratio still / background: %.2f\n' "$(echo "$still / $hidden" | bc -l)"
head -5 "$work/log"
