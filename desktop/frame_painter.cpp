/*
 * Picks the cheapest way to bring the framebuffer up to date by recording the frame into `wanted_`
 * and comparing it with `shown_`, the record kept from before.
 */
#include "desktop/frame_painter.h"

#include "engine/render/pixman_renderer.h"

namespace desk {

FramePainter::Painted FramePainter::paint(Session& session, bool redraw) {
    auto& r = eng::PixmanRenderer::shared();
    session.recordFrame(wanted_);
    Painted out;
    const bool known = shownValid_ && !redraw;
    if (known && wanted_.sameAs(shown_)) return out;
    const eng::Rect screen(0, 0, float(r.width()), float(r.height()));
    if (known && wanted_.damageSince(shown_, screen, out.damage)) {
        // Changes wholly off the screen leave nothing to draw.
        if (!out.damage.empty()) {
            session.drawFrame(out.damage);
            out.drawn = true;
        }
    } else {
        out.damage.clear();
        session.drawFrame();
        out.drawn = out.whole = true;
    }
    // Swapped even when all damage was off screen, so the next comparison starts from the newest
    // frame.
    shown_.swap(wanted_);
    shownValid_ = true;
    return out;
}

}  // namespace desk
