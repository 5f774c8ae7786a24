#!/usr/bin/env bash
# Start-up in a real window under Xvfb: the whole process of a run that
# shows the title's first frame and quits one step later (an upper bound on
# the time to the first frame). With OTHER, compares against that program.
#
#   bench/window/startup.sh build/crustling build/assets [OTHER_PROGRAM]
set -euo pipefail
if [ "${1:-}" != "--inside" ]; then
  source "$(dirname "$0")/../../tests/game-support/xvfb_start.sh"
  xvfb_start startup "$0" "$@"
fi
shift
program="$(realpath "$1")" assets="$(realpath "$2")" other="${3:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
run="$program --assets $assets --data-dir $work/a --seed 7 --frames 1"
if [ -n "$other" ]; then
  farm-bench -n 9 --vs "$(realpath "$other") --assets $assets --data-dir $work/b --seed 7 --frames 1" -- $run
else
  farm-bench -n 9 -- $run
fi
