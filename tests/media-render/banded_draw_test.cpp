// Framebuffer quads are queued and composited in bands of rows on several
// threads. Whatever a frame holds, the banded frame must be the frame drawn
// on one thread, pixel for pixel, and commands must read what was drawn
// before them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/pixman_renderer.h"
#include "tests/media-render/pixel_helpers.h"

namespace eng {
namespace {

constexpr int kW = 1024, kH = 768;

// An opaque gradient the frame's size.
std::shared_ptr<Texture> background() {
    auto t = std::make_shared<Texture>();
    t->name = "background";
    t->width = kW;
    t->height = kH;
    // Must agree with the pixels below, which all have alpha 0xff.
    t->setOpaque(true);
    t->pixels().resize(size_t(kW * kH));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            t->pixels()[size_t(y * kW + x)] =
                0xff000000u | uint32_t(x * 255 / kW) << 16 | uint32_t(y * 255 / kH) << 8;
    return t;
}

// A soft disc: opaque middle, see-through rim and corners.
std::shared_ptr<Texture> disc(int size, uint32_t rgb) {
    auto t = std::make_shared<Texture>();
    t->name = "disc";
    t->width = t->height = size;
    t->pixels().resize(size_t(size * size));
    float c = (size - 1) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Coverage with a one-pixel soft edge, times a ramp from 0.5 at the left to nearly 1
            // at the right. For size 120, the middle gets about 0.5 + 0.25 = 0.75; the leftmost
            // pixel of the middle row is half covered and gets about 0.25.
            float a =
                std::clamp(size / 2.0f - std::hypot(x - c, y - c), 0.0f, 1.0f) * (0.5f + 0.5f * x / size);
            // Colour is stored already multiplied by alpha, rounded to nearest: a channel of 224
            // at alpha 0.75 becomes 168.
            auto ch = [&](int shift) { return uint32_t(float((rgb >> shift) & 0xff) * a + 0.5f) << shift; };
            t->pixels()[size_t(y * size + x)] = uint32_t(a * 255 + 0.5f) << 24 | ch(16) | ch(8) | ch(0);
        }
    }
    return t;
}

// The quad is the texture at its own size from (0, 0), so the transform alone decides where it
// lands. It holds a plain pointer, which does not keep the texture alive.
QuadDraw quad(const Texture& t, AffineTransform m, Color4B color = {255, 255, 255, 255},
              BlendFunc blend = BlendFunc::normal()) {
    QuadDraw q;
    q.texture = &t;
    q.src = {0, 0, float(t.width), float(t.height)};
    q.dst = {0, 0, float(t.width), float(t.height)};
    q.transform = m;
    q.color = color;
    q.blend = blend;
    return q;
}

// Turns and scales about the picture's (0, 0) corner, which lands on (x, y); the offset itself is
// not scaled. With no turn and scale 2 the result is {2, 0, 0, 2, x, y}.
AffineTransform placed(float x, float y, float degrees = 0, float scale = 1) {
    float r = degrees * 3.14159265f / 180, c = std::cos(r) * scale, s = std::sin(r) * scale;
    return {c, -s, s, c, x, y};
}

struct Pictures {
    std::shared_ptr<Texture> bg = background();
    std::shared_ptr<Texture> red = disc(120, 0xe03c28), blue = disc(90, 0x2878e6);
};

// Sprites all over the frame: placed, turned, scaled, tinted, faded, added.
void sprites(PixmanRenderer& r, const Pictures& p, float drift = 0) {
    // Remainders with different periods mix the treatments, and fixed formulas repeat the same
    // scene on each call. Sprite 45, for one, is red, turned by 1035 degrees, scaled by 1.4,
    // tinted and added. The order counts, because overlapping sprites blend.
    for (int i = 0; i < 48; ++i) {
        const Texture& t = i % 2 ? *p.red : *p.blue;
        float x = float((i * 197) % 960) + drift, y = float((i * 131) % 700);
        float turn = i % 3 == 0 ? float(i * 23) : 0, scale = i % 4 == 1 ? 1.4f : 1;
        Color4B color{255, uint8_t(i % 5 == 0 ? 128 : 255), 255, uint8_t(i % 6 == 0 ? 140 : 255)};
        r.drawQuad(quad(t, placed(x, y, turn, scale), color,
                        i % 7 == 3 ? BlendFunc::additive() : BlendFunc::normal()));
    }
}

using Reads = std::vector<std::array<uint8_t, 4>>;
using Script = std::function<void(PixmanRenderer&, int frame, Reads& reads)>;

// One scene to draw. The callback runs once per frame, between beginFrame() and endFrame(), and
// gets the frame's index to vary what it draws.
struct Case {
    const char* name;
    int frames;
    Script frame;
};

// What two runs are compared by: the pixels after the last frame, the values read by commands in
// all frames, and how often drawing was split into bands.
struct Drawn {
    eng::Pixels pixels;
    Reads reads;
    uint64_t bandedFlushes;
};

// Plays all frames on one renderer, so a later frame starts from the pixels the one before left.
// The result must hold its own data, as the renderer ends with this call.
Drawn draw(const Case& c, int threads, int bands) {
    PixmanRenderer r(kW, kH);
    r.setDrawThreads(threads, bands);
    Drawn d;
    for (int i = 0; i < c.frames; ++i) {
        r.beginFrame();
        c.frame(r, i, d.reads);
        r.endFrame();
    }
    d.pixels = r.framebuffer().pixels();
    d.bandedFlushes = r.bandedFlushes();
    return d;
}

TEST(BandedDraw, FramesMatchTheOneThreadFrame) {
    Pictures p;
    auto target = std::make_shared<Texture>();
    target->width = 200, target->height = 150;
    target->pixels().assign(size_t(200 * 150), 0);
    // For example, a disc placed at (320, 220) lands at (20, 20) in the target.
    const AffineTransform intoTarget{1, 0, 0, 1, -300, -200};  // design (300, 200) at the target's corner
    const Case cases[] = {
        {"sprites over an opaque background", 2,
         [&](PixmanRenderer& r, int, Reads&) {
             r.drawQuad(quad(*p.bg, {}));
             sprites(r, p);
         }},
        {"sprites moving on the cleared frame", 3,
         [&](PixmanRenderer& r, int n, Reads&) { sprites(r, p, float(n) * 0.37f); }},
        {"under a frame limit, over the last frame", 3,
         [&](PixmanRenderer& r, int n, Reads&) {
             // Frame 0 draws the whole frame; later ones are held to a rectangle whose edges fall
             // between pixels.
             if (n > 0) r.setFrameLimit(Rect(130.5f, 90.2f, 401, 377));
             sprites(r, p, float(n) * 3.1f);
             // The frame has to end while the limit still holds, before clearFrameLimit(); draw()
             // then calls endFrame() once more.
             r.endFrame();
             r.clearFrameLimit();
         }},
        {"inside nested clips", 1,
         [&](PixmanRenderer& r, int, Reads&) {
             r.drawQuad(quad(*p.bg, {}));
             r.pushClip(Rect(100, 50, 700, 500));
             sprites(r, p);
             // A narrow strip that reaches above and below the outer clip. The tripled disc, 360
             // units across, is wider than its 80 units.
             r.pushClip(Rect(300, 0, 80, 768));
             r.drawQuad(quad(*p.red, placed(290, 300, 30, 3)));
             r.popClip();
             r.popClip();
             // Drawn after both pops and mostly above the outer clip's top at 550, so a clip left
             // in force would cut it.
             r.drawQuad(quad(*p.blue, placed(10, 600, 10, 2)));
         }},
        {"commands reading between quads", 1,
         [&](PixmanRenderer& r, int, Reads& reads) {
             r.drawQuad(quad(*p.bg, {}));
             for (int i = 0; i < 6; ++i) {
                 r.drawQuad(quad(*p.red, placed(float(i * 150), float(i * 100), float(i * 40), 2)));
                 // The index is captured by value, as the command may run after the loop has moved
                 // on. The reads go to the list in draw(), which outlives the frame.
                 r.addCommand([&r, &reads, i] {
                     // Reads 21 rows, 0 to 740, down one column, so the samples fall in several
                     // bands. A band not yet composited would give a different value.
                     for (int y = 0; y < kH; y += 37) reads.push_back(r.readPixel(i * 150 + 60, y));
                 });
             }
         }},
        {"commands changing a picture between its draws", 1,
         [&](PixmanRenderer& r, int, Reads&) {
             r.drawQuad(quad(*p.bg, {}));
             for (int i = 0; i < 4; ++i) {
                 r.drawQuad(quad(*target, placed(float(i * 200), float(i * 150), float(i * 10), 1.5f)));
                 // A quad queued before this command must show the picture as it was before the
                 // fill: quad 0 shows it empty, quad 1 the colour from command 0, and so on.
                 r.addCommand([&, i] {
                     fillTexture(*target, premultipliedPixel({uint8_t(i * 60), 90, 200, 200}));
                 });
             }
         }},
        {"a target drawn, drawn into and drawn again", 2,
         [&](PixmanRenderer& r, int n, Reads&) {
             sprites(r, p);
             // In frame 0 the target is still empty here; in frame 1 it holds what frame 0 drew
             // into it.
             r.drawQuad(quad(*target, placed(40, 40, 0, 2.5f)));
             r.pushTarget(target, intoTarget);
             // Clears the target, not the frame, with green 200 in frame 0 and 110 in frame 1, so
             // a stale copy of the target would show.
             r.clear({20, uint8_t(200 - n * 90), 20, 160});
             r.drawQuad(quad(*p.red, placed(320, 220, 15)));
             r.popTarget();
             r.drawQuad(quad(*target, placed(500, 300, 20, 2)));
         }},
        {"clears of the frame between quads", 1,
         [&](PixmanRenderer& r, int, Reads&) {
             sprites(r, p);
             // Must wipe the sprites queued before it but not the disc that follows.
             r.clear({10, 20, 200, 255});
             r.drawQuad(quad(*p.blue, placed(400, 300, 45, 4)));
         }},
        {"more tinted copies than are kept", 1,
         [&](PixmanRenderer& r, int, Reads&) {
             // Each pass has its own colour, from red 255 and blue 0 to red 138 and blue 221, so
             // no tinted copy fits a later pass. The low alpha lets every layer affect the result.
             for (int i = 0; i < 14; ++i) {
                 r.drawQuad(
                     quad(*p.bg, placed(float(i * 20), 0), {uint8_t(255 - i * 9), 200, uint8_t(i * 17), 90}));
             }
         }},
        {"more resampled copies than are kept", 3,
         [&](PixmanRenderer& r, int, Reads&) {
             // The offsets differ by half a pixel and the scale is not 1, so each of the twelve
             // draws needs its own resampling.
             for (int i = 0; i < 12; ++i)
                 r.drawQuad(quad(*p.bg, placed(float(i) * 0.5f + 0.25f, 0, 0, 0.97f), {255, 255, 255, 100}));
         }},
    };
    struct Split {
        int threads, bands;
    };
    // 16 bands share the 768 rows evenly, 48 each; 7 cannot, so band edges fall at uneven places.
    const Split splits[] = {{4, 0}, {4, 16}, {3, 7}, {2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases draw into the shared target, so it is emptied before each run; otherwise the runs
        // would start from different pictures.
        std::fill(target->pixels().begin(), target->pixels().end(), 0u);
        Drawn one = draw(c, 1, 0);
        EXPECT_EQ(one.bandedFlushes, 0u);
        for (const Split& s : splits) {
            SCOPED_TRACE(testing::Message() << s.threads << " threads, " << s.bands << " bands");
            std::fill(target->pixels().begin(), target->pixels().end(), 0u);
            Drawn banded = draw(c, s.threads, s.bands);
            // Guards the comparison: without a banded flush, both frames would have been drawn the
            // same way and would prove nothing.
            EXPECT_GT(banded.bandedFlushes, 0u) << "split into bands";
            ASSERT_EQ(banded.pixels.size(), one.pixels.size());
            size_t differ = 0, first = 0;
            for (size_t i = 0; i < one.pixels.size(); ++i) {
                // The count goes up only on a mismatch, and the index is kept only for the first.
                if (banded.pixels[i] != one.pixels[i] && differ++ == 0) first = i;
            }
            EXPECT_EQ(differ, 0u) << "first at x " << first % kW << " row " << first / kW;
            EXPECT_EQ(banded.reads, one.reads);
        }
    }
}

}  // namespace
}  // namespace eng
