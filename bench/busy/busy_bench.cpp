// A busy screen's steady frame against a plain copy of what changed in it.
//
// Each of the seven levels is played through the real game (headless
// director, 1/60 s steps, the autoplayer's touches in design units; level 5
// lays 40 toppings). After every step on the level's screen, one frame is
// made the way the window makes it and timed:
//   draw    record the signature, tell the damage, redraw under it;
//   upload  send the damaged pixels to a streaming SDL texture (software
//           renderer, SDL's dummy video driver).
// Apart from that, untimed, a second renderer draws every frame in full; the
// pixels that differ from its frame before are the frame's changed area, and
// "copy" is the best of three plain copies of exactly those pixels (memcpy
// of each row's runs of changed pixels, runs closer than 8 pixels joined)
// from one ARGB buffer to another. Frames with nothing changed are left out.
// "One layer" is the best of three pixman OVER blends of one half-transparent
// picture over the damaged rectangles: the least any redraw of them costs.
// The redrawn frame must equal the full one; a mismatch is counted.
// (Kept resampled copies may round a channel by one or two against another
// renderer; such frames are held against the same renderer's full redraw.)
//
// Printed per level, over the whole level and over its busiest second (the
// 60 steps with the most changed pixels): changed pixels per frame, the
// damaged pixels drawn, microseconds per frame, and the ratios.
//
//   build/bench/busy/busy_bench [LEVEL...]
#include <SDL.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "bench/busy/busy_frame.h"
#include "bench/busy/busy_play.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/render/pixman_renderer.h"

namespace {

using Clock = std::chrono::steady_clock;
double micros(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

struct Run {
    int x, y, w;
};

// Runs of pixels that differ between two frames, row by row.
std::vector<Run> changedRuns(const eng::Pixels& a, const eng::Pixels& b, int W, int H) {
    constexpr int kJoin = 8;
    std::vector<Run> runs;
    for (int y = 0; y < H; ++y) {
        const uint32_t* p = a.data() + size_t(y) * W;
        const uint32_t* q = b.data() + size_t(y) * W;
        if (std::memcmp(p, q, size_t(W) * 4) == 0) continue;
        int x = 0;
        while (x < W) {
            while (x < W && p[x] == q[x]) ++x;
            if (x == W) break;
            int start = x, end = x;
            for (int gap = 0; x < W && gap < kJoin; ++x) {
                if (p[x] != q[x]) {
                    end = x + 1;
                    gap = 0;
                } else {
                    ++gap;
                }
            }
            x = end;
            runs.push_back({start, y, end - start});
        }
    }
    return runs;
}

struct Sample {
    double changed = 0, damaged = 0, draw = 0, upload = 0, copy = 0, blend = 0;
    bool full = false;
};

struct Totals {
    double frames = 0, full = 0, changed = 0, damaged = 0, draw = 0, upload = 0, copy = 0, blend = 0;
    void add(const Sample& s) {
        frames += 1, full += s.full, changed += s.changed, damaged += s.damaged;
        draw += s.draw, upload += s.upload, copy += s.copy, blend += s.blend;
    }
    void print(const char* label) const {
        if (frames == 0) return;
        std::printf(
            "  %-14s %5.0f frames %4.0f full  changed %8.0f px  damaged %8.0f px  draw %7.1f us  "
            "upload %6.1f us  copy %6.1f us  draw/copy %6.2f  (draw+upload)/copy %6.2f  one layer/copy "
            "%5.2f\n",
            label, frames, full, changed / frames, damaged / frames, draw / frames, upload / frames,
            copy / frames, draw / copy, (draw + upload) / copy, blend / copy);
    }
};

struct Upload {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    bool open(int w, int h) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        window = SDL_CreateWindow("busy", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (renderer)
            texture =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        return texture != nullptr;
    }
    ~Upload() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// A half-transparent layer the size of the frame, and a frame to blend it onto.
struct Layer {
    std::vector<uint32_t> from, onto;
    pixman_image_t *source = nullptr, *target = nullptr;
    Layer(int w, int h) : from(size_t(w) * h, 0x80402010u), onto(size_t(w) * h, 0xff808080u) {
        source = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, from.data(), w * 4);
        target = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, onto.data(), w * 4);
    }
    ~Layer() {
        pixman_image_unref(source);
        pixman_image_unref(target);
    }
};

int benchLevel(int level, Upload& up) {
    eng::PixmanRenderer reference;
    const int W = reference.width(), H = reference.height();
    eng::Pixels before;
    std::vector<uint32_t> scratch(size_t(W) * H);
    busy::FrameMaker maker;
    Layer layer(W, H);
    std::vector<Sample> samples;
    int mismatches = 0, rounded = 0;
    auto frame = [&](desk::Session& session) {
        Sample s;
        auto t0 = Clock::now();
        busy::Made made = maker.make(session);
        auto t1 = Clock::now();
        maker.upload(up.texture, made);
        auto t2 = Clock::now();
        s.draw = micros(t0, t1), s.upload = micros(t1, t2);
        s.full = made.full, s.damaged = double(made.pixels);

        eng::Director::getInstance()->drawScene(reference);
        const eng::Pixels& now = reference.framebuffer().pixels();
        // A kept resampled copy may round a channel by one or two against a
        // fresh resample: then the redraw is held against this renderer's own
        // full redraw.
        if (now != eng::PixmanRenderer::shared().framebuffer().pixels()) {
            const eng::Pixels limited = eng::PixmanRenderer::shared().framebuffer().pixels();
            session.drawFrame();
            if (limited != eng::PixmanRenderer::shared().framebuffer().pixels()) {
                ++mismatches;
            } else {
                ++rounded;
            }
        }
        if (!before.empty()) {
            std::vector<Run> runs = changedRuns(before, now, W, H);
            for (const Run& r : runs) s.changed += r.w;
            double best = 1e30;
            for (int k = 0; k < 3 && !runs.empty(); ++k) {
                auto c0 = Clock::now();
                for (const Run& r : runs)
                    std::memcpy(scratch.data() + size_t(r.y) * W + r.x, now.data() + size_t(r.y) * W + r.x,
                                size_t(r.w) * 4);
                best = std::min(best, micros(c0, Clock::now()));
            }
            s.copy = runs.empty() ? 0 : best;
            // The least a redraw of the damage could cost: one half-transparent layer blended over it.
            std::vector<SDL_Rect> all{{0, 0, W, H}};
            best = 1e30;
            for (int k = 0; k < 3 && !runs.empty(); ++k) {
                auto c0 = Clock::now();
                for (const SDL_Rect& r : made.full ? all : made.rects)
                    pixman_image_composite32(PIXMAN_OP_OVER, layer.source, nullptr, layer.target, r.x, r.y, 0,
                                             0, r.x, r.y, r.w, r.h);
                best = std::min(best, micros(c0, Clock::now()));
            }
            s.blend = runs.empty() ? 0 : best;
            if (!runs.empty()) samples.push_back(s);
        }
        before = now;
    };
    const int steps = busy::playLevel(level, 60 * 180, frame);
    if (steps < 0) return 1;

    Totals whole, busiest;
    for (const Sample& s : samples) whole.add(s);
    size_t best = 0;
    double most = -1, sum = 0;
    constexpr size_t kSecond = 60;
    for (size_t i = 0; i < samples.size(); ++i) {
        sum += samples[i].changed;
        if (i >= kSecond) sum -= samples[i - kSecond].changed;
        if (i + 1 >= std::min(kSecond, samples.size()) && sum > most)
            most = sum, best = i + 1 - std::min(kSecond, i + 1);
    }
    for (size_t i = best; i < std::min(samples.size(), best + kSecond); ++i) busiest.add(samples[i]);
    std::printf("level %d: %d steps on its screen\n", level, steps);
    whole.print("whole level");
    busiest.print("busiest second");
    if (mismatches) std::printf("  %d frames redrawn differently from the full redraw\n", mismatches);
    if (rounded)
        std::printf("  %d frames rounded differently by kept resampled copies (not the damage)\n", rounded);
    std::fflush(stdout);
    return mismatches ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) levels.push_back(std::atoi(argv[i]));
    if (levels.empty()) levels = {1, 2, 3, 4, 5, 6, 7};
    const auto data = std::filesystem::temp_directory_path() / ("busy_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    eng::setWritablePath(data.string());
    eng::setAssetsPath(CRUSTLING_ASSETS_DIR);
    Upload up;
    if (!up.open(eng::PixmanRenderer::kDesignWidth, eng::PixmanRenderer::kDesignHeight)) {
        std::fprintf(stderr, "busy: no SDL texture on the dummy driver: %s\n", SDL_GetError());
        return 1;
    }
    int code = 0;
    {
        std::optional<eng::LogCapture> quiet;
        if (!std::getenv("BUSY_LOG")) quiet.emplace();
        for (int level : levels) code |= benchLevel(level, up);
    }
    std::filesystem::remove_all(data);
    return code;
}
