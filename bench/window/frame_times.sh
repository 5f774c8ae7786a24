#!/usr/bin/env bash
# The whole game played by --autoplay at 1x in a real window under Xvfb, on
# two cores (taskset -c 0,1), with --frame-stats: per scene, the frames shown,
# the median, 99th percentile and worst milliseconds of work, and the worst
# change of scene (the first frame of that scene after another). For a second
# program too, each run in turn; RUNS (default 1) runs of each.
#
#   bench/window/frame_times.sh build/crustling build/assets [OTHER_PROGRAM [OTHER_ASSETS]]
#
# FRAMES_KEEP=DIR keeps each run's frame log there.
set -euo pipefail
if [ "${1:-}" != "--inside" ]; then
  source "$(dirname "$0")/../../tests/game-support/xvfb_start.sh"
  xvfb_start frame_times "$0" "$@"
fi
shift
command -v taskset > /dev/null || { echo "frame_times: taskset is not installed" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
programs=("$(realpath "$1")")
assets=("$(realpath "$2")")
if [ -n "${3:-}" ]; then
  programs+=("$(realpath "$3")")
  assets+=("$(realpath "${4:-$2}")")
fi

summary() {  # frame log -> one line per scene, in order of first appearance
  awk '
    { t = $3 + 0
      if (!($2 in n)) order[++scenes] = $2
      v[$2, ++n[$2]] = t
      if ($2 != last && NR > 1 && t > change[$2]) change[$2] = t
      last = $2 }
    END {
      printf "%-12s %7s %8s %8s %8s %8s\n", "scene", "frames", "median", "p99", "worst", "change"
      for (s = 1; s <= scenes; ++s) {
        k = order[s]; m = n[k]
        for (i = 1; i <= m; ++i) a[i] = v[k, i]
        # insertion sort: a level shows a few thousand frames at most
        for (i = 2; i <= m; ++i) { x = a[i]; j = i - 1; while (j > 0 && a[j] > x) { a[j + 1] = a[j]; --j } a[j + 1] = x }
        p = int(0.99 * m); if (p < 0.99 * m) ++p
        printf "%-12s %7d %8.2f %8.2f %8.2f %8.2f\n", k, m, a[int((m + 1) / 2)], a[p], a[m], change[k] + 0
      }
    }' "$1"
}

for run in $(seq "${RUNS:-1}"); do
  for i in "${!programs[@]}"; do
    log="$work/frames-$i-$run.txt"
    rm -rf "$work/data"
    start=$(date +%s.%N)
    taskset -c 0,1 "${programs[$i]}" --assets "${assets[$i]}" --data-dir "$work/data" --seed 7 --autoplay \
      --frame-stats "$log" > "$work/log" 2>&1 || { echo "frame_times: ${programs[$i]} failed:" >&2; tail -5 "$work/log" >&2; exit 1; }
    end=$(date +%s.%N)
    printf '%s (run %d, %.0f s, load %s)\n' "${programs[$i]}" "$run" "$(echo "$end - $start" | bc)" \
      "$(cut -d' ' -f1-3 /proc/loadavg)"
    summary "$log"
    [ -n "${FRAMES_KEEP:-}" ] && mkdir -p "$FRAMES_KEEP" && cp "$log" "$FRAMES_KEEP/"
    echo
  done
done
