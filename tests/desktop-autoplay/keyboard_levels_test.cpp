// Each level played from the keyboard alone: the autoplayer decides where to
// touch, but its hands are the arrow keys and Space on the keyboard pointer
// (desktop/key_pointer.h). Every touch the game gets is one the pointer made,
// on its grid of 16-unit steps from the centre, so every gesture of every
// level (drags, kneading, cutting along the dashes, stirring) must work at
// the pointer's precision.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Classes/GameState.h"
#include "desktop/autoplay/player.h"
#include "desktop/autoplay/view.h"
#include "desktop/game_link.h"
#include "desktop/key_pointer.h"
#include "desktop/session.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/sound/sdl/sdl_sound_length.h"
#include "tests/media-support/temp_dir.h"

namespace autoplaytest {
namespace {

using desk::KeyPointer;
using desk::StepEvent;
using T = StepEvent::Type;

// Presses arrow keys, one tap at a time, until the pointer is as near a
// wanted point as its steps allow; Space is the finger.
class KeyHands {
  public:
    void operator()(desk::Session& session, const StepEvent& wanted) {
        std::vector<StepEvent> out;
        if (wanted.type == T::Down || wanted.type == T::Move || wanted.type == T::Up) walkTo(wanted.pos, out);
        if (wanted.type == T::Down) pointer_.fingerDown(KeyPointer::Finger::Space, out);
        if (wanted.type == T::Up) pointer_.fingerUp(KeyPointer::Finger::Space, out);
        if (wanted.type == T::KeyBack) out.push_back(wanted);
        for (StepEvent& e : out) {
            e.step = session.tick();
            if (e.type == T::Down) ++downs_;
            session.input(e);
        }
    }
    int downs() const { return downs_; }

  private:
    // The longer way first each tap, so the path keeps near the straight line.
    void walkTo(eng::Vec2 to, std::vector<StepEvent>& out) {
        for (;;) {
            const eng::Vec2 d = to - pointer_.position();
            const bool across = std::fabs(d.x) >= std::fabs(d.y);
            const float far = across ? d.x : d.y;
            if (std::fabs(far) <= KeyPointer::kStep / 2) return;
            const KeyPointer::Dir dir = across ? (far > 0 ? KeyPointer::Dir::Right : KeyPointer::Dir::Left)
                                               : (far > 0 ? KeyPointer::Dir::Up : KeyPointer::Dir::Down);
            const eng::Vec2 before = pointer_.position();
            // A tap: let go well before a held key would glide.
            pointer_.press(dir, clock_, out);
            pointer_.release(dir, clock_ + KeyPointer::kHoldDelay / 4, out);
            clock_ += 1;
            if (pointer_.position() == before) return;  // at the canvas's edge
        }
    }

    KeyPointer pointer_;
    double clock_ = 0;
    int downs_ = 0;
};

class KeyboardLevelsTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        eng::setWritablePath(data_.path());
        eng::setAssetsPath(CRUSTLING_ASSETS_DIR);
    }
    void TearDown() override { eng::setWritablePath(""); }
    eng::testing_support::TempDir data_;
};

TEST_P(KeyboardLevelsTest, TheKeyboardPointerPlaysTheLevelToItsEnd) {
    const int level = GetParam();
    const std::string screen = "Level_" + std::to_string(level);
    eng::LogCapture quiet;
    std::unique_ptr<eng::Application> app = desk::createGame();
    desk::muteGame();
    desk::SessionSetup setup{
        app.get(), desk::openLevelSelect, desk::gameState, 11, true, eng::sdlSoundLength, {}, false};
    desk::Session session(setup);
    ASSERT_TRUE(session.launch());
    for (int l = 2; l <= 7; ++l) game::setLevelUnlocked(l, l <= level);
    desk::autoplay::Autoplayer player(desk::autoplay::Course{level, level});
    KeyHands hands;
    player.setHands([&hands](desk::Session& s, const StepEvent& e) { hands(s, e); });
    bool reached = false, left = false;
    std::optional<int> end;
    int downsBefore = 0;
    for (int step = 0; step < 60 * 300 && !end && !left; ++step) {
        const bool on = desk::autoplay::SceneView::current().screen() == screen;
        if (on && !reached) downsBefore = hands.downs();
        left = reached && !on;
        reached = reached || on;
        end = player.beforeStep(session);
        session.advance();
    }

    EXPECT_TRUE(reached) << screen << " never showed";
    EXPECT_TRUE(left || end == 0) << "the keyboard did not finish " << screen << " (autoplayer code "
                                  << end.value_or(-1) << ")";
    EXPECT_GT(hands.downs(), downsBefore) << "the level was played by touches of the pointer";
    if (level < 7) {
        EXPECT_TRUE(game::isLevelUnlocked(level + 1)) << "finishing " << screen << " opens the next";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, KeyboardLevelsTest, ::testing::Range(1, 8));

}  // namespace
}  // namespace autoplaytest
