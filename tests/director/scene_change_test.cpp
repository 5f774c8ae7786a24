// Replacing scenes: a replaced scene's actions, timers and listeners never run
// again; fades block input until they end and draw through white.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"
#include "engine/testing/harness.h"
#include "tests/core-support/recording_renderer.h"

namespace eng {
namespace {

using Log = std::vector<std::string>;

// A scene with one node that moves, ticks a timer, and listens to touches and keys.
struct Busy {
    Scene* scene = Scene::create();
    Node* node = Node::create();
    // Shared by the scenes of a test, so entries carry the scene's name and their order across
    // scenes is kept.
    Log* log;
    std::string name;

    // The callbacks capture this object's address, so a Busy must stay where it was built for as
    // long as its scene can still run.
    Busy(std::string n, Log& l) : log(&l), name(std::move(n)) {
        scene->addChild(node);
        // At 60 units a second and 60 steps a second the node moves one unit a step, so its x
        // position counts the steps its scene has run.
        node->runAction(RepeatForever::create(MoveBy::create(1, {60, 0})));
        // Interval 0 ticks on every step, which makes the number of timer entries a step count as
        // well.
        node->schedule([this](float) { log->push_back(name + " timer"); }, 0, "tick");
        auto* touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](Touch*, Event*) {
            log->push_back(name + " touch");
            return true;
        };
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](EventKeyboard::KeyCode, Event*) { log->push_back(name + " key"); };
        auto* d = Director::getInstance()->getEventDispatcher();
        d->addEventListenerWithSceneGraphPriority(touch, node);
        d->addEventListenerWithSceneGraphPriority(keys, node);
    }
    // Compares whole entries, name and kind, so one scene's entries are never counted for another.
    size_t count(const std::string& what) const {
        return static_cast<size_t>(std::count(log->begin(), log->end(), name + " " + what));
    }
};

struct ReplaceCase {
    const char* name;
    float fade;  // 0: at once
};

// Found by gtest when it prints a parameter, so failures show the case name instead of raw bytes.
void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << c.name;
}

class Replaced : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(Replaced, OldSceneNeverRunsAgain) {
    testing::Harness h;
    Log log;
    Busy a("a", log);
    h.run(a.scene);
    h.step(10);
    // Watches the node without owning it. A retained pointer would keep it alive and defeat the
    // check that the old scene is freed.
    std::weak_ptr<void> aAlive = a.node->lifeToken();
    const float x = a.node->getPositionX();
    Busy b("b", log);
    h.director().replaceScene(b.scene, GetParam().fade);
    // Cleared right after the change, so any entry from the old scene below was made after it was
    // replaced.
    log.clear();
    // Leaves half a second, 30 steps, after the fade. The tap adds two steps and the key one, so
    // even the immediate change gives the new scene's timer more than 30 ticks.
    h.stepSeconds(GetParam().fade + 0.5f);
    h.tap({1, 1});
    h.keyRelease(6);
    EXPECT_EQ(a.count("timer"), 0u);
    EXPECT_EQ(a.count("touch") + a.count("key"), 0u);
    EXPECT_EQ(b.count("touch"), 1u);
    EXPECT_EQ(b.count("key"), 1u);
    EXPECT_GT(b.count("timer"), 30u) << "the new scene runs from the start of the change";
    EXPECT_TRUE(aAlive.expired()) << "the old scene is freed";
    // Shows that the old scene really was running beforehand; otherwise its later silence would
    // prove nothing.
    EXPECT_GT(x, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, Replaced,
                         ::testing::Values(ReplaceCase{"AtOnce", 0}, ReplaceCase{"Fade", 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Replaced, OldSceneStopsMovingTheMomentItIsReplaced) {
    testing::Harness h;
    Log log;
    Busy a("a", log);
    h.run(a.scene);
    h.step(30);
    // Must come before the change, which would otherwise free the node. The matching release ends
    // the test.
    a.node->retain();  // keep it to look at
    const float x = a.node->getPositionX();
    EXPECT_NEAR(x, 30, 1e-3);
    Busy b("b", log);
    h.director().replaceScene(TransitionFade::create(0.5f, b.scene, Color3B::white()));
    // Ten steps are well inside the 30-step fade: the old node stays at 30 with its action and
    // timer gone, while the new one has already moved 10.
    h.step(10);
    EXPECT_FLOAT_EQ(a.node->getPositionX(), x);
    EXPECT_EQ(a.node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(a.node->isScheduled("tick"));
    EXPECT_NEAR(b.node->getPositionX(), 10, 1e-3);
    a.node->release();
}

// Where, inside a step, the running scene replaces itself.
struct FromInsideCase {
    const char* name;
    // Hangs the trigger on `first`; `replace` logs and swaps the scene when that trigger fires.
    std::function<void(Node* first, std::function<void()> replace)> arm;
    Log expected;  // timers come after actions, so a timer cannot hold back an action
};

void PrintTo(const FromInsideCase& c, std::ostream* os) {
    *os << c.name;
}

const FromInsideCase kInside[] = {
    {"ActionCallback",
     [](Node* n, std::function<void()> go) {
         n->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create(go)}));
     },
     {"replace"}},
    {"Timer",
     [](Node* n, std::function<void()> go) { n->scheduleOnce([go](float) { go(); }, 0.1f, "go"); },
     {"action", "replace"}},
    {"TouchHandler",
     [](Node* n, std::function<void()> go) {
         auto* l = EventListenerTouchOneByOne::create();
         l->onTouchBegan = [go](Touch*, Event*) {
             go();
             return true;
         };
         Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
     },
     {"replace"}},
};

class ReplacedFromInside : public ::testing::TestWithParam<FromInsideCase> {};

TEST_P(ReplacedFromInside, RestOfTheOldSceneDoesNotRunThatStep) {
    testing::Harness h;
    Log log;
    Scene* a = Scene::create();
    Node* first = Node::create();
    Node* second = Node::create();  // later in tree order: would run after `first`
    a->addChild(first);
    a->addChild(second);
    // Due at 0.1 s, the same step as the triggers on `first`, so only the order within that step
    // decides whether this entry appears.
    second->runAction(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { log.push_back("action"); })}));
    second->scheduleOnce([&](float) { log.push_back("timer"); }, 0.1f, "late");
    GetParam().arm(first, [&] {
        log.push_back("replace");
        Scene* b = Scene::create();
        h.director().replaceScene(b);
    });
    h.run(a);
    // 0.1 s is six steps, so after five nothing has fired. The touch takes the sixth, where input
    // comes before actions: its handler replaces the scene before the action and timer due in that
    // step. In the other cases no one listens and the touch merely advances the step.
    h.step(5);
    h.touchDown({1, 1});
    // Gives anything left over from the old scene ten more steps to show up in the log.
    h.step(10);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log, GetParam().expected);
    EXPECT_NE(h.scene(), a);
}

INSTANTIATE_TEST_SUITE_P(Places, ReplacedFromInside, ::testing::ValuesIn(kInside),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Fade, StartedFromAMovedHandlerWithTwoClaimers) {
    testing::Harness h;
    Log log;
    Scene* a = Scene::create();
    Node* top = Node::create();
    a->addChild(top);
    auto* d = h.director().getEventDispatcher();
    // Both listeners claim the touch, so both would hear of the move. The node on top hears first
    // and replaces the scene before the scene's own listener gets its turn.
    for (Node* n : {static_cast<Node*>(a), top}) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [](Touch*, Event*) { return true; };
        l->onTouchMoved = [&log, &h, n, top](Touch* t, Event*) {
            log.push_back(n == top ? "top moved" : "scene moved");
            if (n == top) h.director().replaceScene(Scene::create(), 0.2f);
            // Checked after the replacement on purpose: the touch must still be readable while the
            // handler that changed the scene is running.
            EXPECT_FLOAT_EQ(t->getLocation().x, 9);
        };
        d->addEventListenerWithSceneGraphPriority(l, n);
    }
    h.run(a);
    h.touchDown({1, 1});
    h.touchMove({9, 9});
    // Falls inside the 12-step fade, when input is blocked, so it adds no second entry.
    h.touchMove({9, 9});
    EXPECT_EQ(log, (Log{"top moved"})) << "the old scene's second claimer is off stage";
}

TEST(Fade, InputIsIgnoredUntilTheFadeEnds) {
    testing::Harness h;
    Log log;
    Busy a("a", log);
    Busy b("b", log);
    h.run(a.scene);
    h.director().replaceScene(b.scene, 0.5f);  // 30 steps
    // 27 steps, two for the tap and one for the key make exactly 30, so the key arrives on the
    // last step of the fade and is still ignored.
    h.step(27);
    h.tap({1, 1});    // steps 28 and 29
    h.keyRelease(6);  // step 30, the last of the fade
    EXPECT_EQ(b.count("touch") + b.count("key"), 0u);
    EXPECT_FALSE(h.director().isInTransition());
    // The counts of one afterwards also show that input from the fade was dropped, not held back
    // and delivered late.
    h.tap({1, 1});
    h.keyRelease(6);
    EXPECT_EQ(b.count("touch"), 1u);
    EXPECT_EQ(b.count("key"), 1u);
}

struct AlphaCase {
    int steps;
    const char* shows;  // which scene's picture is under the white
    int alpha;
};

TEST(Fade, OldFadesToWhiteThenNewFadesInFromWhite) {
    testing::Harness h;
    test::RecordingRenderer r;
    h.director().setRenderer(&r);
    // The texture's name tells the recorded quads of the two scenes apart.
    auto scene = [](const char* picture) {
        Scene* s = Scene::create();
        s->addChild(Sprite::createWithTexture(test::solidTexture(2, 2, picture)));
        return s;
    };
    h.run(scene("old"));
    h.step();
    h.director().replaceScene(TransitionFade::create(0.5f, scene("new"), Color3B::white()));
    // The 30 steps split into halves of 15. Going out, alpha is 255 * n / 15, so step 6 gives 102;
    // coming in, it is 255 * (30 - n) / 15, so step 24 gives 102 again. The picture switches at
    // step 15, when white covers it fully.
    const AlphaCase cases[] = {{1, "old", 17},   {6, "old", 102},  {14, "old", 238},
                               {15, "new", 255}, {24, "new", 102}, {29, "new", 17}};
    int done = 0;
    for (const auto& c : cases) {
        // Case steps count from the start of the fade, so only the difference is run and the cases
        // must stay in ascending order.
        h.step(c.steps - done);
        done = c.steps;
        // One quad for the picture and one for the white over it. It is an assertion because the
        // lines below index both.
        ASSERT_EQ(r.quads.size(), 2u) << "after " << c.steps;
        EXPECT_EQ(r.quads[0].texture->name, c.shows) << "after " << c.steps;
        EXPECT_EQ(r.quads[1].color, (Color4B{255, 255, 255, static_cast<uint8_t>(c.alpha)}))
            << "after " << c.steps;
        EXPECT_EQ(r.quads[1].dst, (Rect{0, 0, 1024, 768}));
    }
    h.step(1);
    ASSERT_EQ(r.quads.size(), 1u) << "no white once the fade is over";
    EXPECT_EQ(r.quads[0].texture->name, "new");
}

TEST(Fade, ASecondChangeDuringAFadeFinishesTheFirst) {
    testing::Harness h;
    Log log;
    Busy a("a", log), b("b", log);
    h.run(a.scene);
    h.director().replaceScene(b.scene, 1.0f);
    h.step(10);
    Busy c("c", log);
    // Taken while the first fade is still showing this scene, to see that the second change lets
    // go of it.
    std::weak_ptr<void> bAlive = b.node->lifeToken();
    h.director().replaceScene(c.scene, 0.2f);
    // 0.2 s is exactly 12 steps. The first fade had 50 of its 60 left, so being done here means
    // the second runs on its own length and does not wait for the first.
    h.step(12);
    EXPECT_TRUE(bAlive.expired());
    EXPECT_FALSE(h.director().isInTransition());
    h.tap({1, 1});
    EXPECT_EQ(c.count("touch"), 1u);
}

}  // namespace
}  // namespace eng
