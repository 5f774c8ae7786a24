#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs them.
# Usage: scripts/fuzz.sh TARGET|all SECONDS
#   TARGET is png, particle_plist, settings_xml or script; `all` runs the four
#   side by side. Each starts from fuzz/corpus/TARGET (copied, so what a run
#   finds stays in build-fuzz/corpus/), writes crashes to build-fuzz/crashes/TARGET/
#   and ends with libFuzzer's count of runs. Exit 1 if any run found a crash.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
which="${1:?target or all}"
seconds="${2:?seconds}"
all=(png particle_plist settings_xml script)
if [ "$which" = all ]; then targets=("${all[@]}"); else targets=("$which"); fi
for t in "${targets[@]}"; do
  [[ " ${all[*]} " == *" $t "* ]] || { echo "fuzz.sh: no target '$t' (one of: ${all[*]}, all)" >&2; exit 2; }
done

out="$root/build-fuzz"
CRUSTLING_BUILD_TARGETS=crustling_fuzzers "$root/scripts/setup.sh" "$out" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCRUSTLING_FUZZ=ON \
  -DCRUSTLING_TESTS=OFF -DCRUSTLING_BENCH=OFF -DCRUSTLING_ART=OFF

run() {
  local t="$1"
  mkdir -p "$out/corpus/$t" "$out/crashes/$t"
  cp -n "$root/fuzz/corpus/$t/"* "$out/corpus/$t/" 2>/dev/null || true  # kept from earlier runs
  "$out/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=8192 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/crashes/$t/" "$out/corpus/$t" >"$out/fuzz_$t.log" 2>&1
}

pids=()
for t in "${targets[@]}"; do
  run "$t" &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then status=clean; else status="FOUND A CRASH (see $out/crashes/$t/)"; failed=1; fi
  runs="$(grep -o 'Done [0-9]* runs in [0-9]* second' "$out/fuzz_$t.log" | tail -1 || true)"
  echo "fuzz_$t: ${runs:-no run count} - $status (log: $out/fuzz_$t.log)"
done
exit "$failed"
