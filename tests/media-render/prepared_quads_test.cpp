#include "engine/render/prepared_quads.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/render/pixman_renderer.h"
#include "tests/media-render/pixel_helpers.h"

using namespace eng;

namespace {

PreparedKey keyFor(uint64_t n) {
    PreparedKey k;
    k.serial = n;
    k.x1 = k.y1 = 1;
    k.m[0] = k.m[4] = 1;
    return k;
}

// Looks `n` up; a copy built for it holds n + 1 in its first pixel.
struct Lookups {
    PreparedQuads cache;
    int side = 1;
    int builds = 0, hits = 0;

    void draw(uint64_t n) {
        bool built = false;
        pixman_image_t* copy = cache.find(keyFor(n), side, side, [&](pixman_image_t* image) {
            built = true;
            pixman_image_get_data(image)[0] = uint32_t(n + 1);
            return true;
        });
        if (!copy) return;
        ASSERT_EQ(pixman_image_get_data(copy)[0], uint32_t(n + 1)) << "the copy of another key";
        ++(built ? builds : hits);
    }
};

TEST(PreparedQuadsTest, CopiesAreBuiltForKeysBackFromAnEarlierFrame) {
    Lookups l;
    for (int i = 0; i < 3; ++i) l.draw(7);  // one frame, drawn under three damage rectangles
    EXPECT_EQ(l.builds + l.hits, 0);
    EXPECT_EQ(l.cache.size(), 0u);
    l.cache.nextFrame();
    l.draw(7);
    l.draw(7);
    EXPECT_EQ(l.builds, 1);
    EXPECT_EQ(l.hits, 1);
    l.cache.nextFrame();
    l.draw(8);  // a key seen once is never built
    EXPECT_EQ(l.builds, 1);
    EXPECT_EQ(l.cache.size(), 1u);
}

// A cycle of draws larger than the cache, coming round sooner than a copy goes
// idle (the title screen's wobbling props): the part that fits stays and hits
// every round, what does not fit is drawn without a copy.
TEST(PreparedQuadsTest, ACycleLargerThanTheCacheKeepsWhatFits) {
    struct Case {
        const char* label;
        int side;            // pixels of a copy, each way
        size_t fits;         // copies the cache holds
        int keys, perFrame;  // the cycle
    };
    const size_t bigCopy = 1024 * 1024 * 4;
    const Case cases[] = {
        {"many small copies", 1, PreparedQuads::kMaxKept, int(PreparedQuads::kMaxKept) + 300, 10},
        {"a few large copies", 1024, PreparedQuads::kMaxBytes / bigCopy,
         int(PreparedQuads::kMaxBytes / bigCopy) + 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_LT(uint64_t(c.keys / c.perFrame), PreparedQuads::kIdleFrames);
        Lookups l;
        l.side = c.side;
        for (int round = 0; round < 4; ++round) {
            int builds = l.builds, hits = l.hits;
            for (int i = 0; i < c.keys; ++i) {
                if (i % c.perFrame == 0) l.cache.nextFrame();
                l.draw(uint64_t(i));
            }
            if (round == 0) {
                EXPECT_EQ(l.builds, 0) << "nothing seen before";
            }
            if (round == 1) {
                EXPECT_EQ(size_t(l.builds), c.fits);
            }
            if (round >= 2) {
                EXPECT_EQ(size_t(l.hits - hits), c.fits) << "round " << round;
                EXPECT_EQ(l.builds, builds) << "round " << round;
            }
        }
        EXPECT_EQ(l.cache.size(), c.fits);
        EXPECT_LE(l.cache.bytes(), PreparedQuads::kMaxBytes);

        // Once the cycle stops, its copies go idle and make room for new draws.
        for (uint64_t f = 0; f <= PreparedQuads::kIdleFrames; ++f) l.cache.nextFrame();
        int builds = l.builds;
        for (int i = 0; i < c.keys; ++i) {
            if (i % c.perFrame == 0) l.cache.nextFrame();
            l.draw(uint64_t(c.keys + i));
        }
        for (int i = 0; i < c.keys; ++i) {
            if (i % c.perFrame == 0) l.cache.nextFrame();
            l.draw(uint64_t(c.keys + i));
        }
        EXPECT_EQ(size_t(l.builds - builds), c.fits);
        EXPECT_EQ(l.cache.size(), c.fits);
        for (int i = 0; i < c.keys; ++i) l.draw(uint64_t(i));  // the old cycle is gone
        EXPECT_EQ(size_t(l.builds - builds), c.fits);
    }
}

// Pictures growing frame by frame through a loop (a wobble of ScaleTo
// actions), each frame drawn under two overlapping damage rectangles as the
// window does: every frame equals the same frame drawn with no kept copies.
TEST(PreparedQuadsTest, AnimatedScalesDrawTheSameWithKeptCopies) {
    auto tex = testing_support::quadrants(16);
    tex->setOpaque(false);
    tex->pixels()[3] = 0x80400000u;
    struct Case {
        const char* label;
        int quads, steps;
        uint8_t opacity;
        size_t kept;  // copies kept at the end
    };
    const Case cases[] = {
        {"one wobbling quad", 1, 40, 255, 40},
        {"more than the cache holds", 8, 140, 200, PreparedQuads::kMaxKept},
    };
    const Rect damage[] = {Rect(0, 28, 64, 36), Rect(0, 0, 64, 36)};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        PixmanRenderer cached(64, 64), plain(64, 64);
        auto draw = [&](PixmanRenderer& r, int step) {
            for (const Rect& rect : damage) {
                if (&r == &plain) r.trimCaches();
                r.setFrameLimit(rect);
                r.beginFrame();
                QuadDraw q;
                q.texture = tex.get();
                q.src = q.dst = Rect(0, 0, 16, 16);
                q.color = {255, 255, 255, c.opacity};
                for (int j = 0; j < c.quads; ++j) {
                    float s = 0.6f + float(step * c.quads + j) * 0.0007f;
                    q.transform = AffineTransform{1, 0, 0, 1, 8.3f + 2.1f * float(j), 20.7f} *
                                  AffineTransform{1.4f * s, 0, 0, s, 0, 0};
                    r.drawQuad(q);
                }
                r.endFrame();
                r.clearFrameLimit();
            }
        };
        for (int round = 0; round < 3; ++round) {
            for (int step = 0; step < c.steps; ++step) {
                draw(cached, step);
                draw(plain, step);
                ASSERT_EQ(cached.framebuffer().pixels(), plain.framebuffer().pixels())
                    << "round " << round << " step " << step;
            }
        }
        EXPECT_EQ(cached.keptQuadCount(), c.kept);
        EXPECT_EQ(plain.keptQuadCount(), 0u);
    }
}

}  // namespace
