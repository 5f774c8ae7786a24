// Each level played by the autoplayer through the real program's session,
// drawn the way the window draws: only under the damage the frame
// signatures tell, in as many rectangles as they give. Every frame must be
// the frame drawn in full, pixel for pixel.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Classes/GameState.h"
#include "desktop/autoplay/player.h"
#include "desktop/autoplay/view.h"
#include "desktop/game_link.h"
#include "desktop/session.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/render/pixman_renderer.h"
#include "engine/scene/frame_signature.h"
#include "engine/sound/sdl/sdl_sound_length.h"
#include "tests/media-support/temp_dir.h"

namespace autoplaytest {
namespace {

struct Counts {
    int frames = 0, partial = 0, several = 0, resized = 0;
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
        session.recordFrame(wanted_);
        std::vector<eng::Rect> damage;
        const eng::Rect screen(0, 0, float(shared.width()), float(shared.height()));
        const bool partial = drawn_ && wanted_.damageSince(shown_, screen, damage);
        if (partial) {
            session.drawFrame(damage);
            ++counts_.partial;
            if (damage.size() > 1) ++counts_.several;
            if (wanted_.size() != shown_.size()) ++counts_.resized;
        } else {
            session.drawFrame();
        }
        ++counts_.frames;
        drawn_ = true;
        shown_.swap(wanted_);

        eng::Director::getInstance()->drawScene(full_);
        const std::vector<uint32_t>& want = full_.framebuffer().pixels;
        if (shared.framebuffer().pixels == want) return;
        // A kept resampled copy may round a channel by one or two against
        // the other renderer's fresh one: then this renderer's own full
        // redraw is the frame to match.
        const std::vector<uint32_t> limited = shared.framebuffer().pixels;
        session.drawFrame();
        ASSERT_TRUE(limited == shared.framebuffer().pixels)
            << "step " << session.tick() << ": the damage missed pixels (" << damage.size() << " rectangles)";
    }

    eng::testing_support::TempDir data_;
    eng::PixmanRenderer full_;
    eng::FrameSignature shown_, wanted_;
    bool drawn_ = false;
    Counts counts_;
};

TEST_P(DamageLevelsTest, EveryFrameRedrawnUnderItsDamageIsTheFullFrame) {
    const int level = GetParam();
    const std::string screen = "Level_" + std::to_string(level);
    eng::LogCapture quiet;
    std::unique_ptr<eng::Application> app = desk::createGame();
    desk::muteGame();
    desk::SessionSetup setup{app.get(), desk::openLevelSelect, desk::gameState, 7, true, eng::sdlSoundLength,
                             {}, false};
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
    // Most frames change only parts; some change in several places at once,
    // or add and remove pictures, and those are partial too.
    EXPECT_GT(counts_.partial, counts_.frames * 3 / 4) << counts_.frames << " frames";
    EXPECT_GT(counts_.several, 0);
    EXPECT_GT(counts_.resized, 0);
    std::printf("%s: %d frames, %d partial, %d in several rectangles, %d with pictures added or removed\n",
                screen.c_str(), counts_.frames, counts_.partial, counts_.several, counts_.resized);
}

INSTANTIATE_TEST_SUITE_P(Levels, DamageLevelsTest, ::testing::Range(1, 8));

}  // namespace
}  // namespace autoplaytest
