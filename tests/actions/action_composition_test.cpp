// Sequence, spawn, repeat and repeat-forever: when each step starts, ends and
// stops, read from custom actions that log their hooks frame by frame.
#include <gtest/gtest.h>

#include <functional>

#include "engine/actions/actions.h"
#include "tests/core-support/probe_action.h"
#include "tests/core-support/stage.h"

namespace eng {
namespace {

using test::ProbeAction;
using test::ProbeLog;
using Lines = std::vector<std::string>;

// The node is already on the stage when a test starts, because members are initialised in
// declaration order and stage comes before it. A test runs an action on it, moves time on with
// frames() and compares log.lines with the hooks it expects.
struct Composed : ::testing::Test {
    ProbeLog log;  // outlives the stage, whose teardown stops the probes
    test::Stage stage;
    Node* node = stage.add(Node::create());

    // The frame number goes up before the step, so a hook that fires during the first step is
    // logged as frame 1, and one that fires inside runAction() as frame 0. The expected lines rely
    // on that difference.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++log.frame;
            stage.step();
        }
    }
    ProbeAction* probe(float d, const char* name) { return ProbeAction::create(d, name, &log); }
    // The callback keeps the pointer, not a copy of the text, so name must outlive the action; the
    // string literals passed here do.
    CallFunc* mark(const char* name) {
        return CallFunc::create([this, name] { log.add(name); });
    }
};

// The action is built by a function because its probes and marks need the log of the running test,
// and the table is made before any fixture exists.
struct CompositionCase {
    const char* name;
    std::function<Action*(Composed&)> make;
    int frames;
    Lines expected;
};

void PrintTo(const CompositionCase& c, std::ostream* os) {
    *os << c.name;
}

// A step is 1/60 s, so 0.5 s ends on frame 30 and 0.25 s on frame 15. A probe, spawn or repeat run
// directly on the node starts at frame 0, a sequence starts its first step on frame 1. Each case
// runs beyond its last expected line, so a hook that fires too often fails it too.
const CompositionCase kCases[] = {
    {"SequenceStopsEachStepAsItMovesOn",
     [](Composed& f) {
         // The handover takes no frame of its own: on frame 30 "a" stops, the callback runs and
         // "b" starts, in that order, which lets "b" end on frame 60.
         return Sequence::create(f.probe(0.5f, "a"), f.mark("call"), f.probe(0.5f, "b"), nullptr);
     },
     70,
     {"1 a start", "30 a stop", "30 call", "30 b start", "60 b stop"}},
    {"InstantStepsHappenAtTheirMoment",
     [](Composed& f) {
         return Sequence::create(
             {DelayTime::create(0.25f), f.mark("quarter"), DelayTime::create(0.25f), f.mark("half")});
     },
     40,
     {"15 quarter", "30 half"}},
    {"InstantFirstHappensOnTheFirstStep",
     [](Composed& f) {
         return Sequence::create({f.mark("now"), DelayTime::create(1)});
     },
     5,
     {"1 now"}},
    {"SpawnStartsAllAndStopsEachAtItsOwnEnd",
     [](Composed& f) { return Spawn::create(f.probe(0.5f, "short"), f.probe(1, "long"), nullptr); },
     70,
     {"0 short start", "0 long start", "30 short stop", "60 long stop"}},
    {"RepeatRestartsAfterEachRound",
     [](Composed& f) { return Repeat::create(f.probe(0.25f, "r"), 3); },
     60,
     {"0 r start", "15 r stop", "15 r start", "30 r stop", "30 r start", "45 r stop"}},
    {"RepeatOfASequence",
     [](Composed& f) {
         // One round is 0.1 * 60 = 6 frames, so the ticks fall on 6 and 12, and the remaining 18
         // frames must stay silent.
         return Repeat::create(Sequence::create({DelayTime::create(0.1f), f.mark("tick")}), 2);
     },
     30,
     {"6 tick", "12 tick"}},
    {"SequenceInsideSpawnInsideSequence",
     [](Composed& f) {
         // "c" is logged before "a" because the spawn starts it directly, while the inner sequence
         // starts "a" only when it is stepped. The spawn lasts as long as its longest part, 0.75 *
         // 60 = 45 frames, so "after" waits for "c".
         return Sequence::create({Spawn::create({Sequence::create({f.probe(0.25f, "a"), f.probe(0.25f, "b")}),
                                                 f.probe(0.75f, "c")}),
                                  f.mark("after")});
     },
     60,
     {"1 c start", "1 a start", "15 a stop", "15 b start", "30 b stop", "45 c stop", "45 after"}},
    {"RepeatForeverRestartsItsRounds",
     [](Composed& f) {
         return RepeatForever::create(Sequence::create({f.probe(0.5f, "p"), f.mark("end")}));
     },
     61,
     {"1 p start", "30 p stop", "30 end", "30 p start", "60 p stop", "60 end", "60 p start"}},
};

class Composition : public Composed, public ::testing::WithParamInterface<CompositionCase> {};

TEST_P(Composition, HooksFireOnTheirFrames) {
    node->runAction(GetParam().make(*this));
    frames(GetParam().frames);
    EXPECT_EQ(log.lines, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Composition, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Composed, RepeatForeverCarriesLeftoverTime) {
    // Rounds of 0.025 s are shorter than a step; without the carry-over each
    // round would take two whole steps and only 30 would fit in a second.
    int rounds = 0;
    // A round is 0.025 * 60 = 1.5 steps, so two rounds fill three steps and 60 steps hold 40
    // rounds.
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.025f), CallFunc::create([&] { ++rounds; })})));
    frames(60);
    EXPECT_EQ(rounds, 40);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(Composed, RepeatForeverOfAnOddLengthKeepsItsPhase) {
    // 0.3 s is 18 steps; after 10 rounds the move should be back at its start.
    node->setPosition(0, 0);
    // Each move takes 9 steps, so 180 frames end exactly between two rounds and 9 more reach the
    // far end of the next move out. Lost time would add up over the rounds and shift both
    // readings.
    node->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(0.15f, {10, 0}), MoveBy::create(0.15f, {-10, 0})})));
    frames(180);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
    frames(9);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
}

TEST_F(Composed, StoppingASequenceStopsOnlyTheRunningStep) {
    Action* seq = node->runAction(Sequence::create(probe(0.5f, "a"), probe(0.5f, "b"), nullptr));
    frames(10);
    // The stop is logged at once, while the frame number is still 10. "b" gets no stop line
    // because it was not started.
    node->stopAction(seq);
    frames(60);
    EXPECT_EQ(log.lines, (Lines{"1 a start", "10 a stop"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Composed, ACallbackThatStopsEverythingEndsTheSequenceThere) {
    // The callback removes the very sequence that is running it, in the middle of a step. The rest
    // of that sequence must be dropped, so "never" leaves no start line, and "other" stops on the
    // same frame, after "first".
    node->runAction(Sequence::create(
        {mark("first"), CallFunc::create([this] { node->stopAllActions(); }), probe(1, "never")}));
    node->runAction(probe(1, "other"));
    frames(5);
    EXPECT_EQ(log.lines, (Lines{"0 other start", "1 first", "1 other stop"}));
}

TEST_F(Composed, PauseHoldsActionsAndATagStopsOnlyItsAction) {
    node->setPosition(0, 0);
    node->runAction(MoveBy::create(1, {60, 0}));
    node->runAction(probe(1, "tagged"))->setTag(3);
    frames(15);
    // The stage goes on stepping and log.frame goes on counting during the pause. That is why the
    // tagged probe, stopped after 15 frames of running, logs its stop at 15 + 30 = 45.
    node->pauseActions();
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u) << "paused actions still count";
    node->resumeActions();
    node->stopActionByTag(3);
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_EQ(log.lines, (Lines{"0 tagged start", "45 tagged stop"}));
    EXPECT_EQ(node->getActionByTag(3), nullptr);
}

TEST_F(Composed, ActionsOfANodeOffStageWaitUntilItEnters) {
    Node* later = Node::create();
    // Holds the node while it has no parent; the reference is given back once the scene has taken
    // it.
    later->retain();
    later->runAction(MoveBy::create(1, {60, 0}));
    frames(30);
    EXPECT_FLOAT_EQ(later->getPositionX(), 0);
    stage.scene->addChild(later);
    later->release();
    frames(30);
    EXPECT_NEAR(later->getPositionX(), 30, 1e-3);
}

TEST_F(Composed, RemoveSelfInASequenceFreesTheNode) {
    // The token tells whether the node still exists without touching it. After the frames have
    // run, node is dangling and must not be used.
    std::weak_ptr<void> alive = node->lifeToken();
    node->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create(), mark("never")}));
    frames(10);
    EXPECT_TRUE(alive.expired());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(Composed, ReversedSequenceRunsBackwards) {
    node->setPosition(0, 0);
    auto* there = Sequence::create(MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {0, 20}), nullptr);
    // Reversing turns round both the order and each move: first (0, -20), then (-10, 0). So after
    // 30 frames only y has changed.
    node->runAction(there->reverse());
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -20, 1e-3);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), -10, 1e-3);
}

TEST_F(Composed, CloneRunsOnItsOwn) {
    Node* other = stage.add(Node::create());
    auto* move = MoveBy::create(1, {60, 0});
    node->runAction(move);
    frames(30);
    // The clone is taken halfway through the original, yet has its full second ahead: it stands at
    // 30 when the original reaches 60.
    other->runAction(move->clone());
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    EXPECT_NEAR(other->getPositionX(), 30, 1e-3);
}

TEST_F(Composed, MovesStackWithOtherPositionChanges) {
    node->setPosition(0, 0);
    node->runAction(MoveBy::create(1, {100, 0}));
    node->runAction(MoveBy::create(1, {0, 50}));
    frames(30);
    // This holds only if a move adds its share at each step. Writing start plus progress would
    // undo the drag and the other move; added up, x is 100 + 1000 = 1100.
    node->setPosition(node->getPosition() + Vec2{1000, 0});  // a drag while it moves
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 1100, 1e-2);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-2);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST_F(Composed, ANodeThatLeavesTheSceneLosesItsActions) {
    node->setPosition(0, 0);
    node->runAction(MoveBy::create(1, {60, 0}));
    node->runAction(Sequence::create(probe(0.5f, "a"), probe(0.5f, "b"), nullptr));
    frames(10);
    node->retain();
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(log.lines, (Lines{"1 a start", "10 a stop"})) << "the running step is stopped on the way out";
    stage.scene->addChild(node);
    node->release();
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3) << "nothing resumes when it comes back";
}

// Instant steps of each kind, at 0.25 s inside a sequence on a 0.5 s delay.
struct InstantCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
    bool startsVisible;
    // Turns the state into a number, so one test body serves both visibility, as 1 or 0, and
    // position.
    std::function<float(const Node*)> read;
    float before, after;
};

void PrintTo(const InstantCase& c, std::ostream* os) {
    *os << c.name;
}

// ToggleVisibility is the case that catches a step fired twice, since a second toggle would bring
// back 1. The other three give the same result however often they run.
const InstantCase kInstants[] = {
    {"Show", [] { return Show::create(); }, false, [](const Node* n) { return n->isVisible() ? 1.0f : 0.0f; },
     0, 1},
    {"Hide", [] { return Hide::create(); }, true, [](const Node* n) { return n->isVisible() ? 1.0f : 0.0f; },
     1, 0},
    {"Place",
     [] {
         return Place::create({40, 7});
     },
     true, [](const Node* n) { return n->getPositionX(); }, 0, 40},
    {"ToggleVisibility", [] { return ToggleVisibility::create(); }, true,
     [](const Node* n) { return n->isVisible() ? 1.0f : 0.0f; }, 1, 0},
};

class InstantInSequence : public Composed, public ::testing::WithParamInterface<InstantCase> {};

TEST_P(InstantInSequence, HappensOnItsFrame) {
    const InstantCase& c = GetParam();
    node->setPosition(0, 0);
    node->setVisible(c.startsVisible);
    // The instant step is due at 0.25 * 60 = 15 frames, so 14 frames stop just short of it. The
    // last 30 frames run past the sequence's end on frame 30.
    node->runAction(Sequence::create({DelayTime::create(0.25f), c.make(), DelayTime::create(0.25f)}));
    frames(14);
    EXPECT_FLOAT_EQ(c.read(node), c.before) << "one frame before its moment";
    frames(1);
    EXPECT_FLOAT_EQ(c.read(node), c.after) << "on frame 15";
    frames(30);
    EXPECT_FLOAT_EQ(c.read(node), c.after) << "and only once";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, InstantInSequence, ::testing::ValuesIn(kInstants),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng
