// Each level played by the autoplayer through the real program's session,
// drawn the way the window draws (desktop/frame_painter.h): only under the
// damage the frame signatures tell, in as many rectangles as they give.
// Every frame must be the frame drawn in full, pixel for pixel.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Classes/GameState.h"
#include "desktop/autoplay/player.h"
#include "desktop/autoplay/view.h"
#include "desktop/frame_painter.h"
#include "desktop/game_link.h"
#include "desktop/session.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/render/pixman_renderer.h"
#include "engine/sound/sdl/sdl_sound_length.h"
#include "tests/media-support/temp_dir.h"

namespace autoplaytest {
namespace {

struct Counts {
    int frames = 0, partial = 0, several = 0;
};

class DamageLevelsTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        eng::setWritablePath(data_.path());
        eng::setAssetsPath(CRUSTLING_ASSETS_DIR);
    }
    void TearDown() override { eng::setWritablePath(""); }

    // One frame as the window makes it, checked against a full redraw.
    void frame(desk::Session& session) {
        auto& shared = eng::PixmanRenderer::shared();
        desk::FramePainter::Painted p = painter_.paint(session, false);
        ++counts_.frames;
        if (p.drawn && !p.whole) {
            ++counts_.partial;
            if (p.damage.size() > 1) ++counts_.several;
        }
        eng::Director::getInstance()->drawScene(full_);
        const eng::Pixels& want = full_.framebuffer().pixels();
        if (shared.framebuffer().pixels() == want) return;
        // A kept resampled copy may round a channel by one or two against
        // the other renderer's fresh one: then this renderer's own full
        // redraw is the frame to match.
        const eng::Pixels limited = shared.framebuffer().pixels();
        session.drawFrame();
        ASSERT_TRUE(limited == shared.framebuffer().pixels())
            << "step " << session.tick() << ": the damage missed pixels (" << p.damage.size()
            << " rectangles)";
    }

    eng::testing_support::TempDir data_;
    eng::PixmanRenderer full_;
    desk::FramePainter painter_;
    Counts counts_;
};

TEST_P(DamageLevelsTest, EveryFrameRedrawnUnderItsDamageIsTheFullFrame) {
    const int level = GetParam();
    const std::string screen = "Level_" + std::to_string(level);
    eng::LogCapture quiet;
    std::unique_ptr<eng::Application> app = desk::createGame();
    desk::muteGame();
    desk::SessionSetup setup{
        app.get(), desk::openLevelSelect, desk::gameState, 7, true, eng::sdlSoundLength, {}, false};
    desk::Session session(setup);
    ASSERT_TRUE(session.launch());
    for (int l = 2; l <= 7; ++l) game::setLevelUnlocked(l, true);
    desk::autoplay::Autoplayer player(desk::autoplay::Course{level, level});
    bool reached = false, left = false;
    std::optional<int> end;
    for (int step = 0; step < 60 * 300 && !end && !left; ++step) {
        const bool on = desk::autoplay::SceneView::current().screen() == screen;
        left = reached && !on;
        reached = reached || on;
        end = player.beforeStep(session);
        session.advance();
        frame(session);
        if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(reached) << screen << " never showed";
    EXPECT_TRUE(left || end == 0) << "the autoplayer did not finish " << screen;
    // Most frames change only parts, some in several places at once.
    EXPECT_GT(counts_.partial, counts_.frames / 2) << counts_.frames << " frames";
    EXPECT_GT(counts_.several, 0);
    std::printf("%s: %d frames, %d partial, %d in several rectangles\n", screen.c_str(), counts_.frames,
                counts_.partial, counts_.several);
}

INSTANTIATE_TEST_SUITE_P(Levels, DamageLevelsTest, ::testing::Range(1, 8));

}  // namespace
}  // namespace autoplaytest
