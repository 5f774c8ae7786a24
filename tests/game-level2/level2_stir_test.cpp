// Level 2's stirring phase: counted moves, cycles and the bar, the zone, the
// countdown, the rating, the two popups, replay and the popup buttons.
#include <fstream>
#include <iterator>

#include "GameState.h"
#include "LevelScreen.h"
#include "Screens.h"
#include "engine/base/log.h"
#include "level2_fixture.h"

namespace level2test {
namespace {

// Follows one cycle move by move. A step of the bar is 20 moves and worth 4, so 19 moves show 0,
// 20 show 4, 99 show 16 and 100 show 20. The hundredth move also adds 1 to mixCycle and sets
// mixMoves back to 0. At 20 a cycle the bar is full after five.
TEST_F(Level2Test, TwentyMovesRaiseTheBarByFourAndAHundredCompleteACycle) {
    ASSERT_NO_FATAL_FAILURE(toStirring());
    grabSpoon();
    eng::LogCapture log;
    stir(19);
    EXPECT_EQ(bar(), 0);
    EXPECT_EQ(level()->mixMoves(), 19);
    stir(1);
    EXPECT_FLOAT_EQ(bar(), 4);
    stir(79);
    EXPECT_FLOAT_EQ(bar(), 16);
    // Each counted move logs the pace, 0.1 lower after every 20.
    for (const char* line : {"Dly=0.600000 Cnt = 1", "Dly=0.600000 Cnt = 20", "Dly=0.500000 Cnt = 21",
                             "Dly=0.200000 Cnt = 99"}) {
        // The pace starts at 0.6 and has dropped four times by move 99, after 20, 40, 60 and 80,
        // which leaves 0.2.
        EXPECT_TRUE(log.contains(line)) << line;
    }
    EXPECT_EQ(level()->mixCycle(), 0);
    stir(1);
    EXPECT_FLOAT_EQ(bar(), 20);
    EXPECT_EQ(level()->mixCycle(), 1);
    EXPECT_EQ(level()->mixMoves(), 0);
    // The spoon follows the finger across, keeping its height.
    EXPECT_EQ(sprite("Spoon")->getPosition(), (Vec2{kStirA.x, Level_2::kSpoonHome.y}));
    stir(2);
    EXPECT_EQ(sprite("Spoon")->getPosition(), (Vec2{kStirB.x, Level_2::kSpoonHome.y}));
    h().touchUp(kStirB);
    // The lift logs where the finger was, which is kStirB. The touch is ended directly here so
    // that this position is known.
    EXPECT_TRUE(log.contains("Vec2(660.00,480.00)"));
}

// Lifts the finger one move before a cycle is complete. The moves of the unfinished cycle are lost
// and the finished cycle stays, so the next grab needs a full 100 moves again to reach the second.
TEST_F(Level2Test, LiftingAtNinetyNineRestartsTheCycleButKeepsCompletedOnes) {
    ASSERT_NO_FATAL_FAILURE(toStirring());
    grabSpoon();
    stir(100 + 99);
    EXPECT_EQ(level()->mixCycle(), 1);
    EXPECT_EQ(level()->mixMoves(), 99);
    release();
    EXPECT_EQ(level()->mixMoves(), 0);
    EXPECT_EQ(level()->mixCycle(), 1);
    // 199 moves make nine steps of 20, and 9 x 4 is 36. One finished cycle accounts for 20 of
    // that, so after a lift the bar can be ahead of the cycles that count.
    EXPECT_FLOAT_EQ(bar(), 36);  // the bar keeps the steps it made
    EXPECT_EQ(sprite("Spoon")->getPosition(), Level_2::kSpoonHome);
    EXPECT_FALSE(sound().isPlaying("mixing.mp3"));
    EXPECT_EQ(sprite("Mix_Dough")->getOpacity(), game::kWaiting);

    grabSpoon();
    stir(1);
    EXPECT_EQ(level()->mixMoves(), 1);
    stir(98);
    EXPECT_EQ(level()->mixCycle(), 1);  // 99 again, not a cycle
    stir(1);
    EXPECT_EQ(level()->mixCycle(), 2);
}

// Moves the finger in and out of the stirring zone without lifting it. Inside, a move counts, the
// spoon follows and the sound and dough run; outside, all of that stops but the spoon stays held,
// so coming back needs no new grab.
TEST_F(Level2Test, LeavingTheZonePausesSoundAndDoughAndComingBackResumesThem) {
    ASSERT_NO_FATAL_FAILURE(toStirring());
    Sprite* dough = sprite("Mix_Dough");
    grabSpoon();
    stir(20);
    ASSERT_TRUE(sound().isPlaying("mixing.mp3"));
    EXPECT_EQ(sound().events("play", "mixing.mp3").at(0).loop, true);

    struct Case {
        const char* what;
        Vec2 at;
        bool inside;
    };
    // The zone's edges as the level computes them, (333.83, 330) plus 420 x 1530.
    const eng::Rect zone = Level_2::kStirZone;
    const Case cases[] = {
        {"left of the bowl", {320, 480}, false},
        {"right of the bowl", {770, 480}, false},
        {"below the bowl", {500, 320}, false},
        {"left edge", {340, 400}, true},
        {"right edge", {750, 400}, true},
        {"high above the bowl", {500, 760}, true},
        {"just left of the zone", {333.8f, 400}, false},
        {"on its left edge", {zone.getMinX(), 400}, true},
        {"just right of the zone", {753.9f, 400}, false},
        {"on its right edge", {zone.getMaxX(), 400}, true},
        {"a hair inside its right edge", {753.8f, 400}, true},
        {"a hair inside its left edge", {333.9f, 400}, true},
        {"a hair above its bottom edge", {500, 330.1f}, true},
        {"just below the zone", {500, 329.9f}, false},
        {"on its bottom edge", {500, zone.getMinY()}, true},
    };
    for (const Case& c : cases) {
        // Read again for every case, since moves inside the zone add up. The count starts at 20
        // and the table has far fewer than 80 rows, so it never reaches 100, where it would drop
        // to 0.
        const int moves = level()->mixMoves();
        const float spoonX = sprite("Spoon")->getPositionX();
        h().touchMove(c.at);
        EXPECT_EQ(sound().isPlaying("mixing.mp3"), c.inside) << c.what;
        EXPECT_EQ(dough->getOpacity(), c.inside ? game::kEnabled : game::kWaiting) << c.what;
        EXPECT_EQ(dough->isPaused(), !c.inside) << c.what;
        EXPECT_EQ(level()->mixMoves(), moves + (c.inside ? 1 : 0)) << c.what;
        // Outside the zone the spoon stays at the last x it had inside.
        EXPECT_FLOAT_EQ(sprite("Spoon")->getPositionX(), c.inside ? c.at.x : spoonX) << c.what;
    }

    // Paused, the dough holds its frame; back in the zone it goes on from there.
    h().touchMove({320, 480});
    const std::string held = dough->getPictureName();
    h().stepSeconds(1.0f);
    EXPECT_EQ(dough->getPictureName(), held);
    const size_t starts = plays("mixing.mp3");
    h().touchMove(kStirA);
    EXPECT_EQ(plays("mixing.mp3"), starts + 1);
    // Coming back resumes the paused animation; a second one started on top would show as 2 here.
    EXPECT_EQ(dough->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(h().stepUntil([&] { return dough->getPictureName() != held; }, 0.3f));
}

// Stirs 600 moves in one go and stops at 500 and 560 to show that a full bar is not yet a win. The
// sixth cycle ends the level in its own step: level 3 is unlocked, the spoon goes home and the
// touch is dropped, all before the popup has opened.
TEST_F(Level2Test, TheSixthCycleWinsAndUnlocksLevelThree) {
    ASSERT_NO_FATAL_FAILURE(toStirring());
    grabSpoon();
    stir(500);
    EXPECT_EQ(level()->mixCycle(), 5);
    EXPECT_FLOAT_EQ(bar(), 100);  // full after five; the sixth is stirred full
    stir(60);
    EXPECT_FLOAT_EQ(bar(), 100);  // steps past full leave it full
    EXPECT_EQ(sprite("Popup_Bg")->getOpacity(), 0);
    EXPECT_FALSE(game::isLevelUnlocked(3));
    stir(40);
    Sprite* dough = sprite("Mix_Dough");
    EXPECT_EQ(dough->getTag(), 5);
    EXPECT_EQ(dough->getPictureName(), "mixing_ani6.png");
    EXPECT_EQ(dough->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(game::isLevelUnlocked(3));
    {
        // Written through to the settings file at once.
        std::ifstream file(dir_.file("settings.xml"));
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The text is matched as the game stores it, spelling included.
        EXPECT_NE(text.find("\"Level_Compelet_3\">true"), std::string::npos) << text;
    }
    EXPECT_FALSE(sound().isPlaying("mixing.mp3"));
    EXPECT_EQ(sprite("Spoon")->getOpacity(), game::kWaiting);
    EXPECT_EQ(sprite("Spoon")->getPosition(), Level_2::kSpoonHome);
    EXPECT_EQ(level()->touchMode(), 0);
    // Six from the pours and one for the win.
    EXPECT_EQ(plays("object_tap_sparkle.mp3"), 7u);

    // The finger goes on stirring: nothing counts, nothing sounds.
    stir(30);
    EXPECT_EQ(level()->mixMoves(), 0);
    // The finger never left the zone, so the sound was started once for the whole stir and not
    // again after the win.
    EXPECT_EQ(plays("mixing.mp3"), 1u);
    release();
    ASSERT_NO_FATAL_FAILURE(waitForPopup());
    EXPECT_TRUE(sprite("Popup_Title")->isVisible());
    EXPECT_TRUE(sprite("Next_Btn")->isVisible());
    EXPECT_FALSE(sprite("Failed_Text")->isVisible());
    EXPECT_FALSE(sprite("Level_Btn")->isVisible());
    EXPECT_EQ(plays("bakingok.mp3"), 1u);
    // The clock stopped with the win.
    const int left = level()->timeLeft();
    h().stepSeconds(3.0f);
    EXPECT_EQ(level()->timeLeft(), left);
}

// Finishes on either side of both limits: 45 s or more left earns three stars, 30 to 44 two, and
// 29 one. Each case begins a new stirring phase and wins with its last move at the chosen second.
TEST_F(Level2Test, StarsRateTheSecondsLeft) {
    struct Case {
        int left;
        int stars;
    };
    const Case cases[] = {{45, 3}, {44, 2}, {30, 2}, {29, 1}};
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(toStirring());
        stirToTheLastMove();
        // The stirring up to the last move must take less time than the case allows, or the second
        // waited for below would have gone by already.
        ASSERT_GT(level()->timeLeft(), c.left);
        // The finger rests on the spoon while the clock runs on. The longest wait, from below 60
        // down to 29, fits into the 40 s.
        ASSERT_TRUE(h().stepUntil([&] { return level()->timeLeft() == c.left; }, 40.0f));
        eng::LogCapture log;
        stir(1);
        EXPECT_EQ(level()->starCount(), c.stars) << c.left << " s left";
        EXPECT_TRUE(log.contains("Tm " + std::to_string(c.left) + " Str_Cnt " + std::to_string(c.stars)))
            << c.left << " s left";
        ASSERT_NO_FATAL_FAILURE(waitForPopup());
        h().stepSeconds(1.0f);
        EXPECT_EQ(starsShown(), c.stars) << c.left << " s left";
        release();
    }
}

// Covers a win with the full 60 s left, before the clock has ticked at all. The 600 queued moves
// are all counted in one step and complete six cycles, so no move may be merged or dropped when
// many arrive together.
TEST_F(Level2Test, FinishingBeforeTheFirstTickEarnsThreeStars) {
    ASSERT_NO_FATAL_FAILURE(toStirring());
    grabSpoon();
    // A fast pointer delivers many moves in one step.
    for (int i = 0; i < 600; ++i)
        h().director().queueTouch(eng::EventTouch::EventCode::MOVED, 0, h().toView(i % 2 ? kStirB : kStirA));
    h().step();
    EXPECT_EQ(level()->timeLeft(), 60);
    EXPECT_EQ(level()->mixCycle(), 6);
    EXPECT_EQ(level()->starCount(), 3);
}

// Lets the clock run out with one cycle done and the spoon released, which shows that it keeps
// counting while nobody stirs. The failure comes at 0 and not before: with 1 s left there is
// neither a popup nor its sound.
TEST_F(Level2Test, TheClockRunningOutFailsTheLevel) {
    ASSERT_NO_FATAL_FAILURE(toStirring());
    grabSpoon();
    stir(150);
    release();
    ASSERT_TRUE(h().stepUntil([&] { return level()->timeLeft() == 10; }, 60.0f));
    EXPECT_EQ(clock(), "0:10");
    h().stepSeconds(1.0f);
    // Seconds below ten keep their leading zero.
    EXPECT_EQ(clock(), "0:09");
    ASSERT_TRUE(h().stepUntil([&] { return level()->timeLeft() == 1; }, 10.0f));
    EXPECT_EQ(sprite("Popup_Bg")->getOpacity(), 0);
    EXPECT_EQ(plays("nagative_2.mp3"), 0u);
    h().stepSeconds(1.0f);
    EXPECT_EQ(clock(), "0:00");
    EXPECT_EQ(plays("nagative_2.mp3"), 1u);
    ASSERT_NO_FATAL_FAILURE(waitForPopup());
    EXPECT_TRUE(sprite("Failed_Text")->isVisible());
    EXPECT_TRUE(sprite("Level_Btn")->isVisible());
    EXPECT_FALSE(sprite("Next_Btn")->isVisible());
    EXPECT_FALSE(sprite("Popup_Title")->isVisible());
    EXPECT_EQ(starsShown(), 0);
    EXPECT_FLOAT_EQ(h().findNode("Popup_Layer")->getScaleX(), 1);
    EXPECT_FALSE(game::isLevelUnlocked(3));
    h().stepSeconds(2.0f);  // the clock stays at 0
    EXPECT_EQ(level()->timeLeft(), 0);
    EXPECT_EQ(clock(), "0:00");
}

// The clock reaches 0 while the finger is still stirring. The level must drop the touch itself,
// because otherwise the moves that follow could complete the cycles and unlock level 3 after the
// loss.
TEST_F(Level2Test, TimeUpMidStirEndsTheStirSoTheLostLevelStaysLost) {
    ASSERT_NO_FATAL_FAILURE(toStirring());
    grabSpoon();
    stir(100);
    release();
    ASSERT_TRUE(h().stepUntil([&] { return level()->timeLeft() == 1; }, 60.0f));
    grabSpoon();
    // One move a step until the time is up. Starting from 1 s left this takes about 60 moves at
    // most, fewer than the 100 of a cycle, so mixCycle stays at 1. The limit of 120 keeps the loop
    // from running on if the clock stands still.
    for (int i = 0; i < 120 && level()->timeLeft() > 0; ++i) stir(1);  // stirring as the clock hits 0
    ASSERT_EQ(level()->timeLeft(), 0);
    EXPECT_FALSE(sound().isPlaying("mixing.mp3"));
    EXPECT_TRUE(sprite("Mix_Dough")->isPaused());
    EXPECT_EQ(level()->touchMode(), 0);
    const float full = bar();
    // 600 moves would be six full cycles, enough to win if they still counted.
    stir(600);  // the same finger stirs on
    EXPECT_EQ(level()->mixCycle(), 1);
    EXPECT_EQ(level()->mixMoves(), 0);
    EXPECT_FLOAT_EQ(bar(), full);
    EXPECT_FALSE(game::isLevelUnlocked(3));
    EXPECT_TRUE(sprite("Failed_Text")->isVisible());
    release();
}

// Loses, replays and wins within one scene, to show that nothing of the lost round is left over.
// Replay returns to the start of the stirring and not to the pouring: the heaps are back in the
// bowl and the spoon can be grabbed at once.
TEST_F(Level2Test, ReplayAfterFailureThenSuccessShowsTheTitleAndNext) {
    ASSERT_NO_FATAL_FAILURE(toStirring());
    grabSpoon();
    // Leaves something to reset: 50 moves put the bar at 8, and the lift pauses the dough.
    stir(50);
    release();
    ASSERT_TRUE(h().stepUntil([&] { return popupOpenNow(); }, 62.0f));
    ASSERT_TRUE(sprite("Failed_Text")->isVisible());

    h().touchDown(centreOnScreen("Replay_Btn"));
    EXPECT_EQ(plays("click.mp3"), 1u);
    h().touchUp(centreOnScreen("Replay_Btn"));
    // Busy while it closes: a second press is declined.
    h().stepSeconds(0.3f);
    h().tap(centreOnScreen("Replay_Btn"));
    EXPECT_EQ(plays("click.mp3"), 1u);
    ASSERT_TRUE(h().stepUntil(
        [&] {
            return sprite("Popup_Bg")->getOpacity() == 0 &&
                   sprite("Popup_Bg")->getNumberOfRunningActions() == 0;
        },
        1.5f));
    EXPECT_EQ(clock(), "1:00");
    EXPECT_EQ(bar(), 0);
    EXPECT_EQ(level()->mixCycle(), 0);
    EXPECT_FALSE(sprite("Mix_Dough")->isVisible());
    // The pause left by the lift has to be undone, or the dough would stand still in the second
    // round.
    EXPECT_FALSE(sprite("Mix_Dough")->isPaused());
    EXPECT_EQ(sprite("Mix_Dough")->getPictureName(), "mixing_ani1.png");
    for (const char* heap : {"Water_Use", "Flour_Use", "Oil_Use", "Powder_Use", "Salt_Use", "Sugar_Use"}) {
        EXPECT_TRUE(sprite(heap)->isVisible()) << heap;
    }
    EXPECT_EQ(sprite("Spoon")->getOpacity(), game::kEnabled);
    EXPECT_FALSE(sprite("Mix_Hint")->isVisible());
    h().stepSeconds(2.0f);
    EXPECT_EQ(level()->timeLeft(), 60);  // waits for the spoon again
    EXPECT_FALSE(game::isLevelUnlocked(3));

    stirToTheLastMove();
    EXPECT_EQ(sprite("Mix_Dough")->getNumberOfRunningActions(), 1u);
    EXPECT_FALSE(sprite("Mix_Dough")->isPaused());
    stir(1);
    release();
    ASSERT_NO_FATAL_FAILURE(waitForPopup());
    h().stepSeconds(1.0f);
    EXPECT_TRUE(sprite("Popup_Title")->isVisible());
    EXPECT_TRUE(sprite("Next_Btn")->isVisible());
    EXPECT_FALSE(sprite("Failed_Text")->isVisible());
    EXPECT_FALSE(sprite("Level_Btn")->isVisible());
    // The popup must have swapped its failure text and button for the title and Next, and show the
    // stars of this round.
    EXPECT_EQ(starsShown(), level()->starCount());
    EXPECT_EQ(level()->starCount(), 3);  // about eleven seconds of stirring
    EXPECT_TRUE(game::isLevelUnlocked(3));
}

// Taps Replay once during the fade and once after it. The first tap must not be claimed, the
// second must work.
TEST_F(Level2Test, ATouchDuringThePopupsFadeIsDeclined) {
    ASSERT_NO_FATAL_FAILURE(toStirring());
    stirToTheLastMove();
    stir(1);
    release();
    Sprite* bg = sprite("Popup_Bg");
    h().stepSeconds(0.7f);  // fading in, the buttons already under the finger
    ASSERT_GT(bg->getNumberOfRunningActions(), 0u);
    // With the layer at over nine tenths of its size the button is already where the tap lands, so
    // the running fade must be what declines it and not a miss.
    ASSERT_GT(h().findNode("Popup_Layer")->getScaleX(), 0.9f);
    {
        // Declined: not claimed, so its lift reaches no handler and logs nothing.
        eng::LogCapture log;
        h().tap(centreOnScreen("Replay_Btn"));
        EXPECT_FALSE(log.contains("Vec2(")) << "the touch was claimed";
    }
    EXPECT_EQ(plays("click.mp3"), 0u);
    EXPECT_EQ(sprite("Replay_Btn")->getNumberOfRunningActions(), 0u);
    ASSERT_NO_FATAL_FAILURE(waitForPopup());
    eng::LogCapture log;
    h().tap(centreOnScreen("Replay_Btn"));
    EXPECT_EQ(plays("click.mp3"), 1u);
    EXPECT_TRUE(log.contains("Vec2("));
}

// Wins and presses Next. The press alone starts the change, without a lift, and asks for one ad.
TEST_F(Level2Test, NextAsksForTheAdAndLeadsToLevelThreeOnceItExists) {
    ASSERT_NO_FATAL_FAILURE(toStirring());
    stirToTheLastMove();
    stir(1);
    release();
    ASSERT_NO_FATAL_FAILURE(waitForPopup());
    h().stepSeconds(0.5f);
    h().touchDown(centreOnScreen("Next_Btn"));
    EXPECT_EQ(plays("click.mp3"), 1u);
    EXPECT_EQ(host().count("showFullAd"), 1u);
    // 0.7 s at 60 frames a second is 42 steps.
    EXPECT_EQ(fadeSteps(), 42);  // 0.7 s
    EXPECT_NE(h().findNode("Level_3"), nullptr);
}

TEST_F(Level2Test, TheFailedPopupsLevelButtonOpensTheLevelSelect) {
    ASSERT_NO_FATAL_FAILURE(toStirring());
    // Grabbing and releasing the spoon is enough to start the clock; nothing needs to be stirred
    // to lose.
    grabSpoon();
    release();
    ASSERT_TRUE(h().stepUntil([&] { return popupOpenNow(); }, 62.0f));
    h().touchDown(centreOnScreen("Level_Btn"));
    EXPECT_EQ(plays("click.mp3"), 1u);
    // Unlike Next, this button asks for no ad.
    EXPECT_EQ(host().count("showFullAd"), 0u);
    EXPECT_EQ(fadeSteps(), 42);  // 0.7 s
    EXPECT_NE(h().findNode("Level_Layer"), nullptr);
}

// Samples the replay on both sides of its two moments. The time left jumps from 0 to 60 between
// 0.65 s and 0.75 s, and the popup's background stops being busy between 0.85 s and 0.95 s. In the
// 0.2 s between them the level is reset but the popup still has actions running.
TEST_F(Level2Test, ReplayResetsAtSevenTenthsAndKeepsThePopupBusyForNineTenths) {
    ASSERT_NO_FATAL_FAILURE(toStirring());
    grabSpoon();
    release();
    ASSERT_TRUE(h().stepUntil([&] { return popupOpenNow(); }, 62.0f));
    Sprite* bg = sprite("Popup_Bg");
    Sprite* replay = sprite("Replay_Btn");
    h().touchDown(centreOnScreen(replay));  // its actions have had this one step
    h().touchUp(centreOnScreen(replay));
    struct Case {
        float at;  // seconds after the press
        int timeLeft;
        bool busy;
        float replayScale;  // < 0: not checked
    };
    const Case cases[] = {{0.2f, 0, true, 0.8f}, {0.4f, 0, true, 1.0f}, {0.65f, 0, true, -1},
                          {0.75f, 60, true, -1}, {0.85f, 60, true, -1}, {0.95f, 60, false, -1}};
    // The press and the lift took one step each, so the first sample at 0.2 s, frame 12, needs ten
    // more.
    int done = 2;  // steps since the press
    for (const Case& c : cases) {
        const int f = static_cast<int>(c.at * 60 + 0.5f);
        h().step(f - done);
        done = f;
        EXPECT_EQ(level()->timeLeft(), c.timeLeft) << c.at << " s";
        EXPECT_EQ(bg->getNumberOfRunningActions() > 0, c.busy) << c.at << " s";
        // The button shrinks to 0.8 and is back at full size by 0.4 s; later samples pass -1 and
        // skip this.
        if (c.replayScale >= 0) {
            EXPECT_NEAR(replay->getScaleX(), c.replayScale, 0.02f) << c.at << " s";
        }
    }
    EXPECT_EQ(bg->getOpacity(), 0);
    EXPECT_FLOAT_EQ(h().findNode("Popup_Layer")->getScaleX(), 0);
}

}  // namespace
}  // namespace level2test
