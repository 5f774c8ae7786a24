// Touch priority, claiming and swallowing between nodes, through the director.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/testing/harness.h"

namespace eng {
namespace {

using Calls = std::vector<std::string>;

// The answers a test listener gives: claims is what its began handler returns, swallows is the
// flag set on the listener. The two are independent, so a listener can claim a touch and still let
// the next one be asked.
struct Who {
    bool claims;
    bool swallows;
};

// Registers a listener on `node` that logs "<name> began/moved/ended".
EventListenerTouchOneByOne* listen(Node* node, const std::string& name, Who who, Calls& calls) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(who.swallows);
    // The log is captured by reference, so it must be alive whenever a touch is delivered. The
    // name and who are copied, because both are gone or may be gone once listen returns.
    l->onTouchBegan = [&calls, name, who](Touch*, Event*) {
        calls.push_back(name + " began");
        return who.claims;
    };
    l->onTouchMoved = [&calls, name](Touch*, Event*) { calls.push_back(name + " moved"); };
    l->onTouchEnded = [&calls, name](Touch*, Event*) { calls.push_back(name + " ended"); };
    // Cancels are logged as well, so a touch that ends the wrong way shows up as an extra entry in
    // the exact comparisons below.
    l->onTouchCancelled = [&calls, name](Touch*, Event*) { calls.push_back(name + " cancelled"); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    return l;
}

struct RoutingCase {
    const char* name;
    Who parent, child;
    int childZ;  // below 0: the child is drawn under its parent
    Calls expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RoutingCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const RoutingCase& c, std::ostream* os) {
    *os << c.name;
}

// Two rules show in these rows. A listener that declines gets no moved or ended, and its swallow
// flag then has no effect: in NobodyClaims both swallow, yet both are asked. A claim with
// swallowing stops the search, as in ChildOnTopSwallows, where the parent logs nothing.
const RoutingCase kRouting[] = {
    {"ChildOnTopSwallows", {true, true}, {true, true}, 0, {"child began", "child moved", "child ended"}},
    {"ChildClaimsWithoutSwallowing",
     {true, true},
     {true, false},
     0,
     {"child began", "parent began", "child moved", "parent moved", "child ended", "parent ended"}},
    {"ChildDeclinesSoParentGetsIt",
     {true, true},
     {false, true},
     0,
     {"child began", "parent began", "parent moved", "parent ended"}},
    {"NobodyClaims", {false, true}, {false, true}, 0, {"child began", "parent began"}},
    {"ChildBelowParentIsAskedSecond",
     {true, true},
     {true, true},
     -1,
     {"parent began", "parent moved", "parent ended"}},
    {"ParentDeclinesChildBelowClaims",
     {false, true},
     {true, true},
     -1,
     {"parent began", "child began", "child moved", "child ended"}},
};

class TouchRouting : public ::testing::TestWithParam<RoutingCase> {};

// The whole log is compared at once, so a call that is missing, extra or out of order fails the
// row.
TEST_P(TouchRouting, BeganMovedEnded) {
    const RoutingCase& c = GetParam();
    testing::Harness h;
    Calls calls;
    Scene* scene = Scene::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    scene->addChild(parent);
    parent->addChild(child, c.childZ);
    // The parent is registered first in every row, yet who is asked first changes with childZ. The
    // order therefore comes from the scene graph and not from registration.
    listen(parent, "parent", c.parent, calls);
    listen(child, "child", c.child, calls);
    h.run(scene);
    // Neither node is given a size or a position, and both can still be asked: whether a point
    // concerns a node is left to its listener.
    h.touchDown({10, 10});
    h.touchMove({20, 20});
    h.touchUp({20, 20});
    EXPECT_EQ(calls, c.expected);
}

// The row's name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(ParentAndChild, TouchRouting, ::testing::ValuesIn(kRouting),
                         [](const auto& info) { return std::string(info.param.name); });

// Nobody claims, so one touch visits all four listeners and the log is the full priority order. Z
// 5 comes first; the three at z 1 follow in reverse order of adding: second, first, low.
TEST(TouchRoutingOrder, LaterSiblingAndHigherZAreAskedFirst) {
    testing::Harness h;
    Calls calls;
    Scene* scene = Scene::create();
    Node* low = Node::create();
    Node* high = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    scene->addChild(high, 5);
    scene->addChild(low, 1);
    scene->addChild(first, 1);
    scene->addChild(second, 1);
    // The list's element type is deduced from the first entry alone, which is why only that one
    // spells out std::pair.
    for (auto [node, name] : {std::pair{low, "low"}, {high, "high"}, {first, "first"}, {second, "second"}})
        listen(node, name, {false, false}, calls);
    h.run(scene);
    h.touchDown({0, 0});
    EXPECT_EQ(calls, (Calls{"high began", "second began", "first began", "low began"}));
}

TEST(TouchRoutingOrder, LocationsAreDesignUnitsWithBottomLeftOrigin) {
    // A window of twice the design size in x and half in y.
    testing::Harness h({1024, 768}, {2048, 384});
    Vec2 got, gotView, start;
    Scene* scene = Scene::create();
    auto* l = EventListenerTouchOneByOne::create();
    // The touch must be claimed here, or the moved handler that collects the values would not run.
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchMoved = [&](Touch* t, Event*) {
        got = Director::getInstance()->convertToGL(t->getLocationInView());
        gotView = t->getLocationInView();
        start = t->getStartLocation();
    };
    h.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    h.run(scene);
    h.touchDown({100, 700});
    h.touchMove({512, 100});
    EXPECT_FLOAT_EQ(got.x, 512);
    EXPECT_FLOAT_EQ(got.y, 100);
    EXPECT_FLOAT_EQ(gotView.x, 1024);  // 512 * 2
    EXPECT_FLOAT_EQ(gotView.y, 334);   // (768 - 100) / 2
    // Read during the move, yet still the point of the touch down, and in design units like the
    // location.
    EXPECT_FLOAT_EQ(start.x, 100);
    EXPECT_FLOAT_EQ(start.y, 700);
}

TEST(TouchRoutingOrder, HarnessTouchesArriveAtTheirExactDesignPointOnAnyWindow) {
    struct Case {
        Size frame;
        Vec2 down, move;
    };
    const Case cases[] = {
        {{1024, 768}, {512, 300}, {0, 768}},
        {{1366, 700}, {102.40625f, 658.28125f}, {0.1f, 0.3f}},
        {{333, 1001}, {1023.9f, 0.7f}, {511.3f, 383.7f}},
        {{2048, 384}, {100, 700}, {512, 100}},
    };
    // Keeps the exact comparisons meaningful: if every point survived the trip through view
    // pixels, a harness that went that way would pass too.
    bool anyInexactTrip = false;  // some case where view pixels and back would not give the point
    for (const auto& c : cases) {
        testing::Harness h({1024, 768}, c.frame);
        struct Seen {
            Vec2 at, inView, start, previous;
        };
        std::vector<Seen> seen;
        Scene* scene = Scene::create();
        auto* l = EventListenerTouchOneByOne::create();
        // The values are copied out inside the handler, so the down and the move can both be
        // checked after the second event.
        auto note = [&](Touch* t, Event*) {
            seen.push_back(
                {t->getLocation(), t->getLocationInView(), t->getStartLocation(), t->getPreviousLocation()});
        };
        // The comma runs note, which returns nothing, and then yields true to claim the touch, so
        // that the move arrives as well.
        l->onTouchBegan = [&](Touch* t, Event* e) { return note(t, e), true; };
        l->onTouchMoved = note;
        h.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
        h.run(scene);
        h.touchDown(c.down);
        h.touchMove(c.move);
        ASSERT_EQ(seen.size(), 2u);
        const Vec2 at[] = {c.down, c.move};
        for (size_t i = 0; i < 2; ++i) {
            // The design point must come back bit for bit, so this is plain equality. The view
            // position below is computed and gets float tolerance: in the 2048x384 window (100,
            // 700) is seen at x = 200, y = (768 - 700) * 384 / 768 = 34.
            EXPECT_EQ(seen[i].at, at[i]) << c.frame.width << "x" << c.frame.height << " event " << i;
            EXPECT_EQ(seen[i].start, c.down) << c.frame.width << " event " << i;
            EXPECT_FLOAT_EQ(seen[i].inView.x, at[i].x * c.frame.width / 1024)
                << c.frame.width << " event " << i;
            EXPECT_FLOAT_EQ(seen[i].inView.y, (768 - at[i].y) * c.frame.height / 768)
                << c.frame.width << " event " << i;
            anyInexactTrip |= h.director().convertToGL(h.director().convertToUI(at[i])) != at[i];
        }
        EXPECT_EQ(seen[1].previous, c.down);
    }
    EXPECT_TRUE(anyInexactTrip) << "the table should hold a point that pixels would move";
}

TEST(TouchRoutingOrder, ACancelledTouchEndsWithoutAnEnded) {
    testing::Harness h;
    Calls calls;
    Scene* scene = Scene::create();
    Node* n = Node::create();
    scene->addChild(n);
    listen(n, "n", {true, true}, calls);
    h.run(scene);
    h.touchDown({1, 1});
    h.touchCancel({1, 1});
    // The listener had claimed this touch, so only the cancel having ended it keeps the move and
    // the up out of the log.
    h.touchMove({2, 2});
    h.touchUp({2, 2});
    EXPECT_EQ(calls, (Calls{"n began", "n cancelled"}));
}

TEST(TouchRoutingOrder, TwoFingersAreClaimedEachOnItsOwn) {
    testing::Harness h;
    Calls calls;
    Scene* scene = Scene::create();
    Node* n = Node::create();
    scene->addChild(n);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) { return t->getID() == 1; };  // claims only finger 1
    l->onTouchEnded = [&](Touch* t, Event*) { calls.push_back("ended " + std::to_string(t->getID())); };
    h.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    h.run(scene);
    // The two touches overlap, and the unclaimed finger 0 is lifted while finger 1 is still held.
    // A claim shared between fingers would log "ended 0" here.
    h.touchDown({1, 1}, 0);
    h.touchDown({5, 5}, 1);
    h.touchUp({1, 1}, 0);
    h.touchUp({5, 5}, 1);
    EXPECT_EQ(calls, (Calls{"ended 1"}));
}

TEST(TouchRoutingLifetime, NodesOffStageAreNeverCalled) {
    testing::Harness h;
    Calls calls;
    Scene* scene = Scene::create();
    Node* kept = Node::create();
    Node* removed = Node::create();
    Node* never = Node::create();  // never added to the scene
    // It has no parent to hold it, so the test keeps its own reference until the release at the
    // end.
    never->retain();
    scene->addChild(kept);
    scene->addChild(removed);
    listen(kept, "kept", {false, false}, calls);
    // This one would claim and swallow, and as the later sibling it would be asked before kept. If
    // it were still reachable, "kept began" would be absent.
    listen(removed, "removed", {true, true}, calls);
    listen(never, "never", {true, true}, calls);
    h.run(scene);
    // Held across the removal so that the node stays alive: the test is about a node off the
    // stage, not one that was freed.
    removed->retain();
    removed->removeFromParent();
    h.tap({1, 1});
    EXPECT_EQ(calls, (Calls{"kept began"}));
    removed->release();
    never->release();
}

TEST(TouchRoutingLifetime, RemovingItselfInBeganEndsTheTouchQuietly) {
    testing::Harness h;
    Calls calls;
    Scene* scene = Scene::create();
    Node* brave = Node::create();
    scene->addChild(brave);
    auto* l = EventListenerTouchOneByOne::create();
    // The handler claims the touch after taking its own node away, so the dispatcher has a claimed
    // touch whose owner is gone. The ended call must then be dropped.
    l->onTouchBegan = [&calls, brave](Touch*, Event*) {
        calls.push_back("began");
        brave->removeFromParent();  // frees the node once the handler returns
        return true;
    };
    l->onTouchEnded = [&calls](Touch*, Event*) { calls.push_back("ended"); };
    h.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, brave);
    h.run(scene);
    h.tap({1, 1});
    // The second tap shows that the listener is not asked again once its node has left.
    h.tap({1, 1});
    EXPECT_EQ(calls, (Calls{"began"}));
    EXPECT_EQ(h.director().getEventDispatcher()->getListenerCount(), 0u) << "pruned with its node";
}

TEST(KeyRouting, ReleasedCodesReachEveryKeyListener) {
    testing::Harness h;
    std::vector<int> released;
    Scene* scene = Scene::create();
    auto* l = EventListenerKeyboard::create();
    l->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) {
        released.push_back(static_cast<int>(code));
    };
    h.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    h.run(scene);
    h.keyPress(testing::Harness::kBackKey);
    h.keyRelease(testing::Harness::kBackKey);
    // A release with no press before it is still reported, with its code unchanged. The press
    // above adds nothing, since only the release handler is set.
    h.keyRelease(42);
    EXPECT_EQ(released, (std::vector<int>{6, 42}));
    // Ties the literal 6 expected above to the enum, so that renumbering KEY_BACK fails here.
    EXPECT_EQ(static_cast<int>(EventKeyboard::KeyCode::KEY_BACK), 6);
}

}  // namespace
}  // namespace eng
