// The window draws a frame only when its signature differs from the last
// one, and sleeps while the director has nothing pending. Checked on the real
// menus, step by step: equal signatures always come with equal pixels, and a
// step taken with nothing pending never changes the frame.
#include <vector>

#include "GameApp.h"
#include "engine/render/pixman_renderer.h"
#include "engine/scene/frame_signature.h"
#include "menu_fixture.h"

namespace menus {
namespace {

class StillFramesTest : public MenuTest {
  protected:
    struct Frame {
        eng::FrameSignature signature;
        std::vector<uint32_t> pixels;
    };
    Frame frame() {
        Frame f;
        h().director().drawScene(f.signature);
        h().director().drawScene(renderer_);
        f.pixels = renderer_.framebuffer().pixels;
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
            if (idle) {
                ++idleSteps_;
                ASSERT_TRUE(now.signature.sameAs(last_.signature)) << "step " << h().frames() << " was idle";
            }
            last_ = std::move(now);
        }
    }
    GameApp app_;
    eng::PixmanRenderer renderer_;
    Frame last_;
    int same_ = 0, differ_ = 0, idleSteps_ = 0;
};

TEST_F(StillFramesTest, TitleToLevelSelectAndBack) {
    ASSERT_TRUE(app_.applicationDidFinishLaunching());
    last_ = frame();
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
}

}  // namespace
}  // namespace menus
