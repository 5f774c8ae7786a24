// Cost of a state dump as the number of stored settings keys grows: the
// settings object is built key by key, as the session does, then written out.
// Goal: time per key stays flat from 1,000 to 80,000 keys (linear overall).
#include <benchmark/benchmark.h>

#include <string>

#include "desktop/state_dump.h"

namespace {

void BM_DumpWithSettingsKeys(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    for (auto _ : state) {
        desk::DumpInputs in;
        for (int i = 0; i < keys; ++i) in.settings.set("Level_Compelet_" + std::to_string(i), i % 2 == 0);
        const std::string text = desk::stateDumpText(in);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetComplexityN(keys);
    state.counters["keys"] = keys;
}

}  // namespace

BENCHMARK(BM_DumpWithSettingsKeys)
    ->RangeMultiplier(4)
    ->Range(1250, 80000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK_MAIN();
