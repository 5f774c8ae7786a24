// The real screens drawn step by step by three renderers: one on a single
// thread, one compositing in bands on four threads, and one in bands that
// redraws only the damage the frame signatures tell. The banded frames must
// be the single-thread frame, pixel for pixel, through the title's intro,
// the level select's scrolling (clipped) and level 1 mid-play.
#include "GameApp.h"
#include "menu_fixture.h"
#include "tests/game-support/banded_frames.h"

namespace menus {
namespace {

class BandedScreensTest : public MenuTest {
  protected:
    // Steps `seconds`, drawing and comparing every step; stops at a difference.
    void watch(float seconds) {
        for (int i = 0; i < int(seconds * 60) && !HasFatalFailure(); ++i) {
            h().step();
            ASSERT_TRUE(frames_.draw(h().director()));
        }
    }
    GameApp app_;
    gametest::BandedFrames frames_;
};

TEST_F(BandedScreensTest, TitleLevelSelectAndLevelOneMidPlay) {
    using Code = eng::EventTouch::EventCode;
    makeHarness({1024, 768}, 7);  // the seed of docs/screens/scripts/level1.txt
    ASSERT_TRUE(app_.applicationDidFinishLaunching());
    ASSERT_TRUE(frames_.draw(h().director()));
    watch(1.5f);
    h().tap({512, 300});
    watch(3.0f);
    ASSERT_NE(h().findNode("Level_Layer"), nullptr);
    // The level list scrolled by a drag, under its clip.
    h().director().queueTouchInDesign(Code::BEGAN, 0, {600, 400});
    for (int i = 1; i <= 10; ++i) {
        h().director().queueTouchInDesign(Code::MOVED, 0, {600.0f - 30 * i, 400});
        watch(1.0f / 60);
    }
    h().director().queueTouchInDesign(Code::ENDED, 0, {300, 400});
    watch(1.0f);
    h().director().queueTouchInDesign(Code::BEGAN, 0, {300, 400});
    for (int i = 1; i <= 10; ++i) {
        h().director().queueTouchInDesign(Code::MOVED, 0, {300.0f + 30 * i, 400});
        watch(1.0f / 60);
    }
    h().director().queueTouchInDesign(Code::ENDED, 0, {600, 400});
    watch(1.0f);
    h().tap({250, 240});
    watch(2.0f);
    ASSERT_NE(h().findNode("Shelf_Layer"), nullptr) << "level 1 is open";
    // Two items dragged into the basket, as the script does.
    const eng::Vec2 basket{479, 228};
    for (eng::Vec2 from : {eng::Vec2{175, 505}, eng::Vec2{178, 383}}) {
        h().director().queueTouchInDesign(Code::BEGAN, 0, from);
        watch(1.0f / 60);
        for (int i = 1; i <= 18; ++i) {
            h().director().queueTouchInDesign(Code::MOVED, 0, from + (basket - from) * (float(i) / 18));
            watch(1.0f / 60);
        }
        h().director().queueTouchInDesign(Code::ENDED, 0, basket);
        watch(1.2f);
    }
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(frames_.bandedFlushes(), 300u) << "the full frames were split into bands";
    EXPECT_GT(frames_.partialFrames(), 100) << "and damage was redrawn alone";
}

}  // namespace
}  // namespace menus
