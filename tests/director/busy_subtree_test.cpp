// Actions and timers deep in subtrees that are attached, moved and detached,
// or whose hooks change the lists while others stop: each step runs exactly
// the ones on stage, and the director knows they are due.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "engine/testing/harness.h"

namespace eng {
namespace {

double untilChange() {
    return Director::getInstance()->secondsUntilChange();
}

// Lasts `seconds`; when it stops, for whatever reason, runs a move on its target.
class Relay : public Action {
  public:
    static Relay* create(float seconds) {
        auto* r = new Relay();
        r->seconds_ = seconds;
        r->autorelease();
        return r;
    }
    void step(float dt) override { elapsed_ += dt; }
    bool isDone() const override { return elapsed_ + kTimeEpsilon >= seconds_; }
    void stop() override {
        Node* t = target_;
        Action::stop();
        t->runAction(MoveBy::create(1, {60, 0}));
    }
    Action* clone() const override { return create(seconds_); }
    Action* reverse() const override { return create(seconds_); }

  private:
    float seconds_ = 0, elapsed_ = 0;
};

struct BusySubtree : ::testing::Test {
    testing::Harness h;
    Scene* scene = nullptr;
    void SetUp() override {
        scene = Scene::create();
        h.run(scene);
        h.step();
    }
    // A chain of `depth` plain nodes under `parent` (none: off stage); returns the last.
    static Node* chain(Node* parent, int depth) {
        Node* n = parent;
        for (int i = 0; i < depth; ++i) {
            Node* c = Node::create();
            if (n) n->addChild(c);
            n = c;
        }
        return n;
    }
    static Node* top(Node* n) {
        while (n->getParent()) n = n->getParent();
        return n;
    }
};

TEST_F(BusySubtree, ASubtreeBuiltOffStageRunsWhereverItIsAttached) {
    Node* mid = chain(nullptr, 2);
    Node* branch = top(mid);
    branch->retain();
    Node* leaf = chain(mid, 2);
    leaf->runAction(RepeatForever::create(MoveBy::create(1, {60, 0})));
    int calls = 0;
    mid->schedule([&](float) { ++calls; }, 0.25f, "tick");
    Node* idle = chain(scene, 3);  // siblings without actions go before it
    EXPECT_TRUE(std::isinf(untilChange()));

    struct Place {
        const char* where;
        Node* parent;
    };
    const Place places[] = {
        {"the scene", scene}, {"deep under idle nodes", idle}, {"back on the scene", scene}};
    for (const Place& p : places) {
        SCOPED_TRACE(p.where);
        p.parent->addChild(branch);
        EXPECT_EQ(untilChange(), 0);
        const float x = leaf->getPositionX();
        const int before = calls;
        h.stepSeconds(0.5f);
        EXPECT_NEAR(leaf->getPositionX() - x, 30, 1e-3);
        EXPECT_EQ(calls - before, 2);

        p.parent->removeChild(branch, false);
        EXPECT_TRUE(std::isinf(untilChange()));
        h.stepSeconds(0.5f);
        EXPECT_NEAR(leaf->getPositionX() - x, 30, 1e-3) << "off stage it waits";
        EXPECT_EQ(calls - before, 2);
    }
    branch->release();
}

// A stop hook that runs an action while the list is being emptied.
TEST_F(BusySubtree, AnActionRunByAStopHookStillRuns) {
    Node* holder = chain(scene, 2);
    struct Case {
        const char* how;
        std::function<void(Node* n, Action* relay)> stop;
    };
    const Case cases[] = {
        {"all stopped", [](Node* n, Action*) { n->stopAllActions(); }},
        {"the one stopped", [](Node* n, Action* relay) { n->stopAction(relay); }},
        {"its own end", [this](Node*, Action*) { h.stepSeconds(0.25f); }},
        {"cleaned up on removal",
         [holder](Node* n, Action*) {
             n->retain();
             holder->removeChild(n, true);
             EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
             holder->addChild(n);
             n->release();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Node* n = chain(holder, 1);
        Action* relay = n->runAction(Relay::create(0.25f));
        c.stop(n, relay);
        ASSERT_EQ(n->getNumberOfRunningActions(), 1u);
        EXPECT_EQ(untilChange(), 0);
        const float x = n->getPositionX();
        h.stepSeconds(0.5f);
        EXPECT_NEAR(n->getPositionX() - x, 30, 1e-3);
        n->removeFromParent();
        EXPECT_TRUE(std::isinf(untilChange()));
    }
}

// Within one step: nodes taken off stage by an earlier action do not step,
// nodes put on stage wait for the next step, in tree order.
TEST_F(BusySubtree, NodesAddedOrRemovedDuringAStepTakeEffectNextStep) {
    std::vector<std::string> order;
    auto log = [&](const char* name) { return CallFunc::create([&order, name] { order.push_back(name); }); };
    Node* first = chain(scene, 2);
    Node* laterTop = chain(scene, 1);
    Node* later = chain(laterTop, 2);
    later->runAction(Sequence::create(log("later"), DelayTime::create(1), nullptr));
    Node* added = Node::create();
    added->retain();
    added->runAction(Sequence::create(log("added"), DelayTime::create(1), nullptr));
    first->runAction(Sequence::create(log("first"), CallFunc::create([&] {
                                          laterTop->removeFromParent();
                                          first->addChild(added);
                                      }),
                                      nullptr));
    h.step();
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    h.step();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "added"}));
    EXPECT_EQ(untilChange(), 0);
    added->removeFromParent();
    EXPECT_TRUE(std::isinf(untilChange()));
    added->release();
}

}  // namespace
}  // namespace eng
