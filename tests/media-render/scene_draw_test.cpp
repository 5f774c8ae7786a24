// Sprites in a scene graph drawn by the pixman renderer.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/picture/picture.h"
#include "engine/render/pixman_renderer.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/media-render/pixel_helpers.h"
#include "tests/media-support/png_chunks.h"
#include "tests/media-support/temp_dir.h"

using namespace eng;
using namespace eng::testing_support;

namespace {

// Each test gets an asset folder holding one 16x16 picture, a 64x64 renderer and an empty scene.
// The extra reference on the scene is the fixture's own; TearDown gives it back before draining
// the pool, so scene and sprites can go while the renderer and folder still exist.
class SceneDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setAssetsPath(dir_.path());
        setSearchPaths({});
        clearPictureCache();
        auto q = quadrants(16);
        ASSERT_TRUE(savePng(dir_.file("quadrants.png"), *q));
        scene_ = Scene::create();
        scene_->retain();
    }
    void TearDown() override {
        scene_->release();
        AutoreleasePool::shared().drain();
        clearPictureCache();
    }
    // Draws the scene on a 64x64 canvas cleared to opaque black.
    void drawFrame() { r_.drawScene(scene_); }

    TempDir dir_;
    PixmanRenderer r_{64, 64};
    Scene* scene_ = nullptr;
};

// `setUp` runs after the sprite is placed at the centre and added to the scene, so it changes only
// what its row is about.
struct Look {
    const char* label;
    std::function<void(Sprite*)> setUp;
    // Expected colour at the centre of each quadrant: TL, TR, BL, BR.
    Rgba colours[4];
};

// Asks the node's own transform where each quarter centre lands and reads that pixel, so it checks
// that drawing agrees with the transform, not which way the transform turns;
// PositiveRotationTurnsClockwise fixes the direction. Tint multiplies the channels, so white under
// (255, 128, 0) becomes that colour and blue becomes black. Half opacity over the opaque black
// frame gives 128 in each lit channel, with alpha still 255.
TEST_F(SceneDrawTest, SpriteQuadrantsLandWhereTheNodeTransformPutsThem) {
    const Look looks[] = {
        {"plain", [](Sprite*) {}, {kRed, kGreen, kBlue, kWhite}},
        {"rotated 30", [](Sprite* s) { s->setRotation(30); }, {kRed, kGreen, kBlue, kWhite}},
        {"rotated -90", [](Sprite* s) { s->setRotation(-90); }, {kRed, kGreen, kBlue, kWhite}},
        {"scaled 1.6", [](Sprite* s) { s->setScale(1.6f); }, {kRed, kGreen, kBlue, kWhite}},
        {"scaled 0.7, 1.3", [](Sprite* s) { s->setScale(0.7f, 1.3f); }, {kRed, kGreen, kBlue, kWhite}},
        {"skewed 30, 10",
         [](Sprite* s) {
             s->setSkewX(30);
             s->setSkewY(10);
         },
         {kRed, kGreen, kBlue, kWhite}},
        {"flipped", [](Sprite* s) { s->setFlippedX(true); }, {kRed, kGreen, kBlue, kWhite}},
        {"tinted",
         [](Sprite* s) {
             s->setColor({255, 128, 0});
         },
         {kRed, {0, 128, 0, 255}, kBlack, {255, 128, 0, 255}}},
        {"half opacity",
         [](Sprite* s) { s->setOpacity(128); },
         {{128, 0, 0, 255}, {0, 128, 0, 255}, {0, 0, 128, 255}, {128, 128, 128, 255}}},
    };
    // Quadrant centres in node space (y up): TL, TR, BL, BR.
    const Vec2 centres[4] = {{4, 12}, {12, 12}, {4, 4}, {12, 4}};
    for (const auto& look : looks) {
        SCOPED_TRACE(look.label);
        scene_->removeAllChildren();
        Sprite* s = Sprite::create("quadrants.png");
        s->setPosition(32, 32);
        scene_->addChild(s);
        look.setUp(s);
        drawFrame();
        AffineTransform toWorld = s->getNodeToWorldTransform();
        for (int i = 0; i < 4; ++i) {
            // A flip mirrors the picture inside the same rectangle.
            Vec2 at = toWorld.apply(centres[i]);
            int want = i;
            // The flip is not part of the node transform, so the expected colours trade sides
            // instead: `i ^ 1` swaps 0 with 1 and 2 with 3.
            if (std::string(look.label) == "flipped") want = i ^ 1;
            EXPECT_TRUE(near(r_.readPixel(int(at.x), int(at.y)), look.colours[size_t(want)], 3))
                << "quadrant " << i << " at " << at.x << "," << at.y;
        }
    }
}

// Its chunks whole, its data not: it loads at its size, logs when first
// drawn, and shows nothing, like a missing picture; the sprite beside it draws.
TEST_F(SceneDrawTest, APictureWhoseDataFailsShowsNothing) {
    const auto good = readFile(dir_.file("quadrants.png")).value();
    // The scrambled data gets a correct length and checksum, so only inflating it reveals the
    // damage. That is why creation succeeds and the failure comes with the first draw.
    ASSERT_TRUE(writeFileAtomically(dir_.file("bad.png"), withIdat(good, scrambled)));
    Sprite* bad = Sprite::create("bad.png");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->getContentSize().width, 16);
    bad->setPosition(20, 32);
    scene_->addChild(bad);
    Sprite* fine = Sprite::create("quadrants.png");
    fine->setPosition(44, 32);
    scene_->addChild(fine);
    // Capturing starts after both sprites exist, so the one line counted comes from drawing.
    LogCapture logs;
    drawFrame();
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("bad.png"), std::string::npos) << logs.lines()[0];
    const Texture& f = r_.framebuffer();
    // The bad sprite would cover columns 12..27 and the good one starts at 36, so the whole left
    // half must stay black.
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(f.pixels()[size_t(y * f.width + x)], 0xff000000u) << x << "," << y;
    // Row 28 from the top is y = 35 counted from the bottom, in the good sprite's upper half
    // (32..39), and column 40 is in its left half (36..43).
    EXPECT_EQ(f.pixels()[size_t(28 * f.width + 40)], argb(kRed)) << "the good sprite's top-left quarter";
    drawFrame();
    EXPECT_EQ(logs.lines().size(), 1u) << "said once";
}

// Reads fixed positions, 4 pixels either side of the middle, instead of asking the node's
// transform, so a rotation with the wrong sign shows here.
TEST_F(SceneDrawTest, PositiveRotationTurnsClockwise) {
    Sprite* s = Sprite::create("quadrants.png");
    s->setPosition(32, 32);
    s->setRotation(90);
    scene_->addChild(s);
    drawFrame();
    // The red top-left quadrant ends up top right; blue comes to the top left.
    EXPECT_TRUE(near(r_.readPixel(36, 36), kRed));
    EXPECT_TRUE(near(r_.readPixel(28, 36), kBlue));
    EXPECT_TRUE(near(r_.readPixel(36, 28), kGreen));
    EXPECT_TRUE(near(r_.readPixel(28, 28), kWhite));
}

TEST_F(SceneDrawTest, HiddenParentHidesItsChildren) {
    struct Case {
        bool parentVisible, childVisible;
        bool drawn;
    };
    const Case cases[] = {
        {true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
    for (const auto& c : cases) {
        scene_->removeAllChildren();
        Node* parent = Node::create();
        Sprite* child = Sprite::create("quadrants.png");
        child->setPosition(32, 32);
        parent->addChild(child);
        scene_->addChild(parent);
        parent->setVisible(c.parentVisible);
        child->setVisible(c.childVisible);
        drawFrame();
        // (36, 28) is the centre of the bottom-right quarter: white if the sprite is drawn, the
        // black background if not.
        EXPECT_TRUE(near(r_.readPixel(36, 28), c.drawn ? kWhite : kBlack))
            << c.parentVisible << c.childVisible;
    }
}

TEST_F(SceneDrawTest, ZOrderDecidesWhichSpriteIsOnTop) {
    auto red = solid(8, 8, kRed), blue = solid(8, 8, kBlue);
    struct Case {
        int redZ, blueZ;
        Rgba top;
    };
    // Red is added first, so it wins only with a strictly higher z. Negative values order as
    // signed numbers: -1 lies over -2.
    const Case cases[] = {{0, 0, kBlue}, {1, 0, kRed}, {-1, -2, kRed}, {0, -1, kRed}, {5, 5, kBlue}};
    for (const auto& c : cases) {
        scene_->removeAllChildren();
        Sprite* a = Sprite::createWithTexture(red);
        Sprite* b = Sprite::createWithTexture(blue);
        a->setPosition(20, 20);
        b->setPosition(20, 20);
        scene_->addChild(a, c.redZ);
        scene_->addChild(b, c.blueZ);  // added later: on top among equals
        drawFrame();
        EXPECT_EQ(r_.readPixel(20, 20), c.top) << c.redZ << " " << c.blueZ;
    }
}

// Creation still returns a node, just one of zero size, which can be placed and added like any
// other.
TEST_F(SceneDrawTest, MissingPictureGivesAnEmptySpriteThatDrawsNothing) {
    Sprite* s = Sprite::create("nope.png");
    s->setPosition(32, 32);
    scene_->addChild(s);
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    drawFrame();
    EXPECT_EQ(r_.readPixel(32, 32), kBlack);
}

TEST_F(SceneDrawTest, UnusablePicturesGiveEmptySpritesAndOneLineNamingThem) {
    auto q = quadrants(16);
    ASSERT_TRUE(savePng(dir_.file("whole.png"), *q));
    const auto whole = readFile(dir_.file("whole.png")).value();
    struct Case {
        const char* name;
        std::string bytes;  // written under `name`; empty: no file at all
    };
    const Case cases[] = {
        {"absent.png", ""},
        {"words.png", "not a picture at all"},
        {"half.png", std::string(whole.begin(), whole.begin() + long(whole.size() / 2))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the sprite is created.
        if (!c.bytes.empty()) std::ofstream(dir_.file(c.name), std::ios::binary) << c.bytes;
        scene_->removeAllChildren();
        // Set up before the sprite, because these pictures fail at creation and not at the first
        // draw.
        LogCapture logs;
        Sprite* s = Sprite::create(c.name);
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_NE(logs.lines()[0].find(c.name), std::string::npos) << logs.lines()[0];
        s->setPosition(32, 32);
        // Three times as large, a 16x16 picture would cover pixels 8..55, so even a partly decoded
        // one could show at (32, 32) or (8, 8).
        s->setScale(3);
        scene_->addChild(s);
        EXPECT_EQ(s->getContentSize(), Size(0, 0));
        drawFrame();
        for (Vec2 p : {Vec2{32, 32}, Vec2{8, 8}, Vec2{56, 56}})
            EXPECT_EQ(r_.readPixel(int(p.x), int(p.y)), kBlack);
    }
}

}  // namespace
