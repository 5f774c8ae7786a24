// One frame drawn three ways, side by side on one core: the engine from a
// scene graph, a bare pixman loop over the same list (the floor), and SDL2's
// software renderer. Also the cost of a one-pixel read-back. Prints ratios.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>
#include <sched.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>

#include "bench/draw/frame_list.h"
#include "engine/picture/picture.h"
#include "engine/render/pixman_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

namespace {

using bench::FrameList;

const FrameList& frame() {
    static FrameList f = bench::makeFrameList();
    return f;
}

// --- (a) the engine ---------------------------------------------------------
eng::Scene* buildScene(const FrameList& f, std::vector<eng::Sprite*>& sprites) {
    eng::Scene* scene = eng::Scene::create();
    scene->retain();
    eng::Sprite* bg = eng::Sprite::createWithTexture(f.background);
    bg->setPosition(FrameList::kWidth / 2.0f, FrameList::kHeight / 2.0f);
    scene->addChild(bg);
    for (const auto& s : f.sprites) {
        eng::Sprite* sp = eng::Sprite::createWithTexture(f.textures[size_t(s.texture)]);
        sp->setPosition(s.x, s.y);
        sp->setRotation(s.rotation);
        sp->setScale(s.scale);
        sp->setOpacity(s.opacity);
        scene->addChild(sp);
        sprites.push_back(sp);
    }
    eng::AutoreleasePool::shared().drain();
    return scene;
}

// The frame at rest: repeated draws reuse their resampled quads.
void BM_EngineSceneGraph(benchmark::State& state) {
    eng::PixmanRenderer renderer(FrameList::kWidth, FrameList::kHeight);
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
    std::vector<eng::Sprite*> sprites;
    eng::Scene* scene = buildScene(f, sprites);
    float drift = 0;
    for (auto _ : state) {
        drift += 0.001f;
        for (size_t i = 0; i < sprites.size(); ++i) {
            const auto& s = f.sprites[i];
            sprites[i]->setPosition(s.x + drift, s.y);
            if (s.rotation != 0) sprites[i]->setRotation(s.rotation + drift);
        }
        renderer.drawScene(scene);
        benchmark::DoNotOptimize(renderer.framebuffer().pixels().data());
    }
    scene->release();
}

// --- (b) bare pixman ----------------------------------------------------------
pixman_image_t* wrap(const eng::Texture& t, pixman_format_code_t fmt) {
    return pixman_image_create_bits(fmt, t.width, t.height, const_cast<uint32_t*>(t.pixels().data()), t.width * 4);
}

void BM_BarePixman(benchmark::State& state) {
    const FrameList& f = frame();
    std::vector<uint32_t> fb(size_t(FrameList::kWidth * FrameList::kHeight));
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, FrameList::kWidth, FrameList::kHeight,
                                                   fb.data(), FrameList::kWidth * 4);
    pixman_image_t* bg = wrap(*f.background, PIXMAN_x8r8g8b8);
    std::vector<pixman_image_t*> images;
    for (const auto& t : f.textures) {
        images.push_back(wrap(*t, PIXMAN_a8r8g8b8));
        pixman_image_set_filter(images.back(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
    }
    struct Item {
        pixman_image_t* image;
        pixman_image_t* mask;
        pixman_transform_t transform;
        int x, y, w, h;
    };
    std::vector<Item> items;
    for (const auto& s : f.sprites) {
        const eng::Texture& t = *f.textures[size_t(s.texture)];
        // Texel -> framebuffer rows: scale, turn clockwise on screen, centre at (x, H - y).
        double rad = s.rotation * std::numbers::pi / 180.0, c = std::cos(rad), sn = std::sin(rad);
        pixman_f_transform fwd;
        pixman_f_transform_init_identity(&fwd);
        pixman_f_transform_translate(&fwd, nullptr, -t.width / 2.0, -t.height / 2.0);
        pixman_f_transform_scale(&fwd, nullptr, s.scale, s.scale);
        pixman_f_transform_rotate(&fwd, nullptr, c, sn);
        pixman_f_transform_translate(&fwd, nullptr, s.x, FrameList::kHeight - s.y);
        pixman_f_transform inv;
        pixman_f_transform_invert(&inv, &fwd);
        Item it{};
        it.image = images[size_t(s.texture)];
        pixman_color_t mc{0, 0, 0, uint16_t(s.opacity * 257)};
        it.mask = s.opacity == 255 ? nullptr : pixman_image_create_solid_fill(&mc);
        pixman_transform_from_pixman_f_transform(&it.transform, &inv);
        double half = (std::fabs(c) + std::fabs(sn)) * t.width * s.scale / 2.0;
        int x0 = std::max(0, int(std::floor(s.x - half)));
        int y0 = std::max(0, int(std::floor(FrameList::kHeight - s.y - half)));
        it.x = x0;
        it.y = y0;
        it.w = std::min(FrameList::kWidth, int(std::ceil(s.x + half))) - x0;
        it.h = std::min(FrameList::kHeight, int(std::ceil(FrameList::kHeight - s.y + half))) - y0;
        items.push_back(it);
    }
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, bg, nullptr, dst, 0, 0, 0, 0, 0, 0, FrameList::kWidth,
                                 FrameList::kHeight);
        for (const Item& it : items) {
            pixman_image_set_transform(it.image, &it.transform);
            pixman_image_composite32(PIXMAN_OP_OVER, it.image, it.mask, dst, it.x, it.y, 0, 0, it.x, it.y, it.w,
                                     it.h);
        }
        benchmark::DoNotOptimize(fb.data());
    }
    for (auto& it : items) {
        if (it.mask) pixman_image_unref(it.mask);
    }
    for (auto* i : images) pixman_image_unref(i);
    pixman_image_unref(bg);
    pixman_image_unref(dst);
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

// Remembers each benchmark's time per iteration (the median when repeated)
// so the ratios can be printed.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.error_occurred) continue;
            double seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                median_[name] = seconds;
            } else if (run.run_type == Run::RT_Iteration) {
                last_[name] = seconds;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double seconds(const std::string& name) const {
        if (auto it = median_.find(name); it != median_.end()) return it->second;
        auto it = last_.find(name);
        return it == last_.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> median_, last_;
};

}  // namespace

int main(int argc, char** argv) {
    // One core for all contenders.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu() < 0 ? 0 : sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);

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
    RatioReporter reporter;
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
        std::printf("%-34s = %6.2f us (bind 1x1 target, draw sprite, read)\n", "one-pixel hit test", hit * 1e6);
    }
    return 0;
}
