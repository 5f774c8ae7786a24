// Timers on a node: one-shot, repeating, unscheduling, and their lifetime.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/base/log.h"
#include "tests/core-support/stage.h"

namespace eng {
namespace {

using Frames = std::vector<int>;

struct Timed : ::testing::Test {
    test::Stage stage;
    Node* node = stage.add(Node::create());
    int frame = 0;
    Frames fired;

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the step, so a callback in the first step notes 1.
            ++frame;
            stage.step();
        }
    }
    Node::TimerCallback record() {
        return [this](float) { fired.push_back(frame); };
    }
};

struct TimerCase {
    const char* name;
    // Takes the fixture as an argument, because the table exists before any test object does.
    std::function<void(Timed&)> arm;
    int frames;
    Frames expected;
};

// Found by GoogleTest through the type's namespace, so a failure shows the case's name.
void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << c.name;
}

// In the last case the arming timer fires at 0.05 s, frame 3. The timer it adds has no interval
// but first runs in frame 4, not in the step that added it.
const TimerCase kCases[] = {
    {"OnceAfterDelay", [](Timed& t) { t.node->scheduleOnce(t.record(), 0.5f, "k"); }, 90, {30}},
    {"OnceWithNoDelayFiresOnTheNextStep", [](Timed& t) { t.node->scheduleOnce(t.record(), 0, "k"); }, 5, {1}},
    {"RepeatingFirstCallAfterOneInterval",
     [](Timed& t) { t.node->schedule(t.record(), 0.25f, "k"); },
     60,
     {15, 30, 45, 60}},
    {"RepeatingAtZeroIntervalIsEveryStep",
     [](Timed& t) { t.node->schedule(t.record(), 0, "k"); },
     3,
     {1, 2, 3}},
    {"UnscheduledBeforeItsTime",
     [](Timed& t) {
         t.node->scheduleOnce(t.record(), 0.5f, "k");
         // Fires at frame 15, halfway to the other timer's frame 30.
         t.node->scheduleOnce([&t](float) { t.node->unschedule("k"); }, 0.25f, "stopper");
     },
     60,
     {}},
    {"UnschedulingItselfFromItsCallback",
     [](Timed& t) {
         t.node->schedule(
             [&t](float) {
                 t.fired.push_back(t.frame);
                 t.node->unschedule("k");
             },
             0.1f, "k");
     },
     60,
     {6}},
    {"SecondRequestForAPendingKeyIsIgnored",
     [](Timed& t) {
         t.node->scheduleOnce(t.record(), 0.5f, "k");
         // If this replaced the pending request, -1 would appear in the list. The first one keeps
         // both its callback and its time.
         t.node->scheduleOnce([&t](float) { t.fired.push_back(-1); }, 0.1f, "k");
     },
     60,
     {30}},
    {"TimerAddedByATimerWaitsForTheNextStep",
     [](Timed& t) {
         t.node->scheduleOnce([&t](float) { t.node->schedule(t.record(), 0, "every"); }, 0.05f, "arm");
     },
     5,
     {4, 5}},
};

class TimerTiming : public Timed, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTiming, FiresOnFrames) {
    LogCapture quiet;
    GetParam().arm(*this);
    frames(GetParam().frames);
    EXPECT_EQ(fired, GetParam().expected);
}

// GoogleTest allows only letters, digits and underscores in these names, and each must be unique,
// which the table's names have to respect.
INSTANTIATE_TEST_SUITE_P(Kinds, TimerTiming, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Timed, OnceCallbackMayRescheduleTheSameKey) {
    std::function<void(float)> again;
    // Captured by reference so the function can pass itself on, which means it must outlive the
    // stepping below.
    again = [this, &again](float) {
        fired.push_back(frame);
        // The key has to be free by the time the callback runs, or this would be ignored as a
        // second request for a pending one.
        if (fired.size() < 3) node->scheduleOnce(again, 0.1f, "k");
    };
    node->scheduleOnce(again, 0.1f, "k");
    frames(60);
    EXPECT_EQ(fired, (Frames{6, 12, 18}));
}

TEST_F(Timed, TimersDieWithTheNodeLeavingTheScene) {
    node->schedule(record(), 0.1f, "k");
    frames(6);
    node->retain();
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("k"));
    // Coming back does not revive the timer: over the next 30 frames it would have fired again.
    stage.scene->addChild(node);
    node->release();
    frames(30);
    EXPECT_EQ(fired, (Frames{6}));
}

TEST_F(Timed, PausedNodesTimersWait) {
    node->scheduleOnce(record(), 0.5f, "k");
    frames(15);
    node->pauseActions();
    frames(60);
    EXPECT_TRUE(fired.empty());
    node->resumeActions();
    frames(15);
    // 15 steps before the pause and 15 after make up the 0.5 s; the 60 between do not count, so it
    // fires at 90.
    EXPECT_EQ(fired, (Frames{90}));
}

TEST_F(Timed, TimersOfANodeOffStageStartWhenItEnters) {
    Node* later = Node::create();
    later->retain();
    later->scheduleOnce(record(), 0.25f, "k");
    // These steps pass while the node is outside the scene and use up none of its delay, so it
    // fires at 30 + 15 = 45.
    frames(30);
    stage.scene->addChild(later);
    later->release();
    frames(15);
    EXPECT_EQ(fired, (Frames{45}));
}

}  // namespace
}  // namespace eng
