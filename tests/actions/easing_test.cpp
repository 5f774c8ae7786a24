// Back-in and back-out easing against hand-computed values of
// t*t*((s+1)*t - s) and u*u*((s+1)*u + s) + 1 (u = t - 1), s = 1.70158.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/actions/actions.h"
#include "tests/core-support/stage.h"

namespace eng {
namespace {

struct EaseCase {
    float t;
    float backIn;
    float backOut;
};

// For t = 0.25, back-in is 0.0625 * (2.70158 * 0.25 - 1.70158) = -0.0641. Back-out is the same
// curve turned about its middle, 1 - backIn(1 - t), which gives 1.0641 at 0.75.
const EaseCase kPoints[] = {
    {0.0f, 0.0f, 0.0f},
    {0.25f, -0.0641366f, 0.8174104f},
    {0.5f, -0.0876975f, 1.0876975f},
    {0.75f, 0.1825903f, 1.0641366f},
    {1.0f, 1.0f, 1.0f},
};

class BackEasing : public ::testing::TestWithParam<EaseCase> {};

TEST_P(BackEasing, CurveValues) {
    const EaseCase& c = GetParam();
    auto* in = EaseBackIn::create(DelayTime::create(1));
    auto* out = EaseBackOut::create(DelayTime::create(1));
    EXPECT_NEAR(in->ease(c.t), c.backIn, 1e-5);
    EXPECT_NEAR(out->ease(c.t), c.backOut, 1e-5);
    // There is no stage in this test, so the pool is drained by hand to free the actions.
    AutoreleasePool::shared().drain();
}

TEST_P(BackEasing, DrivesAMoveAtThatPoint) {
    const EaseCase& c = GetParam();
    test::Stage stage;
    Node* a = stage.add(Node::create());
    Node* b = stage.add(Node::create());
    a->runAction(EaseBackIn::create(MoveTo::create(1, {100, 0})));
    b->runAction(EaseBackOut::create(MoveTo::create(1, {100, 0})));
    // The points are quarters of a second, so t * 60 is a whole 0, 15, 30, 45 or 60; at 0 no step
    // is taken and both nodes are still at the start.
    stage.step(static_cast<int>(c.t * 60));
    EXPECT_NEAR(a->getPositionX(), 100 * c.backIn, 1e-3);
    EXPECT_NEAR(b->getPositionX(), 100 * c.backOut, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Points, BackEasing, ::testing::ValuesIn(kPoints));

TEST(BackEasingShape, OutOvershootsThenSettlesOnTheTarget) {
    test::Stage stage;
    Node* n = stage.add(Node::create());
    n->setScale(0);
    n->runAction(EaseBackOut::create(ScaleTo::create(0.45f, 1)));
    float peak = 0;
    // 0.45 s is 27 steps, so the last pass lands on the end and the peak must come from an earlier
    // one.
    for (int i = 0; i < 27; ++i) {
        stage.step();
        peak = std::max(peak, n->getScale());
    }
    EXPECT_GT(peak, 1.09f);  // about 10% past the end
    EXPECT_FLOAT_EQ(n->getScale(), 1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST(BackEasingShape, ReverseSwapsInAndOut) {
    auto* in = EaseBackIn::create(MoveBy::create(1, {10, 0}));
    ActionEase* back = in->reverse();
    // The reversed action comes back as the base type, so the cast tells which curve it holds.
    EXPECT_NE(dynamic_cast<EaseBackOut*>(back), nullptr);
    EXPECT_NEAR(back->ease(0.25f), 0.8174104f, 1e-5);
    AutoreleasePool::shared().drain();
}

}  // namespace
}  // namespace eng
