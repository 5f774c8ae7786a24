// A frame made the way the window makes it: the signature recorded, the
// damage since the frame shown told, and only that redrawn (everything when
// the two frames cannot be matched); then the same pixels sent to a texture.
#pragma once

#include <SDL.h>

#include <chrono>

#include "desktop/session.h"
#include "engine/render/pixman_renderer.h"
#include "engine/scene/frame_signature.h"

namespace busy {

struct Made {
    bool full = true;
    eng::PixmanRenderer::PixelRect rect;  // when not full
    long pixels = 0;                      // framebuffer pixels redrawn
    double recordMicros = 0;              // of it, recording and telling the damage
};

class FrameMaker {
  public:
    Made make(desk::Session& session) {
        Made m;
        auto t0 = std::chrono::steady_clock::now();
        session.recordFrame(wanted_);
        eng::Rect damage;
        auto& r = eng::PixmanRenderer::shared();
        const bool partial = !first_ && wanted_.damageSince(shown_, damage);
        m.recordMicros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        if (partial) {
            session.drawFrame(damage);
            m.full = false;
            m.rect = r.framePixels(damage);
            m.pixels = long(m.rect.w) * m.rect.h;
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
        } else if (m.rect.w > 0 && m.rect.h > 0) {
            SDL_Rect r{m.rect.x, m.rect.y, m.rect.w, m.rect.h};
            SDL_UpdateTexture(texture, &r, f.pixels.data() + size_t(r.y) * f.width + r.x, f.width * 4);
        }
    }

  private:
    eng::FrameSignature shown_, wanted_;
    bool first_ = true;
};

}  // namespace busy
