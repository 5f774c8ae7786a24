/*
 * Checks how a percentage becomes the visible part of a bar and how timed actions move it.
 * barVisibleFraction() turns percentage, midpoint and change rate into a rectangle in fractions of
 * the picture, and ProgressTimer draws that part of its sprite. ProgressTo and ProgressFromTo
 * change the timer's percentage as the harness steps a running scene. The drawing tests render one
 * bar into a small black frame and read single pixels back.
 */
#include <gtest/gtest.h>

#include "engine/progress/progress_timer.h"
#include "engine/progress/progress_to.h"
#include "engine/render/pixman_renderer.h"
#include "engine/scene/layer.h"
#include "engine/testing/harness.h"
#include "tests/media-render/pixel_helpers.h"

using namespace eng;
using namespace eng::testing_support;

namespace {

TEST(BarFractionTest, VisiblePartFollowsMidpointAndRate) {
    struct Case {
        float pct;
        Vec2 mid, rate;
        Rect expected;
    };
    // On each axis the expected size is 1 - rate + rate * pct / 100 and the origin is midpoint *
    // (1 - size). For 50% at rate 0.5 that is 1 - 0.5 + 0.25 = 0.75. For 25% at midpoint 1 and
    // rate 1 the size is 0.25 and the origin 0.75. A rate of 0 leaves the axis at full size.
    const Case cases[] = {
        {0, {0, 0.5f}, {1, 0}, {0, 0, 0, 1}},
        {25, {0, 0.5f}, {1, 0}, {0, 0, 0.25f, 1}},  // left to right
        {100, {0, 0.5f}, {1, 0}, {0, 0, 1, 1}},
        {25, {1, 0.5f}, {1, 0}, {0.75f, 0, 0.25f, 1}},    // right to left
        {50, {0.5f, 0.5f}, {1, 0}, {0.25f, 0, 0.5f, 1}},  // from the middle out
        {40, {0.5f, 0}, {0, 1}, {0, 0, 1, 0.4f}},         // bottom up
        {40, {0.5f, 1}, {0, 1}, {0, 0.6f, 1, 0.4f}},      // top down
        {50, {0, 0}, {1, 1}, {0, 0, 0.5f, 0.5f}},         // both axes
        {50, {0, 0}, {0.5f, 0}, {0, 0, 0.75f, 1}},        // half rate: starts at half width
        {-20, {0, 0.5f}, {1, 0}, {0, 0, 0, 1}},           // clamped
        {180, {0, 0.5f}, {1, 0}, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        Rect r = barVisibleFraction(c.pct, c.mid, c.rate);
        SCOPED_TRACE(::testing::Message() << c.pct << "% mid " << c.mid.x << "," << c.mid.y << " rate "
                                          << c.rate.x << "," << c.rate.y);
        EXPECT_NEAR(r.origin.x, c.expected.origin.x, 1e-5);
        EXPECT_NEAR(r.origin.y, c.expected.origin.y, 1e-5);
        EXPECT_NEAR(r.size.width, c.expected.size.width, 1e-5);
        EXPECT_NEAR(r.size.height, c.expected.size.height, 1e-5);
    }
}

class ProgressTimerTest : public ::testing::Test {
  protected:
    // The nodes are held by the shared pool, so their raw pointers must not be kept past the end
    // of a test.
    void TearDown() override { AutoreleasePool::shared().drain(); }
    // A 40x10 bar whose left half is red and right half blue, centred at (32, 16).
    ProgressTimer* bar() {
        auto tex = solid(40, 10, kRed);
        // Repaints columns 20 to 39, so a pixel's colour tells which half of the picture it came
        // from.
        for (int y = 0; y < 10; ++y) {
            for (int x = 20; x < 40; ++x) tex->pixels()[size_t(y * 40 + x)] = argb(kBlue);
        }
        ProgressTimer* t = ProgressTimer::create(Sprite::createWithTexture(tex));
        t->setPosition(32, 16);
        return t;
    }
    // Each call draws into a new renderer on opaque black, so black means the bar did not cover
    // that pixel and nothing is left from an earlier call.
    Rgba at(ProgressTimer* t, int x, int y) {
        PixmanRenderer r(64, 32);
        r.clear({0, 0, 0, 255});
        t->visit(r);
        return r.readPixel(x, y);
    }
};

TEST_F(ProgressTimerTest, PercentageIsClamped) {
    ProgressTimer* t = bar();
    struct Case {
        float set, got;
    };
    for (const Case c : {Case{-5, 0}, {0, 0}, {37.5f, 37.5f}, {100, 100}, {150, 100}}) {
        t->setPercentage(c.set);
        EXPECT_EQ(t->getPercentage(), c.got) << c.set;
    }
    // The size stays that of the whole picture, whatever the percentage.
    EXPECT_EQ(t->getContentSize(), Size(40, 10));
    EXPECT_EQ(t->getType(), ProgressTimer::Type::Bar);
}

TEST_F(ProgressTimerTest, DrawsTheUncoveredPartOfThePictureInPlace) {
    // The bar spans x 12..52, y 11..21.
    struct Case {
        float pct;
        Vec2 mid;
        int x;
        Rgba expected;
    };
    // The 40 pixels of the bar start at x 12. At 25% from the left, 10 are shown, 12 to 22, so 14
    // is red and 23 black. At 75% they reach 42, so 40 is blue and 46 black. At 25% from the right
    // they are 42 to 52, so 50 is blue and 40 black.
    const Case cases[] = {
        {0, {0, 0.5f}, 14, kBlack}, {25, {0, 0.5f}, 14, kRed},   {25, {0, 0.5f}, 23, kBlack},
        {75, {0, 0.5f}, 40, kBlue}, {75, {0, 0.5f}, 46, kBlack}, {100, {0, 0.5f}, 50, kBlue},
        {25, {1, 0.5f}, 50, kBlue}, {25, {1, 0.5f}, 40, kBlack},
    };
    for (const auto& c : cases) {
        ProgressTimer* t = bar();
        t->setMidpoint(c.mid);
        t->setBarChangeRate({1, 0});
        t->setPercentage(c.pct);
        EXPECT_TRUE(near(at(t, c.x, 16), c.expected)) << c.pct << "% at x " << c.x;
    }
}

TEST_F(ProgressTimerTest, SpriteAndTimerAppearanceCombine) {
    ProgressTimer* t = bar();
    t->setMidpoint({0, 0.5f});
    t->setBarChangeRate({1, 0});
    t->setPercentage(100);
    t->setOpacity(128);
    // Red at opacity 128 over black leaves about half of the red.
    EXPECT_TRUE(near(at(t, 14, 16), {128, 0, 0, 255}));
    t->setOpacity(255);
    t->getSprite()->setColor({0, 255, 0});
    EXPECT_TRUE(near(at(t, 14, 16), kBlack)) << "red through a green tint";
    t->setVisible(false);
    // The white tint is put back so that the black read below can only come from the timer being
    // hidden.
    t->getSprite()->setColor({255, 255, 255});
    EXPECT_TRUE(near(at(t, 14, 16), kBlack));
}

TEST_F(ProgressTimerTest, EmptySpriteDrawsNothing) {
    ProgressTimer* t = ProgressTimer::create(Sprite::create());
    // Full, so that the empty result is due to the sprite and not to a percentage of 0.
    t->setPercentage(100);
    t->setPosition(32, 16);
    EXPECT_EQ(t->getContentSize(), Size(0, 0));
    EXPECT_TRUE(near(at(t, 32, 16), kBlack));
    // A timer can be created without a sprite, so getSprite() may return null.
    EXPECT_EQ(ProgressTimer::create(nullptr)->getSprite(), nullptr);
}

TEST(ProgressToTest, FillsOverItsDurationAndStopsAtTheClamp) {
    eng::testing::Harness h;
    Scene* scene = Scene::create();
    ProgressTimer* t = ProgressTimer::create(Sprite::createWithTexture(solid(4, 4, kRed)));
    scene->addChild(t);
    h.run(scene);
    t->setPercentage(20);
    t->runAction(ProgressTo::create(1.0f, 80));
    h.stepSeconds(0.5f);
    // Halfway from 20 to 80 is 50. Time advances in steps that need not end exactly at half a
    // second, hence the tolerance.
    EXPECT_NEAR(t->getPercentage(), 50, 1.5);
    // 1.1 s in all, past the action's duration: it must land on 80 exactly and be removed from the
    // node.
    h.stepSeconds(0.6f);
    EXPECT_FLOAT_EQ(t->getPercentage(), 80);
    EXPECT_EQ(t->getNumberOfRunningActions(), 0u);

    // Steps of +5 in 0.02 s each, past the end: the bar stops at 100.
    for (int i = 0; i < 6; ++i) {
        // Each action starts from the value the last one reached; 0.05 s is enough for it to
        // finish. From 80 the bar is at 100 after four rounds, and the last two aim for 105 and
        // are clamped.
        t->runAction(ProgressTo::create(0.02f, t->getPercentage() + 5));
        h.stepSeconds(0.05f);
    }
    EXPECT_FLOAT_EQ(t->getPercentage(), 100);

    t->runAction(ProgressFromTo::create(0.2f, 100, 0));
    h.stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(t->getPercentage(), 0);
}

TEST(ProgressToTest, OnAnotherNodeItDoesNothing) {
    eng::testing::Harness h;
    Scene* scene = Scene::create();
    Node* n = Node::create();
    scene->addChild(n);
    h.run(scene);
    // A plain node has no percentage to change. The action must still run out and be removed like
    // any other.
    n->runAction(ProgressTo::create(0.1f, 50));
    h.stepSeconds(0.2f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    // This action is never run: clone() and reverse() are checked for the duration alone.
    ProgressTo* a = ProgressTo::create(0.3f, 40);
    EXPECT_FLOAT_EQ(a->clone()->getDuration(), 0.3f);
    EXPECT_FLOAT_EQ(ProgressFromTo::create(0.3f, 10, 40)->reverse()->getDuration(), 0.3f);
}

}  // namespace
