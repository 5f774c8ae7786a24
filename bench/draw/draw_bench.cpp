// One frame drawn three ways, side by side on one thread: the engine from a
// scene graph, a bare pixman loop over the same list (the floor), and SDL2's
// software renderer. Also the cost of a one-pixel read-back, and (in
// band_bench.cpp) the engine compositing in bands on up to 4 threads. The
// process keeps to 4 processors. Prints ratios.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>
#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "bench/draw/band_bench.h"
#include "bench/draw/bare_pixman.h"
#include "bench/draw/frame_list.h"
#include "bench/draw/frame_scene.h"
#include "bench/draw/ratio_reporter.h"
#include "engine/picture/picture.h"
#include "engine/render/pixman_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

namespace {

using bench::buildScene;
using bench::FrameList;

const FrameList& frame() {
    static FrameList f = bench::makeFrameList();
    return f;
}

// --- (a) the engine, on the calling thread alone ------------------------------
// The frame at rest: repeated draws reuse their resampled quads.
void BM_EngineSceneGraph(benchmark::State& state) {
    eng::PixmanRenderer renderer(FrameList::kWidth, FrameList::kHeight);
    renderer.setDrawThreads(1);
    std::vector<eng::Sprite*> sprites;
    eng::Scene* scene = buildScene(frame(), sprites);
    for (auto _ : state) {
        renderer.drawScene(scene);
        benchmark::DoNotOptimize(renderer.framebuffer().pixels().data());
    }
    scene->release();
}

// As above with the framebuffer cleared before the opaque background, as
// every frame used to be: the cost of the clear the renderer now skips.
void BM_EngineSceneGraphClearFirst(benchmark::State& state) {
    eng::PixmanRenderer renderer(FrameList::kWidth, FrameList::kHeight);
    renderer.setDrawThreads(1);
    std::vector<eng::Sprite*> sprites;
    eng::Scene* scene = buildScene(frame(), sprites);
    for (auto _ : state) {
        renderer.beginFrame();
        renderer.clear({0, 0, 0, 255});
        scene->visit(renderer);
        renderer.endFrame();
        benchmark::DoNotOptimize(renderer.framebuffer().pixels().data());
    }
    scene->release();
}

// Every sprite drifts a little each frame, so no quad repeats: the cost of
// resampling everything, as the bare loop does.
void BM_EngineSceneGraphMoving(benchmark::State& state) {
    const FrameList& f = frame();
    eng::PixmanRenderer renderer(FrameList::kWidth, FrameList::kHeight);
    renderer.setDrawThreads(1);
    std::vector<eng::Sprite*> sprites;
    eng::Scene* scene = buildScene(f, sprites);
    float drift = 0;
    for (auto _ : state) {
        drift += 0.001f;
        bench::driftSprites(f, sprites, drift);
        renderer.drawScene(scene);
        benchmark::DoNotOptimize(renderer.framebuffer().pixels().data());
    }
    scene->release();
}

// --- (b) bare pixman ----------------------------------------------------------
void BM_BarePixman(benchmark::State& state) {
    bench::BarePixmanFrame bare(frame());
    for (auto _ : state) {
        bare.draw();
        benchmark::DoNotOptimize(bare.pixels());
    }
}

// --- (c) SDL2's software renderer ------------------------------------------
SDL_Texture* sdlTexture(SDL_Renderer* r, const eng::Texture& t) {
    std::vector<uint8_t> rgba = eng::toStraightRgba(t.pixels().data(), t.pixels().size());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), t.width, t.height, 32, t.width * 4,
                                                        SDL_PIXELFORMAT_ABGR8888);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    return tex;
}

void BM_SdlSoftwareRenderer(benchmark::State& state) {
    const FrameList& f = frame();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, FrameList::kWidth, FrameList::kHeight, 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!r) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Texture* bg = sdlTexture(r, *f.background);
    SDL_SetTextureBlendMode(bg, SDL_BLENDMODE_NONE);
    std::vector<SDL_Texture*> textures;
    for (const auto& t : f.textures) {
        textures.push_back(sdlTexture(r, *t));
        SDL_SetTextureBlendMode(textures.back(), SDL_BLENDMODE_BLEND);
    }
    for (auto _ : state) {
        SDL_RenderCopy(r, bg, nullptr, nullptr);
        for (const auto& s : f.sprites) {
            const eng::Texture& t = *f.textures[size_t(s.texture)];
            float w = t.width * s.scale, h = t.height * s.scale;
            SDL_FRect dstRect{s.x - w / 2, FrameList::kHeight - s.y - h / 2, w, h};
            SDL_Texture* tex = textures[size_t(s.texture)];
            SDL_SetTextureAlphaMod(tex, s.opacity);
            SDL_RenderCopyExF(r, tex, nullptr, &dstRect, s.rotation, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(r);
        benchmark::DoNotOptimize(target->pixels);
    }
    for (auto* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyTexture(bg);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

// --- read-back --------------------------------------------------------------
// One pixel of the bound target.
void BM_ReadPixel(benchmark::State& state) {
    eng::PixmanRenderer renderer(FrameList::kWidth, FrameList::kHeight);
    int i = 0;
    for (auto _ : state) {
        auto px = renderer.readPixel(i & 1023, i % 768);
        benchmark::DoNotOptimize(px);
        ++i;
    }
}

// A whole pixel hit test: bind a 1x1 target that sees the window's bottom-left
// pixel, draw a sprite shifted onto it, read the pixel from a command.
void BM_OnePixelHitTest(benchmark::State& state) {
    const FrameList& f = frame();
    eng::PixmanRenderer renderer(FrameList::kWidth, FrameList::kHeight);
    eng::RenderTexture* rt = eng::RenderTexture::create(1, 1, renderer);
    rt->retain();
    rt->setKeepMatrix(true);
    rt->setAutoDraw(false);
    eng::Rect window(0, 0, FrameList::kWidth, FrameList::kHeight);
    rt->setVirtualViewport({0, 0}, window, window);
    eng::Sprite* s = eng::Sprite::createWithTexture(f.textures[0]);
    s->retain();
    s->setAnchorPoint({0, 0});
    eng::AutoreleasePool::shared().drain();
    int i = 0;
    for (auto _ : state) {
        s->setPosition(-float(i % 120), -float((i * 7) % 120));
        rt->beginWithClear(0, 0, 0, 0);
        s->visit(renderer);
        std::array<uint8_t, 4> px{};
        renderer.addCommand([&] { px = renderer.readPixel(0, 0); });
        rt->end();
        renderer.flush();
        benchmark::DoNotOptimize(px);
        ++i;
    }
    s->release();
    rt->release();
}

BENCHMARK(BM_EngineSceneGraph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineSceneGraphClearFirst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineSceneGraphMoving)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePixman)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlSoftwareRenderer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPixel);
BENCHMARK(BM_OnePixelHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Four processors for all contenders, from those allowed, starting at
    // this one: the banded draws use them, the rest one thread each.
    cpu_set_t allowed, four;
    CPU_ZERO(&four);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        int first = std::max(0, sched_getcpu()), taken = 0;
        for (int i = 0; i < CPU_SETSIZE && taken < 4; ++i) {
            int cpu = (first + i) % CPU_SETSIZE;
            if (CPU_ISSET(cpu, &allowed)) CPU_SET(cpu, &four), ++taken;
        }
        sched_setaffinity(0, sizeof four, &four);
    }

    // Without flags: five interleaved repetitions each, compared by median, so
    // a busy machine disturbs all contenders alike.
    std::vector<char*> args(argv, argv + argc);
    std::string reps = "--benchmark_repetitions=5", mix = "--benchmark_enable_random_interleaving=true",
                aggregates = "--benchmark_report_aggregates_only=true";
    if (argc == 1) {
        args.push_back(reps.data());
        args.push_back(mix.data());
        args.push_back(aggregates.data());
    }
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    double engine = reporter.seconds("BM_EngineSceneGraph"), bare = reporter.seconds("BM_BarePixman");
    double moving = reporter.seconds("BM_EngineSceneGraphMoving");
    double cleared = reporter.seconds("BM_EngineSceneGraphClearFirst");
    double sdl = reporter.seconds("BM_SdlSoftwareRenderer");
    double read = reporter.seconds("BM_ReadPixel"), hit = reporter.seconds("BM_OnePixelHitTest");
    std::printf("\n");
    auto ratio = [](const char* label, double a, double b, const char* goal) {
        if (a > 0 && b > 0) std::printf("%-34s = %6.3f  (%s)\n", label, a / b, goal);
    };
    ratio("engine at rest / bare pixman", engine, bare, "goal <= 1.2");
    ratio("engine, all moving / bare pixman", moving, bare, "goal <= 1.2");
    ratio("engine at rest / with a clear first", engine, cleared, "the clear skipped");
    ratio("SDL software / engine at rest", sdl, engine, "goal >= 3");
    ratio("SDL software / engine, all moving", sdl, moving, "goal >= 3");
    if (read > 0) std::printf("%-34s = %6.1f ns\n", "one-pixel read", read * 1e9);
    if (hit > 0) {
        std::printf("%-34s = %6.2f us (bind 1x1 target, draw sprite, read)\n", "one-pixel hit test",
                    hit * 1e6);
    }
    bench::printBandRatios(reporter);
    return 0;
}
