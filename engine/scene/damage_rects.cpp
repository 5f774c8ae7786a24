/*
 * Gathers boxes of changed area and hands them out as a short list of rectangles. add() clips a
 * box to the bounds and rounds it outward to whole units, insert() merges it with the boxes worth
 * joining, and take() forces further joins down to the limit, then empties the list for reuse.
 */
#include "engine/scene/damage_rects.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

DamageRects::Box DamageRects::around(const Box& a, const Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Two 100x100 boxes in a row join across a gap of up to 120: the 320x100 box around them costs
// 32000, the same as 10000 + 10000 + 12000.
bool DamageRects::worthJoining(const Box& a, const Box& b) {
    return around(a, b).area() <= a.area() + b.area() + kRectPrice;
}

void DamageRects::add(float x0, float y0, float x1, float y1) {
    Box b{std::floor(std::max(x0, bounds_.getMinX())), std::floor(std::max(y0, bounds_.getMinY())),
          std::ceil(std::min(x1, bounds_.getMaxX())), std::ceil(std::min(y1, bounds_.getMaxY()))};
    if (!(b.x1 > b.x0 && b.y1 > b.y0)) return;  // NaN too
    insert(b);
}

void DamageRects::insert(Box b) {
    // A join can make the box worth joining with another: go on until none is.
    for (size_t i = 0; i < boxes_.size();) {
        if (worthJoining(boxes_[i], b)) {
            b = around(boxes_[i], b);
            boxes_[i] = boxes_.back();
            boxes_.pop_back();
            i = 0;
        } else {
            ++i;
        }
    }
    boxes_.push_back(b);
}

std::vector<Rect> DamageRects::take() {
    while (boxes_.size() > kMostRects) {
        size_t bi = 0, bj = 1;
        float least = std::numeric_limits<float>::infinity();
        for (size_t i = 0; i < boxes_.size(); ++i) {
            for (size_t j = i + 1; j < boxes_.size(); ++j) {
                float extra = around(boxes_[i], boxes_[j]).area() - boxes_[i].area() - boxes_[j].area();
                if (extra < least) least = extra, bi = i, bj = j;
            }
        }
        Box joined = around(boxes_[bi], boxes_[bj]);
        // bj is always the larger index, so erasing it first leaves bi valid.
        boxes_.erase(boxes_.begin() + long(bj));
        boxes_.erase(boxes_.begin() + long(bi));
        insert(joined);
    }
    std::vector<Rect> out;
    out.reserve(boxes_.size());
    for (const Box& b : boxes_) out.emplace_back(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
    boxes_.clear();
    return out;
}

}  // namespace eng
