// Where the game's canvas lies in the window: stretched over all of it on
// each axis (the game's own layout), or letterboxed, keeping its shape,
// centred between bars. Window pixels have their origin at the top left.
#pragma once

#include "engine/base/geometry.h"

namespace desk {

struct CanvasFit {
    int x = 0, y = 0, w = 0, h = 0;

    bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    bool operator==(const CanvasFit&) const = default;
};

// The canvas of `design` in a `windowW` x `windowH` window.
CanvasFit fitCanvas(int windowW, int windowH, eng::Size design, bool letterbox);

// A window point as the design point (bottom-left origin) under `fit`, on a
// grid of 1/64 unit so that a recording of it replays bit for bit. Points
// off the canvas map past its edges.
eng::Vec2 canvasToDesign(float x, float y, const CanvasFit& fit, eng::Size design);

// The same point pulled onto the canvas's edge.
eng::Vec2 clampToCanvas(eng::Vec2 p, eng::Size design);

}  // namespace desk
