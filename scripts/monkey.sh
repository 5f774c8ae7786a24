#!/usr/bin/env bash
# Runs the monkey for about N events in all (default 1000000) and prints the
# rate. Usage: scripts/monkey.sh [N] [BUILD_DIR]
set -euo pipefail
total="${1:-1000000}"
build="${2:-build}"
bin="$build/tests/monkey/game_monkey_test"
[ -x "$bin" ] || { echo "no $bin: build the tests first" >&2; exit 2; }
# One entry per screen and per level reached through the level select.
entries="$("$bin" --gtest_list_tests >/dev/null && echo 16)"
per=$(( (total + entries - 1) / entries ))
start=$(date +%s.%N)
out="$(CRUSTLING_MONKEY_EVENTS=$per CRUSTLING_MONKEY_SECONDS=100000 "$bin" --gtest_filter='*HoldsItsInvariants' 2>/dev/null)"
end=$(date +%s.%N)
echo "$out" | grep -E '^monkey seed|FAILED|broken' || true
events="$(echo "$out" | sed -n 's/^monkey seed [0-9]*: \([0-9]*\) events.*/\1/p' | paste -sd+ | bc)"
echo "$out" | grep -q "FAILED" && { echo "the monkey found a fault" >&2; exit 1; }
echo "$events events in $(echo "$end - $start" | bc) s: $(echo "$events / ($end - $start)" | bc) events per second"
