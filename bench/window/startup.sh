#!/usr/bin/env bash
# Start-up in a real window under Xvfb: a run that shows the title's first
# frame and quits one step later, RUNS times (default 11). Prints the
# medians of the time from launch to the first frame on the screen (the
# program's own "first frame shown after N ms", measured from the launcher's
# clock just before exec) and of the whole process (launch to exit, an upper
# bound), and the steps of start-up. With OTHER, the two programs run in
# turn and the ratios are taken pair by pair (an older program that does not
# log its first frame gives only the whole-process figure).
#
#   bench/window/startup.sh build/crustling build/assets [OTHER_PROGRAM] [RUNS]
set -euo pipefail
if [ "${1:-}" != "--inside" ]; then
  source "$(dirname "$0")/../../tests/game-support/xvfb_start.sh"
  xvfb_start startup "$0" "$@"
fi
shift
program="$(realpath "$1")" assets="$(realpath "$2")" other="${3:+$(realpath "$3")}" runs="${4:-11}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# No config file of the machine's changes the run.
export XDG_CONFIG_HOME="$work/config" CRUSTLING_SYSTEM_CONFIG="$work/system.conf"

# One run of $1 into $work/$2.log; appends "first whole" (ms) to $work/$2.times.
one() {
  local prog="$1" tag="$2" t0 t1 first
  rm -rf "$work/data-$tag"
  t0=$EPOCHREALTIME
  CRUSTLING_STARTUP_CLOCK=$t0 "$prog" --assets "$assets" --data-dir "$work/data-$tag" --seed 7 --frames 1 \
    > "$work/$tag.log" 2>&1 || { echo "startup: $prog failed" >&2; cat "$work/$tag.log" >&2; exit 1; }
  t1=$EPOCHREALTIME
  first=$(sed -n 's/.*first frame shown after \([0-9.]*\) ms.*/\1/p' "$work/$tag.log")
  echo "${first:-nan} $(echo "($t1 - $t0) * 1000" | bc -l)" >> "$work/$tag.times"
  grep 'start-up: ' "$work/$tag.log" | sed 's/.*start-up: //' >> "$work/$tag.steps" || true
}

median() { sort -g | awk '{v[NR] = $1} END {if (NR == 0 || v[1] == "nan") print "nan"; else print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }
column() { awk -v c="$1" '{print $c}' "$2"; }

one "$program" warm
[ -n "$other" ] && one "$other" warm
for _ in $(seq "$runs"); do
  one "$program" a
  [ -n "$other" ] && one "$other" b
done

report() {
  local tag="$1" name="$2"
  printf '%s: first frame shown after %s ms, whole process %s ms (medians of %s)\n' "$name" \
    "$(column 1 "$work/$tag.times" | median)" "$(column 2 "$work/$tag.times" | median)" "$runs"
}
report a "$program"
if [ -s "$work/a.steps" ]; then
  echo "  steps (median ms since launch, where each ended):"
  awk '{sub(/ at /, "\t"); sub(/ ms$/, ""); print}' "$work/a.steps" |
    awk -F'\t' '!($1 in seen) {seen[$1] = 1; order[++n] = $1} {print $1 "\t" $2 > "/dev/stderr"} END {for (i = 1; i <= n; i++) print order[i]}' \
      2> "$work/a.pairs" | while IFS= read -r step; do
      printf '    %-24s %s\n' "$step" "$(awk -F'\t' -v s="$step" '$1 == s {print $2}' "$work/a.pairs" | median)"
    done
fi
if [ -n "$other" ]; then
  report b "$other"
  paste -d' ' "$work/a.times" "$work/b.times" > "$work/pairs"
  printf 'ratio %s / %s, median of pairs: first frame %s, whole process %s\n' "$(basename "$program")" \
    "$(basename "$other")" \
    "$(awk '$3 != "nan" && $1 != "nan" {print $1 / $3}' "$work/pairs" | median)" \
    "$(awk '{print $2 / $4}' "$work/pairs" | median)"
fi
