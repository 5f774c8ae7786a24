// Level 3's rolling pin and the base: the two passes, the base fading in,
// the rolling sound, and carrying the base into the pan.
#include <cmath>

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "level3_fixture.h"

namespace level3test {
namespace {

// The first pass stretches the dough's height and the second its width, each from 0.7 in steps of
// 0.004. A hundred steps add 0.4, but the float sum is still just below 1.1, so the pass needs one
// more.
TEST_F(Level3Test, EachPassTakesOneHundredAndOneStepsOverTheDough) {
    ASSERT_NO_FATAL_FAILURE(toPinPhase());
    grabPin();
    EXPECT_EQ(mode(), Level_3::kPinMode);
    rollMoves(100);
    EXPECT_EQ(pin()->getTag(), Level_3::kPinLengthwise);
    EXPECT_LT(dough()->getScaleY(), 1.1f);
    rollMoves(1);
    EXPECT_EQ(pin()->getTag(), Level_3::kPinCrosswise);
    EXPECT_FLOAT_EQ(pin()->getRotation(), 90);
    // The hidden base takes over the dough's height when the pin turns, and must have its width
    // too by the end of the second pass, or the picture would jump in size as one fades into the
    // other.
    EXPECT_FLOAT_EQ(base()->getScaleY(), dough()->getScaleY());
    EXPECT_FLOAT_EQ(dough()->getScaleX(), 0.7f);

    // The base fades in from the 25th step of the second pass.
    rollMoves(24);
    EXPECT_EQ(base()->getOpacity(), 0);
    EXPECT_EQ(dough()->getOpacity(), Level_3::kHandRollingDone);
    rollMoves(1);
    EXPECT_EQ(base()->getOpacity(), 2);
    EXPECT_EQ(dough()->getOpacity(), Level_3::kHandRollingDone - 1);
    // From the 25th to the 100th step there are 76 fading steps. The base gains 2 in each, 152 in
    // all, while the dough loses 1 in each, from 253 to 177.
    rollMoves(75);
    EXPECT_EQ(pin()->getTag(), Level_3::kPinCrosswise);
    EXPECT_EQ(base()->getOpacity(), 152);
    EXPECT_EQ(dough()->getOpacity(), 177);
    EXPECT_FLOAT_EQ(base()->getScaleX(), dough()->getScaleX());

    rollMoves(1);
    EXPECT_EQ(pin()->getTag(), Level_3::kPinDone);
    // The last step does not go on by 2 and 1: it sets both opacities to their ends at once, 255
    // and 0.
    EXPECT_EQ(base()->getOpacity(), 255);
    EXPECT_EQ(dough()->getOpacity(), 0);
    EXPECT_EQ(pin()->getOpacity(), game::kWaiting);
    EXPECT_EQ(plays("object_tap_sparkle.mp3"), 1u);
    EXPECT_EQ(mode(), Level_3::kNoMode);
    h().touchUp({512, 350});

    // The base moves 250 to the right of the middle and the pan comes in on the left. The base's
    // opacity then changes from 255 to kWaiting, the sign that it may be carried.
    h().stepSeconds(1.3f);
    EXPECT_FLOAT_EQ(base()->getPositionX(), 762);
    EXPECT_EQ(base()->getOpacity(), game::kWaiting);
    EXPECT_FLOAT_EQ(sprite("Pan_Down")->getPositionX(), 240);
    EXPECT_FLOAT_EQ(sprite("Pan_Up")->getPositionX(), 240);
    EXPECT_FLOAT_EQ(pin()->getPositionX(), 1324);
    EXPECT_FLOAT_EQ(dough()->getPositionX(), -900);
    EXPECT_TRUE(sprite("Hint_Hand")->isVisible());
}

// The pin follows the finger everywhere, but dough and sound react to contact alone. soundId() is
// 0 while nothing sounds, and a change must keep the pairing: one play when contact begins, one
// stop when it ends.
TEST_F(Level3Test, ThePinRollsOnlyWhileItsTipOverlapsTheDoughAndItsSoundFollowsTheContact) {
    ASSERT_NO_FATAL_FAILURE(toPinPhase());
    eng::LogCapture logs;
    grabPin();
    h().touchMove({512, 650});  // far above the dough
    EXPECT_FLOAT_EQ(dough()->getScaleY(), 0.7f);
    EXPECT_EQ(plays("Rolling_Pin.mp3"), 0u);
    EXPECT_FLOAT_EQ(pin()->getPositionY(), 650);

    rollMoves(10);
    EXPECT_EQ(plays("Rolling_Pin.mp3"), 1u);  // once per contact, not per move
    const unsigned id = level()->soundId();
    EXPECT_NE(id, 0u);
    EXPECT_FALSE(sound().events("play", "Rolling_Pin.mp3").front().loop);
    // Ten steps of 0.004 on 0.7 give 0.74.
    EXPECT_TRUE(logs.contains("Dough 0.740000"));

    h().touchMove({512, 650});
    EXPECT_EQ(level()->soundId(), 0u);
    EXPECT_EQ(stops(id), 1u);
    const float scale = dough()->getScaleY();
    h().touchMove({516, 650});
    EXPECT_FLOAT_EQ(dough()->getScaleY(), scale);

    rollMoves(3);
    EXPECT_EQ(plays("Rolling_Pin.mp3"), 2u);
    const unsigned again = level()->soundId();
    h().touchUp({512, 350});  // lifting silences it
    EXPECT_EQ(level()->soundId(), 0u);
    EXPECT_EQ(stops(again), 1u);
}

TEST_F(Level3Test, ALiftedFingerTakesThePinAgainOverTheFadingDough) {
    ASSERT_NO_FATAL_FAILURE(toPinPhase());
    grabPin();
    // Forty steps into the second pass the dough has faded 16 times, from 253 to 237. It no longer
    // has the opacity that marks the end of hand rolling, and the pin must still be taken.
    rollMoves(101 + 40);
    h().touchUp({512, 350});
    ASSERT_LT(dough()->getOpacity(), Level_3::kHandRollingDone);

    // The pin lies over the dough; the touch goes to the pin, not to the hands.
    h().touchDown({512, 350});
    EXPECT_EQ(mode(), Level_3::kPinMode);
    // 61 steps are left of the second pass. The bound of 100 ends the loop if the pin never
    // finishes, and the check after it then fails.
    for (int i = 0; i < 100 && pin()->getTag() != Level_3::kPinDone; ++i) rollMoves(1);
    EXPECT_EQ(pin()->getTag(), Level_3::kPinDone);
}

TEST_F(Level3Test, ARolledPinLeavesThoughTheFingerMovesOn) {
    ASSERT_NO_FATAL_FAILURE(toPinPhase());
    grabPin();
    // 202 steps are the two passes of 101. The further 40 moves come with the finger still down
    // and must neither drag the pin back from its way out nor start the sound again.
    rollMoves(202);
    ASSERT_EQ(pin()->getTag(), Level_3::kPinDone);
    rollMoves(40);
    h().touchUp({512, 350});
    EXPECT_FLOAT_EQ(pin()->getPositionX(), 1324);
    EXPECT_EQ(plays("Rolling_Pin.mp3"), 1u);
}

TEST_F(Level3Test, TheBaseWaitsForItsPlaceAndForAnIdlePin) {
    ASSERT_NO_FATAL_FAILURE(toPinPhase());
    rollOut();
    // Still moving aside: not yet to be carried.
    h().stepSeconds(1.0f);
    h().touchDown(centreOnScreen("Pizza_Base"));
    EXPECT_NE(mode(), Level_3::kBaseMode);
    h().touchUp(centreOnScreen("Pizza_Base"));
    ASSERT_TRUE(h().stepUntil([&] { return base()->getOpacity() == game::kWaiting; }, 1.0f));

    // A pin that moves holds the base back.
    pin()->runAction(eng::DelayTime::create(0.5f));
    h().touchDown(centreOnScreen("Pizza_Base"));
    EXPECT_NE(mode(), Level_3::kBaseMode);
    EXPECT_FALSE(h().findNode("Ring_Pan")->isVisible());
    h().touchUp(centreOnScreen("Pizza_Base"));
    // 0.6 s outlasts the delay of 0.5 s; the same touch is then accepted, with nothing else
    // changed.
    h().stepSeconds(0.6f);

    h().touchDown(centreOnScreen("Pizza_Base"));
    EXPECT_EQ(mode(), Level_3::kBaseMode);
    EXPECT_TRUE(h().findNode("Ring_Pan")->isVisible());
    EXPECT_FALSE(sprite("Hint_Hand")->isVisible());
    EXPECT_EQ(base()->getLocalZOrder(), 10);
}

// The distance is measured in a straight line and must be under 30. The drop at (-21.3, 21.3) is
// less than 30 off on each axis but about 30.1 away, so it fails; a check per axis would let it
// through.
TEST_F(Level3Test, TheBaseSnapsIntoThePanWithinThirtyAndGoesBackFromThirty) {
    struct Case {
        float dx, dy;
        bool snaps;
    };
    const Case cases[] = {{0, 0, true},   {29.5f, 0, true},       {0, -29.5f, true},
                          {30, 0, false}, {-21.3f, 21.3f, false}, {150, 0, false}};
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(toBaseReady());
        const Vec2 home = base()->getPosition();
        const Vec2 drop{Level_3::kPanPoint.x + c.dx, Level_3::kPanPoint.y + c.dy};
        const float d = std::hypot(c.dx, c.dy);
        h().touchDown(home);
        h().touchMove(drop);
        // Read before the finger lifts: the base snaps in during the move itself, which ends the
        // carrying. Outside the range the mode lasts until the touch ends, and then the base goes
        // home.
        EXPECT_EQ(mode() == Level_3::kNoMode, c.snaps) << d;
        h().touchUp(drop);
        EXPECT_EQ(sprite("Pan_Pizza")->isVisible(), c.snaps) << d;
        EXPECT_FALSE(h().findNode("Ring_Pan")->isVisible()) << d;
        EXPECT_EQ(mode(), Level_3::kNoMode) << d;
        if (c.snaps) {
            EXPECT_FALSE(base()->isVisible());
            EXPECT_EQ(base()->getOpacity(), 0);
            h().stepSeconds(1.0f);
            // The pan slides 90 further right, from 240 to 330, which brings the pizza in it to
            // the point where the coats are painted.
            EXPECT_FLOAT_EQ(sprite("Pan_Down")->getPositionX(), 330);
            EXPECT_FLOAT_EQ(sprite("Pan_Up")->getPositionX(), 330);
            EXPECT_EQ(centreOnScreen("Pan_Pizza"), Level_3::kCoatPoint);
            EXPECT_FLOAT_EQ(sprite("Brush_Thumb")->getPositionX(), 680);
            EXPECT_GT(sprite("Brush_Thumb")->getNumberOfRunningActions(), 0u);  // its pulse
            EXPECT_FLOAT_EQ(sprite("Mustard")->getPositionX(), 840);
            EXPECT_FLOAT_EQ(sprite("Red_Chilli")->getPositionX(), 840);
            // Once in the pan the base is not picked again.
            h().touchDown(home);
            EXPECT_NE(mode(), Level_3::kBaseMode);
            h().touchUp(home);
        } else {
            // The return is exact and already done when touchUp comes back, and the pan has not
            // moved, so the player can try again from the same state.
            EXPECT_EQ(base()->getPosition(), home) << d;
            EXPECT_TRUE(base()->isVisible());
            EXPECT_FLOAT_EQ(sprite("Pan_Down")->getPositionX(), 240) << d;
        }
    }
}

}  // namespace
}  // namespace level3test
