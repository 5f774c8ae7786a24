// Draws the session's frames the way the window shows them: nothing when the
// frame is the one shown, and only under the damage the frame signatures
// tell when they can tell it.
#pragma once

#include <vector>

#include "desktop/session.h"
#include "engine/scene/frame_signature.h"

namespace desk {

class FramePainter {
  public:
    struct Painted {
        bool drawn = false;             // the framebuffer changed
        bool whole = false;             // all of it is to be shown again
        std::vector<eng::Rect> damage;  // otherwise: only these (design units)
    };
    // Draws the session's frame into the shared renderer if it differs from
    // the one drawn last; `redraw` forces all of it.
    Painted paint(Session& session, bool redraw);

  private:
    eng::FrameSignature shown_, wanted_;
    bool shownValid_ = false;
};

}  // namespace desk
