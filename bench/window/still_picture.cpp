// The floor for a screen at rest: a plain SDL program that shows one still
// 1024 x 768 picture in a window through SDL's software renderer and then
// only waits for events. bench/window/rest_screens.sh measures the game's
// screens against it.
//
//   still_picture SECONDS
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    std::atexit(SDL_Quit);
    SDL_Window* window =
        SDL_CreateWindow("still", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1024, 768)
                 : nullptr;
    if (!texture) return 1;
    std::vector<uint32_t> pixels(1024 * 768);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xff000000u | uint32_t(i * 2654435761u >> 8);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), 1024 * 4);
    const Uint64 end = SDL_GetTicks64() + Uint64(seconds) * 1000;
    for (;;) {
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        SDL_Event e;
        bool redraw = false;
        while (!redraw) {
            const Uint64 now = SDL_GetTicks64();
            if (now >= end) return 0;
            if (!SDL_WaitEventTimeout(&e, int(end - now))) continue;
            if (e.type == SDL_QUIT) return 0;
            redraw = e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED;
        }
    }
}
