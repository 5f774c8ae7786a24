// Cost of the art set's check at start, on the build's generated art set
// (every picture read whole and its chunks' CRCs checked). Goal: a few
// milliseconds, well under a frame at start.
#include <benchmark/benchmark.h>

#include "desktop/art_check.h"

namespace {

void BM_CheckTheArtSet(benchmark::State& state) {
    size_t problems = 0;
    for (auto _ : state) problems += desk::checkArtSet(CRUSTLING_ASSETS_DIR).size();
    if (problems) state.SkipWithError("the build's art set fails its check");
}

}  // namespace

BENCHMARK(BM_CheckTheArtSet)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
