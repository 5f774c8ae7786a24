// GameApp's launch steps and its background/foreground hooks, and the
// unlock flags they reset.
#include <chrono>
#include <filesystem>
#include <fstream>

#include "GameApp.h"
#include "MainScreen.h"
#include "engine/base/log.h"
#include "shell_fixture.h"

namespace shell {
namespace {

// Each test starts at most one app at a time through app_. Tests that start a second run destroy
// the first app before calling launch() again, so two GameApp objects never live side by side.
class LaunchTest : public ShellTest {
  protected:
    // Launches a fresh app object the way the platform does.
    void launch() {
        // make_unique builds the new GameApp before the assignment destroys an old one, which is
        // why relaunching tests call app_.reset() first.
        app_ = std::make_unique<GameApp>();
        // A failed assertion here returns from launch() only; the calling test carries on.
        ASSERT_TRUE(app_->applicationDidFinishLaunching());
        h().step();
    }
    // What a later run reads back from the settings file.
    bool storedFlag(int level) {
        // The reload comes first so that the answer rests on what was saved, not on values the
        // store still holds in memory.
        eng::SettingsStore::getInstance().reload();
        return game::isLevelUnlocked(level);
    }
    bool titleIsRunning() {
        eng::Scene* s = h().scene();
        // The order of the checks matters: front() on an empty child list is undefined, and the
        // cast yields null when the first child is some other screen.
        return s && !s->getChildren().empty() && dynamic_cast<MainScreen*>(s->getChildren().front());
    }
    std::unique_ptr<GameApp> app_;
};

TEST_F(LaunchTest, FreshInstallUnlocksOnlyLevelOne) {
    launch();
    EXPECT_TRUE(storedFlag(1));
    for (int level = 2; level <= 7; ++level) EXPECT_FALSE(storedFlag(level)) << level;
    EXPECT_TRUE(eng::SettingsStore::getInstance().hasKey("Level_Compelet_1"));
}

TEST_F(LaunchTest, RestartRelocksSixAndSevenButKeepsTwoToFive) {
    // All seven flags start out set, so each one that reads false after the launch was cleared by
    // the launch itself.
    for (int level = 1; level <= 7; ++level) game::setLevelUnlocked(level, true);
    launch();
    for (int level = 1; level <= 5; ++level) EXPECT_TRUE(storedFlag(level)) << level;
    EXPECT_FALSE(storedFlag(6));
    EXPECT_FALSE(storedFlag(7));
}

TEST_F(LaunchTest, ARestartWithNothingToRelockLeavesTheFileAlone) {
    launch();
    const std::string file = eng::SettingsStore::getInstance().filePath();
    const auto was = std::filesystem::last_write_time(file);
    // Moving the time back an hour makes a rewrite visible even when both launches fall within one
    // tick of the file system's clock.
    std::filesystem::last_write_time(file, was - std::chrono::hours(1));
    // The time is read back because the file system may round what it was given; the comparison
    // below needs the stored value.
    const auto aged = std::filesystem::last_write_time(file);
    app_.reset();
    eng::SettingsStore::getInstance().reload();
    launch();
    EXPECT_EQ(std::filesystem::last_write_time(file), aged) << "not written again";
    EXPECT_TRUE(storedFlag(1));
    // Level 6 was already locked by the first launch, so the second one had no flag to change.
    EXPECT_FALSE(storedFlag(6));
}

TEST_F(LaunchTest, SoundAndMusicAreOnAtEveryStart) {
    // The previous run muted both; a new process starts with zeroed state.
    isSoundOnOff = true;
    isMusicOnOff = true;
    game::resetGameState();
    launch();
    // The flags read the other way round from their names: true means muted, so false here is
    // sound on.
    EXPECT_FALSE(isSoundOnOff);
    EXPECT_FALSE(isMusicOnOff);
    EXPECT_EQ(sound().music(), "BG_Sound.mp3");
    EXPECT_TRUE(sound().musicSounding());
    // This has to be an assertion that ends the test, since front() is called on the same list
    // next.
    ASSERT_FALSE(sound().events("music", "BG_Sound.mp3").empty());
    EXPECT_TRUE(sound().events("music", "BG_Sound.mp3").front().loop);
    EXPECT_FLOAT_EQ(eng::SoundEngine::getInstance().getBackgroundMusicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(eng::SoundEngine::getInstance().getEffectsVolume(), 1.0f);
    // Nothing about muting is ever stored.
    for (const auto& [key, value] : eng::SettingsStore::getInstance().allValues())
        EXPECT_EQ(key.rfind("Level_Compelet_", 0), 0u) << key;
}

TEST_F(LaunchTest, SetsUpTheDirectorAndRunsTheTitle) {
    launch();
    eng::Director& d = h().director();
    EXPECT_FALSE(d.isDisplayStats());
    EXPECT_DOUBLE_EQ(d.getAnimationInterval(), 1.0 / 60);
    const auto paths = eng::getSearchPaths();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.front(), eng::getWritablePath());
    EXPECT_TRUE(titleIsRunning());
    EXPECT_FALSE(d.isInTransition());
}

TEST_F(LaunchTest, DesignSizeFollowsTheWindowShape) {
    struct Case {
        eng::Size frame, design;
    };
    // The orientation picks the design size, not the exact proportions: 1920x1080 gets the same
    // 1024x768 as a 4:3 window, a tall window gets 768x1024, and a square one gets 1024x1024.
    const Case cases[] = {{{1024, 768}, {1024, 768}},
                          {{1920, 1080}, {1024, 768}},
                          {{768, 1024}, {768, 1024}},
                          {{900, 900}, {1024, 1024}}};
    for (const Case& c : cases) {
        // The old app goes before the harness it ran under is replaced.
        app_.reset();
        makeHarness(c.frame);
        launch();
        EXPECT_EQ(h().director().getWinSize(), c.design) << c.frame.width << "x" << c.frame.height;
    }
}

TEST_F(LaunchTest, MakesItsOwnViewWhenThePlatformHasNone) {
    // Resetting the director takes away the view the harness supplied, so the launch has to create
    // one.
    h().director().reset();
    launch();
    eng::View* view = h().director().getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getTitle(), "Crustling");
    EXPECT_TRUE(titleIsRunning());
}

TEST_F(LaunchTest, BackgroundPausesMusicEffectsAndFramesAndForegroundResumes) {
    launch();
    // The id names this one playback, so the pause checks below cannot be satisfied by another
    // effect.
    const unsigned id = eng::SoundEngine::getInstance().playEffect("Title_Snd.mp3");
    h().step();
    ASSERT_TRUE(sound().isPlaying("Title_Snd.mp3"));

    app_->applicationDidEnterBackground();
    EXPECT_FALSE(h().director().isAnimating());
    EXPECT_FALSE(sound().musicSounding());
    EXPECT_TRUE(sound().isPaused(id));
    // The thirty steps that follow must leave this count unchanged, and the single step after
    // resuming must add exactly one, so skipped frames are not made up later.
    const uint64_t frames = h().frames();
    h().step(30);
    EXPECT_EQ(h().frames(), frames) << "the frame loop is stopped";

    app_->applicationWillEnterForeground();
    EXPECT_TRUE(h().director().isAnimating());
    EXPECT_TRUE(sound().musicSounding());
    EXPECT_FALSE(sound().isPaused(id));
    EXPECT_TRUE(sound().isPlaying("Title_Snd.mp3"));
    h().step();
    EXPECT_EQ(h().frames(), frames + 1);
}

TEST_F(LaunchTest, StateDumpListsEveryValueAndResetZeroesThem) {
    LevelNo = 3;
    Level_Pos = -1024.5f;
    isMainScreen = true;
    isMusicOnOff = true;
    Topings = {2, 5};
    Top_Rotation = {10, 270};
    Top_Pos = {{100, 50}, {20.5f, 30}};
    // The comparison covers order as well as text. Lists are joined by spaces and the two parts of
    // a point by a comma, so the points (100, 50) and (20.5, 30) become 100,50 20.5,30. The
    // Topings global is listed under the key Toppings.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"LevelNo", "3"},           {"Level_Pos", "-1024.5"},     {"isMainScreen", "true"},
        {"isSoundOnOff", "false"},  {"isMusicOnOff", "true"},     {"Toppings", "2 5"},
        {"Top_Rotation", "10 270"}, {"Top_Pos", "100,50 20.5,30"}};
    EXPECT_EQ(game::gameStateValues(), expected);
    game::resetGameState();
    EXPECT_EQ(LevelNo, 0u);
    EXPECT_EQ(Level_Pos, 0);
    EXPECT_FALSE(isMainScreen || isSoundOnOff || isMusicOnOff);
    EXPECT_TRUE(Topings.empty() && Top_Rotation.empty() && Top_Pos.empty());
}

TEST_F(LaunchTest, UnlockFlagsOutsideTheLevelsAreRefused) {
    // The capture has to exist before the refused calls; each of the two logs one line.
    eng::LogCapture log;
    game::setLevelUnlocked(0, true);
    game::setLevelUnlocked(8, true);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_FALSE(eng::SettingsStore::getInstance().hasKey("Level_Compelet_0"));
    EXPECT_FALSE(game::isLevelUnlocked(8));
    EXPECT_EQ(game::levelFlagKey(4), "Level_Compelet_4");
}

TEST_F(LaunchTest, TemporariesLeftByAKilledSaveAreRemoved) {
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name : {"settings.xml.Xy12Zw", "settings.xml.tmp-Q8r7s6", "Pizza_Img.png.tmp-abcdef"}) {
        // The stream is a temporary that closes at the end of this statement. Were it still open,
        // a later flush would replace the old time set on the next line.
        std::ofstream(dir_.file(name)) << "<settings><bool key=";
        std::filesystem::last_write_time(dir_.file(name), old);
    }
    launch();
    for (const char* name : {"settings.xml.Xy12Zw", "settings.xml.tmp-Q8r7s6", "Pizza_Img.png.tmp-abcdef"})
        EXPECT_FALSE(std::filesystem::exists(dir_.file(name))) << name;
    EXPECT_TRUE(storedFlag(1));
}

}  // namespace
}  // namespace shell
