// Pictures for the host dialogs, drawn in code: soft rounded panels and
// buttons with a darker rim and a light top, in the game's warm colours.
#pragma once

#include <cstdint>

#include "engine/base/geometry.h"
#include "engine/picture/texture.h"

namespace desk {

struct RoundedStyle {
    eng::Color4B top;     // fill at the top edge
    eng::Color4B bottom;  // fill at the bottom edge
    eng::Color4B rim;     // the border
    float radius = 24;
    float rimWidth = 6;
};

// A w x h picture of a rounded rectangle, anti-aliased, transparent outside.
eng::TexturePtr roundedPicture(int w, int h, const RoundedStyle& style, const char* name);

// A w x h white mark on transparency, for a button that has no text: a
// tick (yes) or a cross (no), in strokes `stroke` wide.
enum class Mark { Tick, Cross };
eng::TexturePtr markPicture(int w, int h, Mark mark, float stroke, const char* name);

// An opaque white picture, to be tinted (the veil). Drawn unscaled, since a
// stretched picture fades at its edges.
eng::TexturePtr whitePicture(int w, int h);

}  // namespace desk
