// Level 7 played by touches alone: from the level select, a whole pizza, a
// replay and a second one, then the level button back to the level select.
#include <fstream>
#include <memory>
#include <sstream>

#include "GameState.h"
#include "LevelScreen.h"
#include "level7_fixture.h"

namespace level7test {
namespace {

using eng::Vec2;

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(Level7Test, PlayedByTouchFromTheLevelSelectTwiceAndBack) {
    ASSERT_TRUE(writeBakedPizza(savedPath(), kTopping));
    for (int i = 1; i <= 7; ++i) game::setLevelUnlocked(i, true);
    const std::string flagsBefore = fileText(dir_.file("settings.xml"));
    h().run(LevelScreen::createScene());
    h().stepSeconds(3.0f);
    h().tap(centreOnScreen("Level_Icon_7"));
    ASSERT_TRUE(h().stepUntil([&] { return level() != nullptr; }, 3.0f));
    ASSERT_TRUE(settle());
    const auto whole = canvas()->copyTexture();

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int taps = eatAll();
        EXPECT_LT(taps, Level_7::kEatPoints / 2);  // a bite eats several points
        ASSERT_TRUE(popupStarted());
        // Hardly a crumb of the pizza is left.
        const eng::TexturePtr now = canvas()->getTexture();
        size_t served = 0, left = 0;
        for (size_t k = 0; k < whole->pixels().size(); ++k) {
            served += (whole->pixels()[k] >> 24) != 0;
            left += (now->pixels()[k] >> 24) != 0;
        }
        EXPECT_LT(left * 10, served);
        ASSERT_TRUE(h().stepUntil(
            [&] { return popupBg()->getOpacity() == 255 && popupBg()->getNumberOfRunningActions() == 0; },
            2.0f));
        h().stepSeconds(0.5f);
        EXPECT_EQ(poppedStars(), 3);
        if (round == 0) {
            pressButton("Replay_Btn");
            ASSERT_TRUE(h().stepUntil([&] { return popupBg()->getNumberOfRunningActions() == 0; }, 2.0f));
            EXPECT_TRUE(whole->pixels() == canvas()->getTexture()->pixels());
        }
    }
    pressButton("Level_Btn");
    ASSERT_TRUE(settle());
    EXPECT_NE(h().findNode("Level_Layer"), nullptr);
    EXPECT_EQ(plays("click.mp3"), 2u);
    EXPECT_EQ(plays("bakingok.mp3"), 2u);
    // Eating stores nothing: the flags on disk are as they were.
    EXPECT_EQ(fileText(dir_.file("settings.xml")), flagsBefore);
    for (int i = 1; i <= 7; ++i) EXPECT_TRUE(game::isLevelUnlocked(i)) << i;
}

// The canvas is the design canvas, one texel per design unit, whatever the
// window's pixels: taps land where the finger is.
TEST_F(Level7Test, ABigWindowBitesWhereTheFingerIs) {
    h_.reset();
    h_ = std::make_unique<eng::testing::Harness>(eng::Size{1024, 768}, eng::Size{2048, 1536});
    serve();
    EXPECT_EQ(canvas()->getPixelWidth(), 1024);
    EXPECT_EQ(canvas()->getPixelHeight(), 768);
    EXPECT_TRUE(level()->servesSavedPizza());
    h().tap(centre(62));
    EXPECT_EQ(alpha(centre(62)), 0);
    EXPECT_EQ(sprite("Bite_Probe")->getPosition(), centre(62));
    EXPECT_TRUE(eaten(62));
}

}  // namespace
}  // namespace level7test
