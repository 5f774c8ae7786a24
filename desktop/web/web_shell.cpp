#include "desktop/web/web_shell.h"

#include <emscripten.h>

#include <vector>

#include "engine/render/pixman_renderer.h"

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
    if (p.whole) {
        window_.present(r.framebuffer(), screenshotPath);
        ++uploads_;
        return;
    }
    std::vector<SDL_Rect> rects;
    for (const eng::Rect& d : p.damage) {
        eng::PixmanRenderer::PixelRect px = r.framePixels(d);
        if (px.w > 0 && px.h > 0) rects.push_back({px.x, px.y, px.w, px.h});
    }
    if (rects.empty()) return;
    window_.present(r.framebuffer(), screenshotPath, &rects);
    ++uploads_;
}

void WebShell::setHidden(FrameLoop& loop, bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    loop.input({0, hidden ? T::Background : T::Foreground, {}, {}});
}

}  // namespace desk
