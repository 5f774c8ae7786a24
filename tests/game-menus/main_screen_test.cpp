// The title screen through the harness: intro, toggles, title jingle, play
// button and back key.
#include <cmath>
#include <iterator>
#include <random>

#include "MainScreen.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "menu_fixture.h"

namespace menus {
namespace {

class MainScreenTest : public MenuTest {
  protected:
    void open() { h().run(MainScreen::createScene()); }
    // Past the play button's scale-in and the props' entrances.
    void openSettled() {
        open();
        // One second is past the play button's 0.55 s scale-in but short of the 2.25 s when the
        // title turns ready, so the jingle is still sounding here.
        h().stepSeconds(1.0f);
    }
};

struct PropCase {
    const char* name;
    eng::Vec2 start, end;
};
// Where each prop starts and where the intro leaves it.
constexpr PropCase kProps[] = {
    {"Main_Bg", {512, 384}, {512, 384}},       {"Sound_Btn", {857.5f, 710}, {857.5f, 710}},
    {"Music_Btn", {969, 710}, {969, 710}},     {"Main_Salt", {-60, 470}, {90, 470}},
    {"Pizza_Plate", {170, 300}, {170, 300}},   {"Play_Btn", {512, 300}, {512, 300}},
    {"Chilli_Sauce", {1300, 420}, {900, 420}}, {"Main_Mustard", {1300, 220}, {900, 220}},
};

TEST_F(MainScreenTest, IntroStartsAndEndsEachPropInItsPlaceInEveryWindowShape) {
    // A portrait or square window gets its own design size; the art stays laid out for 1024 x 768.
    for (const eng::Size frame : {eng::Size{1024, 768}, eng::Size{768, 1024}, eng::Size{1024, 1024}}) {
        SCOPED_TRACE(std::to_string(frame.width) + "x" + std::to_string(frame.height));
        makeHarness(frame);
        eng::Scene* scene = MainScreen::createScene();
        for (const PropCase& c : kProps) {
            // The scene is not running yet, so the props are looked up from it directly, before
            // any step can move them.
            auto* s = dynamic_cast<eng::Sprite*>(scene->findByName(c.name));
            ASSERT_NE(s, nullptr) << c.name;
            EXPECT_EQ(s->getPosition(), c.start) << c.name;
        }
        h().run(scene);
        h().stepSeconds(2.0f);
        for (const PropCase& c : kProps) {
            EXPECT_NEAR(sprite(c.name)->getPositionX(), c.end.x, 0.01f) << c.name;
            EXPECT_NEAR(sprite(c.name)->getPositionY(), c.end.y, 0.01f) << c.name;
        }
        EXPECT_FLOAT_EQ(sprite("Main_Bg")->getScaleX(), 1);
        EXPECT_FLOAT_EQ(sprite("Main_Bg")->getScaleY(), 1);
        EXPECT_FLOAT_EQ(sprite("Play_Btn")->getScale(), 1);
        const eng::Vec2 title = sprite("Main_Title")->getPosition();
        // Unlike the props in the table, the title follows the window: a 1024 x 768 frame puts it
        // at (512, 464), a 768 x 1024 one at (384, 592).
        EXPECT_EQ(title, eng::Vec2(frame.width / 2, frame.height / 2 + 80));
        EXPECT_EQ(sprite("Main_Title")->getAnchorPoint(), eng::Vec2(0.5f, 0.2f));
    }
}

TEST_F(MainScreenTest, IntroWaitsBeforeEachEntrance) {
    struct Case {
        const char* name;
        float at;
        eng::Vec2 still;  // not moved yet
    };
    // Keep the cases in rising order of time: the loop steps only the difference, first 0.45 s,
    // then 0.3 s more to reach 0.75 s.
    const Case cases[] = {{"Main_Mustard", 0.45f, {1300, 220}}, {"Main_Salt", 0.75f, {-60, 470}}};
    open();
    float now = 0;
    for (const Case& c : cases) {
        h().stepSeconds(c.at - now);
        now = c.at;
        EXPECT_EQ(sprite(c.name)->getPosition(), c.still) << c.name;
    }
    // The chilli moves at once; it is well on its way after 0.45 s.
    EXPECT_LT(sprite("Chilli_Sauce")->getPositionX(), 1100);

    open();
    // The first scene has already started its jingle at 0.2 s. Without this the count of zero
    // below would fail.
    sound().clearTimeline();
    auto* title = sprite("Main_Title");
    auto* button = sprite("Play_Btn");
    EXPECT_FLOAT_EQ(title->getScaleX(), 1);
    EXPECT_FLOAT_EQ(title->getScaleY(), 0);
    EXPECT_EQ(title->getOpacity(), MainScreen::kTitleBusy);
    h().stepSeconds(0.05f);
    EXPECT_FLOAT_EQ(button->getScale(), 0) << "waits 0.1 s";
    EXPECT_GT(title->getScaleY(), 0) << "the wobble grows the title at once";
    EXPECT_EQ(plays("Title_Snd.mp3"), 0u);
    // Now 0.25 s in: past the button's 0.1 s wait and the jingle's 0.2 s. The next step brings it
    // to 0.6 s, just after the scale-in ends.
    h().stepSeconds(0.2f);
    EXPECT_EQ(plays("Title_Snd.mp3"), 1u) << "the jingle starts 0.2 s in";
    EXPECT_GT(button->getScale(), 0);
    h().stepSeconds(0.35f);
    EXPECT_FLOAT_EQ(button->getScale(), 1);
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u) << "idle after 0.55 s";
}

TEST_F(MainScreenTest, ThePlateStartsWobblingAfterTheShorterOfItsTwoRandomWaits) {
    // Repeats the two random draws outside the scene. The first gives a wait from 0.7 to 1.0 s,
    // the second from 0.6 to 1.0 s; a draw of 0 gives 0.7 and 0.6. The draws must stay in this
    // order to match the scene's.
    auto waits = [](uint32_t seed) {
        std::mt19937 gen(seed);
        const double r1 = static_cast<uint32_t>(gen()), r2 = static_cast<uint32_t>(gen());
        return std::pair{0.7 + 0.3 * r1 / 4294967295.0, 0.6 + 0.4 * r2 / 4294967295.0};
    };
    // One seed where the first wait is the shorter, one where the second is.
    uint32_t firstShorter = 0, secondShorter = 0;
    // Seeds start at 1 because 0 means "none found yet". The 0.05 s gap is three frames, wider
    // than the two frames allowed below, so a plate that followed the longer wait would fail.
    for (uint32_t seed = 1; seed < 200 && !(firstShorter && secondShorter); ++seed) {
        const auto [w1, w2] = waits(seed);
        if (w1 < w2 - 0.05 && !firstShorter) firstShorter = seed;
        if (w2 < w1 - 0.05 && !secondShorter) secondShorter = seed;
    }
    ASSERT_TRUE(firstShorter && secondShorter);
    for (uint32_t seed : {firstShorter, secondShorter}) {
        SCOPED_TRACE(seed);
        const auto [w1, w2] = waits(seed);
        // Seed right before creating the scene: any other draw from the shared generator in
        // between would shift the waits away from the ones worked out above.
        eng::Random::shared().seed(seed);
        eng::Scene* scene = MainScreen::createScene();
        h().run(scene);
        const double start = seconds();
        auto* plate = sprite("Pizza_Plate");
        ASSERT_TRUE(h().stepUntil([&] { return plate->getScaleX() != 1 || plate->getScaleY() != 1; }, 1.5f));
        // The wobble takes its first step on the frame after the wait ends.
        EXPECT_GT(seconds() - start, std::min(w1, w2));
        // Two frames of slack at 60 steps a second: a wait of 0.72 s must show movement after 0.72
        // s and by about 0.753 s. The tiny extra absorbs rounding.
        EXPECT_LE(seconds() - start, std::min(w1, w2) + 2.0 / 60 + 1e-9);
    }
}

TEST_F(MainScreenTest, PropsAreAddedInTheirOrderAtZeroAndThePlayIconSpinsIn) {
    open();
    const char* order[] = {"Main_Bg",     "Main_Title", "Sound_Btn",    "Music_Btn",   "Main_Salt",
                           "Pizza_Plate", "Play_Btn",   "Chilli_Sauce", "Main_Mustard"};
    eng::Node* layer = sprite("Main_Bg")->getParent();
    // Stops the test on a missing or extra child, so the indexing below stays in range.
    ASSERT_EQ(layer->getChildren().size(), std::size(order));
    for (size_t i = 0; i < std::size(order); ++i) {
        EXPECT_EQ(layer->getChildren()[i]->getName(), order[i]) << i;
        EXPECT_EQ(layer->getChildren()[i]->getLocalZOrder(), 0) << order[i];
    }
    auto* icon = sprite("Play_Icon");
    auto* button = sprite("Play_Btn");
    EXPECT_EQ(icon->getParent(), button);
    const eng::Size b = button->getContentSize();
    EXPECT_EQ(icon->getPosition(), eng::Vec2(b.width / 2 + 10, b.height / 2));
    h().step();
    EXPECT_LT(icon->getScale(), 0.05f) << "scaled to 0 at once, then grows";
    h().stepSeconds(0.34f);  // 0.35 s in: halfway through the turn that starts at 0.1 s
    // A full turn in 0.5 s is 12 degrees a frame, so a tolerance of 7 allows a little over half a
    // frame of drift.
    EXPECT_NEAR(icon->getRotation(), 180, 7);
    EXPECT_NEAR(icon->getScale(), 0.5f, 0.03f);
    h().stepSeconds(0.4f);
    EXPECT_NEAR(icon->getScale(), 1, 1e-4);
    // The remainder lets a finished turn read as either 0 or 360 degrees.
    EXPECT_NEAR(std::fmod(icon->getRotation(), 360.0f), 0, 1e-3);
}

TEST_F(MainScreenTest, FirstStartShowsBothOnAndClearsTheLevelSelectFlag) {
    // Raised first, so that finding it false afterwards proves that opening the title cleared it.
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
        // Despite the names, true means muted. Both flags are set before open() because the new
        // scene takes its icons and volumes from them.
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
    // Each pass mutes and then unmutes its own toggle, so the next pass again begins with both
    // flags false.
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
        // The event carries the volume at the moment of playing, which is why it still reads 1
        // although the effects volume is already 0 after the sound toggle.
        EXPECT_FLOAT_EQ(clicks[0].volume, 1.0f);

        // Still bouncing: a second tap is ignored.
        h().tap(at);
        EXPECT_EQ(picture(c.button), c.offPicture);
        EXPECT_EQ(plays("click.mp3"), 1u);

        // Gives the bounce time to end; a tap before that is dropped, as the one above was.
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
    // No skew and no stop event: the ignored tap started neither a new wobble nor the silencing
    // that goes with a replay.
    EXPECT_FLOAT_EQ(title->getSkewX(), 0.0f);
    EXPECT_TRUE(sound().events("stop").empty());
    EXPECT_TRUE(sound().isPlaying("Title_Snd.mp3"));

    // The intro jingle is cut at 0.2 + 2.05 s, and the title is ready again.
    ASSERT_TRUE(h().stepUntil([&] { return title->getOpacity() == MainScreen::kTitleReady; }, 2.0f));
    // One and a half frames of tolerance, 0.025 s, around the 2.25 s mark.
    EXPECT_NEAR(seconds(), 2.25, 1.5 / 60);
    EXPECT_FALSE(sound().isPlaying("Title_Snd.mp3"));
}

TEST_F(MainScreenTest, ReadyTitleReplaysTheJingleWithTheWobble) {
    open();
    auto* title = sprite("Main_Title");
    h().stepSeconds(2.5f);
    ASSERT_EQ(title->getOpacity(), MainScreen::kTitleReady);
    sound().clearTimeline();
    // The touch is split so that the click sound starts between press and release. Its silence
    // afterwards is then the work of the release.
    h().touchDown(centreOnScreen("Main_Title"));
    eng::SoundEngine::getInstance().playEffect("click.mp3");  // something playing to be stopped
    h().touchUp(centreOnScreen("Main_Title"));

    EXPECT_EQ(title->getOpacity(), MainScreen::kTitleBusy);
    EXPECT_FALSE(sound().isPlaying("click.mp3"));
    EXPECT_EQ(plays("Title_Snd.mp3"), 1u);
    h().stepSeconds(0.5f);
    EXPECT_NEAR(title->getSkewX(), 10.0f, 0.5f);
    h().stepSeconds(1.0f);
    // 1.5 s after the tap the skew has swung from 10 through to -10; it is back at 0 when the
    // title turns ready.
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

// Leaving the title while its jingle sounds: the jingle outlives the scene.
TEST_F(MainScreenTest, TheJinglePlaysOutWhenTheTitleIsLeft) {
    openSettled();
    ASSERT_TRUE(sound().isPlaying("Title_Snd.mp3"));
    eng::Scene* title = h().scene();
    h().tap({512, 300});
    ASSERT_TRUE(h().stepUntil([&] { return h().scene() != title; }, 1.0f));
    EXPECT_TRUE(sound().isPlaying("Title_Snd.mp3"));
    // The scene changes about 1.4 s in, so this passes the 2.25 s at which a title still on screen
    // would cut its jingle. The checks below tell that cut, a "stop", from a natural "end".
    h().stepSeconds(1.5f);
    EXPECT_FALSE(sound().isPlaying("Title_Snd.mp3"));
    EXPECT_TRUE(sound().events("stop", "Title_Snd.mp3").empty());
    EXPECT_EQ(sound().events("end", "Title_Snd.mp3").size(), 1u) << "heard to its end";
}

TEST_F(MainScreenTest, PlayButtonWaitsForItsScaleIn) {
    open();
    h().stepSeconds(0.3f);
    h().tap({512, 300});
    EXPECT_EQ(plays("click.mp3"), 0u);
    // Long enough for a scene change to show if the early tap had been remembered rather than
    // dropped.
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
    // The second tap falls inside the 0.4 s between the press and the scene change, while the
    // title is still the running scene.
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
    // A second change left over from the second tap would replace the level select within this
    // second.
    h().stepSeconds(1.0f);
    EXPECT_EQ(h().scene(), levels);
}

TEST_F(MainScreenTest, BackKeyAsksForTheExitDialogAndStays) {
    openSettled();
    eng::Scene* title = h().scene();
    h().keyRelease(7);  // not the back key
    // Pressing alone must do nothing; the title acts on the release of the back key.
    h().keyPress(eng::testing::Harness::kBackKey);
    EXPECT_EQ(plays("tapbutton.mp3"), 0u);
    EXPECT_EQ(host().calls().size(), 0u);

    h().keyRelease(eng::testing::Harness::kBackKey);
    EXPECT_EQ(plays("tapbutton.mp3"), 1u);
    ASSERT_EQ(host().calls().size(), 1u);
    EXPECT_EQ(host().calls()[0].name, "showExitDialog");
    // The title only asks the host for the dialog. It must not leave by itself while the player
    // decides.
    h().stepSeconds(1.0f);
    EXPECT_EQ(h().scene(), title);
    EXPECT_FALSE(h().director().isInTransition());
}

}  // namespace
}  // namespace menus
