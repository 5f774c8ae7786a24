// The floor for a screen with one small animation: a plain SDL program that
// shows a still 1024 x 768 picture and moves a 90 x 110 patch (a hint hand's
// size) across it, one step every 1/60 s, the way the game's window does it:
// only the rectangles that changed are written into the window's framebuffer
// and sent (SDL_UpdateWindowSurfaceRects), and between frames it waits for
// events (SDL_WaitEventTimeout). bench/window/rest_screens.sh measures the
// game's screens against it.
//
//   moving_patch SECONDS [WIDTH HEIGHT]   (the patch, 90 x 110 unless given)
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kW = 1024, kH = 768;

uint32_t backdrop(int x, int y) {
    return 0xff000000u | uint32_t((y * kW + x) * 2654435761u >> 8);
}

void fill(SDL_Surface* s, const SDL_Rect& r, bool patch) {
    for (int y = r.y; y < r.y + r.h; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
        for (int x = r.x; x < r.x + r.w; ++x) row[x] = patch ? 0xfff0c090u : backdrop(x, y);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    const int patchW = std::clamp(argc > 3 ? std::atoi(argv[2]) : 90, 1, kW - 300);
    const int patchH = std::clamp(argc > 3 ? std::atoi(argv[3]) : 110, 1, kH - 300);
    // As the game's window: the plain X framebuffer, no OpenGL behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    std::atexit(SDL_Quit);
    SDL_Window* window = SDL_CreateWindow("patch", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kW, kH, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || surface->w != kW || surface->h != kH || SDL_BYTESPERPIXEL(surface->format->format) != 4)
        return 1;
    fill(surface, {0, 0, kW, kH}, false);
    SDL_UpdateWindowSurface(window);
    const Uint64 start = SDL_GetTicks64(), end = start + Uint64(seconds) * 1000;
    SDL_Rect was{0, 0, 0, 0};
    for (int frame = 0;; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) return 0;
        // There and back along a line, a second each way.
        const int t = frame % 120, along = t < 60 ? t : 120 - t;
        const SDL_Rect now{300 + along * (kW - 300 - patchW) / 60, 300 + along * (kH - 300 - patchH) / 60,
                           patchW, patchH};
        if (was.w > 0) fill(surface, was, false);
        fill(surface, now, true);
        SDL_Rect sent[2] = {was, now};
        SDL_UpdateWindowSurfaceRects(window, was.w > 0 ? sent : sent + 1, was.w > 0 ? 2 : 1);
        was = now;
        const Uint64 due = start + Uint64(frame + 1) * 1000 / 60, ticks = SDL_GetTicks64();
        if (ticks >= end) return 0;
        if (due > ticks) SDL_WaitEventTimeout(nullptr, int(std::min(due, end) - ticks));
    }
}
