// Level 7's bites: what a tap erases, when it crunches, which points it eats
// and when the count-up starts.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "level7_fixture.h"

namespace level7test {
namespace {

using eng::Vec2;

TEST_F(Level7Test, ATapOnThePizzaBitesCrunchesAndEatsThePointsNearIt) {
    serve();
    const Vec2 at = centre(62);  // (495.53, 452.59), among its neighbours
    ASSERT_EQ(alpha(at), 255);
    h().touchDown(at);
    EXPECT_EQ(sprite("Bite_Probe")->getPosition(), at);
    EXPECT_EQ(alpha(at), 0);
    EXPECT_EQ(plays("bite.mp3"), 1u);
    EXPECT_EQ(crumbs(), 1u);
    // Every point whose box meets the probe's box, and only those.
    const float w = sprite("Bite_Probe")->getContentSize().width;
    int near = 0;
    for (int i = 1; i <= Level_7::kEatPoints; ++i) {
        const bool meets = std::abs(centre(i).x - at.x) <= w && std::abs(centre(i).y - at.y) <= w;
        near += meets ? 1 : 0;
        EXPECT_EQ(eaten(i), meets) << i;
    }
    EXPECT_GT(near, 3);
    EXPECT_EQ(level()->eatenCount(), 1 + near);
    h().touchUp(at);
    EXPECT_EQ(plays("bite.mp3"), 1u);  // the lift does not bite again
}

// A bite is at most 1.3 x 1.2 of its 130 x 130 picture, turned: nothing
// beyond its reach is touched, and its middle is gone whatever the draw.
TEST_F(Level7Test, ABiteErasesAroundTheTapOnly) {
    serve();
    const auto before = canvas()->copyTexture();
    const Vec2 taps[] = {{512, 419}, {430, 330}, {600, 520}, {520, 280}};
    for (const Vec2& at : taps) {
        const auto was = canvas()->copyTexture();
        h().tap(at);
        const auto now = canvas()->getTexture();
        int changed = 0, far = 0;
        for (int y = 0; y < now->height; ++y) {
            for (int x = 0; x < now->width; ++x) {
                const size_t k = size_t(now->height - 1 - y) * size_t(now->width) + size_t(x);
                if (now->pixels()[k] == was->pixels()[k]) continue;
                ++changed;
                if (std::hypot(x - at.x, y - at.y) > 65 * 1.3f * 1.42f) ++far;
                EXPECT_LE(now->pixels()[k] >> 24, was->pixels()[k] >> 24);  // only ever less
            }
        }
        EXPECT_EQ(far, 0) << at.x << "," << at.y;
        EXPECT_GT(changed, 60 * 60) << at.x << "," << at.y;
        for (const Vec2 d : {Vec2{0, 0}, Vec2{25, 0}, Vec2{0, -25}, Vec2{-20, 20}})
            EXPECT_EQ(alpha({at.x + d.x, at.y + d.y}), 0) << at.x + d.x << "," << at.y + d.y;
    }
    EXPECT_FALSE(before->pixels() == canvas()->getTexture()->pixels());
}

// Bites come in both shapes, turned and stretched at random: taps on an
// opaque picture leave holes of different sizes.
TEST_F(Level7Test, BitesDifferInShapeTurnAndSize) {
    ASSERT_TRUE(writeFilledPicture(savedPath(), 1024, 768, {30, 160, 60, 255}));
    start();
    std::vector<int> areas;
    for (int i = 0; i < 8; ++i) {
        const Vec2 at{140.0f + 240.0f * float(i % 4), i < 4 ? 200.0f : 560.0f};
        h().tap(at);
        int erased = 0;
        for (int y = -110; y <= 110; ++y)
            for (int x = -110; x <= 110; ++x) erased += alpha({at.x + float(x), at.y + float(y)}) == 0;
        areas.push_back(erased);
    }
    std::sort(areas.begin(), areas.end());
    EXPECT_GT(areas.back(), areas.front() + 500);
    EXPECT_GT(areas.front(), 6000);  // at least 0.8 x 0.9 of the bite's ~11 700
    EXPECT_LT(areas.back(), 19000);  // at most 1.3 x 1.2 of it
}

TEST_F(Level7Test, ATapOnPointsAlreadyEatenAddsNothing) {
    serve();
    h().tap(centre(75));
    const int after = level()->eatenCount();
    ASSERT_GT(after, 1);
    for (int i = 0; i < 5; ++i) h().tap(centre(75));
    EXPECT_EQ(level()->eatenCount(), after);
    EXPECT_EQ(eatenPoints(), after - 1);
    EXPECT_EQ(plays("bite.mp3"), 6u);  // each still crunches
}

// A picture opaque to the edges shows the bites beside the pizza: they
// erase, but make no sound and no crumbs. Far from the pizza they eat no
// point; just beside it the probe may still meet the rim's points.
TEST_F(Level7Test, TapsBesideThePizzaEraseSilently) {
    ASSERT_TRUE(writeFilledPicture(savedPath(), 1024, 768, {30, 160, 60, 255}));
    start();
    ASSERT_TRUE(level()->servesSavedPizza());
    const eng::Rect area = sprite("Bite_Area")->getBoundingBox();
    const Vec2 beside[] = {{150, 650}, {900, 150}, {area.getMinX() - 3, 419}, {512, area.getMaxY() + 3}};
    for (const Vec2& at : beside) {
        ASSERT_EQ(alpha(at), 255);
        h().tap(at);
        EXPECT_EQ(alpha(at), 0) << at.x << "," << at.y;
        if (at.x == 150) {
            EXPECT_EQ(level()->eatenCount(), 1);
        }
    }
    EXPECT_EQ(level()->eatenCount(), 1 + eatenPoints());
    EXPECT_EQ(plays("bite.mp3"), 0u);
    EXPECT_EQ(crumbs(), 0u);
    h().tap({area.getMinX() + 3, 419});  // just inside
    EXPECT_EQ(plays("bite.mp3"), 1u);
    EXPECT_EQ(crumbs(), 1u);
}

TEST_F(Level7Test, CrumbsFallAndAreCleared) {
    serve();
    h().tap(centre(30));
    ASSERT_EQ(crumbs(), 1u);
    auto* c = h().find<eng::ParticleSystem>("Crumbs");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getPosition(), centre(30));
    h().stepSeconds(0.2f);
    EXPECT_GT(c->getParticleCount(), 0u);
    h().stepSeconds(2.0f);
    EXPECT_EQ(crumbs(), 0u);
}

TEST_F(Level7Test, TheCountUpStartsAtTheFirstTapAndKeepsItsPace) {
    serve();
    h().stepSeconds(3.0f);
    EXPECT_EQ(level()->timeCount(), 1);  // nothing counts before the first bite
    eng::LogCapture log;
    const uint64_t first = h().frames();
    h().touchDown(centre(1));
    h().stepSeconds(0.9f);
    EXPECT_EQ(level()->timeCount(), 1);
    h().stepSeconds(0.2f);
    EXPECT_EQ(level()->timeCount(), 2);
    EXPECT_TRUE(log.contains("Time_Cnt 2"));
    h().touchUp(centre(1));
    // Later taps leave the count running at its pace.
    for (int i = 0; i < 10; ++i) h().tap(centre(100 + i));
    ASSERT_TRUE(h().stepUntil([&] { return level()->timeCount() == 6; }, 6.0f));
    EXPECT_NEAR(double(h().frames() - first), 5 * 60.0, 1.0);
    EXPECT_TRUE(log.contains("Time_Cnt 6"));
}

TEST_F(Level7Test, ATouchEndLogsItsPoint) {
    serve();
    eng::LogCapture log;
    h().touchDown({400, 300});
    h().touchMove({410.5f, 320.25f});
    h().touchUp({420.5f, 330.25f});
    EXPECT_TRUE(log.contains("Vec2(420.50,330.25)"));
}

}  // namespace
}  // namespace level7test
