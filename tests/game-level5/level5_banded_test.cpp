// Level 5 mid-play drawn in bands, over its damage and on one thread: the
// sliding board, the clipped and scrolled panel and a pizza filling with
// toppings come out the same pixel for pixel.
#include "level5_fixture.h"
#include "tests/game-support/banded_frames.h"

namespace level5test {
namespace {

class Level5BandedTest : public Level5Test {
  protected:
    void watch(float seconds) {
        for (int i = 0; i < int(seconds * 60) && !HasFatalFailure(); ++i) {
            h().step();
            ASSERT_TRUE(frames_.draw(h().director()));
        }
    }
    gametest::BandedFrames frames_;
};

TEST_F(Level5BandedTest, ToppingsPlacedAndThePanelScrolled) {
    start();
    ASSERT_TRUE(frames_.draw(h().director()));
    watch(1.3f);  // the board, the pizza and the panel arrive
    for (int i = 0; i < 12 && !HasFatalFailure(); ++i) {
        decorate({1 + i % 4});
        watch(0.25f);
    }
    scrollPanel(300);
    watch(0.6f);
    scrollPanel(-300);
    watch(0.6f);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GE(toppingsOnPizza(), 12u);
    EXPECT_GT(frames_.bandedFlushes(), 100u) << "the full frames were split into bands";
    EXPECT_GT(frames_.partialFrames(), 30) << "and damage was redrawn alone";
}

}  // namespace
}  // namespace level5test
