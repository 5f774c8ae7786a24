// The damage rectangles: boxes are kept apart while that is cheaper than one
// box around them, snapped outward to whole units and kept within the frame.
#include "engine/scene/damage_rects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace eng {
namespace {

struct Box {
    float x0, y0, x1, y1;
};

std::vector<Rect> sorted(std::vector<Rect> r) {
    std::sort(r.begin(), r.end(), [](const Rect& a, const Rect& b) {
        return a.origin.x != b.origin.x ? a.origin.x < b.origin.x : a.origin.y < b.origin.y;
    });
    return r;
}

TEST(DamageRectsTest, BoxesJoinOnlyWhenOneBoxCostsLess) {
    struct Case {
        const char* name;
        std::vector<Box> in;
        std::vector<Rect> out;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, {}},
        {"overlapping", {{0, 0, 100, 100}, {50, 50, 150, 150}}, {{0, 0, 150, 150}}},
        {"far apart", {{0, 0, 100, 100}, {800, 600, 900, 700}}, {{0, 0, 100, 100}, {800, 600, 100, 100}}},
        // 210 x 100 = 21000 against 10000 + 10000 and one rectangle's price.
        {"side by side", {{0, 0, 100, 100}, {110, 0, 210, 100}}, {{0, 0, 210, 100}}},
        // A thin strip between them costs less than a rectangle's price.
        {"small ones along a row", {{0, 0, 10, 10}, {600, 0, 610, 10}}, {{0, 0, 610, 10}}},
        // The middle one makes the outer two worth one box.
        {"a chain", {{0, 0, 100, 100}, {240, 0, 340, 100}, {110, 0, 210, 100}}, {{0, 0, 340, 100}}},
        {"outside the frame", {{-50, -50, -10, -10}, {1100, 10, 1200, 20}}, {}},
        {"half outside", {{-20, 700, 30, 800}}, {{0, 700, 30, 68}}},
        {"snapped outward", {{0.5f, 0.5f, 10.2f, 10.7f}}, {{0, 0, 11, 11}}},
        {"no area", {{5, 5, 5, 50}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DamageRects d(Rect(0, 0, 1024, 768));
        for (const Box& b : c.in) d.add(b.x0, b.y0, b.x1, b.y1);
        EXPECT_EQ(sorted(d.take()), sorted(c.out));
        EXPECT_TRUE(d.take().empty()) << "taken once";
    }
}

TEST(DamageRectsTest, ManyScatteredBoxesBecomeFewThatHoldThemAll) {
    DamageRects d(Rect(0, 0, 100000, 100000));
    std::vector<Box> in;
    for (int i = 0; i < 20; ++i)
        in.push_back(
            {float(i * 4000), float((i % 5) * 9000), float(i * 4000 + 4), float((i % 5) * 9000 + 4)});
    for (const Box& b : in) d.add(b.x0, b.y0, b.x1, b.y1);
    std::vector<Rect> out = d.take();
    EXPECT_EQ(out.size(), DamageRects::kMostRects);
    for (const Box& b : in) {
        bool held = std::any_of(out.begin(), out.end(), [&](const Rect& r) {
            return r.getMinX() <= b.x0 && r.getMinY() <= b.y0 && r.getMaxX() >= b.x1 && r.getMaxY() >= b.y1;
        });
        EXPECT_TRUE(held) << b.x0 << "," << b.y0;
    }
}

}  // namespace
}  // namespace eng
