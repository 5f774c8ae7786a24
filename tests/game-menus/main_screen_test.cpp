// The title screen through the harness: intro, toggles, title jingle, play
// button and back key.
#include "MainScreen.h"

#include "engine/base/log.h"
#include "menu_fixture.h"

namespace menus {
namespace {

class MainScreenTest : public MenuTest {
protected:
    void open() { h().run(MainScreen::createScene()); }
    // Past the play button's scale-in and the props' entrances.
    void openSettled() {
        open();
        h().stepSeconds(1.0f);
    }
};

TEST_F(MainScreenTest, FirstStartShowsBothOnAndClearsTheLevelSelectFlag) {
    isMainScreen = true;
    open();
    EXPECT_FALSE(isMainScreen);
    EXPECT_EQ(picture("Sound_Btn"), "sound.png");
    EXPECT_EQ(picture("Music_Btn"), "musicon.png");
    EXPECT_FLOAT_EQ(eng::SoundEngine::getInstance().getEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(eng::SoundEngine::getInstance().getBackgroundMusicVolume(), 0.2f);
}

TEST_F(MainScreenTest, MuteFlagsSetBeforeCreationShowTheMutedIcons) {
    struct Case {
        bool soundMuted, musicMuted;
        const char *soundPicture, *musicPicture;
        float effects, music;
    };
    const Case cases[] = {
        {true, false, "mute.png", "musicon.png", 0.0f, 0.2f},
        {false, true, "sound.png", "musicoff.png", 1.0f, 0.0f},
        {true, true, "mute.png", "musicoff.png", 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.soundPicture) + " " + c.musicPicture);
        isSoundOnOff = c.soundMuted;
        isMusicOnOff = c.musicMuted;
        open();
        EXPECT_EQ(picture("Sound_Btn"), c.soundPicture);
        EXPECT_EQ(picture("Music_Btn"), c.musicPicture);
        EXPECT_FLOAT_EQ(eng::SoundEngine::getInstance().getEffectsVolume(), c.effects);
        EXPECT_FLOAT_EQ(eng::SoundEngine::getInstance().getBackgroundMusicVolume(), c.music);
    }
}

TEST_F(MainScreenTest, TogglesSwitchPictureVolumeAndFlag) {
    struct Case {
        const char* button;
        bool* flag;
        const char *onPicture, *offPicture;
        bool music;
        float onVolume;
    };
    const Case cases[] = {
        {"Sound_Btn", &isSoundOnOff, "sound.png", "mute.png", false, 1.0f},
        {"Music_Btn", &isMusicOnOff, "musicon.png", "musicoff.png", true, 0.2f},
    };
    auto volume = [](bool music) {
        auto& s = eng::SoundEngine::getInstance();
        return music ? s.getBackgroundMusicVolume() : s.getEffectsVolume();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        openSettled();
        sound().clearTimeline();
        const eng::Vec2 at = centreOnScreen(c.button);

        h().tap(at);
        EXPECT_EQ(picture(c.button), c.offPicture);
        EXPECT_TRUE(*c.flag);
        EXPECT_FLOAT_EQ(volume(c.music), 0.0f);
        // The click is heard at full volume: it plays before the mute.
        const auto clicks = sound().events("play", "click.mp3");
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_FLOAT_EQ(clicks[0].volume, 1.0f);

        // Still bouncing: a second tap is ignored.
        h().tap(at);
        EXPECT_EQ(picture(c.button), c.offPicture);
        EXPECT_EQ(plays("click.mp3"), 1u);

        h().stepSeconds(0.5f);
        h().tap(at);
        EXPECT_EQ(picture(c.button), c.onPicture);
        EXPECT_FALSE(*c.flag);
        EXPECT_FLOAT_EQ(volume(c.music), c.onVolume);
        EXPECT_EQ(plays("click.mp3"), 2u);
        // The other toggle is untouched.
        EXPECT_FALSE(isSoundOnOff);
        EXPECT_FALSE(isMusicOnOff);
    }
}

TEST_F(MainScreenTest, TitleIgnoresTapsWhileItsJingleRuns) {
    open();
    auto* title = sprite("Main_Title");
    EXPECT_EQ(title->getOpacity(), MainScreen::kTitleBusy);
    h().stepSeconds(1.0f);
    ASSERT_EQ(plays("Title_Snd.mp3"), 1u);
    EXPECT_TRUE(sound().isPlaying("Title_Snd.mp3"));

    h().tap(centreOnScreen("Main_Title"));
    h().stepSeconds(0.25f);
    EXPECT_EQ(plays("Title_Snd.mp3"), 1u);
    EXPECT_FLOAT_EQ(title->getSkewX(), 0.0f);
    EXPECT_TRUE(sound().events("stop").empty());
    EXPECT_TRUE(sound().isPlaying("Title_Snd.mp3"));

    // The intro jingle is cut at 0.2 + 2.05 s, and the title is ready again.
    ASSERT_TRUE(h().stepUntil([&] { return title->getOpacity() == MainScreen::kTitleReady; }, 2.0f));
    EXPECT_NEAR(seconds(), 2.25, 1.5 / 60);
    EXPECT_FALSE(sound().isPlaying("Title_Snd.mp3"));
}

TEST_F(MainScreenTest, ReadyTitleReplaysTheJingleWithTheWobble) {
    open();
    auto* title = sprite("Main_Title");
    h().stepSeconds(2.5f);
    ASSERT_EQ(title->getOpacity(), MainScreen::kTitleReady);
    sound().clearTimeline();
    h().touchDown(centreOnScreen("Main_Title"));
    eng::SoundEngine::getInstance().playEffect("click.mp3");  // something playing to be stopped
    h().touchUp(centreOnScreen("Main_Title"));

    EXPECT_EQ(title->getOpacity(), MainScreen::kTitleBusy);
    EXPECT_FALSE(sound().isPlaying("click.mp3"));
    EXPECT_EQ(plays("Title_Snd.mp3"), 1u);
    h().stepSeconds(0.5f);
    EXPECT_NEAR(title->getSkewX(), 10.0f, 0.5f);
    h().stepSeconds(1.0f);
    EXPECT_NEAR(title->getSkewX(), -10.0f, 0.5f);
    // A tap in the middle of it does nothing.
    h().tap(centreOnScreen("Main_Title"));
    EXPECT_EQ(plays("Title_Snd.mp3"), 1u);

    ASSERT_TRUE(h().stepUntil([&] { return title->getOpacity() == MainScreen::kTitleReady; }, 1.0f));
    EXPECT_FLOAT_EQ(title->getSkewX(), 0.0f);
    h().stepSeconds(0.1f);
    EXPECT_FALSE(sound().isPlaying("Title_Snd.mp3"));
    h().tap(centreOnScreen("Main_Title"));
    EXPECT_EQ(plays("Title_Snd.mp3"), 2u);
}

TEST_F(MainScreenTest, PlayButtonWaitsForItsScaleIn) {
    open();
    h().stepSeconds(0.3f);
    h().tap({512, 300});
    EXPECT_EQ(plays("click.mp3"), 0u);
    h().stepSeconds(1.0f);
    EXPECT_FALSE(h().director().isInTransition());
    EXPECT_NE(h().findNode("Main_Title"), nullptr);
}

TEST_F(MainScreenTest, TwoQuickTapsOnPlayScheduleOneSceneChange) {
    openSettled();
    eng::LogCapture log;
    eng::Scene* title = h().scene();
    h().tap({512, 300});
    const double pressed = seconds();
    h().stepSeconds(0.1f);
    h().tap({520, 310});
    EXPECT_EQ(plays("click.mp3"), 1u);
    EXPECT_FALSE(log.contains("already scheduled"));

    ASSERT_TRUE(h().stepUntil([&] { return h().scene() != title; }, 1.0f));
    EXPECT_NEAR(seconds() - pressed, 0.4, 1.5 / 60);
    EXPECT_TRUE(h().director().isInTransition());
    EXPECT_NE(h().findNode("Level_Layer"), nullptr);
    EXPECT_EQ(fadeSteps(), 12);  // 0.2 s
    eng::Scene* levels = h().scene();
    h().stepSeconds(1.0f);
    EXPECT_EQ(h().scene(), levels);
}

TEST_F(MainScreenTest, BackKeyAsksForTheExitDialogAndStays) {
    openSettled();
    eng::Scene* title = h().scene();
    h().keyRelease(7);  // not the back key
    h().keyPress(eng::testing::Harness::kBackKey);
    EXPECT_EQ(plays("tapbutton.mp3"), 0u);
    EXPECT_EQ(host().calls().size(), 0u);

    h().keyRelease(eng::testing::Harness::kBackKey);
    EXPECT_EQ(plays("tapbutton.mp3"), 1u);
    ASSERT_EQ(host().calls().size(), 1u);
    EXPECT_EQ(host().calls()[0].name, "showExitDialog");
    h().stepSeconds(1.0f);
    EXPECT_EQ(h().scene(), title);
    EXPECT_FALSE(h().director().isInTransition());
}

}  // namespace
}  // namespace menus
