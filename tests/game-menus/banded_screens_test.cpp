// The real screens drawn step by step by three renderers: one on a single
// thread, one compositing in bands on four threads, and one in bands that
// redraws only the damage the frame signatures tell. The banded frames must
// be the single-thread frame, pixel for pixel, through the title's intro,
// the level select's scrolling (clipped) and level 1 mid-play.
#include <vector>

#include "GameApp.h"
#include "engine/render/pixman_renderer.h"
#include "engine/scene/frame_signature.h"
#include "menu_fixture.h"

namespace menus {
namespace {

class BandedScreensTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        one_.setDrawThreads(1);
        banded_.setDrawThreads(4, 16);
        damaged_.setDrawThreads(3);
    }
    static size_t firstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (a[i] != b[i]) return i;
        return a.size() == b.size() ? a.size() : std::min(a.size(), b.size());
    }
    void draw() {
        eng::FrameSignature signature;
        h().director().drawScene(signature);
        h().director().drawScene(one_);
        h().director().drawScene(banded_);
        eng::Rect damage;
        if (signature.damageSince(last_, damage)) {
            ++partial_;
            damaged_.setFrameLimit(damage);
            h().director().drawScene(damaged_);
            damaged_.clearFrameLimit();
        } else {
            h().director().drawScene(damaged_);
        }
        last_ = std::move(signature);
        const auto& want = one_.framebuffer().pixels;
        for (const eng::PixmanRenderer* r : {&banded_, &damaged_}) {
            const auto& got = r->framebuffer().pixels;
            size_t at = firstDifference(got, want);
            ASSERT_EQ(at, want.size()) << "step " << h().frames() << (r == &banded_ ? ", full" : ", damaged")
                                       << ": first differs at x " << at % 1024 << " row " << at / 1024;
        }
    }
    // Steps `seconds`, drawing and comparing every step; stops the test at a difference.
    void watch(float seconds) {
        for (int i = 0; i < int(seconds * 60) && !HasFatalFailure(); ++i) {
            h().step();
            draw();
        }
    }
    GameApp app_;
    eng::PixmanRenderer one_, banded_, damaged_;
    eng::FrameSignature last_;
    int partial_ = 0;
};

TEST_F(BandedScreensTest, TitleLevelSelectAndLevelOneMidPlay) {
    using Code = eng::EventTouch::EventCode;
    makeHarness({1024, 768}, 7);  // the seed of docs/screens/scripts/level1.txt
    ASSERT_TRUE(app_.applicationDidFinishLaunching());
    ASSERT_NO_FATAL_FAILURE(draw());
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
    EXPECT_GT(banded_.bandedFlushes(), 300u) << "the full frames were split into bands";
    EXPECT_GT(partial_, 100) << "and damage was redrawn alone";
}

}  // namespace
}  // namespace menus
