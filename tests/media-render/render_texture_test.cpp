/*
 * Draws sprites into off-screen targets and checks the resulting pixels, the renderer's count of
 * bound targets, the saved PNG files and the recorded damage. The usual path is `begin` or
 * `beginWithClear`, sprites visited with the fixture's renderer `r_`, then `end`, before pixels
 * are read back or saved. Node and `readPixel` coordinates have y going up, while texture pixel
 * arrays hold the top row first, so expected numbers depend on which of the two a test uses.
 * Paths, the picture cache and the autorelease pool are shared by the whole process, so the
 * fixture resets them around each test.
 */
#include "engine/render/render_texture.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/picture/picture.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/scene/texture_damage.h"
#include "tests/media-render/pixel_helpers.h"
#include "tests/media-support/temp_dir.h"

using namespace eng;
using namespace eng::testing_support;

namespace {

// An 8x8 stamp: opaque 4x4 middle, half-transparent ring, transparent border.
std::shared_ptr<Texture> stamp() {
    auto t = solid(8, 8, kClear);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Doubling the offsets keeps the centre, 3.5, in whole numbers: x = 0, 1, 2, 3 give 7,
            // 5, 3, 1 and the far side mirrors them. Taking the larger axis makes square rings, so
            // x = 1, y = 3 gives 5, the half-transparent one.
            int ring = std::max(std::abs(2 * x - 7), std::abs(2 * y - 7));  // 1, 3, 5, 7
            // Colours are premultiplied, so half-transparent white has 0x80 in all four channels.
            uint32_t px = ring <= 3 ? 0xffffffffu : ring == 5 ? 0x80808080u : 0u;
            t->pixels()[size_t(y * 8 + x)] = px;
        }
    }
    t->setOpaque(false);
    return t;
}

// Gives each test a 64x48 renderer and its own asset and writable folders. Nodes passed to `keep`
// live until the destructor, which runs after TearDown but before `r_` is destroyed, so kept
// targets are released while their renderer still exists.
class RenderTextureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setAssetsPath(dir_.path());
        setSearchPaths({});
        setWritablePath(writable_.path());
        clearPictureCache();
    }
    void TearDown() override {
        // Targets are unbound before the pool drops its nodes, so the renderer is not left bound
        // to one that is about to go.
        r_.resetTargets();
        AutoreleasePool::shared().drain();
        setWritablePath("");
        clearPictureCache();
    }
    template <class T>
    T* keep(T* node) {
        node->retain();
        held_.push_back(node);
        return node;
    }
    ~RenderTextureTest() override {
        for (Node* n : held_) n->release();
    }

    TempDir dir_, writable_;
    PixmanRenderer r_{64, 48};
    std::vector<Node*> held_;
};

// The stamp's alpha decides how much of the target stays: 255 leaves nothing, 0 leaves everything,
// and 128 leaves about 127 of 255. Centred at 16, the 8x8 stamp starts at pixel 12, so 14..17 is
// its opaque middle, 13 and 18 the ring, 12 and 19 the border.
TEST_F(RenderTextureTest, EraserClearsTheTargetWhereTheStampIsOpaque) {
    auto* canvas = keep(RenderTexture::create(32, 32, r_));
    canvas->beginWithClear(0, 1, 0, 1);
    Sprite* s = Sprite::createWithTexture(stamp());
    s->setPosition(16, 16);  // covers pixels 12..19
    s->setBlendFunc(BlendFunc::eraser());
    s->visit(r_);
    canvas->end();
    struct Case {
        int x, y;
        Rgba expected;
    };
    const Case cases[] = {
        {15, 15, kClear},           {17, 17, kClear},  // opaque middle: erased
        {13, 15, {0, 128, 0, 128}},                    // half-transparent ring: half erased
        {12, 12, kGreen},           {5, 5, kGreen},    // transparent border and outside: untouched
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(near(canvas->readPixel(c.x, c.y), c.expected, 2)) << c.x << "," << c.y;
    }
}

// The small sprite covers only pixels 0..1 each way, so (5, 5) shows the red of the first pass
// only if `begin` left the contents alone.
TEST_F(RenderTextureTest, BeginWithoutClearKeepsWhatWasThere) {
    auto* canvas = keep(RenderTexture::create(8, 8, r_));
    canvas->beginWithClear(1, 0, 0, 1);
    canvas->end();
    canvas->begin();
    Sprite* s = Sprite::createWithTexture(solid(2, 2, kBlue));
    s->setPosition(1, 1);
    s->visit(r_);
    canvas->end();
    EXPECT_EQ(canvas->readPixel(0, 0), kBlue);
    EXPECT_EQ(canvas->readPixel(5, 5), kRed);
    EXPECT_EQ(r_.targetDepth(), 0u);
    EXPECT_FALSE(canvas->isBound());

    // Left bound when a frame starts: the frame unbinds it, and it binds again later.
    canvas->begin();
    canvas->begin();
    EXPECT_EQ(r_.targetDepth(), 1u) << "a second begin does not stack";
    r_.beginFrame();
    EXPECT_EQ(r_.targetDepth(), 0u);
    canvas->begin();
    EXPECT_EQ(r_.targetDepth(), 1u);
    canvas->end();
    EXPECT_EQ(r_.targetDepth(), 0u);
}

// `stale` still gets its `end` call after the frame has unbound it. That late call must not pop
// whatever is on top, or the sprite would land in the framebuffer instead of in `live`.
TEST_F(RenderTextureTest, EndingATargetAFrameUnboundLeavesOthersBound) {
    auto* stale = keep(RenderTexture::create(4, 4, r_));
    auto* live = keep(RenderTexture::create(4, 4, r_));
    stale->begin();
    r_.beginFrame();  // unbinds `stale`
    live->beginWithClear(0, 0, 0, 0);
    stale->end();
    EXPECT_FALSE(stale->isBound());
    ASSERT_EQ(r_.targetDepth(), 1u) << "the other target is still bound";
    EXPECT_EQ(&r_.boundTexture(), live->getTexture().get());
    Sprite* s = Sprite::createWithTexture(solid(2, 2, kGreen));
    s->setPosition(2, 2);
    s->visit(r_);
    live->end();
    EXPECT_EQ(live->readPixel(2, 2), kGreen);
    EXPECT_EQ(r_.targetDepth(), 0u);
    EXPECT_EQ(r_.readPixel(2, 2), kBlack) << "nothing reached the framebuffer";
}

// With the matrix kept and a window-sized viewport, design units map to pixels one to one although
// the target is only 1x1, so it acts as a one-pixel window at the design origin. Moving the sprite
// picks which part of it is seen.
TEST_F(RenderTextureTest, OneByOneTargetWithTheWindowViewportSeesTheBottomLeftPixel) {
    // The quadrant picture, 16x16 at design (10, 10) with its corner anchored.
    auto tex = quadrants(16);
    auto* probe = keep(RenderTexture::create(1, 1, r_));
    probe->setKeepMatrix(true);
    probe->setAutoDraw(false);
    Rect window(0, 0, float(r_.width()), float(r_.height()));
    probe->setVirtualViewport({0, 0}, window, window);
    EXPECT_EQ(probe->designToPixel().apply({3, 4}), Vec2(3, 4));

    struct Case {
        float x, y;
        Rgba expected;
    };
    // For (12.5, 3.5) the sprite goes to (-12, -3), which puts its local pixel (12, 3), in the
    // white bottom-right quarter, on target pixel (0, 0). The last two points lie just past the
    // right and bottom edges and must stay clear.
    const Case cases[] = {
        {3.5f, 12.5f, kRed}, {12.5f, 12.5f, kGreen}, {3.5f, 3.5f, kBlue},   {12.5f, 3.5f, kWhite},
        {0.5f, 0.5f, kBlue}, {16.5f, 3.5f, kClear},  {3.5f, -0.5f, kClear},
    };
    Sprite* s = keep(Sprite::createWithTexture(tex));
    s->setAnchorPoint({0, 0});
    for (const auto& c : cases) {
        // Shift the point of interest onto the window's pixel (0, 0) and read it.
        s->setPosition(-(c.x - 0.5f), -(c.y - 0.5f));
        probe->beginWithClear(0, 0, 0, 0);
        s->visit(r_);
        // No case expects this value, so a queued read that never runs fails the check.
        Rgba seen{9, 9, 9, 9};
        // Queued between the visit and `end`, so it reads the probe after the sprite is drawn and
        // while the probe is still bound. It captures `seen` by reference, so the flush must come
        // before this pass of the loop ends.
        r_.addCommand([&] { seen = r_.readPixel(0, 0); });
        probe->end();
        r_.flush();
        EXPECT_TRUE(near(seen, c.expected, 1)) << c.x << "," << c.y;
        EXPECT_EQ(probe->readPixel(0, 0), seen);
    }
}

// Checks the mapping alone, with nothing drawn. Keeping the matrix without a viewport scales the
// whole window into the target: 32 * 16 / 64 = 8 and 24 * 12 / 48 = 6. With a window-sized
// viewport the scale is one and `rtBegin` is subtracted: 15 - 10 = 5 and 27 - 20 = 7.
TEST_F(RenderTextureTest, ViewportMappingsOfTheBinding) {
    struct Case {
        const char* label;
        bool keep;
        bool viewport;
        Vec2 rtBegin;
        Vec2 in, out;
    };
    // 16x12 target on the 64x48 window.
    const Case cases[] = {
        {"one to one", false, false, {}, {5, 7}, {5, 7}},
        {"window squeezed onto the target", true, false, {}, {32, 24}, {8, 6}},
        {"window viewport", true, true, {}, {5, 7}, {5, 7}},
        {"viewport shifted", true, true, {10, 20}, {15, 27}, {5, 7}},
    };
    for (const auto& c : cases) {
        auto* rt = keep(RenderTexture::create(16, 12, r_));
        rt->setKeepMatrix(c.keep);
        if (c.viewport) rt->setVirtualViewport(c.rtBegin, Rect(0, 0, 64, 48), Rect(0, 0, 64, 48));
        Vec2 p = rt->designToPixel().apply(c.in);
        EXPECT_NEAR(p.x, c.out.x, 1e-4) << c.label;
        EXPECT_NEAR(p.y, c.out.y, 1e-4) << c.label;
    }
}

TEST_F(RenderTextureTest, ShownInTheSceneTheTargetKeepsItsPictureUpright) {
    // Capture the quadrants at their screen place, then show the window-sized
    // target centred: the frame looks the same as the sprite drawn directly.
    Scene* scene = keep(Scene::create());
    Sprite* s = Sprite::createWithTexture(quadrants(16));
    s->setPosition(20, 30);
    auto* canvas = RenderTexture::create(r_.width(), r_.height(), r_);
    canvas->beginWithClear(0, 0, 0, 0);
    s->visit(r_);
    canvas->end();
    canvas->setPosition(r_.width() / 2.0f, r_.height() / 2.0f);
    scene->addChild(canvas);
    r_.drawScene(scene);
    EXPECT_EQ(canvas->getContentSize(), Size(64, 48));
    // The 16x16 sprite centred at (20, 30) covers x 12..27 and y 22..37, so these four points are
    // its quarter centres, and an upside-down picture would swap red with blue. (40, 40) lies
    // outside it, where the transparent target lets the black frame through.
    EXPECT_TRUE(near(r_.readPixel(16, 34), kRed));
    EXPECT_TRUE(near(r_.readPixel(24, 34), kGreen));
    EXPECT_TRUE(near(r_.readPixel(16, 26), kBlue));
    EXPECT_TRUE(near(r_.readPixel(24, 26), kWhite));
    EXPECT_TRUE(near(r_.readPixel(40, 40), kBlack));
    // A sprite made from the live texture shows the same picture.
    Sprite* view = Sprite::createWithTexture(canvas->getTexture());
    EXPECT_EQ(view->getContentSize(), Size(64, 48));
}

// Nothing here calls `begin` or `end`: drawing the scene makes the canvas render its child into
// itself and then show the result. Child and window coordinates agree because the canvas is
// window-sized and centred.
TEST_F(RenderTextureTest, AutoDrawRedrawsTheChildrenIntoTheTarget) {
    Scene* scene = keep(Scene::create());
    auto* canvas = RenderTexture::create(64, 48, r_);
    canvas->setPosition(32, 24);
    canvas->setAutoDraw(true);
    canvas->setClearColor({0, 0, 0, 0});
    Sprite* dot = Sprite::createWithTexture(solid(4, 4, kRed));
    dot->setPosition(10, 10);
    canvas->addChild(dot);
    scene->addChild(canvas);
    r_.drawScene(scene);
    EXPECT_EQ(canvas->readPixel(10, 10), kRed);
    EXPECT_EQ(r_.readPixel(10, 10), kRed) << "shown through the target's picture";
    // The 4x4 dot moves from pixels 8..11 to 28..31, so its old place is empty only if the clear
    // colour is applied again.
    dot->setPosition(30, 30);
    r_.drawScene(scene);
    EXPECT_EQ(canvas->readPixel(10, 10), kClear) << "cleared before each redraw";
    EXPECT_EQ(canvas->readPixel(30, 30), kRed);
}

// Unequal sides would expose a swapped width and height, and the half alpha would expose a save or
// load that does not bring back the same premultiplied pixels.
TEST_F(RenderTextureTest, SavesAPngWithAlphaIntoTheWritableFolder) {
    auto* canvas = keep(RenderTexture::create(8, 4, r_));
    canvas->beginWithClear(0, 0, 1, 0.5f);
    canvas->end();
    ASSERT_TRUE(canvas->saveToFile("Pizza_Img.png"));
    std::string path = writable_.file("Pizza_Img.png");
    auto first = loadPicture(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 8);
    EXPECT_EQ(first->height, 4);
    EXPECT_EQ(first->pixels(), canvas->getTexture()->pixels());

    // Saved again in the same run: the next load sees the new picture.
    canvas->beginWithClear(1, 0, 0, 1);
    canvas->end();
    ASSERT_TRUE(canvas->saveToFile("Pizza_Img.png"));
    setSearchPaths({writable_.path()});
    auto second = loadPicture("Pizza_Img.png");
    ASSERT_TRUE(second);
    // Opaque red in ARGB order. The first save was blue, so a stale cached picture would fail
    // here.
    EXPECT_EQ(second->pixels()[0], 0xffff0000u);
}

// The game saves while it plays: by default at the fast level, or as asked.
TEST_F(RenderTextureTest, SavesAtTheFastLevelUnlessToldOtherwise) {
    auto* canvas = keep(RenderTexture::create(64, 48, r_));
    canvas->beginWithClear(0, 0, 0, 0);
    // Turned, overlapping sprites give the encoder uneven data; a plain cleared canvas might pack
    // to the same bytes at different levels.
    for (int i = 0; i < 6; ++i) {
        Sprite* s = Sprite::createWithTexture(quadrants(16));
        s->setPosition(float(8 + i * 9), float(10 + i * 5));
        s->setRotation(float(i * 17));
        s->visit(r_);
    }
    canvas->end();
    const Texture& t = *canvas->getTexture();
    const int levels[] = {kPngFastCompression, kPngDefaultCompression, 9};
    for (int level : levels) {
        SCOPED_TRACE(level);
        const std::string name = "saved" + std::to_string(level) + ".png";
        // The fast level goes through the call without a level, so that case also pins the
        // default.
        ASSERT_TRUE(level == kPngFastCompression ? canvas->saveToFile(name)
                                                 : canvas->saveToFile(name, level));
        EXPECT_EQ(readFile(writable_.file(name)).value(),
                  encodePng(t.width, t.height, t.pixels().data(), level));
    }
    EXPECT_NE(encodePng(t.width, t.height, t.pixels().data(), kPngFastCompression),
              encodePng(t.width, t.height, t.pixels().data(), kPngDefaultCompression))
        << "the levels give different files, so the check above tells them apart";
}

TEST_F(RenderTextureTest, SaveFailureIsLoggedNotFatal) {
    auto* canvas = keep(RenderTexture::create(2, 2, r_));
    LogCapture logs;
    EXPECT_FALSE(canvas->saveToFile(writable_.file("missing/dir/x.png")));
    EXPECT_EQ(logs.lines().size(), 1u);
    auto* empty = keep(RenderTexture::create(0, 0, r_));
    empty->begin();
    EXPECT_EQ(r_.targetDepth(), 0u) << "an empty target never binds";
    empty->end();
    // Starts the count afresh, so the one line expected next comes from creating the huge target.
    logs.clear();
    // 100000 x 100000 is 10^10 pixels, about 40 GB at four bytes each and past the range of a
    // 32-bit count. A node still comes back, but without pixels, so saving it fails.
    auto* huge = keep(RenderTexture::create(100000, 100000, r_));
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(huge->getPixelWidth(), 0);
    EXPECT_FALSE(huge->saveToFile("huge.png"));
}

TEST_F(RenderTextureTest, ScreenshotOfTheFramebuffer) {
    Scene* scene = keep(Scene::create());
    Sprite* s = Sprite::createWithTexture(solid(4, 4, kGreen));
    s->setPosition(2, 2);
    scene->addChild(s);
    r_.drawScene(scene);
    TexturePtr shot = r_.snapshot();
    ASSERT_TRUE(savePng(writable_.file("Image_Save.png"), *shot));
    auto back = loadPicture(writable_.file("Image_Save.png"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels(), r_.framebuffer().pixels());
    // Rows are stored from the top, so the last of 48 rows starts at 47 * 64 = 3008. The 4x4
    // sprite centred at (2, 2) covers that corner.
    EXPECT_EQ(back->pixels()[size_t(47 * 64)], 0xff00ff00u) << "bottom-left pixel";
}

}  // namespace

// What a drawing into a canvas changed is noted per revision, so a frame that
// shows the canvas redraws only the stroke.
TEST_F(RenderTextureTest, DrawingIntoTheTargetNotesThePixelsItChanged) {
    auto* canvas = keep(RenderTexture::create(32, 32, r_));
    auto& damage = TextureDamage::shared();
    // `t` is a reference, so `t.revision` moves on as the canvas is drawn; earlier values must be
    // copied out to mark the start of a range.
    const Texture& t = *canvas->getTexture();
    const uint64_t cleared = t.revision;
    canvas->beginWithClear(0, 0, 0, 0);
    canvas->end();
    TexelBox box;
    ASSERT_TRUE(damage.between(t.serial, cleared, t.revision, box));
    // The box is half-open: x1 and y1 are one past the last changed pixel.
    EXPECT_EQ((std::array{box.x0, box.y0, box.x1, box.y1}), (std::array{0, 0, 32, 32}))
        << "a clear: all of it";

    const uint64_t before = t.revision;
    canvas->begin();
    Sprite* s = Sprite::createWithTexture(solid(2, 2, kBlue));
    s->setPosition(5, 25);  // pixels 4..5 across, rows 6..7 from the top
    s->visit(r_);
    s->setPosition(9, 25);
    s->visit(r_);
    canvas->end();
    ASSERT_GT(t.revision, before);
    ASSERT_TRUE(damage.between(t.serial, before, t.revision, box));
    // The stamps cover columns 4..5 and 8..9. One box spans both, with the untouched columns 6..7
    // inside it, hence 4 to 10.
    EXPECT_EQ((std::array{box.x0, box.y0, box.x1, box.y1}), (std::array{4, 6, 10, 8})) << "both stamps";
    // This relies on each of the two visits advancing the revision by one, so that starting one
    // later leaves out the first stamp.
    ASSERT_TRUE(damage.between(t.serial, before + 1, t.revision, box));
    EXPECT_EQ((std::array{box.x0, box.y0, box.x1, box.y1}), (std::array{8, 6, 10, 8})) << "the second stamp";
}
