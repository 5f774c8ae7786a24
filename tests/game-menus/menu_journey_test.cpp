// From launch through the title to the level select and back, as a player
// goes, with the real application object.
#include "GameApp.h"
#include "LevelScreen.h"
#include "MainScreen.h"
#include "engine/base/log.h"
#include "menu_fixture.h"

namespace menus {
namespace {

class MenuJourneyTest : public MenuTest {
  protected:
    void launch() {
        ASSERT_TRUE(app_.applicationDidFinishLaunching());
        h().stepSeconds(1.0f);
    }
    void toLevelSelect() {
        h().tap({512, 300});
        // Wait for the level layer first. The change comes about 0.4 s after the tap, and until
        // then no transition runs, so the second wait alone would end at once, still on the title.
        ASSERT_TRUE(h().stepUntil([&] { return h().findNode("Level_Layer") != nullptr; }, 1.0f));
        ASSERT_TRUE(h().stepUntil([&] { return !h().director().isInTransition(); }, 1.0f));
    }
    void toTitle() {
        h().keyRelease(eng::testing::Harness::kBackKey);
        ASSERT_TRUE(h().stepUntil([&] { return !h().director().isInTransition(); }, 1.0f));
        ASSERT_NE(h().findNode("Main_Title"), nullptr);
        h().stepSeconds(1.0f);
    }
    GameApp app_;
};

TEST_F(MenuJourneyTest, FreshInstallTitleToLevelSelectAndBack) {
    launch();
    ASSERT_NE(h().findNode("Main_Title"), nullptr);
    toLevelSelect();
    // The slide from the far end has started.
    EXPECT_LT(h().findNode("Level_Layer")->getPositionX(), -1500);
    h().stepSeconds(3.0f);
    EXPECT_FLOAT_EQ(h().findNode("Level_Layer")->getPositionX(), 0);
    // On a fresh install only level 1 is open and drawn at full opacity; the locked ones are
    // dimmed to 150.
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(sprite("Level_Icon_" + std::to_string(n))->getOpacity(), n == 1 ? 255 : 150) << n;

    h().tap({55, 720});
    ASSERT_TRUE(h().stepUntil([&] { return !h().director().isInTransition(); }, 1.0f));
    ASSERT_NE(h().findNode("Main_Title"), nullptr);
    EXPECT_FALSE(isMainScreen);
    h().stepSeconds(1.0f);
    toLevelSelect();
    EXPECT_LT(h().findNode("Level_Layer")->getPositionX(), -1500);  // slides again
}

TEST_F(MenuJourneyTest, MutedChoicesHoldAcrossTheMenus) {
    launch();
    h().tap(centreOnScreen("Sound_Btn"));
    h().tap(centreOnScreen("Music_Btn"));
    h().stepSeconds(0.5f);
    toLevelSelect();
    toTitle();
    EXPECT_EQ(picture("Sound_Btn"), "mute.png");
    EXPECT_EQ(picture("Music_Btn"), "musicoff.png");
    EXPECT_FLOAT_EQ(eng::SoundEngine::getInstance().getEffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(eng::SoundEngine::getInstance().getBackgroundMusicVolume(), 0.0f);
    // The music keeps running, only silenced.
    EXPECT_EQ(sound().music(), "BG_Sound.mp3");

    h().tap(centreOnScreen("Sound_Btn"));
    h().tap(centreOnScreen("Music_Btn"));
    EXPECT_FLOAT_EQ(eng::SoundEngine::getInstance().getEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(eng::SoundEngine::getInstance().getBackgroundMusicVolume(), 0.2f);
}

TEST_F(MenuJourneyTest, MenusWithoutTheirArtStillRun) {
    eng::testing_support::TempDir empty;
    eng::setAssetsPath(empty.path());
    eng::LogCapture log;
    game::setLevelUnlocked(1, true);
    // Both screens get the same taps, drag and back key, whether or not they have something there.
    // Passing means that a scene is still running afterwards.
    for (auto* create : {&MainScreen::createScene, &LevelScreen::createScene}) {
        h().run(create());
        h().stepSeconds(3.0f);
        h().tap({512, 300});
        h().tap({250, 240});
        h().drag({600, 100}, {300, 100});
        h().keyRelease(eng::testing::Harness::kBackKey);
        h().stepSeconds(1.0f);
        ASSERT_NE(h().scene(), nullptr);
    }
    // The log must name the missing pictures, which proves the screens really ran without their
    // art.
    EXPECT_TRUE(log.contains("main_screenbg.png"));
    EXPECT_TRUE(log.contains("levelbg1.png"));
}

}  // namespace
}  // namespace menus
