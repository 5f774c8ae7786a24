// Level 4 as it opens: the tomato already on its way, its dashed lines made
// and hidden, the hint hand, the next button out of reach, the back key and
// a level without its art.
#include <filesystem>

#include "LevelScreen.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "level4_fixture.h"

namespace level4test {
namespace {

TEST_F(Level4Test, TheLevelSelectsFourthButtonOpensIt) {
    for (int n = 1; n <= 4; ++n) game::setLevelUnlocked(n, true);
    h().run(LevelScreen::createScene());
    h().stepSeconds(3.0f);
    h().drag({900, 400}, {100, 400});  // the strip scrolled to level 4
    h().stepSeconds(0.5f);
    const Vec2 button = centreOnScreen("Level_Icon_4");
    ASSERT_GT(button.x, 0);
    ASSERT_LT(button.x, 1024);
    h().tap(button);
    ASSERT_TRUE(h().stepUntil([&] { return h().findNode("Level_4") != nullptr; }, 3.0f));
    ASSERT_TRUE(settle());
    EXPECT_EQ(l()->putItem(), 1);
    EXPECT_TRUE(waitForThumb(1));
}

TEST_F(Level4Test, TomatoIsOnItsWayWhenTheSceneFirstShows) {
    start();
    Sprite* plate = sprite("Plate");
    EXPECT_EQ(l()->putItem(), 1);
    EXPECT_EQ(l()->toolStep(), 1);
    EXPECT_TRUE(l()->canPick());
    EXPECT_GT(plate->getNumberOfRunningActions(), 0u);
    EXPECT_LT(plate->getPositionX(), 1490);
    EXPECT_GT(thumb(1)->getNumberOfRunningActions(), 0u);
    // The tomato's seven lines of four dashes exist, hidden; no other topping's yet.
    for (int n = 1; n <= 7; ++n) {
        ASSERT_EQ(line(1, n).size(), 4u) << "line " << n;
        for (Sprite* d : line(1, n)) EXPECT_FALSE(d->isVisible());
    }
    EXPECT_TRUE(line(1, 8).empty());
    EXPECT_TRUE(line(2, 1).empty());
    // The others wait right of the screen.
    for (int i = 2; i <= Level_4::kPieces; ++i) EXPECT_EQ(thumb(i)->getPosition(), (Vec2{1290, 384})) << i;

    ASSERT_TRUE(waitForThumb(1));
    EXPECT_EQ(plate->getPosition(), (Vec2{890, 384}));
    EXPECT_EQ(thumb(1)->getPosition(), (Vec2{890, 384}));
}

TEST_F(Level4Test, HintHandShowsTheWayToTheBoardUntilAThumbIsTaken) {
    start();
    Sprite* hand = sprite("Hint_Hand");
    h().stepSeconds(0.45f);
    EXPECT_FALSE(hand->isVisible());
    h().stepSeconds(0.1f);
    ASSERT_TRUE(hand->isVisible());
    EXPECT_LE(hand->getPositionX(), 890);  // from the plate, just set off
    EXPECT_GT(hand->getPositionX(), 850);
    EXPECT_NEAR(hand->getPositionY(), 384, 0.01f);
    h().stepSeconds(1.5f);
    EXPECT_NEAR(hand->getPosition().distance(kBoardRing), 0, 0.5f);

    ASSERT_TRUE(waitForThumb(1));
    h().touchDown(centreOnScreen(thumb(1)));
    EXPECT_EQ(l()->thumbNo(), 1);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(h().findNode("Ring_Board")->isVisible());
    EXPECT_EQ(plays("tapbutton.mp3"), 1u);
    EXPECT_FALSE(thumb(1)->getChildByTag(Level_4::kShadowTag)->isVisible());
}

TEST_F(Level4Test, NextButtonCannotBeHitBeforeTheEnd) {
    start();
    h().stepSeconds(1.0f);
    h().tap({983, 723.94f});
    EXPECT_EQ(plays("click.mp3"), 0u);
    EXPECT_EQ(host().count("showFullAd"), 0u);
    EXPECT_EQ(sprite("Next_Btn")->getScale(), 0);
    EXPECT_FALSE(game::isLevelUnlocked(5));
}

TEST_F(Level4Test, BackKeyOpensTheLevelSelectAtOnce) {
    start();
    playPiece(1);
    h().touchDown(centreOnScreen(thumb(2)));
    const size_t taps = plays("tapbutton.mp3");
    h().keyRelease(eng::testing::Harness::kBackKey);
    h().step();
    EXPECT_NE(h().findNode("Level_Layer"), nullptr);
    EXPECT_EQ(h().findNode("Level_4"), nullptr);
    EXPECT_FALSE(h().director().isInTransition());
    EXPECT_FALSE(sound().events("stop").empty());
    EXPECT_EQ(plays("tapbutton.mp3"), taps + 1);
}

// Without a single picture the level still builds and takes touches.
TEST_F(Level4Test, MissingArtIsLoggedAndNothingBreaks) {
    const std::string empty = dir_.file("no-art");
    std::filesystem::create_directories(empty);
    eng::setAssetsPath(empty);
    eng::LogCapture logs;
    start();
    ASSERT_NE(l(), nullptr);
    EXPECT_TRUE(logs.contains("Tomato1.png"));
    EXPECT_TRUE(logs.contains("Line_Dash.png"));
    h().stepSeconds(1.0f);
    h().drag({890, 384}, kBoardRing);
    h().drag({435, 466.4f}, {435, 316.4f});
    h().tap({983, 723.94f});
    h().stepSeconds(1.0f);
    EXPECT_EQ(l()->putItem(), 1);
    EXPECT_EQ(l()->thumbNo(), 0);
}

}  // namespace
}  // namespace level4test
