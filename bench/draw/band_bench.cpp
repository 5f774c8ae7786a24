// The engine's full redraw of the benchmark frame composited in bands on 1,
// 2 and 4 threads, on the wall clock, against the single-threaded bare
// pixman loop (BM_BarePixman in draw_bench.cpp). Also the band count.
#include "bench/draw/band_bench.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/draw/frame_scene.h"
#include "engine/render/pixman_renderer.h"

namespace bench {
namespace {

// Built on the first call, which each benchmark makes before its timed loop, and shared by them
// after that.
const FrameList& frame() {
    static FrameList f = makeFrameList();
    return f;
}

// Arguments: threads, bands (0: the renderer's default).
void BM_EngineBanded(benchmark::State& state) {
    eng::PixmanRenderer renderer(FrameList::kWidth, FrameList::kHeight);
    renderer.setDrawThreads(int(state.range(0)), int(state.range(1)));
    std::vector<eng::Sprite*> sprites;
    // Nothing moves between draws here, so resampled quads can be reused; the sprite list is
    // filled but not needed again.
    eng::Scene* scene = buildScene(frame(), sprites);
    for (auto _ : state) {
        renderer.drawScene(scene);
        renderer.endFrame();
        benchmark::DoNotOptimize(renderer.framebuffer().pixels().data());
    }
    scene->release();
}

// Every sprite drifts each frame: no resampled quad is reused.
void BM_EngineBandedMoving(benchmark::State& state) {
    eng::PixmanRenderer renderer(FrameList::kWidth, FrameList::kHeight);
    renderer.setDrawThreads(int(state.range(0)), int(state.range(1)));
    std::vector<eng::Sprite*> sprites;
    eng::Scene* scene = buildScene(frame(), sprites);
    float drift = 0;
    for (auto _ : state) {
        // The drift keeps growing through the run, and moving the sprites is timed along with the
        // drawing.
        drift += 0.001f;
        driftSprites(frame(), sprites, drift);
        renderer.drawScene(scene);
        renderer.endFrame();
        benchmark::DoNotOptimize(renderer.framebuffer().pixels().data());
    }
    scene->release();
}

// Moving sprites redrawn under a frame limit: a damaged square of the given
// side in the middle. Arguments: threads, side.
void BM_EngineBandedDamage(benchmark::State& state) {
    eng::PixmanRenderer renderer(FrameList::kWidth, FrameList::kHeight);
    renderer.setDrawThreads(int(state.range(0)));
    std::vector<eng::Sprite*> sprites;
    eng::Scene* scene = buildScene(frame(), sprites);
    float side = float(state.range(1)), drift = 0;
    // Centred, and set once so that each timed frame runs under it. Doubling the side from 96 to
    // 192 gives four times the pixels, 36,864 against 9,216.
    renderer.setFrameLimit({(FrameList::kWidth - side) / 2, (FrameList::kHeight - side) / 2, side, side});
    for (auto _ : state) {
        drift += 0.001f;
        driftSprites(frame(), sprites, drift);
        renderer.drawScene(scene);
        renderer.endFrame();
        benchmark::DoNotOptimize(renderer.framebuffer().pixels().data());
    }
    renderer.clearFrameLimit();
    scene->release();
}

// Gives six runs: 1, 2 and 4 threads with the default bands, then 4 threads with 4, 12 and 48
// bands. Runs are timed by the wall clock, as the calling thread's own processor time would miss
// the work of the others; process time counts all threads.
void bandArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"threads", "bands"});
    for (int t : {1, 2, 4}) b->Args({t, 0});
    for (int bands : {4, 12, 48}) b->Args({4, bands});
    b->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
}

BENCHMARK(BM_EngineBanded)->Apply(bandArgs);
BENCHMARK(BM_EngineBandedMoving)->Apply(bandArgs);
BENCHMARK(BM_EngineBandedDamage)
    ->ArgNames({"threads", "side"})
    ->ArgsProduct({{1, 4}, {96, 192, 384}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace

void printBandRatios(const RatioReporter& r) {
    double bareWall = r.wallSeconds("BM_BarePixman"), bareCpu = r.seconds("BM_BarePixman");
    // Without a bare pixman time there is nothing to divide by, as when a filter leaves that
    // benchmark out.
    if (bareWall <= 0) return;
    std::printf(
        "\nfull redraw, wall time / bare pixman on one thread (goal <= 0.5 with 4 threads);\n"
        "cpu: all the process's threads / bare pixman's\n");
    for (const char* name : {"BM_EngineBanded", "BM_EngineBandedMoving"}) {
        for (const char* args :
             {"1/bands:0", "2/bands:0", "4/bands:0", "4/bands:4", "4/bands:12", "4/bands:48"}) {
            // Must spell the name the benchmark library gives the run, such as
            // BM_EngineBanded/threads:4/bands:12/process_time/real_time; the last two parts come
            // from the timing settings in bandArgs. A change to the arguments there has to be
            // repeated in these strings.
            std::string run = std::string(name) + "/threads:" + args + "/process_time/real_time";
            double wall = r.wallSeconds(run), cpu = r.seconds(run);
            if (wall > 0) {
                // With 4 threads, wall 0.300 and cpu 1.200 would mean a frame in under a third of
                // the bare loop's time for a fifth more processor work.
                std::printf("  %-52s wall %6.3f  cpu %6.3f\n",
                            (std::string(name) + "/threads:" + args).c_str(), wall / bareWall, cpu / bareCpu);
            }
        }
    }
    std::printf("moving sprites under a frame limit, 4 threads / 1 thread:\n");
    for (const char* side : {"96", "192", "384"}) {
        auto run = [&](const char* threads) {
            return std::string("BM_EngineBandedDamage/threads:") + threads + "/side:" + side +
                   "/process_time/real_time";
        };
        // The base here is the same square on one thread, not bare pixman: 0.250 on the wall would
        // be a perfect split over 4 threads, and cpu above 1 is what sharing the work adds.
        double one = r.wallSeconds(run("1")), four = r.wallSeconds(run("4"));
        if (one > 0 && four > 0) {
            std::printf("  a square of %-4s wall %6.3f  cpu %6.3f\n", side, four / one,
                        r.seconds(run("4")) / r.seconds(run("1")));
        }
    }
}

}  // namespace bench
