// Writing one screenshot (a real 1024x768 frame) as PNG bytes at zlib's
// default level and at the fast level shots use. Compare the two times.
#include <benchmark/benchmark.h>

#include "engine/files/file_utils.h"
#include "engine/picture/picture.h"

namespace {

const eng::Texture& shot() {
    static eng::TexturePtr t = [] {
        auto bytes = eng::readFile(CRUSTLING_SHOT);
        return bytes ? eng::decodePng(bytes->data(), bytes->size(), "shot") : nullptr;
    }();
    return *t;
}

void BM_EncodeShot(benchmark::State& state) {
    const eng::Texture& t = shot();
    size_t bytes = 0;
    for (auto _ : state) {
        auto png = eng::encodePng(t.width, t.height, t.pixels().data(), int(state.range(0)));
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["KiB"] = double(bytes) / 1024;
}
BENCHMARK(BM_EncodeShot)
    ->Arg(eng::kPngDefaultCompression)
    ->Arg(eng::kPngFastCompression)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
