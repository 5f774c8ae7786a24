/*
 * Computes the dialog pictures pixel by pixel from distances to a shape's outline. Each pixel is
 * sampled at its centre, the signed distance (negative inside) becomes a coverage from 0 to 1, and
 * the colour is stored premultiplied at y * w + x. Panels and buttons use the distance to a
 * rounded rectangle, the marks the distance to two line segments.
 */
#include "desktop/dialog_art.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/picture/picture.h"

namespace desk {
namespace {

// Signed distance from (x, y) to a rounded rectangle centred at the origin.
float roundedDistance(float x, float y, float halfW, float halfH, float r) {
    // Folds all four corners onto one and measures from the rectangle shrunk by `r`. For a 210 x
    // 100 button with r = 46, the point (105, 0) gives qx = 46 and qy = -4, so the result is 46 +
    // 0 - 46 = 0, on the edge; the centre gives 0 - 4 - 46 = -50.
    float qx = std::abs(x) - (halfW - r), qy = std::abs(y) - (halfH - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float mix(float a, float b, float t) {
    return a + (b - a) * t;
}

// Distance from p to the segment a-b.
float segmentDistance(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b) {
    const eng::Vec2 ab = b - a, ap = p - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // The clamp makes points beyond an end measure to that end, which rounds the stroke's tips. A
    // segment of no length counts as the point `a`.
    const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    const eng::Vec2 d = ap - ab * t;
    return std::hypot(d.x, d.y);
}

}  // namespace

eng::TexturePtr roundedPicture(int w, int h, const RoundedStyle& s, const char* name) {
    auto t = std::make_shared<eng::Texture>();
    t->name = name;
    t->width = w;
    t->height = h;
    t->pixels().resize(size_t(w) * size_t(h));
    float halfW = w / 2.0f, halfH = h / 2.0f;
    for (int y = 0; y < h; ++y) {
        float v = (y + 0.5f) / float(h);
        for (int x = 0; x < w; ++x) {
            float d = roundedDistance(x + 0.5f - halfW, y + 0.5f - halfH, halfW, halfH, s.radius);
            // A pixel centre right on the outline is half covered; half a pixel further in it is
            // full, half a pixel out it is empty.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            // Inside the rim: blend from rim to fill over one pixel.
            float inner = std::clamp(-d - s.rimWidth + 0.5f, 0.0f, 1.0f);
            // With a rim of 6, `inner` is 0 down to d = -5.5 and reaches 1 at d = -6.5.
            float r = mix(s.rim.r, mix(s.top.r, s.bottom.r, v), inner);
            float g = mix(s.rim.g, mix(s.top.g, s.bottom.g, v), inner);
            float b = mix(s.rim.b, mix(s.top.b, s.bottom.b, v), inner);
            // Coverage goes into alpha alone, since `premultiply` takes straight colours.
            float a = mix(s.rim.a, mix(s.top.a, s.bottom.a, v), inner) * coverage;
            t->pixels()[size_t(y) * size_t(w) + size_t(x)] =
                eng::premultiply(uint8_t(std::lround(r)), uint8_t(std::lround(g)), uint8_t(std::lround(b)),
                                 uint8_t(std::lround(a)));
        }
    }
    return t;
}

eng::TexturePtr markPicture(int w, int h, Mark mark, float stroke, const char* name) {
    auto t = std::make_shared<eng::Texture>();
    t->name = name;
    t->width = w;
    t->height = h;
    t->pixels().resize(size_t(w) * size_t(h));
    const float W = float(w), H = float(h);
    // Two strokes in picture units (y down), inset by half a stroke.
    const float m = stroke / 2 + 1;
    eng::Vec2 a1, b1, a2, b2;
    if (mark == Mark::Tick) {
        // For a 56 x 56 picture with stroke 12, m is 7 and the tick runs (7, 30.8), (22.4, 49),
        // (49, 7).
        a1 = {m, H * 0.55f}, b1 = {W * 0.4f, H - m};
        a2 = b1, b2 = {W - m, m};
    } else {
        a1 = {m, m}, b1 = {W - m, H - m};
        a2 = {W - m, m}, b2 = {m, H - m};
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const eng::Vec2 p{x + 0.5f, y + 0.5f};
            // Taking the nearer stroke keeps the place where they meet from being blended twice.
            const float d = std::min(segmentDistance(p, a1, b1), segmentDistance(p, a2, b2)) - stroke / 2;
            const auto a = uint8_t(std::lround(255 * std::clamp(0.5f - d, 0.0f, 1.0f)));
            t->pixels()[size_t(y) * size_t(w) + size_t(x)] = eng::premultiply(255, 255, 255, a);
        }
    }
    return t;
}

eng::TexturePtr whitePicture(int w, int h) {
    auto t = std::make_shared<eng::Texture>();
    t->name = "dialog_veil";
    t->width = w;
    t->height = h;
    t->pixels().assign(size_t(w) * size_t(h), 0xffffffffu);
    t->setOpaque(true);
    return t;
}

}  // namespace desk
