#include "desktop/web/web_shell.h"

#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "engine/render/pixman_renderer.h"

// Puts w x h RGBA pixels on the page's canvas at (x, y); 0 when the canvas
// has no 2D context of that size to take them.
EM_JS(int, crustling_put_pixels, (const uint32_t* rgba, int x, int y, int w, int h, int canvasW, int canvasH),
      {
          var canvas = Module['canvas'];
          if (!canvas || canvas.width != canvasW || canvas.height != canvasH) return 0;
          var context = Module.crustlingContext || (Module.crustlingContext = canvas.getContext('2d'));
          if (!context) return 0;
          context.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h), x,
                               y);
          return 1;
      });

namespace desk {

using T = StepEvent::Type;

WebShell::WebShell(SdlWindow& window, eng::Size design)
    : window_(window), input_(design), start_(emscripten_get_now()) {}

double WebShell::now() {
    return (emscripten_get_now() - start_) / 1000.0;
}

void WebShell::poll(FrameLoop& loop) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        int w = 0, h = 0;
        window_.size(w, h);
        for (const StepEvent& in : input_.convert(e, w, h)) {
            switch (in.type) {
                // A page is left by the browser, not by the game; F12 is the browser's.
                case T::Close:
                case T::ParentQuit:
                case T::WindowShot:
                // Visibility comes from setHidden(), when it happens.
                case T::Background:
                case T::Foreground:
                    break;
                default:
                    loop.input(in);
                    break;
            }
        }
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) loop.redraw();
    }
}

void WebShell::present(const FramePainter::Painted& p, const std::string& screenshotPath) {
    auto& r = eng::PixmanRenderer::shared();
    const eng::Texture& frame = r.framebuffer();
    std::vector<SDL_Rect> rects;
    if (p.whole) {
        rects.push_back({0, 0, frame.width, frame.height});
    } else {
        for (const eng::Rect& d : p.damage) {
            eng::PixmanRenderer::PixelRect px = r.framePixels(d);
            if (px.w > 0 && px.h > 0) rects.push_back({px.x, px.y, px.w, px.h});
        }
    }
    if (rects.empty()) return;
    // The first frame (it opens the sound after it) and shots go through SDL,
    // which reads its own picture back; the others straight to the canvas.
    if (uploads_ == 0 || !screenshotPath.empty() || !putOnCanvas(frame, rects)) {
        window_.present(frame, screenshotPath, p.whole ? nullptr : &rects);
    }
    ++uploads_;
}

bool WebShell::putOnCanvas(const eng::Texture& frame, const std::vector<SDL_Rect>& rects) {
    const uint32_t* pixels = frame.pixels().data();
    for (const SDL_Rect& rect : rects) {
        rgba_.resize(size_t(rect.w) * size_t(rect.h));
        uint32_t* to = rgba_.data();
        for (int y = 0; y < rect.h; ++y) {
            const uint32_t* from = pixels + size_t(rect.y + y) * size_t(frame.width) + size_t(rect.x);
            // pixman's native 0xAARRGGBB to the canvas's bytes R, G, B, A (opaque).
            for (int x = 0; x < rect.w; ++x) {
                const uint32_t c = from[x];
                *to++ = 0xff000000u | (c & 0x0000ff00u) | ((c >> 16) & 0xffu) | ((c & 0xffu) << 16);
            }
        }
        if (!crustling_put_pixels(rgba_.data(), rect.x, rect.y, rect.w, rect.h, frame.width, frame.height))
            return false;
    }
    return true;
}

void WebShell::setHidden(FrameLoop& loop, bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    loop.input({0, hidden ? T::Background : T::Foreground, {}, {}});
}

}  // namespace desk
