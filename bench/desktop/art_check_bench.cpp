// Cost of the art set's check at start, on the build's generated art set
// (every picture read whole, its chunks' CRCs checked and its pixels decoded
// a row at a time, on up to four threads). It runs beside the window's
// start-up; goal: well under the window's own opening time (about 100 ms).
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
