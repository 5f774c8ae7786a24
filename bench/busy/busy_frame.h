// A frame made the way the window makes it (desktop/frame_painter.h): the
// signature recorded, the damage since the frame shown told, and only that
// redrawn; then the same pixels sent to a texture.
#pragma once

#include <SDL.h>

#include <vector>

#include "desktop/frame_painter.h"
#include "desktop/session.h"
#include "engine/render/pixman_renderer.h"
#include "engine/scene/frame_signature.h"

namespace busy {

struct Made {
    bool full = true;
    std::vector<SDL_Rect> rects;  // when not full
    long pixels = 0;              // framebuffer pixels redrawn
};

class FrameMaker {
  public:
    Made make(desk::Session& session) {
        Made m;
        desk::FramePainter::Painted p = painter_.paint(session, false);
        auto& r = eng::PixmanRenderer::shared();
        m.full = p.whole;
        if (p.whole) {
            m.pixels = long(r.width()) * r.height();
        } else {
            for (const eng::Rect& d : p.damage) {
                eng::PixmanRenderer::PixelRect px = r.framePixels(d);
                if (px.w <= 0 || px.h <= 0) continue;
                m.rects.push_back({px.x, px.y, px.w, px.h});
                m.pixels += long(px.w) * px.h;
            }
        }
        return m;
    }
    void upload(SDL_Texture* texture, const Made& m) const {
        const eng::Texture& f = eng::PixmanRenderer::shared().framebuffer();
        if (m.full) {
            SDL_UpdateTexture(texture, nullptr, f.pixels().data(), f.width * 4);
        } else {
            for (const SDL_Rect& r : m.rects)
                SDL_UpdateTexture(texture, &r, f.pixels().data() + size_t(r.y) * f.width + r.x, f.width * 4);
        }
    }

  private:
    desk::FramePainter painter_;
};

}  // namespace busy
