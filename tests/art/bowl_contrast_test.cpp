// Level 2 pours six ingredients into the bowl; each must stand out plainly
// from the bowl and from the ones poured before it. The bowl is composed as
// the game shows it when the last one has landed: the back, the heaps in pour
// order at their places, and the front wall over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tests/art/png_file.h"

namespace {

using arttest::assetPath;
using arttest::Png;
using arttest::readPng;
using arttest::Rgba;

// A heap as the level places it in the bowl's picture: position from the
// bottom-left corner, anchor, at scale 1 and full opacity (where each one ends).
struct Heap {
    const char* picture;
    double x, y;  // offsets from the bowl's centre (bw/2, bh/2)
    double ax, ay;
};
constexpr Heap kPourOrder[] = {
    {"Mix_water_use.png", 0, 10, 0.5, 0.5},    {"Mix_flour_use.png", 0, 20, 0.5, 0.5},
    {"Mix_oliveoil_use.png", 0, 20, 0.5, 0.5}, {"baking_powder_use.png", 120, 0, 0.5, 0.2},
    {"Mix_salt_use.png", -120, 0, 0.5, 0.2},   {"Mix_sugar_use.png", 50, -50, 0.5, 0.2},
};

// CIE76 colour difference: about 2 is just noticeable, 10 plainly different
// side by side; the median over a heap asks its body, not its outline, to differ.
constexpr double kMinMedianDeltaE = 20;

struct Lab {
    double l, a, b;
};

double linear(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Lab toLab(const std::array<double, 3>& rgb) {
    const double r = linear(rgb[0]), g = linear(rgb[1]), b = linear(rgb[2]);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double deltaE(const Lab& p, const Lab& q) {
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

// An RGB canvas the size of the bowl's picture, composed with "over".
struct Canvas {
    int w, h;
    std::vector<std::array<double, 3>> px;
    std::vector<double> alpha;
    Canvas(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * h_, {255, 255, 255}), alpha(size_t(w_) * h_, 0) {}
    void over(int x, int y, Rgba c) {
        if (x < 0 || y < 0 || x >= w || y >= h || c.a == 0) return;
        const size_t i = size_t(y) * w + x;
        const double a = c.a / 255.0;
        px[i] = {px[i][0] * (1 - a) + c.r * a, px[i][1] * (1 - a) + c.g * a, px[i][2] * (1 - a) + c.b * a};
        alpha[i] = alpha[i] + a * (1 - alpha[i]);
    }
};

// Picture pixel (px, py) of a heap, in the bowl canvas (y down), or {-1, -1}.
std::pair<int, int> inBowl(const Heap& heap, const Png& pic, const Png& bowl, int px, int py) {
    const double x = bowl.w / 2.0 + heap.x - heap.ax * pic.w + px + 0.5;
    const double yUp = bowl.h / 2.0 + heap.y - heap.ay * pic.h + (pic.h - py - 0.5);
    return {int(std::floor(x)), int(std::floor(bowl.h - yUp))};
}

TEST(BowlContrast, EveryPouredIngredientStandsOutFromWhatItLandsOn) {
    const Png back = readPng(assetPath("Mix_bowlback.png"));
    const Png front = readPng(assetPath("Mix_bowlfront.png"));
    ASSERT_TRUE(back.ok() && front.ok());
    ASSERT_EQ(back.w, front.w);
    ASSERT_EQ(back.h, front.h);
    Canvas bowl(back.w, back.h);
    for (int y = 0; y < back.h; ++y)
        for (int x = 0; x < back.w; ++x) bowl.over(x, y, back.at(x, y));

    for (const Heap& heap : kPourOrder) {
        const Png pic = readPng(assetPath(heap.picture));
        ASSERT_TRUE(pic.ok()) << heap.picture;
        std::vector<double> differences;
        int outsideTheBowl = 0;
        for (int py = 0; py < pic.h; ++py)
            for (int px = 0; px < pic.w; ++px) {
                const Rgba c = pic.at(px, py);
                if (c.a < 128) continue;
                const auto [x, y] = inBowl(heap, pic, back, px, py);
                if (x < 0 || y < 0 || x >= back.w || y >= back.h) {
                    ++outsideTheBowl;
                    continue;
                }
                // Only what the front wall leaves in view, over the bowl's own inside.
                if (front.at(x, y).a >= 128 || bowl.alpha[size_t(y) * back.w + x] < 0.5) continue;
                differences.push_back(deltaE(toLab({double(c.r), double(c.g), double(c.b)}),
                                             toLab(bowl.px[size_t(y) * back.w + x])));
            }
        EXPECT_EQ(outsideTheBowl, 0) << heap.picture << " reaches out of the bowl's picture";
        ASSERT_GT(differences.size(), 200u) << heap.picture << " hardly shows above the front wall";
        std::nth_element(differences.begin(), differences.begin() + differences.size() / 2,
                         differences.end());
        const double median = differences[differences.size() / 2];
        EXPECT_GE(median, kMinMedianDeltaE)
            << heap.picture << " blends into the bowl and the heaps before it";
        // Lay it down, so the next heap is measured against it.
        for (int py = 0; py < pic.h; ++py)
            for (int px = 0; px < pic.w; ++px) {
                const auto [x, y] = inBowl(heap, pic, back, px, py);
                bowl.over(x, y, pic.at(px, py));
            }
    }
}

}  // namespace
