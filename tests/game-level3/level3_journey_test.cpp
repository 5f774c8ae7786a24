// Level 3 played by touches alone, from the level select to Next.
#include "GameState.h"
#include "LevelScreen.h"
#include "Screens.h"
#include "level3_fixture.h"

namespace level3test {
namespace {

TEST_F(Level3Test, PlayedByTouchFromTheLevelSelectToNext) {
    for (int n = 1; n <= 3; ++n) game::setLevelUnlocked(n, true);
    h().run(LevelScreen::createScene());
    h().stepSeconds(3.0f);
    // Level 3's button lies right of the screen until the strip is dragged left.
    h().drag({900, 400}, {500, 400});
    const Vec2 icon = centreOnScreen("Level_Icon_3");
    ASSERT_LT(icon.x, 1024);
    h().tap(icon);
    ASSERT_TRUE(h().stepUntil([&] { return level() != nullptr; }, 2.0f));
    ASSERT_TRUE(settle());
    EXPECT_EQ(host().count("showFullAd"), 1u);  // the level select's

    ASSERT_NO_FATAL_FAILURE(land());
    ASSERT_NO_FATAL_FAILURE(handRolling());
    EXPECT_LT(level()->timeLeft(), Level_3::kStartTime);
    ASSERT_NO_FATAL_FAILURE(rollToBase());
    ASSERT_NO_FATAL_FAILURE(baseToPan());
    paintCoat(kMustardDipFinger);
    EXPECT_EQ(sprite("Mustard")->getOpacity(), game::kWaiting);
    paintCoat(kChilliDipFinger);
    EXPECT_TRUE(game::isLevelUnlocked(4));
    h().stepSeconds(1.0f);

    const size_t clicks = plays("click.mp3");
    h().tap(centreOnScreen("Next_Btn"));
    EXPECT_EQ(plays("click.mp3"), clicks + 1);
    ASSERT_TRUE(h().stepUntil([&] { return h().findNode("Level_4") != nullptr; }, 2.0f));
}

}  // namespace
}  // namespace level3test
