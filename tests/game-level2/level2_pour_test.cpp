// Level 2's pouring phase: what can be picked when, the ring that pours a
// container, the snap home, the one possible order and the phase steps.
#include <vector>

#include "level2_fixture.h"

namespace level2test {
namespace {

// Touches the jug twice, once while it is still sliding in and once when it stands at its home.
// The first touch must leave touchMode at 0 and play no tap sound; the second is aimed in the same
// way and must pick the jug, so the slide alone makes the difference and not the spot the finger
// lands on.
TEST_F(Level2Test, JugCannotBePickedDuringItsSlide) {
    start();
    Sprite* jug = item(1);
    // The wait ends on the first step that finds the jug left of 1100, and the check against 900
    // that follows makes sure the slide has not ended in that same step. Without it the declined
    // touch might be made on a jug already at rest.
    ASSERT_TRUE(h().stepUntil([&] { return jug->getPositionX() < 1100; }, 1.0f));
    ASSERT_GT(jug->getPositionX(), 900);  // still sliding, already on screen
    h().touchDown(centreOnScreen(jug));
    EXPECT_EQ(level()->touchMode(), 0);
    EXPECT_EQ(plays("tapbutton.mp3"), 0u);
    h().touchUp({600, 100});

    // The jug has less than 200 units left, from below 1100 to 900, and must cover them within 0.2
    // s. The declined touch must not have stopped or shifted the slide, so the end position is
    // compared exactly.
    h().stepSeconds(0.2f);
    EXPECT_EQ(jug->getPosition(), (Vec2{900, 580}));
    EXPECT_TRUE(enabled(1));
    EXPECT_FALSE(enabled(2));  // the flour came in with it but waits for the water
    h().touchDown(centreOnScreen(jug));
    EXPECT_EQ(level()->touchMode(), 1);
    EXPECT_EQ(plays("tapbutton.mp3"), 1u);
    EXPECT_TRUE(ringShown());
    EXPECT_FALSE(sprite("Shadow_1")->isVisible());
    // A held jug is at z-order 6; the pour takes it down to 3, as the table of
    // EachContainerSnapsHomeWhenShortAndJumpsToItsPourPoint expects.
    EXPECT_EQ(jug->getLocalZOrder(), 6);
}

// Brackets the moment the flour can first be picked with a touch on either side of it. At 60
// frames a second 2.9 s is frame 174 after the pour: the early touch sees the state of frame 170
// and the late one that of frame 176, so a shift of the wait by a few frames fails the test.
TEST_F(Level2Test, FlourWaitsTwoPointNineSecondsAfterTheWater) {
    start();
    ASSERT_TRUE(h().stepUntil([&] { return enabled(1); }, 1.0f));
    h().touchDown(centreOnScreen(item(1)));
    h().touchMove(kRing);  // the anchor on the ring: pours in this step
    ASSERT_EQ(item(1)->getOpacity(), game::kWaiting);
    // Read before the finger lifts, because the lift takes a step of its own. This frame is the
    // zero point for the times below.
    const auto poured = static_cast<int>(h().frames());
    h().touchUp(kRing);

    // A touch is handled before the step's actions: the touch of frame n sees frame n - 1.
    Sprite* flour = item(2);
    const Vec2 at = centreOnScreen(flour);
    auto touchAtSecond = [&](double s) {
        // Stops one frame short of the target, since touchDown runs the last step itself. For 2.85
        // s the target is poured + 171, so step() goes to poured + 170. Subtracting frames()
        // allows for steps already used by earlier touches and lifts; the calls must therefore
        // come in rising order of time, or the count would be negative.
        h().step(poured + static_cast<int>(s * 60) - 1 - static_cast<int>(h().frames()));
        h().touchDown(at);
    };
    touchAtSecond(2.85);
    EXPECT_EQ(level()->touchMode(), 0) << "picked at 2.85 s";
    h().touchUp(at);
    touchAtSecond(2.95);
    EXPECT_EQ(level()->touchMode(), 2) << "not picked at 2.95 s";
}

// Tests the pour condition at its limit by dragging the jug's box to just short of the ring and
// then just onto it. The finger stays at the ring's height, so the horizontal gap alone decides.
// The short case has to come first: it leaves the jug full and at home for the second, while a
// pour would use it up.
TEST_F(Level2Test, ContainerPoursWhenItsBoxJustMeetsTheRing) {
    start();
    Sprite* jug = item(1);
    ASSERT_TRUE(h().stepUntil([&] { return enabled(1); }, 1.0f));
    // The jug's anchor is (0.75, 0.67) of 200 x 240: its box starts 150 left of the finger.
    struct Case {
        const char* what;
        // Positive when the edge has passed the ring, so that the box covers it, and negative when
        // the box stops short.
        float gapX;  // from the box's left edge to the ring
        bool pours;
    };
    const Case cases[] = {{"half a unit short", -0.5f, false}, {"just meeting", 0.05f, true}};
    for (const Case& c : cases) {
        // The box's left edge is finger.x - 150, which works out as kRing.x - gapX. A gap of -0.5
        // puts the finger at kRing.x + 150.5 and the edge half a unit right of the ring; 0.05 puts
        // the finger at kRing.x + 149.95 and the edge just past it.
        const Vec2 finger{kRing.x + 150 - c.gapX, kRing.y};
        h().touchDown(centreOnScreen(jug));
        h().touchMove(finger);
        EXPECT_EQ(jug->getOpacity(), c.pours ? game::kWaiting : game::kEnabled) << c.what;
        EXPECT_EQ(ringShown(), !c.pours) << c.what;
        // Pouring ends the drag at once, with the finger still down. That is why the further move
        // to (700, 200) below cannot pull the jug away.
        EXPECT_EQ(level()->touchMode(), c.pours ? 0 : 1) << c.what;
        if (c.pours) {
            // The pour point is fixed: the jug leaves the finger, which is still almost 150 units
            // right of the ring, and jumps there.
            EXPECT_EQ(jug->getPosition(), (Vec2{416.66f, 585.67f})) << c.what;
            EXPECT_EQ(plays("add_water.mp3"), 1u);
            h().touchMove({700, 200});  // the same finger moves on: the jug stays pouring
            EXPECT_EQ(jug->getPosition(), (Vec2{416.66f, 585.67f}));
            h().touchUp({700, 200});
        } else {
            EXPECT_EQ(jug->getPosition(), finger) << c.what;
            h().touchUp(finger);
            // Released short: home at once, shadow back, no pour.
            EXPECT_EQ(jug->getPosition(), (Vec2{900, 580})) << c.what;
            EXPECT_TRUE(sprite("Shadow_1")->isVisible());
            EXPECT_FALSE(ringShown());
            EXPECT_EQ(plays("add_water.mp3"), 0u);
        }
    }
    // The pour plays out and the empty jug goes home.
    h().stepSeconds(3.0f);
    EXPECT_EQ(jug->getPosition(), (Vec2{900, 580}));
    EXPECT_FLOAT_EQ(jug->getRotation(), 0);
    // The jug keeps the picture its pour ended on and does not go back to the first one,
    // Mix_waterjug_ani1.png.
    EXPECT_EQ(jug->getPictureName(), "Mix_waterjug_ani6.png");
    EXPECT_FLOAT_EQ(sprite("Water_Use")->getScaleX(), 1);
    EXPECT_TRUE(sprite("Shadow_1")->isVisible());
    EXPECT_EQ(plays("object_tap_sparkle.mp3"), 1u);
}

// Walks through the whole pouring phase, and before each correct pick tries the other containers
// on screen. The last round, kContainers + 1, stands for the spoon. A container tried out of turn
// must not react at all: no sound, no touch mode, no ring, no change of opacity.
TEST_F(Level2Test, OnlyTheOrderWaterFlourOilPowderSaltSugarSpoonIsPossible) {
    start();
    int tried = 0;
    for (int next = 1; next <= Level_2::kContainers + 1; ++next) {
        if (next <= Level_2::kContainers)
            ASSERT_TRUE(h().stepUntil([&] { return enabled(next); }, 5.0f)) << kContainer[next];
        else
            ASSERT_TRUE(h().stepUntil([&] { return sprite("Spoon")->getOpacity() == game::kEnabled; }, 5.0f));
        h().stepSeconds(0.3f);
        // Every other container the player can see is dragged to the ring: none pours.
        for (int other = 1; other <= Level_2::kContainers; ++other) {
            // A container that is off screen cannot be touched by the player, so it is left out;
            // the count in tried shows that enough were left in.
            if (other == next || !onScreen(item(other))) continue;
            ++tried;
            // Earlier correct picks have raised this count already, so the check compares it
            // before and after the touch instead of expecting 0.
            const size_t taps = plays("tapbutton.mp3");
            h().touchDown(centreOnScreen(item(other)));
            h().touchMove(kRing);
            EXPECT_EQ(plays("tapbutton.mp3"), taps) << kContainer[other] << " picked before " << next;
            EXPECT_EQ(level()->touchMode(), 0) << kContainer[other];
            EXPECT_FALSE(ringShown()) << kContainer[other];
            // Containers still to come and those already poured both show kWaiting, so one check
            // covers the two kinds.
            EXPECT_EQ(item(other)->getOpacity(), game::kWaiting) << kContainer[other];
            h().touchUp(kRing);
        }
        if (next <= Level_2::kContainers) {
            // The spoon is not there yet.
            h().touchDown(Level_2::kSpoonHome);
            EXPECT_EQ(level()->touchMode(), 0) << "spoon before " << kContainer[next];
            h().touchUp(Level_2::kSpoonHome);
            ASSERT_NO_FATAL_FAILURE(pour(next));
        } else {
            grabSpoon();
            EXPECT_EQ(level()->touchMode(), Level_2::kSpoonMode);
            release();
        }
    }
    // Keeps the test from passing without testing anything: if onScreen() turned down every
    // container, the inner loop would skip all its checks. With three pairs, and one partner to
    // try in each of the two rounds of a pair, 6 is the least to expect.
    EXPECT_GE(tried, 6);  // at least the waiting partner of each pair
}

// Pours the six containers in order and looks at the level 3 s after each pour, when the sounds
// have started, the sparkle is there and the hand has moved on. The counts are running totals over
// the whole test, so the rows of the table depend on their order.
TEST_F(Level2Test, EachPourPlaysItsSoundsSparklesAndPointsTheHandOn) {
    start();
    struct Case {
        int mode;
        const char* sound;
        // The total so far, not the number for this pour. add_water.mp3 is used by the water and
        // again by the oil, so row 3 expects 2; the salt plays its sound three times in one pour.
        size_t plays;
        int nextHint;  // the container the hand shows next, 0 for none
    };
    const Case cases[] = {{1, "add_water.mp3", 1, 2},           {2, "sand_pouring.mp3", 1, 3},
                          {3, "add_water.mp3", 2, 4},           {4, "Pellet_Falling.mp3", 1, 5},
                          {5, "salt_peppersprinkle.mp3", 3, 6}, {6, "sc7_clean_wool.mp3", 1, 0}};
    Sprite* hand = sprite("Hint_Hand");
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(pour(c.mode));
        EXPECT_FALSE(hand->isVisible()) << kContainer[c.mode];
        h().stepSeconds(3.0f);
        EXPECT_EQ(plays(c.sound), c.plays) << kContainer[c.mode];
        // Modes are poured from 1 upwards with one sparkle sound apiece, so the mode is also the
        // number of sounds expected by now.
        EXPECT_EQ(plays("object_tap_sparkle.mp3"), static_cast<size_t>(c.mode)) << kContainer[c.mode];
        // One sparkle per pour, on the bowl (still at the left), at z-order 10.
        size_t sparkles = 0;
        for (eng::Node* n : level()->getChildren()) {
            // The ring's hint is skipped by name, because it would otherwise be counted as a
            // sparkle of a pour.
            if (!dynamic_cast<eng::ParticleSystem*>(n) || n->getName() == "Ring_Hint") continue;
            ++sparkles;
            EXPECT_EQ(n->getLocalZOrder(), 10);
            // Sparkles are children of the level and not of the bowl. Those of earlier pours are
            // still there to be counted, and in the sixth round they stay at x = 300 although the
            // bowl moves to 512 for the stirring.
            EXPECT_EQ(n->getPosition(), (Vec2{300, 384}));
        }
        EXPECT_EQ(sparkles, static_cast<size_t>(c.mode)) << kContainer[c.mode];
        EXPECT_TRUE(sprite(std::string("Shadow_") + std::to_string(c.mode))->isVisible());
        // The sugar is the last container, so the hand has nothing left to point at and must be at
        // rest.
        if (c.nextHint == 0) {
            EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
            continue;
        }
        EXPECT_EQ(level()->handStep(), c.nextHint);
        // One action means that the old loop was stopped before the new one began; two loops would
        // pull the hand to different places.
        ASSERT_EQ(hand->getNumberOfRunningActions(), 1u) << kContainer[c.mode];
        // The loop starts 35 left of and 20 below the next container.
        const Vec2 from = item(c.nextHint)->getPosition() + Vec2{-35, -20};
        // The hand may be anywhere in its loop at this moment, so the test waits for it to come
        // round to the start.
        ASSERT_TRUE(h().stepUntil([&] { return hand->getPosition().distance(from) < 0.01f; }, 1.5f))
            << kContainer[c.nextHint];
    }
    for (const char* heap : {"Water_Use", "Flour_Use", "Oil_Use", "Powder_Use", "Salt_Use", "Sugar_Use"})
        EXPECT_FLOAT_EQ(sprite(heap)->getScaleX(), 1) << heap;
    EXPECT_EQ(sprite("Oil_Use")->getOpacity(), 255);
}

// Tries the steps just outside the range 1 to 6, at both ends, and a negative one. Hand_Set must
// ignore them and leave the hand hidden and still.
TEST_F(Level2Test, HandSetOutsideTheSixContainersStartsNothing) {
    Level_2* l = start();
    Sprite* hand = sprite("Hint_Hand");
    h().stepSeconds(0.5f);
    // The hand is stopped and hidden by force first. Otherwise a hint begun by the level itself
    // could be taken for one that Hand_Set started.
    hand->stopAllActions();
    hand->setVisible(false);
    for (int step : {0, 7, -1}) {
        l->setHandStep(step);
        l->Hand_Set();
        h().stepSeconds(0.3f);
        EXPECT_FALSE(hand->isVisible()) << step;
        EXPECT_EQ(hand->getNumberOfRunningActions(), 0u) << step;
    }
}

// Checks the change from pouring to stirring: where the pieces stand once the sugar is in, and
// that the countdown and the dough wait for the first grab of the spoon. The grab then hides the
// hint, swaps the heaps for the dough and starts the clock, which goes from 60 to 59 a second
// later.
TEST_F(Level2Test, SugarPourOpensTheStirringPhase) {
    start();
    ASSERT_NO_FATAL_FAILURE(pourAll());
    h().stepSeconds(3.0f);
    EXPECT_EQ(level()->thumbStep(), 5);
    struct Where {
        const char* node;
        Vec2 pos;
    };
    // The salt and sugar have gone out to x = 1300 at their own heights, and both halves of the
    // bowl have moved from the left to x = 512.
    const Where where[] = {{"Salt", {1300, 550}},        {"Sugar", {1300, 300}},
                           {"Bowl_Back", {512, 384}},    {"Bowl_Front", {512, 384}},
                           {"Timer_Bg", {915, 700}},     {"Progress_Bg", {512, 700}},
                           {"Progress_Bar", {512, 700}}, {"Spoon", Level_2::kSpoonHome}};
    for (const Where& w : where) EXPECT_EQ(h().findNode(w.node)->getPosition(), w.pos) << w.node;
    EXPECT_TRUE(sprite("Spoon")->isVisible());
    Sprite* hint = sprite("Mix_Hint");
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(clock(), "1:00");
    EXPECT_EQ(bar(), 0);
    // The clock waits for the spoon.
    h().stepSeconds(2.0f);
    EXPECT_EQ(level()->timeLeft(), 60);
    grabSpoon();
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(hint->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(sprite("Mix_Dough")->isVisible());
    EXPECT_FALSE(sprite("Flour_Use")->isVisible());
    h().stepSeconds(1.0f);
    EXPECT_EQ(level()->timeLeft(), 59);
    EXPECT_EQ(clock(), "0:59");
}

TEST_F(Level2Test, BackKeyMidStirSilencesTheLevelAndOpensTheLevelSelect) {
    ASSERT_NO_FATAL_FAILURE(toStirring());
    grabSpoon();
    stir(5);
    // The sound has to be running before the key is released, or its silence afterwards would
    // prove nothing.
    ASSERT_TRUE(sound().isPlaying("mixing.mp3"));
    h().keyRelease(eng::testing::Harness::kBackKey);
    h().step();
    EXPECT_FALSE(sound().isPlaying("mixing.mp3"));
    EXPECT_EQ(plays("tapbutton.mp3"), 8u);  // six pours, the spoon and the key
    EXPECT_NE(h().findNode("Level_Layer"), nullptr);
    // One step is enough to have the level select in place, with no fade. The popup's buttons
    // differ in this: they take 0.7 s.
    EXPECT_FALSE(h().director().isInTransition());
}

// Takes each container through both outcomes of a drag: let go short of the ring it must be home
// in the same step, and moved onto the ring it must leave the finger for its own pour point. The
// containers are visited in pouring order, since the next one is enabled by the pour before it.
TEST_F(Level2Test, EachContainerSnapsHomeWhenShortAndJumpsToItsPourPoint) {
    start();
    struct Case {
        int mode;
        Vec2 home, pourPoint;
        int pourZ;  // the z-order it pours at
    };
    const Case cases[] = {{1, {900, 580}, {416.66f, 585.67f}, 3}, {2, {820, 280}, {439.19f, 693.35f}, 6},
                          {3, {900, 580}, {466.66f, 585.67f}, 2}, {4, {820, 300}, {516.66f, 585.67f}, 6},
                          {5, {800, 550}, {326.59f, 559.25f}, 6}, {6, {800, 300}, {462.08f, 535.48f}, 6}};
    for (const Case& c : cases) {
        Sprite* box = item(c.mode);
        ASSERT_TRUE(h().stepUntil([&] { return enabled(c.mode); }, 5.0f)) << kContainer[c.mode];
        h().stepSeconds(0.3f);
        EXPECT_EQ(box->getPosition(), c.home) << kContainer[c.mode];
        // Dragged down and left, well short of the ring, and let go.
        const Vec2 shortOf{640, 120};
        h().touchDown(centreOnScreen(box));
        h().touchMove(shortOf);
        // The container's position, which is its anchor and not its centre, goes to the finger,
        // even though the touch began at the centre.
        EXPECT_EQ(box->getPosition(), shortOf) << kContainer[c.mode];
        EXPECT_EQ(level()->touchMode(), c.mode);
        h().touchUp(shortOf);
        EXPECT_EQ(box->getPosition(), c.home) << kContainer[c.mode] << " not home";
        EXPECT_EQ(box->getOpacity(), game::kEnabled) << kContainer[c.mode];
        EXPECT_TRUE(sprite("Shadow_" + std::to_string(c.mode))->isVisible()) << kContainer[c.mode];
        EXPECT_EQ(level()->touchMode(), 0);

        h().touchDown(centreOnScreen(box));
        h().touchMove(kRing);
        EXPECT_EQ(box->getPosition(), c.pourPoint) << kContainer[c.mode];
        EXPECT_EQ(box->getLocalZOrder(), c.pourZ) << kContainer[c.mode];
        EXPECT_EQ(box->getOpacity(), game::kWaiting) << kContainer[c.mode];
        h().touchUp(kRing);
        h().stepSeconds(3.0f);
        // The height alone is compared, because a container may already be on its way out sideways
        // by now: 3 s after its pour the sugar is at x = 1300, still at y = 300.
        EXPECT_EQ(box->getPosition().y, c.home.y) << kContainer[c.mode] << " back after its pour";
    }
}

// Records the sounds of each pour on the timeline and compares their order, start times and
// lengths with the table. A length of -1 marks a sound whose end is not checked.
TEST_F(Level2Test, EachPourSoundsAtItsTimesForItsLength) {
    start();
    struct Sound {
        const char* file;
        double at, length;  // seconds after the pour
    };
    struct Case {
        int mode;
        std::vector<Sound> sounds;
    };
    const Case cases[] = {
        {1, {{"add_water.mp3", 0, 2.56}, {"object_tap_sparkle.mp3", 2.0, -1}}},
        {2, {{"sand_pouring.mp3", 0, 1.3}, {"object_tap_sparkle.mp3", 1.9, -1}}},
        {3, {{"add_water.mp3", 0, 2.0}, {"object_tap_sparkle.mp3", 2.1, -1}}},
        {4, {{"Pellet_Falling.mp3", 0, 1.6}, {"object_tap_sparkle.mp3", 1.6, -1}}},
        {5,
         {{"salt_peppersprinkle.mp3", 0.2, 0.3},
          {"salt_peppersprinkle.mp3", 0.8, 0.3},
          {"salt_peppersprinkle.mp3", 1.4, 0.3},
          {"object_tap_sparkle.mp3", 1.9, -1}}},
        {6, {{"sc7_clean_wool.mp3", 0.2, 1.0}, {"object_tap_sparkle.mp3", 1.2, -1}}},
    };
    const double frame = 1.0 / 60;
    for (const Case& c : cases) {
        ASSERT_TRUE(h().stepUntil([&] { return enabled(c.mode); }, 5.0f)) << kContainer[c.mode];
        h().stepSeconds(0.3f);
        h().touchDown(centreOnScreen(item(c.mode)));
        // Cleared after the pick, so the timeline holds this pour alone. The moment of the pour is
        // read before the move that triggers it, and the tolerance of two frames takes up the step
        // in between.
        sound().clearTimeline();
        const double poured = seconds();
        h().touchMove(kRing);
        ASSERT_EQ(item(c.mode)->getOpacity(), game::kWaiting) << kContainer[c.mode];
        h().touchUp(kRing);
        h().stepSeconds(3.0f);
        std::vector<eng::SoundEvent> plays;
        for (const auto& e : sound().timeline())
            if (e.event == "play" && e.file != "tapbutton.mp3") plays.push_back(e);
        // Must stop the test on a mismatch, since the loop below uses the same index for both
        // lists.
        ASSERT_EQ(plays.size(), c.sounds.size()) << kContainer[c.mode];
        for (size_t i = 0; i < plays.size(); ++i) {
            const Sound& want = c.sounds[i];
            EXPECT_EQ(plays[i].file, want.file) << kContainer[c.mode] << ' ' << i;
            EXPECT_NEAR(plays[i].t - poured, want.at, 2 * frame) << kContainer[c.mode] << ' ' << want.file;
            EXPECT_FALSE(plays[i].loop);
            if (want.length < 0) continue;
            // Cut off by its sound action (or over by itself, if shorter).
            double ended = -1;
            // The end is looked up by the id of this one playing, not by file name: the salt's
            // three shakes share a file, and a name would find the end of the wrong one.
            for (const auto& e : sound().timeline())
                if (e.id == plays[i].id && (e.event == "stop" || e.event == "end")) {
                    ended = e.t;
                    if (e.event == "stop") {
                        EXPECT_NEAR(e.t - plays[i].t, want.length, 2 * frame)
                            << kContainer[c.mode] << ' ' << want.file;
                    }
                    break;
                }
            // A value of -1 means that neither a stop nor an end was found. The 3 s run is longer
            // than the longest sound, 2.56 s, so by now each one must be over.
            EXPECT_GE(ended, 0) << want.file << " still sounding";
        }
    }
}

// What each pour shows, sampled a few frames clear of each change.
TEST_F(Level2Test, EachPourAnimatesItsPiecesAtTheirTimes) {
    // Plays each pour once and steps from sample to sample through its table. Two samples close
    // together enclose a change: the water stream is shown at 2.15 s and hidden at 2.25 s. Equal
    // values far apart show a pose being held, such as the jug's tilt of -80 at 0.25 s and at 2.3
    // s.
    start();
    // The water's heights are measured from the middle of the bowl: from bh / 2 - 60 it rises to
    // bh / 2 + 10, which is 70 units.
    const float bh = h().findNode("Bowl_Back")->getContentSize().height;
    // Step is not a property of a node but the level's thumbStep(), so its samples carry an empty
    // node name. Pic compares the picture field and leaves value unused.
    enum Prop { Z, Rot, SX, SY, Shown, Alpha, X, Y, Pic, Step };
    struct Sample {
        float at;  // seconds after the pour
        const char* node;
        Prop prop;
        float value;
        const char* picture = nullptr;
    };
    struct Case {
        int mode;
        std::vector<Sample> samples;  // in time order
    };
    // clang-format off
    const Case cases[] = {
        {1, {{0.05f, "Water_Jug", Z, 3}, {0.05f, "Water_Jug", Pic, 0, "Mix_waterjug_ani1.png"},
             {0.15f, "Water_Stream", SY, 0}, {0.25f, "Water_Jug", Rot, -80}, {0.45f, "Water_Stream", SY, 1},
             {0.45f, "Water_Use", SX, 0}, {0.6f, "Water_Use", Y, bh / 2 - 60}, {2.05f, "Water_Use", SX, 1},
             {2.15f, "Water_Stream", Shown, 1}, {2.15f, "Water_Use", Y, bh / 2 + 10},
             {2.25f, "Water_Stream", Shown, 0}, {2.3f, "Water_Jug", Rot, -80},
             {2.35f, "Water_Jug", Pic, 0, "Mix_waterjug_ani6.png"}, {2.65f, "Water_Jug", Rot, 0},
             {2.85f, "Shadow_1", Shown, 0}, {2.95f, "Shadow_1", Shown, 1}, {2.95f, "Water_Jug", X, 900}}},
        {2, {{0.05f, "Flour_Pour", Z, 20}, {0.15f, "Flour_Pour", SX, 0}, {0.25f, "Flour_Bag", Rot, -70},
             {0.35f, "Flour_Pour", SX, 1}, {0.35f, "Flour_Use", SX, 0}, {1.35f, "Flour_Bag", Rot, -70},
             {1.45f, "Flour_Pour", Shown, 1}, {1.45f, "Flour_Use", SX, 1}, {1.55f, "Flour_Pour", Shown, 0},
             {1.65f, "Flour_Bag", Rot, 0}, {1.85f, "Flour_Bag", X, 820}, {1.95f, "Shadow_2", Shown, 0},
             {1.95f, "", Step, 2}, {2.05f, "Shadow_2", Shown, 1}, {2.05f, "", Step, 3}}},
        {3, {{0.05f, "Olive_Oil", Z, 2}, {0.05f, "Olive_Oil", Pic, 0, "Mix_oliveoiluse.png"},
             {0.25f, "Oil_Stream", SY, 1}, {1.15f, "Oil_Use", SX, 1}, {1.65f, "Oil_Stream", Shown, 1},
             {1.75f, "Oil_Stream", Shown, 0}, {2.05f, "Baking_Powder", Alpha, game::kWaiting},
             {2.15f, "Baking_Powder", Alpha, game::kEnabled}, {2.15f, "Oil_Use", Alpha, game::kEnabled},
             {2.15f, "Olive_Oil", Pic, 0, "Mix_oliveoiluse.png"},
             {2.25f, "Olive_Oil", Pic, 0, "Mix_oliveoil.png"},
             {2.45f, "Shadow_3", Shown, 0}, {2.55f, "Shadow_3", Shown, 1}, {2.55f, "Olive_Oil", X, 900}}},
        {4, {{0.05f, "Baking_Powder", Rot, -80}, {0.15f, "Powder_Flow", SX, 1},
             {1.5f, "Baking_Powder", Rot, -80},
             {1.65f, "Powder_Flow", Shown, 1}, {1.65f, "Powder_Use", SX, 1}, {1.75f, "Powder_Flow", Shown, 0},
             {1.85f, "Baking_Powder", Rot, 0}, {1.95f, "Shadow_4", Shown, 0}, {2.05f, "Shadow_4", Shown, 1},
             {2.05f, "Baking_Powder", X, 820}, {2.25f, "", Step, 3}, {2.35f, "", Step, 4}}},
        {5, {{0.15f, "Salt_Sprinkle", Shown, 0}, {0.25f, "Salt_Sprinkle", Shown, 1},
             {0.25f, "Salt", Rot, -130},
             {0.45f, "Salt_Use", SX, 0.25f}, {0.85f, "Salt_Use", SX, 0.5f}, {1.25f, "Salt_Use", SX, 0.75f},
             {1.65f, "Salt_Use", SX, 1}, {1.95f, "Sugar", Alpha, game::kWaiting}, {2.05f, "Sugar", Alpha, game::kEnabled},
             {2.05f, "Salt_Sprinkle", Pic, 0, "salt_ani_7.png"}, {2.05f, "Salt_Sprinkle", Shown, 1},
             {2.25f, "Salt", Rot, 0}, {2.45f, "Salt", X, 800}}},
        {6, {{0.05f, "Sugar_Pour", Shown, 1}, {0.15f, "Sugar_Use", SX, 0}, {0.25f, "Sugar", Rot, -50},
             {1.15f, "Sugar", Rot, -50}, {1.25f, "Sugar_Use", SX, 1}, {1.35f, "Sugar_Pour", SX, 1},
             {1.45f, "Sugar_Pour", SX, 0}, {1.45f, "Sugar", Rot, 0}, {1.55f, "Shadow_6", Shown, 0},
             {1.65f, "Shadow_6", Shown, 1}, {1.65f, "Sugar", X, 800}, {1.85f, "", Step, 4},
             {1.95f, "", Step, 5}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        ASSERT_TRUE(h().stepUntil([&] { return enabled(c.mode); }, 5.0f)) << kContainer[c.mode];
        h().stepSeconds(0.3f);
        h().touchDown(centreOnScreen(item(c.mode)));
        h().touchMove(kRing);  // pours in this step, whose actions have run once
        ASSERT_EQ(item(c.mode)->getOpacity(), game::kWaiting) << kContainer[c.mode];
        // The move that started the pour has already run one step of its actions, so the first
        // sample at 0.05 s, frame 3, needs two more.
        int done = 1;
        for (const Sample& x : c.samples) {
            // Adding 0.5 rounds to the nearest frame, so a product that falls a hair below a whole
            // number does not lose one. Samples must not go back in time, because f - done would
            // be negative; two at the same time give a step of 0.
            const int f = static_cast<int>(x.at * 60 + 0.5f);
            h().step(f - done);
            done = f;
            const std::string what =
                std::string(kContainer[c.mode]) + " at " + std::to_string(x.at) + " s: " + x.node;
            // Has to come before the node lookup, which would find no node for the empty name and
            // end the test.
            if (x.prop == Step) {
                EXPECT_EQ(level()->thumbStep(), static_cast<int>(x.value)) << what;
                continue;
            }
            eng::Node* n = h().findNode(x.node);
            ASSERT_NE(n, nullptr) << what;
            switch (x.prop) {
                case Z:
                    EXPECT_EQ(n->getLocalZOrder(), static_cast<int>(x.value)) << what;
                    break;
                case Rot:
                    EXPECT_NEAR(n->getRotation(), x.value, 0.01f) << what;
                    break;
                case SX:
                    EXPECT_NEAR(n->getScaleX(), x.value, 0.001f) << what;
                    break;
                case SY:
                    EXPECT_NEAR(n->getScaleY(), x.value, 0.001f) << what;
                    break;
                case Shown:
                    EXPECT_EQ(n->isVisible(), x.value > 0) << what;
                    break;
                case Alpha:
                    EXPECT_EQ(n->getOpacity(), static_cast<int>(x.value)) << what;
                    break;
                case X:
                    EXPECT_NEAR(n->getPositionX(), x.value, 0.01f) << what;
                    break;
                case Y:
                    EXPECT_NEAR(n->getPositionY(), x.value, 0.01f) << what;
                    break;
                case Pic:
                    EXPECT_EQ(dynamic_cast<Sprite*>(n)->getPictureName(), x.picture) << what;
                    break;
                // Handled before the switch; listed here so that the switch names every Prop.
                case Step:
                    break;
            }
        }
        // The finger stays down until the last sample. Lifting it takes a step, which would put
        // the frame count of the samples out by one.
        h().touchUp(kRing);
    }
}

}  // namespace
}  // namespace level2test
