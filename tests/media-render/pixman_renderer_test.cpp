/*
 * Draws small textures onto small canvases with PixmanRenderer and reads the pixels back. A
 * typical test fills a QuadDraw with a texture, source and destination rectangles, a transform, a
 * tint and a blend, hands it to drawQuad, and compares readPixel with colours worked out by hand.
 * Where exact colours are hard to derive, whole framebuffers of two renderers or of repeated
 * frames are compared instead. QuadDraw holds a plain pointer, so the texture's owner stays in
 * scope while quads are drawn. Canvas coordinates run up from the bottom left, texture and
 * framebuffer rows run down from the top.
 */
#include "engine/render/pixman_renderer.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/render/blend_ops.h"
#include "tests/media-render/pixel_helpers.h"

using namespace eng;
using namespace eng::testing_support;

namespace {

// The six values are a, b, c, d, tx, ty, giving x' = a*x + c*y + tx and y' = b*x + d*y + ty.
AffineTransform translate(float x, float y) {
    return {1, 0, 0, 1, x, y};
}
AffineTransform scale(float sx, float sy) {
    return {sx, 0, 0, sy, 0, 0};
}

// The colour multiplies the picture and its alpha acts as opacity; {255, 255, 255, 255} leaves the
// picture as it is.
struct QuadCase {
    const char* label;
    AffineTransform transform;
    Color4B color;
    std::vector<Probe> probes;
};

// The 16x16 quadrant picture drawn over an opaque black 64x64 canvas.
TEST(PixmanRendererTest, QuadsLandWhereTheirTransformPutsThem) {
    // Probes sit near the middle of a quadrant, away from blended borders: placed at 10..26 the
    // quadrants meet at 18, so 14 and 22 are quadrant centres. In a product the right-hand
    // transform acts first: "scaled 2x" covers 10..42, which leaves 43 black. "rotated" sends (x,
    // y) to (10 + y, 40 - x), so red's centre (4, 12) lands on (22, 36). Half opacity over black
    // gives 255 * 128 / 255 = 128.
    const QuadCase cases[] = {
        {"placed",
         translate(10, 10),
         {255, 255, 255, 255},
         {{14, 22, kRed},
          {22, 22, kGreen},
          {14, 14, kBlue},
          {22, 14, kWhite},
          {30, 30, kBlack},
          {9, 9, kBlack}}},
        {"scaled 2x",
         translate(10, 10) * scale(2, 2),
         {255, 255, 255, 255},
         {{18, 34, kRed}, {34, 34, kGreen}, {18, 18, kBlue}, {34, 18, kWhite}, {43, 43, kBlack}}},
        // A quarter turn clockwise: the left column (red over blue) becomes the top row.
        {"rotated",
         translate(10, 40) * AffineTransform{0, -1, 1, 0, 0, 0},
         {255, 255, 255, 255},
         {{22, 36, kRed}, {22, 28, kGreen}, {14, 36, kBlue}, {14, 28, kWhite}, {30, 36, kBlack}}},
        // x' = x + y: rows slide right as they go up.
        {"skewed",
         translate(10, 10) * AffineTransform{1, 0, 1, 1, 0, 0},
         {255, 255, 255, 255},
         {{26, 22, kRed}, {34, 22, kGreen}, {18, 14, kBlue}, {26, 14, kWhite}, {12, 22, kBlack}}},
        {"mirrored",
         translate(26, 10) * scale(-1, 1),
         {255, 255, 255, 255},
         {{14, 22, kGreen}, {22, 22, kRed}, {14, 14, kWhite}, {22, 14, kBlue}}},
        {"tinted orange",
         translate(10, 10),
         {255, 128, 0, 255},
         {{14, 22, kRed}, {22, 22, {0, 128, 0, 255}}, {14, 14, kBlack}, {22, 14, {255, 128, 0, 255}}}},
        {"half opacity",
         translate(10, 10),
         {255, 255, 255, 128},
         {{14, 22, {128, 0, 0, 255}}, {22, 14, {128, 128, 128, 255}}, {30, 30, kBlack}}},
        {"invisible", translate(10, 10), {255, 255, 255, 0}, {{14, 22, kBlack}}},
        {"degenerate scale", translate(10, 10) * scale(0, 1), {255, 255, 255, 255}, {{10, 14, kBlack}}},
    };
    auto tex = quadrants();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new canvas for each case, so pixels left by an earlier transform can't satisfy a later
        // probe.
        PixmanRenderer r(64, 64);
        r.clear({0, 0, 0, 255});
        QuadDraw q;
        q.texture = tex.get();
        q.src = Rect(0, 0, 16, 16);
        q.dst = Rect(0, 0, 16, 16);
        q.transform = c.transform;
        q.color = c.color;
        r.drawQuad(q);
        for (const auto& p : c.probes) {
            EXPECT_TRUE(near(r.readPixel(p.x, p.y), p.expected)) << "at " << p.x << "," << p.y;
        }
    }
}

TEST(PixmanRendererTest, SourceRectangleCropsThePicture) {
    auto tex = quadrants();
    PixmanRenderer r(32, 32);
    r.clear({0, 0, 0, 255});
    QuadDraw q;
    q.texture = tex.get();
    // Source and destination are both 8x16, so the crop isn't scaled. It covers x 4..12 and y
    // 4..20 with the colours meeting at y 12; drawing the full width would reach x 20 and colour
    // the probe at 13.
    q.src = Rect(8, 0, 8, 16);  // the right half: green over white
    q.dst = Rect(0, 0, 8, 16);
    q.transform = translate(4, 4);
    r.drawQuad(q);
    EXPECT_TRUE(near(r.readPixel(6, 16), kGreen));
    EXPECT_TRUE(near(r.readPixel(6, 8), kWhite));
    EXPECT_TRUE(near(r.readPixel(13, 16), kBlack)) << "nothing beyond the cropped width";
}

TEST(PixmanRendererTest, BlendFactorsPickPorterDuffOperators) {
    struct Case {
        BlendFunc blend;
        // Empty when the factors leave the destination unchanged, as source ZERO with destination
        // ONE does, so there is nothing to composite.
        std::optional<pixman_op_t> op;
    };
    const Case cases[] = {
        {BlendFunc::normal(), PIXMAN_OP_OVER},
        {{gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA}, PIXMAN_OP_OVER},
        {BlendFunc::eraser(), PIXMAN_OP_OUT_REVERSE},
        {BlendFunc::additive(), PIXMAN_OP_ADD},
        {{gl::ONE, gl::ONE}, PIXMAN_OP_ADD},
        {{gl::ONE, gl::ZERO}, PIXMAN_OP_SRC},
        {{gl::ZERO, gl::ONE}, std::nullopt},
        {{gl::DST_COLOR, gl::ONE_MINUS_SRC_ALPHA}, PIXMAN_OP_MULTIPLY},
        {{gl::ONE_MINUS_DST_COLOR, gl::DST_ALPHA}, PIXMAN_OP_OVER},  // no exact match
    };
    for (const auto& c : cases) {
        // Comparing optionals checks both whether an operator exists and which one it is. The
        // printed factors identify the row, since these cases carry no label.
        EXPECT_EQ(pixmanOperator(c.blend), c.op) << c.blend.src << "," << c.blend.dst;
    }
}

TEST(PixmanRendererTest, BlendModesOnATransparentCanvas) {
    // A half-transparent grey canvas, then an opaque red square in each mode.
    struct Case {
        const char* label;
        BlendFunc blend;
        uint8_t opacity;
        Rgba expected;
    };
    // Worked on the canvas (64, 64, 64, 128). Normal at half opacity: the source becomes (128, 0,
    // 0, 128) and the canvas keeps about half, (32, 32, 32, 64), which sums to (160, 32, 32, 192).
    // The eraser adds no colour and only scales the canvas by one minus the source alpha. Additive
    // sums and stops at 255, in alpha too: 128 + 255 gives 255.
    const Case cases[] = {
        {"normal", BlendFunc::normal(), 255, kRed},
        {"normal half", BlendFunc::normal(), 128, {128 + 32, 32, 32, 128 + 64}},
        {"eraser", BlendFunc::eraser(), 255, kClear},
        {"eraser half", BlendFunc::eraser(), 128, {32, 32, 32, 64}},
        {"additive", BlendFunc::additive(), 255, {255, 64, 64, 255}},
        {"zero one", {gl::ZERO, gl::ONE}, 255, {64, 64, 64, 128}},
    };
    auto red = solid(4, 4, kRed);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        PixmanRenderer r(8, 8);
        r.clear({128, 128, 128, 128});  // premultiplied (64, 64, 64, 128)
        QuadDraw q;
        q.texture = red.get();
        q.src = Rect(0, 0, 4, 4);
        q.dst = Rect(0, 0, 4, 4);
        q.transform = translate(2, 2);
        q.color = {255, 255, 255, c.opacity};
        q.blend = c.blend;
        r.drawQuad(q);
        // The square covers 2..6 both ways, so (3, 3) is inside and (0, 0) outside. The inner
        // tolerance is wider because opacity and blend each round, while the outer pixel has only
        // been cleared.
        EXPECT_TRUE(near(r.readPixel(3, 3), c.expected, 3));
        EXPECT_TRUE(near(r.readPixel(0, 0), {64, 64, 64, 128}, 1)) << "outside the square";
    }
}

TEST(PixmanRendererTest, ReadPixelCountsFromTheBottomLeft) {
    PixmanRenderer r(4, 3);
    r.clear({0, 0, 0, 0});
    auto dot = solid(1, 1, {10, 20, 30, 255});
    QuadDraw q;
    q.texture = dot.get();
    q.src = Rect(0, 0, 1, 1);
    q.dst = Rect(0, 0, 1, 1);
    q.transform = translate(3, 0);
    r.drawQuad(q);
    struct Case {
        int x, y;
        Rgba expected;
    };
    // The canvas is 4x3 with the dot in its bottom right corner. The first row reads the dot and
    // two undrawn corners; the second reads one step past the left, right and top edges, which has
    // to return clear instead of touching memory outside the canvas.
    const Case cases[] = {
        {3, 0, {10, 20, 30, 255}}, {0, 0, kClear}, {3, 2, kClear},
        {-1, 0, kClear},           {4, 0, kClear}, {0, 3, kClear},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(r.readPixel(c.x, c.y), c.expected) << c.x << "," << c.y;
    }
    // The bottom row is the last row of the framebuffer's pixels.
    EXPECT_EQ(r.framebuffer().pixels()[size_t(2 * 4 + 3)], 0xff0a141eu);
}

// Drawing and readPixel both follow the target bound at the time, so three commands placed around
// the quad and the pop show what was bound, and what it held, at each point in the order.
TEST(PixmanRendererTest, TargetsStackAndCommandsRunInDrawOrder) {
    PixmanRenderer r(8, 8);
    r.clear({0, 0, 0, 255});
    auto target = std::make_shared<Texture>();
    target->width = target->height = 2;
    // A target needs storage matching its size: four zero pixels for 2x2, which is why the first
    // command reads clear. The 8x8 quad is larger than that and has to be cut to the target.
    target->pixels().assign(4, 0);
    auto red = solid(8, 8, kRed);
    QuadDraw q;
    q.texture = red.get();
    q.src = Rect(0, 0, 8, 8);
    q.dst = Rect(0, 0, 8, 8);

    std::vector<Rgba> seen;
    r.pushTarget(target, AffineTransform::identity());
    // Depth counts pushed targets only; the framebuffer beneath them is depth 0.
    EXPECT_EQ(r.targetDepth(), 1u);
    r.addCommand([&] { seen.push_back(r.readPixel(0, 0)); });
    r.drawQuad(q);
    r.addCommand([&] { seen.push_back(r.readPixel(0, 0)); });
    r.popTarget();
    r.addCommand([&] { seen.push_back(r.readPixel(0, 0)); });

    // Fatal on purpose: the lines below index seen and would run past its end if a command had not
    // run.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], kClear) << "before the quad";
    EXPECT_EQ(seen[1], kRed) << "after the quad, still bound";
    EXPECT_EQ(seen[2], kBlack) << "the framebuffer was not drawn on";
    EXPECT_EQ(target->pixels()[0], 0xffff0000u);
    r.popTarget();  // popping the framebuffer is refused
    EXPECT_EQ(r.targetDepth(), 0u);
}

TEST(PixmanRendererTest, TintedCopiesFollowChangesOfTheTexture) {
    auto tex = solid(2, 2, kWhite);
    PixmanRenderer r(4, 4);
    QuadDraw q;
    q.texture = tex.get();
    q.src = q.dst = Rect(0, 0, 2, 2);
    q.color = {0, 255, 0, 255};
    r.drawQuad(q);
    EXPECT_EQ(r.readPixel(0, 0), kGreen);
    tex->pixels().assign(4, argb(kRed));
    // The pixels are changed in place, so the texture object stays the same and the revision is
    // what tells the renderer that its tinted copy is stale. With the old copy the pixel would
    // stay green; red times green is 0 in every colour channel.
    ++tex->revision;
    r.drawQuad(q);
    EXPECT_EQ(r.readPixel(0, 0), kBlack) << "red tinted green";
}

}  // namespace

namespace {

TEST(PixmanRendererTest, ClipsNestAndEndWithTheirTarget) {
    auto red = solid(32, 32, kRed);
    QuadDraw q;
    q.texture = red.get();
    q.src = q.dst = Rect(0, 0, 32, 32);
    // Exact comparison is enough here: opaque red drawn unscaled on whole pixels has nothing to
    // round.
    auto drawn = [](PixmanRenderer& r, int x, int y) { return r.readPixel(x, y) == kRed; };

    PixmanRenderer r(32, 32);
    r.beginFrame();
    r.pushClip(Rect(4, 4, 20, 10));   // x 4..24, y 4..14 (y up)
    r.pushClip(Rect(10, 0, 30, 30));  // intersected: x 10..24
    r.drawQuad(q);
    struct Case {
        int x, y;
        bool inside;
    };
    // Limits are half-open: the intersection is x 10..24, y 4..14, so (10, 4) and (23, 13) are its
    // extreme corners inside, and the other four points each lie one pixel beyond one side.
    const Case nested[] = {{10, 4, true},  {23, 13, true},  {9, 8, false},
                           {24, 8, false}, {12, 14, false}, {12, 3, false}};
    for (const auto& c : nested) EXPECT_EQ(drawn(r, c.x, c.y), c.inside) << c.x << "," << c.y;

    r.popClip();
    // Drawn again because popping a clip changes later draws only; (5, 8) was outside the inner
    // clip and is still black until now.
    r.drawQuad(q);
    EXPECT_TRUE(drawn(r, 5, 8)) << "the outer clip alone";
    EXPECT_FALSE(drawn(r, 5, 20));

    // A target bound now draws unclipped, and the framebuffer's clip comes back after.
    auto tex = std::make_shared<Texture>();
    tex->width = tex->height = 32;
    tex->pixels().assign(32 * 32, 0);
    r.pushTarget(tex, AffineTransform::identity());
    r.drawQuad(q);
    // (30, 30) is outside the framebuffer's remaining clip of x 4..24, y 4..14, so red here shows
    // that the clip isn't applied to the target.
    EXPECT_TRUE(drawn(r, 30, 30));
    r.popTarget();
    r.beginFrame();
    r.pushClip(Rect(0, 0, 0, 0));
    r.drawQuad(q);
    EXPECT_EQ(r.readPixel(0, 0), kBlack) << "an empty clip shows nothing";
    r.popClip();
    r.popClip();  // one too many is ignored
    r.drawQuad(q);
    // The far corner lies outside both earlier clips, so red proves that no clip is left and that
    // the surplus pop did no harm to the stack.
    EXPECT_TRUE(drawn(r, 31, 31));
}

}  // namespace

namespace {

// Converting a float that is NaN or out of range to int is undefined behaviour in C++, so such
// quads have to be rejected or bounded before pixel positions are computed.
TEST(PixmanRendererTest, AbsurdQuadsDrawNothingAndDoNotCrash) {
    auto red = solid(4, 4, kRed);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* label;
        Rect src, dst;
        AffineTransform t;
    };
    const Case cases[] = {
        {"nan position", {0, 0, 4, 4}, {0, 0, 4, 4}, {1, 0, 0, 1, nan, 0}},
        {"infinite scale", {0, 0, 4, 4}, {0, 0, 4, 4}, {inf, 0, 0, 1, 0, 0}},
        {"huge scale", {0, 0, 4, 4}, {0, 0, 4, 4}, {1e30f, 0, 0, 1e30f, 0, 0}},
        {"far away", {0, 0, 4, 4}, {0, 0, 4, 4}, {1, 0, 0, 1, -1e9f, 1e9f}},
        {"nan source", {nan, 0, 4, 4}, {0, 0, 4, 4}, {}},
        {"source off the texture", {10, 10, 4, 4}, {0, 0, 4, 4}, {}},
        {"empty destination", {0, 0, 4, 4}, {0, 0, 0, 4}, {}},
    };
    for (const auto& c : cases) {
        PixmanRenderer r(8, 8);
        QuadDraw q;
        q.texture = red.get();
        q.src = c.src;
        q.dst = c.dst;
        q.transform = c.t;
        r.drawQuad(q);
        // Reads the whole canvas, since a wrongly computed position could leave a stray pixel
        // anywhere. No clear is needed: a new renderer starts opaque black.
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) ASSERT_EQ(r.readPixel(x, y), kBlack) << c.label;
        }
    }
    // The size claims 16 texels while the pixel store is empty, so drawing has to check the store
    // itself and not rely on width and height.
    Texture broken;
    broken.width = broken.height = 4;  // no pixels behind the size
    QuadDraw q;
    q.texture = &broken;
    q.src = q.dst = Rect(0, 0, 4, 4);
    PixmanRenderer r(8, 8);
    r.drawQuad(q);
    EXPECT_EQ(r.readPixel(1, 1), kBlack);
}

TEST(PixmanRendererTest, QuadsBeyondEveryEdgeAndNanClipsDrawNothing) {
    auto red = solid(4, 4, kRed);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* label;
        // An int ends near 2.1e9, far below 1e12 and 5e11. The turned cases use 0.8 and 0.6, a
        // rotation without scaling as 0.64 + 0.36 = 1. The stretched one starts at x 100, past the
        // 8 pixel canvas, and is 4e10 wide.
        AffineTransform t;
    };
    // Past the right and bottom edges by more than an int holds, upright and turned.
    const Case cases[] = {
        {"far right", {1, 0, 0, 1, 1e12f, 2}},
        {"far below", {1, 0, 0, 1, 2, -1e12f}},
        {"far right and below", {1, 0, 0, 1, 1e30f, -1e30f}},
        {"turned, far right", {0.8f, 0.6f, -0.6f, 0.8f, 5e11f, 2}},
        {"turned, far below", {0.8f, 0.6f, -0.6f, 0.8f, 2, -5e11f}},
        {"stretched from past the right edge", {1e10f, 0, 0, 1, 100, 0}},
    };
    for (const auto& c : cases) {
        PixmanRenderer r(8, 8);
        QuadDraw q;
        q.texture = red.get();
        q.src = q.dst = Rect(0, 0, 4, 4);
        q.transform = c.t;
        r.beginFrame();
        r.drawQuad(q);
        r.beginFrame();
        r.drawQuad(q);  // again in a later frame, as a kept copy would be used
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) ASSERT_EQ(r.readPixel(x, y), kBlack) << c.label;
        }
    }
    PixmanRenderer r(8, 8);
    QuadDraw q;
    q.texture = red.get();
    q.src = q.dst = Rect(0, 0, 4, 4);
    // The third clip is finite: it starts at -1e30 and is 1e30 wide and high, so it ends at 0 and
    // just misses the canvas.
    for (const Rect& clip : {Rect(nan, 0, 4, 4), Rect(0, 0, nan, nan), Rect(-1e30f, -1e30f, 1e30f, 1e30f)}) {
        r.pushClip(clip);
        r.drawQuad(q);
        r.popClip();
    }
    EXPECT_EQ(r.readPixel(1, 1), kBlack) << "a clip of no number shows nothing";
    // The same quad without a clip covers (1, 1), which shows that the black read before came from
    // the clips and not from the quad.
    r.drawQuad(q);
    EXPECT_EQ(r.readPixel(1, 1), kRed) << "and ends with its pop";
}

}  // namespace

namespace {

TEST(PixmanRendererTest, MagnifiedPicturesKeepFullStrengthToTheirEdges) {
    // A 1x1 white picture stretched over the canvas at half opacity (a fade).
    auto white = solid(1, 1, kWhite);
    // Smooth scaling that mixed in transparent pixels from beyond the picture would fade the
    // border, so the four corners are probed along with the centre. White at opacity 128 over
    // black gives 128 everywhere.
    PixmanRenderer r(64, 48);
    r.clear({0, 0, 0, 255});
    QuadDraw q;
    q.texture = white.get();
    q.src = Rect(0, 0, 1, 1);
    q.dst = Rect(0, 0, 64, 48);
    q.color = {255, 255, 255, 128};
    r.drawQuad(q);
    for (auto [x, y] : {std::pair{0, 0}, {63, 47}, {0, 47}, {32, 24}, {63, 0}}) {
        EXPECT_TRUE(near(r.readPixel(x, y), {128, 128, 128, 255}, 1)) << x << "," << y;
    }

    // Red | blue stretched 10x: the outer columns are pure, the middle blends.
    auto pair = solid(2, 1, kRed);
    pair->pixels()[1] = argb(kBlue);
    r.clear({0, 0, 0, 255});
    q.texture = pair.get();
    q.src = Rect(0, 0, 2, 1);
    q.dst = Rect(0, 0, 20, 10);
    // The quad is reused from the fade above; without full opacity the outer columns would come
    // out at half strength.
    q.color = {255, 255, 255, 255};
    q.transform = {1, 0, 0, 1, 4.5f, 4.5f};  // off the pixel grid
    r.drawQuad(q);
    EXPECT_TRUE(near(r.readPixel(4, 5), kRed, 1));
    EXPECT_TRUE(near(r.readPixel(23, 5), kBlue, 1));
    // Each texel is 10 pixels wide, so the texel centres fall at x 9.5 and 19.5. Column 14 has its
    // centre at 14.5, halfway between, and gets roughly half of each; 60 leaves room for the
    // filter's rounding.
    Rgba mid = r.readPixel(14, 5);
    EXPECT_GT(mid[0], 60);
    EXPECT_GT(mid[2], 60);
    // A pixel is covered when its centre is, counting the left and top edges
    // in: x 4.5..24.5 gives columns 4..23, y 4.5..14.5 rows 5..14 (from the bottom).
    struct Case {
        int x, y;
        bool covered;
    };
    // Column 4 has its centre exactly on the left edge, 4.5, and counts; column 24 has its centre
    // on the right edge, 24.5, and doesn't. Vertically, row 14 touches the top edge and counts,
    // row 4 touches the bottom edge and doesn't.
    const Case edges[] = {{3, 8, false},  {4, 8, true},  {23, 8, true},  {24, 8, false},
                          {10, 4, false}, {10, 5, true}, {10, 14, true}, {10, 15, false}};
    for (const auto& c : edges) {
        EXPECT_EQ(r.readPixel(c.x, c.y) != kBlack, c.covered) << c.x << "," << c.y;
    }
}

}  // namespace

namespace {

// Draws one frame of turned, scaled and off-grid quads, partly off the canvas
// and partly clipped.
void repeatedFrame(PixmanRenderer& r, const Texture& tex, Color4B tint) {
    r.beginFrame();
    QuadDraw q;
    q.texture = &tex;
    q.src = q.dst = Rect(0, 0, 16, 16);
    q.color = tint;
    // None of these lands texel for texel on the pixel grid, so each has to be resampled. With the
    // clipped quad below they make the five copies per tint that the test counts.
    const AffineTransform looks[] = {
        {0.8f, -0.6f, 0.6f, 0.8f, 20.3f, 30.7f},  // turned
        {1.7f, 0, 0, 1.2f, 40.5f, 3.25f},         // scaled, off the grid
        {1, 0, 0, 1, -5.5f, 50.5f},               // off-grid, half off the canvas
        {1, 0, 0.5f, 1, 44, 40},                  // sheared
    };
    for (const auto& t : looks) {
        q.transform = t;
        r.drawQuad(q);
    }
    // The turned quad spans x 15.4 to 37.8, so the clip at 30 cuts through it.
    r.pushClip(Rect(0, 0, 30, 64));
    q.transform = {0.6f, 0.8f, -0.8f, 0.6f, 28.2f, 10.1f};
    // Erasing depends on what is already on the canvas, so it comes last, and frames can only
    // match if each starts from the same canvas.
    q.blend = BlendFunc::eraser();
    r.drawQuad(q);
    r.popClip();
}

TEST(PixmanRendererTest, RepeatedDrawsGiveTheSameFrame) {
    auto tex = quadrants(16);
    // quadrants() marks its texture opaque, which no longer holds once a texel is translucent.
    // 0x80400000 is premultiplied: alpha 128 with red 64, not above alpha.
    tex->setOpaque(false);
    tex->pixels()[0] = 0x80400000u;  // one half-transparent texel
    // reused draws every tint four times and so reaches its kept copies; fresh draws each tint
    // once and serves as the reference without them.
    PixmanRenderer fresh(64, 64), reused(64, 64);
    for (Color4B tint : {Color4B{255, 255, 255, 255}, Color4B{255, 128, 0, 160}}) {
        eng::Pixels first;
        for (int frame = 0; frame < 4; ++frame) {
            repeatedFrame(reused, *tex, tint);
            if (frame == 0) first = reused.framebuffer().pixels();
            EXPECT_EQ(reused.framebuffer().pixels(), first) << "frame " << frame;
            if (frame == 0) {
                // Under the second tint the five copies of the first are still there, hence 5 and
                // not 0 in its first frame.
                EXPECT_EQ(reused.keptQuadCount(), tint.a == 255 ? 0u : 5u)
                    << "nothing new kept on first sight";
            }
        }
        // The second frame builds the copies and the later ones reuse them. A tint has copies of
        // its own, so two tints of five quads give 10.
        EXPECT_EQ(reused.keptQuadCount(), tint.a == 255 ? 5u : 10u) << "later frames blend kept copies";
        repeatedFrame(fresh, *tex, tint);
        EXPECT_EQ(fresh.framebuffer().pixels(), first);
    }
    // A picture that changed is drawn as it is now.
    repeatedFrame(reused, *tex, {255, 255, 255, 255});
    tex->pixels().assign(tex->pixels().size(), argb(kGreen));
    // Without the new revision reused would go on blending copies of the old quadrants, while the
    // expected frame is all green texels.
    ++tex->revision;
    repeatedFrame(reused, *tex, {255, 255, 255, 255});
    repeatedFrame(fresh, *tex, {255, 255, 255, 255});
    EXPECT_EQ(reused.framebuffer().pixels(), fresh.framebuffer().pixels());
}

}  // namespace

namespace {

TEST(PixmanRendererTest, ColourWithoutAlphaStillReachesTheTarget) {
    // Premultiplied pixels may carry light with no coverage (glows); the
    // normal blend adds them, so a read-back sees non-zero colour bytes.
    auto glow = solid(2, 2, {0, 0, 0, 0});
    // Alpha 0 with red 255. Normal blending adds the source to the canvas scaled by one minus
    // alpha, so red arrives in full and alpha stays 0; skipping pixels by alpha would lose the
    // glow.
    glow->pixels().assign(4, 0x00ff0000u);
    struct Case {
        const char* label;
        AffineTransform t;
    };
    for (const Case c :
         {Case{"on the grid", {1, 0, 0, 1, 0, 0}}, Case{"off the grid", {1, 0, 0, 1, 0.25f, 0.25f}}}) {
        PixmanRenderer r(4, 4);
        r.clear({0, 0, 0, 0});
        QuadDraw q;
        q.texture = glow.get();
        q.src = q.dst = Rect(0, 0, 2, 2);
        q.transform = c.t;
        r.drawQuad(q);
        Rgba px = r.readPixel(0, 0);
        // A loose bound, as resampling off the grid may weaken the red; alpha has to be exactly 0
        // in both cases.
        EXPECT_GT(px[0], 100) << c.label;
        EXPECT_EQ(px[3], 0) << c.label;
    }
}

}  // namespace

namespace {

// A turned or scaled quad is resampled into a copy and then blended: drawn at
// once through one scratch copy, queued through a copy per band. Both give
// the same pixels for every operator, faded or not.
TEST(PixmanRendererTest, ResampledQuadsMatchAtOnceAndQueued) {
    auto tex = quadrants(16);
    tex->setOpaque(false);
    tex->pixels()[5] = 0x80400000u;
    // The last pair maps to the multiply operator, so the comparison goes beyond plain over, add
    // and erase.
    const BlendFunc blends[] = {BlendFunc::normal(),
                                BlendFunc::additive(),
                                BlendFunc::eraser(),
                                {gl::DST_COLOR, gl::ONE_MINUS_SRC_ALPHA}};
    const AffineTransform looks[] = {
        {0.8f, -0.6f, 0.6f, 0.8f, 20.3f, 30.7f},  // turned
        {1.5f, 0, 0, 1.5f, 11.37f, 7.81f},        // scaled, off the grid (a brush stamp)
        {1, 0, 0.5f, 1, 44, 40},                  // sheared
    };
    for (const BlendFunc& blend : blends) {
        for (uint8_t opacity : {uint8_t{255}, uint8_t{160}}) {
            SCOPED_TRACE(::testing::Message()
                         << blend.src << "," << blend.dst << " opacity " << int(opacity));
            PixmanRenderer once(64, 64), queued(64, 64);
            // One thread gives the at-once path, four the queued one; everything else about the
            // two renderers is the same.
            once.setDrawThreads(1);
            queued.setDrawThreads(4, 4);
            for (PixmanRenderer* r : {&once, &queued}) {
                r->beginFrame();
                // A translucent, coloured canvas gives each operator both colour and alpha to work
                // on; on an empty one erasing and multiplying could hide differences.
                r->clear({128, 96, 64, 200});
                QuadDraw q;
                q.texture = tex.get();
                q.src = q.dst = Rect(0, 0, 16, 16);
                q.color = {255, 255, 255, opacity};
                q.blend = blend;
                for (const auto& t : looks) {
                    q.transform = t;
                    r->drawQuad(q);
                }
                // Both frames are ended before the comparison, so that queued quads are blended by
                // then.
                r->endFrame();
            }
            // Exact equality without tolerance: a rounding difference where two bands meet would
            // already fail.
            EXPECT_EQ(once.framebuffer().pixels(), queued.framebuffer().pixels());
        }
    }
}

}  // namespace
