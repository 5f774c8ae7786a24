// The frame's clear is put off until the first quad and skipped when that
// quad covers the whole frame with opaque pixels: every frame must come out
// exactly as if it had been cleared, whatever the frame before it left.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/pixman_renderer.h"
#include "tests/media-render/pixel_helpers.h"

namespace eng {
namespace {

using testing_support::kBlue;
using testing_support::kGreen;
using testing_support::kRed;
using testing_support::quadrants;
using testing_support::solid;

constexpr int kW = 64, kH = 48;

// The quad holds a bare pointer, so the texture has to live until the quad is drawn. A texture
// created inside the drawQuad() call lasts just long enough. An empty transform leaves the quad
// unscaled at the origin, and `alpha` fades it as a whole.
QuadDraw quad(const std::shared_ptr<Texture>& t, AffineTransform m, uint8_t alpha = 255) {
    QuadDraw q;
    q.texture = t.get();
    q.src = {0, 0, float(t->width), float(t->height)};
    q.dst = {0, 0, float(t->width), float(t->height)};
    q.transform = m;
    q.color = {255, 255, 255, alpha};
    return q;
}

// Leaves the framebuffer full of colour, as a previous frame would.
void drawGarbage(PixmanRenderer& r) {
    // Green appears in no quad under test, so a pixel that a missing clear left behind is easy to
    // tell.
    auto green = solid(kW, kH, kGreen);
    r.beginFrame();
    r.drawQuad(quad(green, {}));
    r.endFrame();
}

TEST(FrameClear, EveryFrameComesOutAsIfCleared) {
    auto bg = quadrants(16);  // opaque
    auto exact = solid(kW, kH, kBlue);
    // Covers the frame but has alpha 128, so what lies beneath shows through and the clear cannot
    // be left out.
    auto seeThrough = solid(kW, kH, {0, 0, 128, 128});
    auto sprite = solid(8, 8, kRed);
    struct Case {
        const char* name;
        std::vector<QuadDraw> quads;
        bool skips;
    };
    // Scales the 16 x 16 picture by 4 across and by 3 upwards, to exactly 64 x 48.
    const AffineTransform stretch{kW / 16.0f, 0, 0, kH / 16.0f, 0, 0};
    // Only the first quad counts, and it must be opaque and reach every pixel. Moved right by 1,
    // the background leaves column 0 bare; at alpha 254 it is just short of opaque. With the small
    // sprite first, the full background after it comes too late to save the clear.
    const std::vector<Case> cases = {
        {"an opaque background the frame's size", {quad(exact, {}), quad(sprite, {1, 0, 0, 1, 5, 5})}, true},
        {"an opaque background stretched over it",
         {quad(bg, stretch), quad(sprite, {1, 0, 0, 1, 9, 3}, 200)},
         true},
        {"a background one pixel short", {quad(exact, {1, 0, 0, 1, 1, 0})}, false},
        {"a faded background", {quad(exact, {}, 254)}, false},
        {"a see-through background", {quad(seeThrough, {})}, false},
        {"a turned background",
         {quad(bg, AffineTransform{0, -kW / 16.0f, kH / 16.0f, 0, 0, float(kW)})},
         false},
        {"a small sprite first", {quad(sprite, {}), quad(exact, {})}, false},
        {"nothing at all", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reference starts from a new renderer and is cleared explicitly, so it depends
        // neither on the deferred clear nor on an earlier frame.
        PixmanRenderer reference(kW, kH);
        reference.beginFrame();
        reference.clear({0, 0, 0, 255});
        for (const QuadDraw& q : c.quads) reference.drawQuad(q);
        reference.endFrame();

        PixmanRenderer r(kW, kH);
        drawGarbage(r);
        // Read after drawGarbage(), whose own opaque quad covers its frame and may itself have
        // skipped a clear.
        uint64_t before = r.skippedClears();
        r.beginFrame();
        for (const QuadDraw& q : c.quads) r.drawQuad(q);
        r.endFrame();
        EXPECT_EQ(r.skippedClears() - before, c.skips ? 1u : 0u);
        // Compares the whole framebuffer, so one stale green pixel anywhere fails the case.
        EXPECT_TRUE(r.framebuffer().pixels() == reference.framebuffer().pixels());
    }
}

TEST(FrameClear, ReadingTheFrameBeforeItEndsSeesItCleared) {
    PixmanRenderer r(kW, kH);
    drawGarbage(r);
    r.beginFrame();
    // No quad has been drawn in this frame, so the clear is still pending and the read has to
    // carry it out first. The same is then asked of framebuffer() and snapshot(), each time over a
    // fresh green frame.
    EXPECT_EQ(r.readPixel(3, 3), (std::array<uint8_t, 4>{0, 0, 0, 255}));
    drawGarbage(r);
    r.beginFrame();
    EXPECT_EQ(r.framebuffer().pixels()[0], 0xff000000u);
    drawGarbage(r);
    r.beginFrame();
    EXPECT_EQ(r.snapshot()->pixels()[5], 0xff000000u);
}

TEST(FrameClear, DrawingIntoATargetFirstStillClearsTheFrame) {
    PixmanRenderer r(kW, kH);
    drawGarbage(r);
    auto canvas = std::make_shared<Texture>(*solid(kW, kH, {0, 0, 0, 0}));
    r.beginFrame();
    r.pushTarget(canvas, AffineTransform::identity());
    // Opaque and as large as the frame, but drawn into the canvas. If it were taken for the
    // frame's first quad, the clear would be skipped and the green would stay.
    r.drawQuad(quad(solid(kW, kH, kBlue), {}));
    r.popTarget();
    r.endFrame();
    EXPECT_EQ(r.framebuffer().pixels()[0], 0xff000000u) << "the canvas's cover is not the frame's";
    EXPECT_EQ(canvas->pixels()[0], 0xff0000ffu);
}

// A new renderer leaves its framebuffer unset until first used: whatever that
// use is, it must find the frame opaque black where nothing was drawn.
TEST(FrameClear, ANewRendererShowsBlackOnFirstUse) {
    constexpr int W = PixmanRenderer::kDesignWidth, H = PixmanRenderer::kDesignHeight;
    auto sprite = solid(8, 8, kRed);
    const Rect limit{100, 100, 50, 40};
    struct Case {
        const char* name;
        // Returns a reference, so the pixels must outlive the call: they belong either to the
        // renderer or to something kept on purpose.
        std::function<const Pixels&(PixmanRenderer&)> use;
    };
    const std::vector<Case> cases = {
        {"the framebuffer read at once",
         [](PixmanRenderer& r) -> const Pixels& { return r.framebuffer().pixels(); }},
        {"a snapshot",
         [](PixmanRenderer& r) -> const Pixels& {
             // Static so that the snapshot is still alive when the caller looks at the returned
             // reference.
             static TexturePtr shot;
             shot = r.snapshot();
             return shot->pixels();
         }},
        {"a frame with one sprite",
         [&](PixmanRenderer& r) -> const Pixels& {
             r.beginFrame();
             r.drawQuad(quad(sprite, {1, 0, 0, 1, 40, 30}));
             r.endFrame();
             return r.framebuffer().pixels();
         }},
        {"a first frame under a limit",
         [&](PixmanRenderer& r) -> const Pixels& {
             // Set before the frame begins. The limit covers 100 to 150 across and 100 to 140 up,
             // and the sprite at 110 lies inside it. The pixels outside are not part of this
             // frame, yet they must be black as well.
             r.setFrameLimit(limit);
             r.beginFrame();
             r.drawQuad(quad(sprite, {1, 0, 0, 1, 110, 110}));
             r.endFrame();
             r.clearFrameLimit();
             return r.framebuffer().pixels();
         }},
        {"a canvas drawn before any frame",
         [&](PixmanRenderer& r) -> const Pixels& {
             // The frame itself is never begun here, so only the final read can make it black.
             auto canvas = std::make_shared<Texture>(*solid(16, 16, {0, 0, 0, 0}));
             r.pushTarget(canvas, AffineTransform::identity());
             r.drawQuad(quad(sprite, {}));
             r.popTarget();
             return r.framebuffer().pixels();
         }},
    };
    // Freed memory of the frame's size and of another colour, likely to be
    // the next renderer's, so a pixel left unset shows.
    auto litter = [] {
        std::vector<uint32_t> used(size_t(W) * size_t(H), 0xff123456u);
        // The volatile read gives the filled memory a use, so that the compiler has less reason to
        // drop it.
        volatile uint32_t seen = used[used.size() / 2];
        (void)seen;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs right before the renderer is created, while the freed block is most likely to be
        // reused.
        litter();
        PixmanRenderer r;
        const Pixels& got = c.use(r);
        ASSERT_EQ(got.size(), size_t(W) * size_t(H));
        size_t black = 0, red = 0;
        // Counts instead of comparing positions, because the cases draw the sprite in different
        // places or not at all.
        for (uint32_t p : got) {
            black += p == 0xff000000u;
            red += p == testing_support::argb(kRed);
        }
        EXPECT_EQ(black + red, got.size()) << "every pixel is black or the sprite";
    }
    PixmanRenderer r;
    // The far corner of a renderer that has drawn nothing: reading one pixel also has to set up
    // the whole frame.
    EXPECT_EQ(r.readPixel(W - 1, H - 1), (std::array<uint8_t, 4>{0, 0, 0, 255}));
}

TEST(FrameLimit, OnlyThePixelsUnderTheLimitAreClearedAndDrawn) {
    PixmanRenderer r(kW, kH);
    drawGarbage(r);                   // all green
    const Rect limit{10, 8, 20, 12};  // design units, y up
    // Design units count upwards and pixel rows downwards. The limit's upper edge is at 8 + 12 =
    // 20, so its first row is 48 - 20 = 28.
    PixmanRenderer::PixelRect px = r.framePixels(limit);
    EXPECT_EQ(px.x, 10);
    EXPECT_EQ(px.y, kH - 20) << "rows from the top";
    EXPECT_EQ(px.w, 20);
    EXPECT_EQ(px.h, 12);
    r.setFrameLimit(limit);
    r.beginFrame();
    r.drawQuad(quad(solid(kW, kH, {0, 0, 128, 128}), {}));  // see-through, over it all
    r.endFrame();
    r.clearFrameLimit();

    // The same quad over a whole cleared frame shows what the pixels inside the limit must look
    // like. As the quad is see-through, any green left under it would change the blend.
    PixmanRenderer full(kW, kH);
    full.beginFrame();
    full.drawQuad(quad(solid(kW, kH, {0, 0, 128, 128}), {}));
    full.endFrame();
    const auto& got = r.framebuffer().pixels();
    const auto& cleared = full.framebuffer().pixels();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            size_t i = size_t(y * kW + x);
            bool inside = x >= px.x && x < px.x + px.w && y >= px.y && y < px.y + px.h;
            // Outside the limit the earlier green must survive, even though the quad covered the
            // whole frame.
            ASSERT_EQ(got[i], inside ? cleared[i] : testing_support::argb(kGreen)) << x << "," << y;
        }

    // An empty frame without a limit clears everything, including the corner, which lay outside
    // the limit and was still green.
    r.beginFrame();
    r.endFrame();
    EXPECT_EQ(r.framebuffer().pixels()[0], 0xff000000u) << "the limit ended with clearFrameLimit()";
}

// Under a frame limit the clear is skipped when the first quad covers the
// limit: the pixels under it come out as if cleared, the rest untouched.
TEST(FrameLimit, AQuadCoveringTheLimitSkipsItsClear) {
    const Rect limit{10, 8, 20, 12};  // pixels 10..30 across, rows 28..40 from the top
    auto patch = solid(20, 12, kBlue);
    auto exact = solid(kW, kH, kBlue);
    auto seeThrough = solid(kW, kH, {0, 0, 128, 128});
    auto sprite = solid(4, 4, kRed);
    struct Case {
        const char* name;
        std::vector<QuadDraw> quads;
        bool skips;
    };
    // Placed at 10, 8 the patch matches the limit exactly. One pixel further right it leaves
    // column 10 bare, so the clear is needed. Covering the limit is enough, but the quad must
    // still be opaque in both its texture and its alpha.
    const std::vector<Case> cases = {
        {"an opaque patch the limit's size", {quad(patch, {1, 0, 0, 1, 10, 8})}, true},
        {"an opaque background", {quad(exact, {}), quad(sprite, {1, 0, 0, 1, 12, 10})}, true},
        {"a patch a pixel short", {quad(patch, {1, 0, 0, 1, 11, 8})}, false},
        {"a see-through background", {quad(seeThrough, {})}, false},
        {"a faded patch", {quad(patch, {1, 0, 0, 1, 10, 8}, 200)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drawn without a limit, this gives the right pixels for the part inside it.
        PixmanRenderer full(kW, kH);
        full.beginFrame();
        for (const QuadDraw& q : c.quads) full.drawQuad(q);
        full.endFrame();

        PixmanRenderer r(kW, kH);
        drawGarbage(r);
        // Taken after drawGarbage(), so that only the frame under the limit is counted.
        const uint64_t before = r.skippedClears();
        r.setFrameLimit(limit);
        r.beginFrame();
        for (const QuadDraw& q : c.quads) r.drawQuad(q);
        r.endFrame();
        // Ends the limit before the framebuffer is read and compared as a whole.
        r.clearFrameLimit();
        EXPECT_EQ(r.skippedClears() - before, c.skips ? 1u : 0u);
        const PixmanRenderer::PixelRect px = r.framePixels(limit);
        const auto& got = r.framebuffer().pixels();
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                size_t i = size_t(y * kW + x);
                bool inside = x >= px.x && x < px.x + px.w && y >= px.y && y < px.y + px.h;
                // Checks both sides of the edge: inside as if cleared, outside still the green of
                // the frame before. A skipped clear must not let drawing spill over the limit.
                ASSERT_EQ(got[i], inside ? full.framebuffer().pixels()[i] : testing_support::argb(kGreen))
                    << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace eng
