// Level 3's opening and hand rolling: the layout off screen, the countdown,
// the kneading steps and their float arithmetic, the tosses and the three
// series that end hand rolling.
#include <vector>

#include "engine/base/log.h"
#include "level3_fixture.h"

namespace level3test {
namespace {

TEST_F(Level3Test, ThePinBrushBottlesAndPansWaitOffScreenAndNextCannotBeHit) {
    start();
    // The dough needs this time to come down to y 350, so its resting place can be checked
    // together with the places of the things that must not have moved.
    h().stepSeconds(2.0f);
    struct Case {
        const char* name;
        float x;
    };
    // The design is 1024 wide, so 1324 and 1144 lie beyond its right edge and -400 beyond its
    // left.
    for (const Case& c :
         {Case{"Rolling_Pin", 1324}, Case{"Brush_Thumb", 1144}, Case{"Brush", 1144}, Case{"Mustard", 1144},
          Case{"Red_Chilli", 1144}, Case{"Pan_Down", -400}, Case{"Pan_Up", -400}}) {
        EXPECT_FLOAT_EQ(sprite(c.name)->getPositionX(), c.x) << c.name;
    }
    EXPECT_FLOAT_EQ(dough()->getPositionY(), 350);
    EXPECT_TRUE(sprite("Hint_Hand")->isVisible());
    EXPECT_TRUE(sprite("UpDown_Hint")->isVisible());

    // This is where Next stands at the end of the level. At scale 0 it has no area to hit, so the
    // tap must neither click nor leave the level.
    h().tap({983, 723.94f});
    EXPECT_EQ(plays("click.mp3"), 0u);
    EXPECT_EQ(sprite("Next_Btn")->getScaleX(), 0);
    EXPECT_NE(level(), nullptr);
}

TEST_F(Level3Test, TheCountdownStartsOnTheFirstTouchOfTheDoughAndStopsAtZero) {
    ASSERT_NO_FATAL_FAILURE(startAndLand());
    // A touch that misses the dough must leave the clock alone, so five seconds later it still
    // shows the full 30.
    h().tap(kEmptyPoint);
    h().stepSeconds(5.0f);
    EXPECT_EQ(clock(), "0:30");
    EXPECT_EQ(level()->timeLeft(), 30);

    h().tap(kDoughPoint);
    h().stepSeconds(10.0f);
    h().tap(kDoughPoint);  // a later touch does not start it again
    // 20.8 s after the first touch twenty whole seconds have been taken off: 30 - 20 = 10. The
    // next 0.3 s passes the 21st second and gives 0:09.
    h().stepSeconds(10.8f);
    EXPECT_EQ(clock(), "0:10");
    h().stepSeconds(0.3f);
    EXPECT_EQ(clock(), "0:09");
    h().stepSeconds(9.0f);
    EXPECT_EQ(clock(), "0:00");
    // Five seconds beyond zero show that the time does not go negative. The schedule itself must
    // be gone too, not just the label held at 0:00.
    h().stepSeconds(5.0f);
    EXPECT_EQ(clock(), "0:00");
    EXPECT_EQ(level()->timeLeft(), 0);
    EXPECT_FALSE(level()->isScheduled("Set_Time"));
}

TEST_F(Level3Test, AKneadingStepNeedsMoreThanTwentyInTheExpectedDirection) {
    struct Case {
        const char* what;
        std::vector<Vec2> moves;
        float scale;
    };
    const float x = kDoughPoint.x, y = kDoughPoint.y;
    // A step changes the scale by 0.1. In the last case y + 21, 50, 72 and 93 are four steps up
    // (the repeated 21 adds nothing), giving 1.4. The dough then expects a move down, and 93 to 75
    // is only 18, so the scale stays.
    const Case cases[] = {
        {"sideways", {{x + 100, y}, {x - 100, y}}, 1.0f},
        {"exactly 20 up", {{x, y + 20}}, 1.0f},
        {"down first", {{x, y - 60}}, 1.0f},
        {"21 up", {{x, y + 21}}, 1.1f},
        {"up, then less than 20 down",
         {{x, y + 21}, {x, y + 21}, {x, y + 50}, {x, y + 72}, {x, y + 93}, {x, y + 75}},
         1.4f},
    };
    for (const Case& c : cases) {
        // The level is started anew for each case, so that every expected scale counts from 1.0
        // and from a first step upwards.
        ASSERT_NO_FATAL_FAILURE(startAndLand());
        h().touchDown(kDoughPoint);
        for (Vec2 m : c.moves) h().touchMove(m);
        EXPECT_FLOAT_EQ(level()->doughScale(), c.scale) << c.what;
        EXPECT_FLOAT_EQ(dough()->getScaleY(), c.scale) << c.what;
        h().touchUp(kDoughPoint);
    }
}

TEST_F(Level3Test, ALongSwipeCountsOncePerMoveMoreThanTwentyBeyondTheLastStep) {
    ASSERT_NO_FATAL_FAILURE(startAndLand());
    h().touchDown(kDoughPoint);
    h().touchMove({512, 500});  // 200 up in one move: one step
    EXPECT_FLOAT_EQ(level()->doughScale(), 1.1f);
    EXPECT_EQ(level()->rollLast().y, 500);
    struct Step {
        float y;
        float scale;
    };
    // Measured from the point of the last step, not from the previous move.
    for (const Step& s :
         {Step{515, 1.1f}, Step{519, 1.1f}, Step{521, 1.2f}, Step{540, 1.2f}, Step{542, 1.3f}}) {
        // From the step at 500, 515 and 519 are too near and 521 counts, though it is only 2 from
        // the move before. 521 then becomes the new mark: 540 is 19 away, 542 is 21.
        h().touchMove({512, s.y});
        EXPECT_FLOAT_EQ(level()->doughScale(), s.scale) << s.y;
    }
}

TEST_F(Level3Test, ACycleRunsTheScaleUpToOnePointFourAndBackToExactlyOne) {
    ASSERT_NO_FATAL_FAILURE(startAndLand());
    h().touchDown(kDoughPoint);
    std::vector<float> scales;
    std::vector<float> bars;
    for (int k = 1; k <= 4; ++k) {
        h().touchMove({512, kDoughPoint.y + kKneadMove * k});
        scales.push_back(level()->doughScale());
        // The bar is read only after two frames, so that it has caught up with the step just made.
        h().step(2);
        bars.push_back(bar());
    }
    // The dough's opacity tells which half of the cycle is on: kWaiting after the fourth step up,
    // when moves down count, and kEnabled again once the cycle is complete.
    EXPECT_EQ(dough()->getOpacity(), game::kWaiting);
    EXPECT_EQ(picture("Left_Hand"), "level3_hand2.png");
    EXPECT_EQ(picture("Right_Hand"), "level3_hand2.png");
    for (int k = 3; k >= 0; --k) {
        h().touchMove({512, kDoughPoint.y + kKneadMove * k});
        scales.push_back(level()->doughScale());
        h().step(2);
        bars.push_back(bar());
    }
    const std::vector<float> expected = {1.1f, 1.2f, 1.3f, 1.4f, 1.3f, 1.2f, 1.1f};
    // The seven values on the way may carry rounding from repeated steps of 0.1, so they are
    // compared loosely. The eighth is left to the exact check below: drift left there would carry
    // into the next cycle.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(scales[i], expected[i]) << i;
    EXPECT_EQ(scales.back(), 1.0f);  // exactly
    // One cycle is worth 10 on the bar: 5 at the second step up and 5 at the last step down.
    EXPECT_EQ(bars, (std::vector<float>{0, 5, 5, 5, 5, 5, 5, 10}));
    EXPECT_EQ(dough()->getOpacity(), game::kEnabled);
    EXPECT_EQ(dough()->getTag(), Level_3::kFirstCycleTag + 1);
    EXPECT_EQ(picture("Left_Hand"), "level3_hand1.png");
    EXPECT_FLOAT_EQ(sprite("Dough_Shadow")->getScaleY(), 1.0f);
    h().stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(sprite("Left_Hand")->getPositionX(), 300);
    EXPECT_FLOAT_EQ(sprite("Right_Hand")->getPositionX(), 740);
    EXPECT_EQ(plays("Call_Rec_Cut.mp3"), 1u);  // eight steps within 0.5 s: one sound
}

TEST_F(Level3Test, AfterThreeCyclesTheDoughWaitsForATossAndTheHintShows) {
    ASSERT_NO_FATAL_FAILURE(startAndLand());
    eng::LogCapture logs;
    h().touchDown(kDoughPoint);
    for (int i = 0; i < 3; ++i) kneadCycle();
    EXPECT_EQ(dough()->getTag(), Level_3::kTossTag);
    EXPECT_EQ(mode(), Level_3::kNoMode);
    EXPECT_TRUE(sprite("Up_Hint")->isVisible());
    EXPECT_TRUE(logs.contains("Dough 6"));
    kneadCycle();  // the same finger kneads no more
    EXPECT_EQ(dough()->getTag(), Level_3::kTossTag);
    // Three cycles of 10 each; the fourth, made after the dough began to wait for its toss, adds
    // nothing.
    EXPECT_FLOAT_EQ(bar(), 30);
}

TEST_F(Level3Test, TheTossIsMeasuredFromTheLastKneadingStep) {
    ASSERT_NO_FATAL_FAILURE(startAndLand());
    h().touchDown(kDoughPoint);
    kneadCycle();
    kneadCycle();
    // The third cycle comes down in longer steps: the last one at y 200, below the dough.
    for (float y : {325.0f, 350.0f, 375.0f, 400.0f, 350.0f, 300.0f, 250.0f, 200.0f}) h().touchMove({512, y});
    // The last step is now at y 200. That leaves the new touch at 420 already 220 above it, so a
    // move of only 5 is enough to pass the limit of 200.
    h().touchUp({512, 200});
    ASSERT_EQ(dough()->getTag(), Level_3::kTossTag);

    eng::LogCapture logs;
    h().touchDown({512, 420});
    EXPECT_EQ(mode(), Level_3::kTossMode);
    h().touchMove({512, 425});  // 5 from where it began, 225 from the last step
    EXPECT_TRUE(logs.contains("Dly 225.000000"));
    EXPECT_GT(dough()->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(sprite("Up_Hint")->isVisible());
    EXPECT_EQ(mode(), Level_3::kNoMode);
}

TEST_F(Level3Test, TwoHundredAboveTheLastStepIsNoToss) {
    ASSERT_NO_FATAL_FAILURE(startAndLand());
    kneadSeries();
    h().touchDown(kDoughPoint);
    // The series ended with a step at y 300, so this move to 500 is exactly 200 and not enough.
    // The finger stays in toss mode, and one unit more sends the dough up.
    h().touchMove({512, kDoughPoint.y + 200});
    EXPECT_TRUE(idle("Dough"));
    EXPECT_EQ(mode(), Level_3::kTossMode);
    h().touchMove({512, kDoughPoint.y + 201});
    EXPECT_FALSE(idle("Dough"));
}

TEST_F(Level3Test, ATouchOnTheDoughWhileItIsTossedIsRefused) {
    ASSERT_NO_FATAL_FAILURE(startAndLand());
    kneadSeries();
    toss();
    const size_t taps = plays("tapbutton.mp3");
    h().stepSeconds(1.0f);
    h().touchDown(centreOnScreen("Dough"));
    EXPECT_EQ(plays("tapbutton.mp3"), taps);
    // Had the touch been taken, this move, 600 above the last step at 300, would be far more than
    // a toss needs.
    h().touchMove({512, 900});
    h().touchUp({512, 900});
    ASSERT_NO_FATAL_FAILURE(waitForTossEnd());
    EXPECT_EQ(dough()->getTag(), Level_3::kFirstCycleTag);
    EXPECT_TRUE(idle("Dough"));
    // Its landing sound comes 1.2 s into the toss.
    EXPECT_EQ(plays("sc3_kremica.mp3"), 1u);
}

TEST_F(Level3Test, ATossEndsWithANewSeriesAndFiveMoreOnTheBar) {
    ASSERT_NO_FATAL_FAILURE(startAndLand());
    kneadSeries();
    toss();
    // 1.4 s is just past the 1.3 s at which the third toss hides the hands, so this would catch
    // them being hidden in an earlier one.
    h().stepSeconds(1.4f);
    EXPECT_TRUE(sprite("Left_Hand")->isVisible());  // hidden only in the third toss
    ASSERT_NO_FATAL_FAILURE(waitForTossEnd());
    h().step(2);
    EXPECT_FLOAT_EQ(bar(), 35);
    EXPECT_EQ(dough()->getTag(), Level_3::kFirstCycleTag);
    EXPECT_EQ(dough()->getOpacity(), game::kEnabled);
    EXPECT_FLOAT_EQ(level()->doughScale(), 1.0f);
    EXPECT_TRUE(sprite("UpDown_Hint")->isVisible());
    EXPECT_TRUE(sprite("Hint_Hand")->isVisible());
    EXPECT_FLOAT_EQ(sprite("Left_Hand")->getPositionX(), 300);
    EXPECT_FLOAT_EQ(sprite("Right_Hand")->getPositionX(), 740);
    // The next series kneads as the first did.
    kneadSeries();
    EXPECT_EQ(dough()->getTag(), Level_3::kTossTag);
    // 35 after the first series and its toss, and 30 for these three cycles.
    EXPECT_FLOAT_EQ(bar(), 65);
}

TEST_F(Level3Test, NineCyclesAndThreeTossesEndHandRolling) {
    ASSERT_NO_FATAL_FAILURE(startAndLand());
    ASSERT_NO_FATAL_FAILURE(series());
    ASSERT_NO_FATAL_FAILURE(series());
    h().step(2);
    // Each series with its toss gives 3 x 10 + 5 = 35. The third series brings 70 to 100 by
    // kneading alone, so the bar is full before the last toss.
    EXPECT_FLOAT_EQ(bar(), 70);
    kneadSeries();
    h().step(2);
    EXPECT_FLOAT_EQ(bar(), 100);
    EXPECT_TRUE(sprite("Flour")->isVisible());
    EXPECT_EQ(sprite("Flour")->getOpacity(), 255);
    h().touchDown(kDoughPoint);
    // The toss is written out here instead of calling toss(), because the frame count must be
    // taken right before the move that launches the dough. At 60 frames a second the check allows
    // one and a half frames either way.
    const uint64_t tossed = h().frames();
    h().touchMove({kDoughPoint.x, kDoughPoint.y + 220});
    h().touchUp({kDoughPoint.x, kDoughPoint.y + 220});
    // The hands hide 1.3 s into the third toss.
    ASSERT_TRUE(h().stepUntil([&] { return !sprite("Left_Hand")->isVisible(); }, 2.0f));
    EXPECT_NEAR(static_cast<double>(h().frames() - tossed) / 60, 1.3, 1.5 / 60);
    EXPECT_FALSE(sprite("Right_Hand")->isVisible());
    ASSERT_NO_FATAL_FAILURE(waitForTossEnd());

    EXPECT_EQ(dough()->getOpacity(), Level_3::kHandRollingDone);
    EXPECT_FLOAT_EQ(dough()->getScaleX(), 0.7f);
    EXPECT_FLOAT_EQ(dough()->getScaleY(), 0.7f);
    // The base must already have the dough's final scale of 0.7 when rolling with the pin begins.
    EXPECT_FLOAT_EQ(base()->getScaleY(), 0.7f);
    EXPECT_FALSE(sprite("Hint_Hand")->isVisible());
    EXPECT_FALSE(sprite("UpDown_Hint")->isVisible());
    // Time for the pin to slide in from 1324 while the bar and the clock leave: y 800 is above the
    // 768 high design and x 1300 is right of it.
    h().stepSeconds(0.7f);
    EXPECT_FLOAT_EQ(pin()->getPositionX(), 512);
    EXPECT_FLOAT_EQ(sprite("Progress_Bg")->getPositionY(), 800);
    EXPECT_FLOAT_EQ(h().findNode("Progress_Bar")->getPositionY(), 800);
    EXPECT_FLOAT_EQ(sprite("Timer_Bg")->getPositionX(), 1300);
    // The kneading flour has settled away, before the pin, pan and sauce.
    EXPECT_FALSE(sprite("Flour")->isVisible());
    EXPECT_EQ(sprite("Flour")->getOpacity(), 0);
}

TEST_F(Level3Test, TheBackKeyLeavesForTheLevelSelect) {
    ASSERT_NO_FATAL_FAILURE(startAndLand());
    h().keyRelease(eng::testing::Harness::kBackKey);
    // The change of scene takes effect with the next frame, so the nodes are looked up only after
    // this step.
    h().step();
    EXPECT_EQ(plays("tapbutton.mp3"), 1u);
    EXPECT_EQ(h().findNode("Level_3"), nullptr);
    EXPECT_NE(h().findNode("LevelScreen"), nullptr);
}

TEST_F(Level3Test, WithoutItsArtTheLevelStillBuildsAndTakesTouches) {
    // The path must change before start(), since the level loads its pictures while it is built.
    // The log capture also has to be there first, to catch the message about the dough's picture.
    eng::setAssetsPath(dir_.file("no-art"));
    eng::LogCapture logs;
    ASSERT_NE(start(), nullptr);
    EXPECT_TRUE(logs.contains("level3_dough.png"));
    h().stepSeconds(2.0f);
    h().touchDown({512, 350});
    // The finger swings between 350 and 390, more than the 20 a kneading step needs. No scale or
    // tag is checked: the level only has to live through the touches.
    for (int i = 0; i < 40; ++i) h().touchMove({512, 350.0f + (i % 2 ? 40 : 0)});
    h().touchUp({512, 350});
    h().tap({983, 723.94f});
    h().stepSeconds(1.0f);
    EXPECT_NE(level(), nullptr);
}

}  // namespace
}  // namespace level3test
