// Level 2 played by touches alone, from the level select to the popup's
// Next button.
#include "GameState.h"
#include "LevelScreen.h"
#include "Screens.h"
#include "level2_fixture.h"

namespace level2test {
namespace {

TEST_F(Level2Test, PlayedByTouchFromTheLevelSelectToTheStars) {
    game::setLevelUnlocked(1, true);
    game::setLevelUnlocked(2, true);
    h().run(LevelScreen::createScene());
    h().stepSeconds(3.0f);
    h().tap(centreOnScreen("Level_Icon_2"));
    ASSERT_TRUE(h().stepUntil([&] { return level() != nullptr; }, 2.0f));
    ASSERT_TRUE(settle());
    EXPECT_EQ(host().count("showFullAd"), 1u);  // the level select's

    // Each container is dragged from where it stands to the bowl, in a slow
    // child's drag of twenty moves.
    for (int mode = 1; mode <= Level_2::kContainers; ++mode) {
        ASSERT_TRUE(h().stepUntil([&] { return enabled(mode); }, 5.0f)) << kContainer[mode];
        h().stepSeconds(0.4f);
        h().drag(centreOnScreen(item(mode)), {330, 520}, 20);
        EXPECT_EQ(item(mode)->getOpacity(), game::kWaiting) << kContainer[mode];
    }
    ASSERT_TRUE(h().stepUntil([&] { return sprite("Spoon")->getOpacity() == game::kEnabled; }, 5.0f));
    h().stepSeconds(0.5f);

    // Three strokes: two cycles and a lifted finger, then the rest in one go.
    grabSpoon();
    stir(230);
    release();
    EXPECT_EQ(level()->mixCycle(), 2);
    grabSpoon();
    stir(400);
    release();
    ASSERT_NO_FATAL_FAILURE(waitForPopup());
    h().stepSeconds(1.0f);
    EXPECT_EQ(level()->starCount(), 3);
    EXPECT_EQ(starsShown(), 3);
    EXPECT_TRUE(game::isLevelUnlocked(3));
    EXPECT_FLOAT_EQ(bar(), 100);

    h().tap(centreOnScreen("Next_Btn"));
    EXPECT_EQ(plays("click.mp3"), 1u);
    EXPECT_EQ(host().count("showFullAd"), 2u);
    ASSERT_TRUE(settle());
    EXPECT_NE(h().findNode("Level_3"), nullptr);
}

}  // namespace
}  // namespace level2test
