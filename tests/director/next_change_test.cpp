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

// Infinity means nothing is pending and 0 means the very next step may change something, so the
// tests compare 0 exactly and allow a tolerance only for timer moments.
double untilChange() {
    return Director::getInstance()->secondsUntilChange();
}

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
    // The half second covers the whole move, and the step that ends it also takes it off the node,
    // so the answer returns to infinity with no extra step.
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
    // The reference keeps the node alive once its parent lets go. Removal without cleanup leaves
    // the move on it, so being off stage is what makes the answer infinite here.
    node->retain();
    scene->removeChild(node, false);
    EXPECT_TRUE(std::isinf(untilChange()));
    node->release();
}

TEST_F(NextChange, AHiddenNodeThatOnlyChangesHowItLooksWaits) {
    Node* child = Node::create();
    node->addChild(child);
    // Each leaf only alters looks or waits, but they sit inside a repeat, a sequence and an ease,
    // so the answer has to hold through the wrappers.
    child->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.3f, 1, 0.9f), EaseOut::create(MoveBy::create(0.3f, {5, 0}), 2),
                         FadeTo::create(0.2f, 10), DelayTime::create(0.1f), nullptr)));
    EXPECT_EQ(untilChange(), 0);
    node->setVisible(false);  // hidden from above
    EXPECT_TRUE(std::isinf(untilChange()));
    // After 0.4 s the 0.3 s scale has finished and the eased move is 0.1 s in, so the child's
    // vertical scale has left 1.
    h.stepSeconds(0.4f);
    EXPECT_NE(child->getScaleY(), 1.0f);  // the steps still run
    EXPECT_TRUE(std::isinf(untilChange()));
    node->setVisible(true);
    EXPECT_EQ(untilChange(), 0);
}

TEST_F(NextChange, AHiddenNodeWithACallOrASwitchIsStillDue) {
    node->setVisible(false);
    struct Case {
        const char* label;
        FiniteTimeAction* last;
    };
    const Case cases[] = {
        {"a call", CallFunc::create([] {})},
        {"shown", Show::create()},
        {"removed", RemoveSelf::create()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        node->stopAllActions();
        // The last action is a full second away, yet the answer is 0 and not 1: a delay inside a
        // sequence is not turned into a due time.
        node->runAction(Sequence::create(DelayTime::create(1), c.last, nullptr));
        EXPECT_EQ(untilChange(), 0);
    }
    node->stopAllActions();
    // Spawn and Repeat holding nothing but movement and rotation may wait while hidden, like the
    // loop in the test above.
    node->runAction(Spawn::create(MoveBy::create(1, {1, 0}), Repeat::create(RotateBy::create(0.5f, 90), 2)));
    EXPECT_TRUE(std::isinf(untilChange()));
    node->scheduleOnce([](float) {}, 2, "once");
    EXPECT_NEAR(untilChange(), 2, 1e-4);  // timers count, hidden or not
}

TEST_F(NextChange, ATimerIsDueAtItsOwnMoment) {
    int calls = 0;
    node->scheduleOnce([&](float) { ++calls; }, 2, "once");
    EXPECT_NEAR(untilChange(), 2, 1e-4);
    h.stepSeconds(1.5f);
    EXPECT_NEAR(untilChange(), 0.5, 1e-4);
    h.stepSeconds(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(std::isinf(untilChange()));

    node->schedule([&](float) { ++calls; }, 1, "repeat");
    h.stepSeconds(0.25f);
    EXPECT_NEAR(untilChange(), 0.75, 1e-4);
    // An interval of 0 fires on every step, and the nearest timer decides, so this one beats the
    // repeat still 0.75 s away.
    node->schedule([](float) {}, 0, "every step");
    EXPECT_EQ(untilChange(), 0);
}

TEST_F(NextChange, QueuedInputAndFadesAreDueAtOnce) {
    Director* d = Director::getInstance();
    d->queueKey(EventKeyboard::KeyCode::KEY_BACK, false);
    EXPECT_EQ(untilChange(), 0);
    h.step();
    EXPECT_TRUE(std::isinf(untilChange()));

    // The fade alone makes the empty new scene due, and the step that completes its 0.5 s also
    // clears the transition.
    d->replaceScene(Scene::create(), 0.5f);
    EXPECT_EQ(untilChange(), 0);
    h.stepSeconds(0.5f);
    EXPECT_FALSE(d->isInTransition());
    EXPECT_TRUE(std::isinf(untilChange()));
}

TEST_F(NextChange, AStoppedAnimationChangesNothing) {
    node->runAction(MoveBy::create(1, {10, 0}));
    // Stopping the animation outweighs the running move without removing it, which is why starting
    // again gives 0 at once.
    Director::getInstance()->stopAnimation();
    EXPECT_TRUE(std::isinf(untilChange()));
    Director::getInstance()->startAnimation();
    EXPECT_EQ(untilChange(), 0);
}

}  // namespace
}  // namespace eng
