// The pixel-accurate hit test on small PNG fixtures.
#include "HitDetectHelper.h"
#include "engine/base/log.h"
#include "engine/picture/picture.h"
#include "engine/scene/sprite.h"
#include "shell_fixture.h"

namespace shell {
namespace {

// Checks HitDetectHelper::hitTest against small pictures whose opaque area is known to the pixel.
// The fixture writes two 8 by 8 PNGs into the test directory and starts a plain scene, and
// sprite() turns such a file into a child of that scene's layer. Points are given along the
// sprite's own axes from its bottom left corner, so a sprite placed at (500, 300) is still asked
// about (1, 1). The helper keeps one static node with the pixel it read last, shared by all calls,
// which is why some tests call it several times in a row.
constexpr int kSide = 8;

class HitDetectTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        level_ = runPlainScene();
        // Opaque red where x < 4 and y < 6 counted from the bottom; clear elsewhere.
        std::vector<uint32_t> px(kSide * kSide, 0);
        for (int row = 0; row < kSide; ++row) {
            // Picture rows run from the top down while hit points count y upwards. Row 0 is y 7
            // and stays clear; row 2 is y 5, the highest opaque one.
            const int y = kSide - 1 - row;
            for (int x = 0; x < kSide; ++x)
                if (x < 4 && y < 6) px[row * kSide + x] = eng::premultiply(220, 30, 30, 255);
        }
        ASSERT_TRUE(eng::savePng(dir_.file("corner.png"), kSide, kSide, px.data()));
        std::vector<uint32_t> clear(kSide * kSide, 0);
        ASSERT_TRUE(eng::savePng(dir_.file("clear.png"), kSide, kSide, clear.data()));
    }
    eng::Sprite* sprite(const std::string& file, eng::Vec2 pos = {500, 300}) {
        eng::Sprite* s = eng::Sprite::create(dir_.file(file));
        // The tests rely on one picture pixel being one unit, which this size check confirms.
        EXPECT_EQ(s->getContentSize(), eng::Size(kSide, kSide)) << file;
        s->setPosition(pos);
        level_->addChild(s);
        return s;
    }
    PlainLayer* level_ = nullptr;
};

struct HitCase {
    eng::Vec2 point;
    bool hit;
};

TEST_F(HitDetectTest, OpaquePixelsHitAndTransparentOnesDoNot) {
    eng::Sprite* s = sprite("corner.png");
    // (3, 5) is the last opaque pixel in both directions. (6, 1) misses by x alone, (1, 7) by y
    // alone, and (20, 20) lies off the picture.
    const HitCase cases[] = {{{1, 1}, true},  {{3, 5}, true},  {{6, 1}, false},
                             {{1, 7}, false}, {{6, 7}, false}, {{20, 20}, false}};
    for (const HitCase& c : cases)
        EXPECT_EQ(HitDetectHelper::hitTest(s, c.point), c.hit) << c.point.x << "," << c.point.y;
}

TEST_F(HitDetectTest, AScaledSpriteIsSampledAtThePointOverItsScale) {
    eng::Sprite* s = sprite("corner.png");
    s->setScale(2);
    // (7, 2) samples the texture at (3.5, 1): opaque; unscaled it would be clear.
    const HitCase cases[] = {{{7, 2}, true}, {{9, 2}, false}, {{2, 11}, true}, {{2, 13}, false}};
    for (const HitCase& c : cases)
        EXPECT_EQ(HitDetectHelper::hitTest(s, c.point), c.hit) << c.point.x << "," << c.point.y;
    // Back at scale 1 the same point samples x 7, right of the opaque part, so the answer has to
    // follow the current scale and not that of an earlier call.
    s->setScale(1);
    EXPECT_FALSE(HitDetectHelper::hitTest(s, {7, 2}));
}

TEST_F(HitDetectTest, ARotatedSpriteIsTestedAlongItsOwnAxesAndLeftAsFound) {
    eng::Sprite* s = sprite("corner.png");
    s->setRotation(90);
    s->setSkewX(12);
    s->setAnchorPoint({0.25f, 0.75f});
    const HitCase cases[] = {{{1, 1}, true}, {{3, 5}, true}, {{1, 7}, false}, {{6, 1}, false}};
    for (const HitCase& c : cases)
        EXPECT_EQ(HitDetectHelper::hitTest(s, c.point), c.hit) << c.point.x << "," << c.point.y;
    EXPECT_EQ(s->getPosition(), eng::Vec2(500, 300));
    EXPECT_EQ(s->getAnchorPoint(), eng::Vec2(0.25f, 0.75f));
    // setRotation set both rotation skews, so both must come back; one check would miss a restore
    // of a single axis.
    EXPECT_FLOAT_EQ(s->getRotationSkewX(), 90);
    EXPECT_FLOAT_EQ(s->getRotationSkewY(), 90);
    EXPECT_FLOAT_EQ(s->getSkewX(), 12);
    EXPECT_FLOAT_EQ(s->getSkewY(), 0);
}

TEST_F(HitDetectTest, ColourUnderZeroAlphaCountsAsAHit) {
    // A PNG is premultiplied on load, which zeroes such a pixel, so this one
    // is built in memory: red light with no coverage.
    auto tex = std::make_shared<eng::Texture>();
    tex->name = "glow";
    tex->width = tex->height = 2;
    tex->pixels() = {0x00C80000u, 0x00C80000u, 0x00C80000u, 0x00C80000u};
    eng::Sprite* s = eng::Sprite::createWithTexture(tex);
    level_->addChild(s);
    EXPECT_TRUE(HitDetectHelper::hitTest(s, {1, 1}));
    // Index 3 is the alpha of the pixel just read and index 0 its red, so the hit above came from
    // colour alone.
    EXPECT_EQ(HitDetectHelper::_helperNode->getPixelValue(3), 0);
    EXPECT_NE(HitDetectHelper::_helperNode->getPixelValue(0), 0);
}

TEST_F(HitDetectTest, TwoTestsInARowOnDifferentSpritesAreIndependent) {
    eng::Sprite* opaque = sprite("corner.png");
    eng::Sprite* clear = sprite("clear.png", {100, 100});
    // Opaque and clear answers alternate, so a pixel left over from the call before would turn one
    // of them round.
    EXPECT_TRUE(HitDetectHelper::hitTest(opaque, {1, 1}));
    EXPECT_FALSE(HitDetectHelper::hitTest(clear, {1, 1}));
    EXPECT_TRUE(HitDetectHelper::hitTest(opaque, {2, 2}));
    EXPECT_FALSE(HitDetectHelper::hitTest(opaque, {6, 6}));
    EXPECT_TRUE(HitDetectHelper::hitTest(opaque, {1, 1}));
}

TEST_F(HitDetectTest, AWindowOfFinerPixelsGivesTheSameAnswers) {
    // Two window pixels per design unit; the target made by earlier tests is re-aimed.
    EXPECT_TRUE(HitDetectHelper::hitTest(sprite("corner.png"), {1, 1}));
    // The old harness has to go first: a plain assignment would build the new one while the old
    // still exists.
    h_.reset();
    h_ = std::make_unique<eng::testing::Harness>(eng::Size{1024, 768}, eng::Size{2048, 1536});
    // sprite() adds to level_, which still points into the old harness's scene until it is set
    // here.
    level_ = runPlainScene();
    eng::Sprite* s = sprite("corner.png");
    const HitCase cases[] = {{{1, 1}, true}, {{3.5f, 5.5f}, true}, {{6, 1}, false}, {{1, 7}, false}};
    for (const HitCase& c : cases)
        EXPECT_EQ(HitDetectHelper::hitTest(s, c.point), c.hit) << c.point.x << "," << c.point.y;
}

TEST_F(HitDetectTest, HiddenOrFullyFadedSpritesNeverHit) {
    eng::Sprite* s = sprite("corner.png");
    s->setVisible(false);
    EXPECT_FALSE(HitDetectHelper::hitTest(s, {1, 1}));
    // Shown again first, so that opacity alone is left to prevent the hit.
    s->setVisible(true);
    s->setOpacity(0);
    EXPECT_FALSE(HitDetectHelper::hitTest(s, {1, 1}));
    EXPECT_FALSE(HitDetectHelper::hitTest(nullptr, {1, 1}));
}

TEST_F(HitDetectTest, ReadingBeforeAReadOrPastTheEndIsReported) {
    auto* node = HitDetectHelper::HitDetectHelperNode::create({0, 0});
    ASSERT_NE(node, nullptr);
    eng::LogCapture log;
    EXPECT_EQ(node->getPixelValue(0), 0);
    EXPECT_TRUE(log.contains("Pixel not read yet."));
    EXPECT_TRUE(log.contains("getPixelValue"));
    // Marks the node as read without a read, which gets past the first check to the bounds check.
    // Valid indices are 0 to 3, so 4 is the first one outside.
    node->setPixelRead(true);
    log.clear();
    EXPECT_EQ(node->getPixelValue(4), 0);
    EXPECT_TRUE(log.contains("Out of bounds."));
}

}  // namespace
}  // namespace shell
