// How long the director can be left alone: nothing pending means no step can
// change anything, a running action or fade means the very next one can, and
// a timer means its own moment.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions/actions.h"
#include "engine/director/director.h"
#include "engine/scene/sprite.h"
#include "engine/testing/harness.h"

namespace eng {
namespace {

double untilChange() {
    return Director::getInstance()->secondsUntilChange();
}

// Puts an empty node on a running scene and steps once, so the tests start with the scene change
// already behind them.
struct NextChange : ::testing::Test {
    testing::Harness h;
    Scene* scene = nullptr;
    Node* node = nullptr;
    void SetUp() override {
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        h.run(scene);
        h.step();
    }
};

TEST_F(NextChange, AStillSceneHasNothingPending) {
    EXPECT_TRUE(std::isinf(untilChange()));
}

TEST_F(NextChange, ARunningActionChangesTheNextStepUntilItEnds) {
    node->runAction(MoveBy::create(0.5f, {10, 0}));
    EXPECT_EQ(untilChange(), 0);
    // Half a second is the whole length of the move, so the action is gone and the wait goes from
    // zero back to infinity.
    h.stepSeconds(0.5f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(std::isinf(untilChange()));
}

TEST_F(NextChange, APausedOrOffStageNodeWaitsForSomeoneElse) {
    node->runAction(MoveBy::create(1, {10, 0}));
    node->pauseActions();
    EXPECT_TRUE(std::isinf(untilChange()));
    node->resumeActions();
    EXPECT_EQ(untilChange(), 0);
    // The extra reference keeps the node alive once the scene lets go of it. Passing false leaves
    // its action attached, so the infinite wait comes from being off stage and not from a lost
    // action.
    node->retain();
    scene->removeChild(node, false);
    EXPECT_TRUE(std::isinf(untilChange()));
    node->release();
}

TEST_F(NextChange, ATimerIsDueAtItsOwnMoment) {
    int calls = 0;
    node->scheduleOnce([&](float) { ++calls; }, 2, "once");
    EXPECT_NEAR(untilChange(), 2, 1e-4);
    h.stepSeconds(1.5f);
    // The wait shrinks as time passes: 2 - 1.5 leaves 0.5.
    EXPECT_NEAR(untilChange(), 0.5, 1e-4);
    h.stepSeconds(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(std::isinf(untilChange()));

    node->schedule([&](float) { ++calls; }, 1, "repeat");
    h.stepSeconds(0.25f);
    EXPECT_NEAR(untilChange(), 0.75, 1e-4);
    // The repeating timer still has 0.75 seconds to go, but the earliest one decides, and interval
    // 0 is due on the next step.
    node->schedule([](float) {}, 0, "every step");
    EXPECT_EQ(untilChange(), 0);
}

TEST_F(NextChange, QueuedInputAndFadesAreDueAtOnce) {
    Director* d = Director::getInstance();
    // Queued without a step, so the key is still waiting when the director is asked.
    d->queueKey(EventKeyboard::KeyCode::KEY_BACK, false);
    EXPECT_EQ(untilChange(), 0);
    h.step();
    EXPECT_TRUE(std::isinf(untilChange()));

    d->replaceScene(Scene::create(), 0.5f);
    EXPECT_EQ(untilChange(), 0);
    h.stepSeconds(0.5f);
    EXPECT_FALSE(d->isInTransition());
    EXPECT_TRUE(std::isinf(untilChange()));
}

TEST_F(NextChange, AStoppedAnimationChangesNothing) {
    node->runAction(MoveBy::create(1, {10, 0}));
    Director::getInstance()->stopAnimation();
    EXPECT_TRUE(std::isinf(untilChange()));
    // The move was held and not removed, so it is due again at once.
    Director::getInstance()->startAnimation();
    EXPECT_EQ(untilChange(), 0);
}

}  // namespace
}  // namespace eng
