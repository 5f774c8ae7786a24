// The damage of a frame as a few rectangles. Each rectangle costs its area
// plus a fixed price (one more pass over the scene, one more upload); two
// are joined into the box around both when that box costs no more than the
// two apart, and the cheapest joins are made until few enough are left.
#pragma once

#include <vector>

#include "engine/base/geometry.h"

namespace eng {

class DamageRects {
  public:
    // The fixed price of a rectangle, in pixels of area.
    static constexpr float kRectPrice = 12000;
    static constexpr size_t kMostRects = 8;

    // Damage is kept within `bounds` (the frame), in whole units.
    explicit DamageRects(Rect bounds) : bounds_(bounds) {}

    // Adds the box (x0, y0)-(x1, y1); nothing if it lies outside the bounds.
    void add(float x0, float y0, float x1, float y1);
    // The rectangles, joined by the rule, at most kMostRects of them.
    std::vector<Rect> take();

  private:
    struct Box {
        float x0, y0, x1, y1;
        float area() const { return (x1 - x0) * (y1 - y0); }
    };
    static Box around(const Box& a, const Box& b);
    static bool worthJoining(const Box& a, const Box& b);
    void insert(Box b);

    Rect bounds_;
    std::vector<Box> boxes_;
};

}  // namespace eng
