// The oven's switches: the opening, switching on, the eight and a half
// seconds of baking, switching off (once and again), the back key and Next.
#include <algorithm>
#include <filesystem>

#include "GameState.h"
#include "LevelScreen.h"
#include "Screens.h"
#include "StepMarks.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "level6_fixture.h"

namespace level6test {
namespace {

using game::isEnabled;
using game::isWaiting;

// The tap comes straight after start(), while both switches still wait, so the missing oven sound
// shows that a waiting button ignores touches. The later steps sample the same opening at 0.6 s
// and 1.6 s.
TEST_F(Level6Test, OpensWithTheBoardComingDownAndUpAndTheHandAtTheSwitch) {
    start();
    tapOn();  // too early: the switch waits for the board
    EXPECT_EQ(plays("Ovan_Fair.mp3"), 0u);
    EXPECT_TRUE(isWaiting(ovenOn()));
    EXPECT_TRUE(isWaiting(ovenOff()));
    EXPECT_FALSE(sprite("Hint_Hand")->isVisible());
    EXPECT_EQ(next()->getScaleX(), 0);
    EXPECT_EQ(baked()->getOpacity(), 0);
    EXPECT_GT(sprite("Deco_Board")->getPositionY(), 768);

    h().stepSeconds(0.6f);  // the board down, the pizza in place
    EXPECT_TRUE(isEnabled(ovenOn()));
    EXPECT_TRUE(sprite("Hint_Hand")->isVisible());
    // The hand sits beside the switch, not on its centre. The journey test adds (-20, 30) to this
    // place, which gives (979, 384), the point the next test finds in the log.
    EXPECT_EQ(sprite("Hint_Hand")->getPosition(), (Vec2{999, 354}));
    EXPECT_NEAR(sprite("Deco_Board")->getPositionY(), 464, 0.5f);
    EXPECT_EQ(raw()->getPosition(), Level_6::kPizzaPos);

    // Between the two samples the board climbs from 464 to 1064, out of the 768-high window again.
    h().stepSeconds(1.0f);
    EXPECT_NEAR(sprite("Deco_Board")->getPositionY(), 1064, 0.5f);
    // Both pizzas must share one place, as the baked one fades in directly over the raw one.
    EXPECT_EQ(raw()->getPosition(), baked()->getPosition());
    EXPECT_EQ(picture("Oven_Pipes"), "oven_pipes.png");
    for (int i = 1; i <= Level_6::kFlames; ++i)
        EXPECT_FALSE(sprite("Oven_Fire_" + std::to_string(i))->isVisible()) << i;
    EXPECT_EQ(plays("Ovan_Fair.mp3"), 0u);
}

TEST_F(Level6Test, SwitchingOnLightsTheOvenAndBakesInEightAndAHalfSeconds) {
    // An ASSERT inside toCold() only returns from the helper, so the wrapper is needed to end the
    // test here as well.
    ASSERT_NO_FATAL_FAILURE(toCold());
    // Capturing starts after toCold(), so the logged point can only come from the tap below.
    eng::LogCapture log;
    tapOn();
    // The start time is read right after the tap, and both the switch-off button and the finish
    // sound are measured against it.
    const double on = seconds();
    EXPECT_TRUE(log.contains("Vec2(979.00,384.00)"));
    const auto oven = sound().events("play", "Ovan_Fair.mp3");
    ASSERT_EQ(oven.size(), 1u);
    // The sound has to loop because the oven may burn for any length of time before it is switched
    // off.
    EXPECT_TRUE(oven[0].loop);
    EXPECT_EQ(plays("click.mp3"), 1u);
    EXPECT_TRUE(isWaiting(ovenOn()));
    EXPECT_FALSE(sprite("Hint_Hand")->isVisible());
    EXPECT_EQ(picture("Oven_Pipes"), "Fair_pipes.png");
    for (int i = 1; i <= Level_6::kFlames; ++i)
        EXPECT_TRUE(sprite("Oven_Fire_" + std::to_string(i))->isVisible()) << i;

    // 4 s of 8.5 s is about 47 percent. The wide limits of 20 and 80 check that the bar is under
    // way without fixing its exact pace.
    h().stepSeconds(4.0f);  // half way: the bar part full, the baked pizza coming through
    EXPECT_GT(bar(), 20);
    EXPECT_LT(bar(), 80);
    EXPECT_GT(baked()->getOpacity(), 0);
    EXPECT_LT(baked()->getOpacity(), 255);
    EXPECT_TRUE(isWaiting(ovenOff()));
    EXPECT_EQ(sprite("Progress_Bg")->getPosition(), (Vec2{512, 700}));

    // With the 4 s already stepped, the limit allows 10 s in all, so a bake that runs late fails
    // on the measured time below and not on this wait.
    ASSERT_TRUE(h().stepUntil([&] { return isEnabled(ovenOff()); }, 6.0f));
    // The tolerance is two frames at 60 a second.
    EXPECT_NEAR(seconds() - on, Level_6::kBakeSeconds, 2.0 / 60);
    EXPECT_FLOAT_EQ(bar(), 100);
    EXPECT_EQ(baked()->getOpacity(), 255);
    const auto ok = sound().events("play", "bakingok.mp3");
    ASSERT_EQ(ok.size(), 1u);
    EXPECT_NEAR(ok[0].t - on, Level_6::kBakeSeconds, 2.0 / 60);
    EXPECT_TRUE(sprite("Hint_Hand")->isVisible());
    EXPECT_EQ(sprite("Hint_Hand")->getPosition(), (Vec2{999, 284}));
    // The end of the bake does not silence the oven; that waits for the switch-off.
    EXPECT_TRUE(sound().isPlaying("Ovan_Fair.mp3"));
}

TEST_F(Level6Test, SwitchOffBeforeTheBakeIsDoneAndASecondSwitchOnDoNothing) {
    ASSERT_NO_FATAL_FAILURE(toCold());
    tapOn();
    // 8 s is half a second short of the bake, so both switches are still waiting when they are
    // tapped.
    h().stepSeconds(8.0f);
    tapOff();
    tapOn();
    // The single click belongs to the first switch-on. A further one would mean that a waiting
    // button had reacted.
    EXPECT_EQ(plays("click.mp3"), 1u);
    EXPECT_EQ(plays("Ovan_Fair.mp3"), 1u);
    EXPECT_TRUE(sound().events("stop", "Ovan_Fair.mp3").empty());
    EXPECT_FALSE(game::isLevelUnlocked(7));
    EXPECT_FALSE(eng::fileExists(picturePath()));
    EXPECT_TRUE(sprite("Oven_Fire_1")->isVisible());

    // Once baked, switch-on still does nothing.
    ASSERT_TRUE(h().stepUntil([&] { return isEnabled(ovenOff()); }, 2.0f));
    // The switch-off button is now live but the switch-on button stays waiting, so the oven sound
    // cannot be started twice.
    tapOn();
    EXPECT_EQ(plays("click.mp3"), 1u);
    EXPECT_EQ(plays("Ovan_Fair.mp3"), 1u);
}

// Each switch is tried while it is enabled, so only the cancel can explain why nothing happens.
// The real tap in between shows that a cancelled touch leaves the button usable.
TEST_F(Level6Test, ACancelledTouchOnASwitchPressesNothing) {
    ASSERT_NO_FATAL_FAILURE(toCold());
    h().touchDown(centreOnScreen("Oven_On"));
    h().touchCancel(centreOnScreen("Oven_On"));
    EXPECT_EQ(plays("Ovan_Fair.mp3"), 0u);
    EXPECT_TRUE(isEnabled(ovenOn()));
    tapOn();
    ASSERT_TRUE(h().stepUntil([&] { return isEnabled(ovenOff()); }, 10.0f));
    h().touchDown(centreOnScreen("Oven_Off"));
    h().touchCancel(centreOnScreen("Oven_Off"));
    EXPECT_TRUE(sound().isPlaying("Ovan_Fair.mp3"));
    EXPECT_FALSE(game::isLevelUnlocked(7));
}

TEST_F(Level6Test, SwitchingOffStopsTheOvenUnlocksLevel7AndShowsNextWithoutPressingIt) {
    ASSERT_NO_FATAL_FAILURE(toBaked());
    // The id is kept so that the stop can be matched to the very sound that switching on started,
    // not just to its file name.
    const unsigned ovenId = sound().events("play", "Ovan_Fair.mp3").at(0).id;
    // The bar's place is read before the tap because the check below is relative to it.
    const Vec2 barAt = h().findNode("Progress_Bar")->getPosition();
    tapOff();
    const auto stops = sound().events("stop", "Ovan_Fair.mp3");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].id, ovenId);
    EXPECT_FALSE(sound().isPlaying("Ovan_Fair.mp3"));
    EXPECT_EQ(plays("click.mp3"), 2u);  // on and off; Next was not pressed
    EXPECT_EQ(host().count("showFullAd"), 0u);
    EXPECT_TRUE(game::isLevelUnlocked(7));
    EXPECT_TRUE(eng::fileExists(picturePath()));
    EXPECT_TRUE(isEnabled(ovenOff()));
    EXPECT_FALSE(sprite("Hint_Hand")->isVisible());
    EXPECT_EQ(picture("Oven_Pipes"), "oven_pipes.png");
    for (int i = 1; i <= Level_6::kFlames; ++i)
        EXPECT_FALSE(sprite("Oven_Fire_" + std::to_string(i))->isVisible()) << i;

    h().stepSeconds(0.3f);
    EXPECT_EQ(h().findNode("Progress_Bar")->getPosition(), barAt + Vec2(0, 700));
    // The background moves up by 700 from its place at (512, 700), the same distance as the bar,
    // so the two leave together.
    EXPECT_EQ(sprite("Progress_Bg")->getPosition(), (Vec2{512, 1400}));
    EXPECT_GT(next()->getScaleX(), 0.8f);
    float smallest = 1, largest = 0;
    // 48 steps are 0.8 s at 60 steps a second, long enough for the pulsing button to pass both its
    // smallest and its largest size.
    for (int i = 0; i < 48; ++i) {
        h().step();
        smallest = std::min(smallest, next()->getScaleX());
        largest = std::max(largest, next()->getScaleX());
    }
    EXPECT_NEAR(smallest, 0.8f, 0.02f);
    EXPECT_NEAR(largest, 1.0f, 0.02f);
}

TEST_F(Level6Test, ASecondSwitchOffRepeatsItsStepsAndRewritesAWholePicture) {
    ASSERT_NO_FATAL_FAILURE(toDone());
    h().stepSeconds(0.5f);
    const eng::TexturePtr first = savedPicture();
    ASSERT_NE(first, nullptr);
    // The first picture is already in memory, so its file can go. A file found later must then
    // come from the second switch-off.
    std::filesystem::remove(picturePath());

    tapOff();
    EXPECT_EQ(plays("click.mp3"), 3u);
    EXPECT_EQ(host().count("showFullAd"), 0u);
    h().stepSeconds(0.3f);
    // The move is relative and repeats with each switch-off: 700, then 1400, then 2100.
    EXPECT_EQ(sprite("Progress_Bg")->getPosition(), (Vec2{512, 2100}));
    const eng::TexturePtr second = savedPicture();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->width, 1024);
    EXPECT_EQ(second->height, 768);
    // Equal pixels show that the saved picture does not depend on how often the oven was switched
    // off.
    EXPECT_TRUE(second->pixels() == first->pixels());
    EXPECT_TRUE(game::isLevelUnlocked(7));
}

TEST_F(Level6Test, TheBackKeySilencesTheOvenAndLeavesForTheLevelSelect) {
    ASSERT_NO_FATAL_FAILURE(toCold());
    tapOn();
    // 20 s is well past the 8.5 s bake, yet level 7 stays locked below, because finishing the bake
    // alone does not unlock it.
    h().stepSeconds(20.0f);  // never switched off: the oven keeps burning
    EXPECT_TRUE(sound().isPlaying("Ovan_Fair.mp3"));
    h().keyRelease(game::kBackKeyCode);
    h().step();
    EXPECT_FALSE(sound().isPlaying("Ovan_Fair.mp3"));
    EXPECT_EQ(plays("tapbutton.mp3"), 1u);
    EXPECT_EQ(level(), nullptr);
    EXPECT_NE(h().findNode("LevelScreen"), nullptr);
    EXPECT_FALSE(game::isLevelUnlocked(7));
}

TEST_F(Level6Test, LeavingTheSceneAnyOtherWayStopsTheOvenToo) {
    ASSERT_NO_FATAL_FAILURE(toCold());
    tapOn();
    h().stepSeconds(2.0f);
    // The scene is replaced without the back key, so the sound has to stop as part of the level's
    // own leaving.
    h().run(LevelScreen::createScene());
    h().stepSeconds(0.5f);
    EXPECT_EQ(level(), nullptr);
    EXPECT_FALSE(sound().isPlaying("Ovan_Fair.mp3"));
}

TEST_F(Level6Test, NextAsksForTheAdvertisementAndFadesToLevel7) {
    ASSERT_NO_FATAL_FAILURE(toDone());
    // Next starts at scale 0, so it needs time to grow before a tap can hit it.
    h().stepSeconds(0.5f);
    h().tap(centreOnScreen("Next_Btn"));
    // The three clicks are On, Off and Next.
    EXPECT_EQ(plays("click.mp3"), 3u);
    EXPECT_EQ(host().count("showFullAd"), 1u);
    EXPECT_TRUE(h().director().isInTransition());
    ASSERT_TRUE(settle());
    EXPECT_NE(h().findNode("Level_7"), nullptr);
}

}  // namespace
}  // namespace level6test
