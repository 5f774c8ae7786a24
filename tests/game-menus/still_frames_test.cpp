// The window draws a frame only when its signature differs from the last
// one, redraws only the damage the two signatures tell, and sleeps while the
// director has nothing pending. Checked on the real screens, step by step:
// equal signatures always come with equal pixels, a frame redrawn over its
// damage alone (in several rectangles, with quads added and removed) is the
// frame drawn in full, pixel for pixel, and a step taken with nothing
// pending never changes the frame.
#include <vector>

#include "GameApp.h"
#include "engine/render/pixman_renderer.h"
#include "engine/scene/frame_signature.h"
#include "engine/settings/settings_store.h"
#include "menu_fixture.h"

namespace menus {
namespace {

class StillFramesTest : public MenuTest {
  protected:
    struct Frame {
        eng::FrameSignature signature;
        eng::Pixels pixels;
    };
    Frame frame() {
        Frame f;
        h().director().drawScene(f.signature);
        h().director().drawScene(renderer_);
        f.pixels = renderer_.framebuffer().pixels();
        return f;
    }
    // Steps `seconds`, comparing each frame with the one before.
    void watch(float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            bool idle = h().director().secondsUntilChange() > eng::Director::kStep;
            h().step();
            Frame now = frame();
            if (now.signature.sameAs(last_.signature)) {
                ++same_;
                ASSERT_TRUE(now.pixels == last_.pixels)
                    << "step " << h().frames() << ": same record, other pixels";
            } else {
                ++differ_;
            }
            // The damaged redraw goes over what this renderer showed last,
            // one rectangle at a time.
            std::vector<eng::Rect> damage;
            if (now.signature.damageSince(last_.signature, eng::Rect(0, 0, 1024, 768), damage)) {
                ++partial_;
                if (damage.size() > 1) ++several_;
                if (now.signature.size() != last_.signature.size()) ++resized_;
                for (const eng::Rect& rect : damage) {
                    damaged_.setFrameLimit(rect);
                    h().director().drawScene(damaged_);
                    damaged_.clearFrameLimit();
                }
            } else {
                h().director().drawScene(damaged_);
            }
            ASSERT_TRUE(damaged_.framebuffer().pixels() == now.pixels)
                << "step " << h().frames() << ": damage missed";
            if (idle) {
                ++idleSteps_;
                ASSERT_TRUE(now.signature.sameAs(last_.signature)) << "step " << h().frames() << " was idle";
            }
            last_ = std::move(now);
        }
    }
    void start() {
        ASSERT_TRUE(app_.applicationDidFinishLaunching());
        last_ = frame();
        h().director().drawScene(damaged_);
    }
    GameApp app_;
    eng::PixmanRenderer renderer_, damaged_;
    Frame last_;
    int same_ = 0, differ_ = 0, idleSteps_ = 0, partial_ = 0, several_ = 0, resized_ = 0;
};

TEST_F(StillFramesTest, TitleToLevelSelectAndBack) {
    start();
    watch(2.0f);
    h().tap({512, 300});
    watch(5.0f);
    ASSERT_NE(h().findNode("Level_Layer"), nullptr);
    h().keyRelease(eng::testing::Harness::kBackKey);
    watch(3.0f);
    ASSERT_NE(h().findNode("Main_Title"), nullptr);
    EXPECT_GT(differ_, 30) << "the intros and fades move";
    EXPECT_GT(same_, 60) << "the menus come to rest";
    EXPECT_GT(idleSteps_, 30) << "and then nothing is pending";
    EXPECT_GT(partial_, 30) << "moving parts redraw alone";
}

// Played as docs/screens/scripts/level1.txt plays it, at the same moments.
TEST_F(StillFramesTest, LevelOneDraggedToTheEnd) {
    using Code = eng::EventTouch::EventCode;
    makeHarness({1024, 768}, 7);  // the script's seed places the items
    start();
    // Touches queued for the watched steps, so each step is compared.
    auto until = [&](double t) { watch(float(t - double(h().frames()) / 60)); };
    auto touch = [&](Code code, eng::Vec2 p) {
        h().director().queueTouchInDesign(code, 0, p);
        watch(1.0f / 60);
    };
    until(1.0);
    touch(Code::BEGAN, {512, 300});
    touch(Code::ENDED, {512, 300});
    until(4.5);
    touch(Code::BEGAN, {250, 240});
    touch(Code::ENDED, {250, 240});
    struct Drag {
        double t;
        eng::Vec2 from;
    };
    const Drag drags[] = {{6.2, {175, 505}},  {7.5, {178, 383}},  {8.8, {172, 635}},  {10.1, {613, 505}},
                          {11.4, {538, 388}}, {12.7, {664, 626}}, {15.5, {562, 490}}, {16.8, {265, 630}},
                          {18.1, {503, 383}}, {19.4, {265, 490}}, {20.7, {792, 361}}, {22.0, {273, 361}},
                          {23.3, {641, 633}}};
    const eng::Vec2 basket{479, 228};
    for (const Drag& d : drags) {
        until(d.t);
        touch(Code::BEGAN, d.from);
        for (int i = 1; i <= 18; ++i) touch(Code::MOVED, d.from + (basket - d.from) * (float(i) / 18));
        touch(Code::ENDED, basket);
    }
    until(25.2);
    EXPECT_TRUE(eng::SettingsStore::getInstance().getBoolForKey("Level_Compelet_2"))
        << "level 1 was played out";
    EXPECT_GT(partial_, 200) << "drags and the items' flights redraw alone";
    EXPECT_GT(several_, 20) << "the dragged item and what moves elsewhere, apart";
    EXPECT_GT(resized_, 5) << "items that leave or come redraw alone too";
}

}  // namespace
}  // namespace menus
