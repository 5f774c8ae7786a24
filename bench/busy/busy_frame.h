// A frame made the way the window makes it: the signature recorded, the
// damage since the frame shown told, and only that redrawn (everything when
// the two frames cannot be matched); then the same pixels sent to a texture.
#pragma once

#include <SDL.h>

#include <chrono>
#include <vector>

#include "desktop/session.h"
#include "engine/render/pixman_renderer.h"
#include "engine/scene/frame_signature.h"

namespace busy {

struct Made {
    bool full = true;
    std::vector<SDL_Rect> rects;          // when not full
    long pixels = 0;                      // framebuffer pixels redrawn
    double recordMicros = 0;              // of it, recording and telling the damage
};

class FrameMaker {
  public:
    Made make(desk::Session& session) {
        Made m;
        auto t0 = std::chrono::steady_clock::now();
        session.recordFrame(wanted_);
        std::vector<eng::Rect> damage;
        auto& r = eng::PixmanRenderer::shared();
        const eng::Rect screen(0, 0, float(r.width()), float(r.height()));
        const bool partial = !first_ && wanted_.damageSince(shown_, screen, damage);
        m.recordMicros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        if (partial) {
            session.drawFrame(damage);
            m.full = false;
            for (const eng::Rect& d : damage) {
                eng::PixmanRenderer::PixelRect p = r.framePixels(d);
                if (p.w <= 0 || p.h <= 0) continue;
                m.rects.push_back({p.x, p.y, p.w, p.h});
                m.pixels += long(p.w) * p.h;
            }
        } else {
            session.drawFrame();
            m.pixels = long(r.width()) * r.height();
        }
        first_ = false;
        shown_.swap(wanted_);
        return m;
    }
    void upload(SDL_Texture* texture, const Made& m) const {
        const eng::Texture& f = eng::PixmanRenderer::shared().framebuffer();
        if (m.full) {
            SDL_UpdateTexture(texture, nullptr, f.pixels.data(), f.width * 4);
        } else {
            for (const SDL_Rect& r : m.rects)
                SDL_UpdateTexture(texture, &r, f.pixels.data() + size_t(r.y) * f.width + r.x, f.width * 4);
        }
    }

  private:
    eng::FrameSignature shown_, wanted_;
    bool first_ = true;
};

}  // namespace busy
