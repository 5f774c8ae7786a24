// Level 7's end: the tasty popup on the last point, its stars, the taps it
// ignores, the replay and the level button.
#include "LevelScreen.h"
#include "level7_fixture.h"

namespace level7test {
namespace {

using eng::Vec2;

TEST_F(Level7Test, ThePopupOpensOnTheTapThatEatsTheLastPoint) {
    serve();
    // Point by point in table order: the popup waits for the very last one.
    for (int i = 1; i <= Level_7::kEatPoints; ++i) {
        if (eaten(i)) continue;
        h().tap(centre(i));
        EXPECT_EQ(popupStarted(), eatenPoints() == Level_7::kEatPoints) << "after point " << i;
        EXPECT_EQ(level()->eatenCount(), eatenPoints() + 1);
    }
    EXPECT_TRUE(popupStarted());
    eng::Sprite* sign = sprite("Tap_Sign");
    EXPECT_EQ(sign->getScaleY(), 0);
    EXPECT_EQ(sign->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(plays("bakingok.mp3"), 0u);
    h().stepSeconds(0.35f);
    EXPECT_EQ(plays("bakingok.mp3"), 1u);
    h().stepSeconds(0.2f);
    EXPECT_EQ(popupBg()->getOpacity(), 255);
    EXPECT_EQ(h().findNode("Popup_Layer")->getScale(), 1);
}

// Any number of bites beside the last point leave the popup closed.
TEST_F(Level7Test, ManyBitesBesideTheLastPointDoNotFinish) {
    serve();
    const int last = 80;  // the leftmost point
    eatAllBut(last);
    ASSERT_EQ(eatenPoints(), Level_7::kEatPoints - 1);
    ASSERT_FALSE(eaten(last));
    for (int i = 0; i < 60; ++i) h().tap({600.0f + float(i % 6) * 20, 250.0f + float(i / 6) * 35});
    for (int i = 0; i < 20; ++i) h().tap({100.0f + float(i) * 40, 720});
    EXPECT_FALSE(popupStarted());
    EXPECT_EQ(level()->eatenCount(), Level_7::kEatPoints);
    h().tap({centre(last).x - 40, centre(last).y + 40});  // its box corner is enough
    EXPECT_TRUE(popupStarted());
}

TEST_F(Level7Test, StarsRateTheSecondsTaken) {
    struct Case {
        int timeCnt, stars;
    };
    for (const Case c : {Case{39, 3}, Case{40, 2}, Case{70, 2}, Case{71, 1}}) {
        SCOPED_TRACE(c.timeCnt);
        TearDown();
        SetUp();
        serve();
        eatAllBut(80);
        ASSERT_TRUE(h().stepUntil([&] { return level()->timeCount() == c.timeCnt; }, 80.0f));
        h().tap(centre(80));
        ASSERT_TRUE(popupStarted());
        EXPECT_EQ(level()->starCount(), c.stars);
        h().stepSeconds(2.0f);
        EXPECT_EQ(level()->timeCount(), c.timeCnt);  // the count stopped
        EXPECT_EQ(poppedStars(), c.stars);
        for (int i = c.stars + 1; i <= 3; ++i)
            EXPECT_EQ(sprite("Star_" + std::to_string(i))->getScale(), 0) << i;
    }
}

TEST_F(Level7Test, TapsWhileThePopupOpensOrIsOpenDoNotBite) {
    serve();
    eatAll();
    ASSERT_TRUE(popupStarted());
    const Vec2 spots[] = {{512, 419}, {400, 500}, {620, 300}};
    const int eatenCnt = level()->eatenCount();
    const auto before = canvas()->copyTexture();
    const size_t bites = plays("bite.mp3"), crumbsBefore = crumbs();
    h().tap(spots[0]);  // opening
    ASSERT_TRUE(h().stepUntil([&] { return popupBg()->getNumberOfRunningActions() == 0; }, 2.0f));
    h().tap(spots[1]);  // open, beside the buttons
    h().tap(spots[2]);
    EXPECT_TRUE(before->pixels() == canvas()->getTexture()->pixels());
    EXPECT_EQ(plays("bite.mp3"), bites);
    EXPECT_EQ(crumbs(), crumbsBefore);
    EXPECT_EQ(level()->eatenCount(), eatenCnt);
    EXPECT_EQ(plays("click.mp3"), 0u);
}

TEST_F(Level7Test, ButtonsWaitUntilThePopupHasOpened) {
    serve();
    eatAll();
    h().stepSeconds(0.2f);
    ASSERT_TRUE(popupBg()->getNumberOfRunningActions() > 0);
    pressButton("Level_Btn");
    pressButton("Replay_Btn");
    EXPECT_EQ(plays("click.mp3"), 0u);
    EXPECT_NE(level(), nullptr);
}

// Replay serves every pixel of the picture again, every point uneaten, and
// the count waits for the next bite.
TEST_F(Level7Test, ReplayServesTheWholePizzaAgain) {
    serve();
    const auto whole = canvas()->copyTexture();
    h().stepSeconds(0.5f);
    eatAll();
    ASSERT_TRUE(h().stepUntil(
        [&] { return popupBg()->getOpacity() == 255 && popupBg()->getNumberOfRunningActions() == 0; }, 2.0f));
    ASSERT_FALSE(whole->pixels() == canvas()->getTexture()->pixels());
    h().stepSeconds(1.0f);

    pressButton("Replay_Btn");
    EXPECT_EQ(plays("click.mp3"), 1u);
    h().stepSeconds(0.3f);
    EXPECT_EQ(popupBg()->getOpacity(), 255);  // the press still plays
    h().stepSeconds(0.15f);
    EXPECT_EQ(popupBg()->getOpacity(), 0);
    EXPECT_EQ(h().findNode("Popup_Layer")->getScale(), 0);
    EXPECT_TRUE(whole->pixels() == canvas()->getTexture()->pixels());
    EXPECT_EQ(eatenPoints(), 0);
    EXPECT_EQ(level()->eatenCount(), 1);
    EXPECT_EQ(level()->timeCount(), 1);
    EXPECT_GT(sprite("Tap_Sign")->getNumberOfRunningActions(), 0u);
    // Until the press's second is over, a tap does not bite yet.
    const size_t bites = plays("bite.mp3");
    h().tap(centre(20));
    EXPECT_EQ(alpha(centre(20)), 255);
    EXPECT_EQ(plays("bite.mp3"), bites);
    EXPECT_EQ(level()->eatenCount(), 1);
    h().stepSeconds(0.4f);
    EXPECT_GT(sprite("Tap_Sign")->getScaleY(), 0.7f);

    // The count stays at 1 until the next bite, then counts again.
    ASSERT_TRUE(h().stepUntil([&] { return popupBg()->getNumberOfRunningActions() == 0; }, 1.0f));
    h().stepSeconds(2.0f);
    EXPECT_EQ(level()->timeCount(), 1);
    h().tap(centre(50));
    EXPECT_EQ(alpha(centre(50)), 0);
    EXPECT_GT(level()->eatenCount(), 1);
    h().stepSeconds(1.05f);
    EXPECT_EQ(level()->timeCount(), 2);

    // And the second pizza finishes like the first.
    eatAll();
    EXPECT_TRUE(popupStarted());
    EXPECT_EQ(level()->starCount(), 3);
}

TEST_F(Level7Test, TheLevelButtonLeadsToTheLevelSelect) {
    serve();
    eatAll();
    ASSERT_TRUE(h().stepUntil(
        [&] { return popupBg()->getOpacity() == 255 && popupBg()->getNumberOfRunningActions() == 0; }, 2.0f));
    h().stepSeconds(0.3f);
    eng::Sprite* button = sprite("Level_Btn");
    EXPECT_NEAR(button->getScale(), 0.8f, 1e-4);
    h().touchDown(centreOnScreen("Level_Btn"));
    h().touchUp(centreOnScreen("Level_Btn"));
    EXPECT_EQ(plays("click.mp3"), 1u);
    ASSERT_TRUE(h().director().isInTransition());
    const int steps = fadeSteps();
    EXPECT_NEAR(steps, 30, 2);
    EXPECT_NE(h().findNode("Level_Layer"), nullptr);
    EXPECT_EQ(h().findNode("Level_7"), nullptr);
}

TEST_F(Level7Test, TheLevelSelectsSeventhButtonOpensTheLevel) {
    ASSERT_TRUE(writeBakedPizza(savedPath(), kTopping));
    for (int i = 1; i <= 7; ++i) game::setLevelUnlocked(i, true);
    h().run(LevelScreen::createScene());
    h().stepSeconds(3.0f);
    h().tap(centreOnScreen("Level_Icon_7"));
    ASSERT_TRUE(h().stepUntil([&] { return level() != nullptr; }, 3.0f));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(level()->servesSavedPizza());
    h().tap(centre(60));
    EXPECT_EQ(plays("bite.mp3"), 1u);
}

}  // namespace
}  // namespace level7test
