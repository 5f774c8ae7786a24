// The director's step order, coordinates, frame loop, random source and the
// application hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/director/application.h"
#include "engine/scene/sprite.h"
#include "engine/testing/harness.h"
#include "tests/core-support/probe_action.h"
#include "tests/core-support/recording_renderer.h"

namespace eng {
namespace {

using Log = std::vector<std::string>;

// Logs "action" on every update.
class Ticker : public ActionInterval {
  public:
    // The duration of 10 seconds far outlasts the few steps these tests run, so the action never
    // ends in the middle of a log. The log is borrowed and must outlive the action.
    static Ticker* create(Log* log) {
        auto* t = new Ticker();
        t->initWithDuration(10);
        t->log_ = log;
        return autoreleased(t);
    }
    void update(float) override { log_->push_back("action"); }
    // A copy, like the reverse below, starts afresh but writes to the same log.
    Ticker* clone() const override { return create(log_); }
    Ticker* reverse() const override { return create(log_); }

  private:
    Ticker() = default;
    Log* log_ = nullptr;
};

// The touch is queued, then delivered at the start of the step that touchDown itself runs, which
// is why one call yields all three entries.
TEST(DirectorStep, InputThenActionsThenTimers) {
    testing::Harness h;
    Log log;
    Scene* scene = Scene::create();
    Node* n = Node::create();
    scene->addChild(n);
    // An interval of 0 makes the timer fire on every step.
    n->schedule([&](float) { log.push_back("timer"); }, 0, "t");
    n->runAction(Ticker::create(&log));
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("touch");
        // Refusing the touch still leaves its log entry, and no later events of that touch are
        // needed here.
        return false;
    };
    h.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    h.run(scene);
    // One step gets the scene running; clearing the log afterwards drops its entries, so that only
    // the touch's step is compared.
    h.step();
    log.clear();
    h.touchDown({1, 1});
    EXPECT_EQ(log, (Log{"touch", "action", "timer"}));
}

// Logs "draw" each time it is drawn.
class DrawLogger : public Node {
  public:
    static DrawLogger* create(Log* log) {
        auto* n = new DrawLogger();
        n->log_ = log;
        n->autorelease();
        return n;
    }
    // Draws nothing and only notes the moment, so the log shows where drawing falls within a step.
    void draw(Renderer&, const AffineTransform&) override { log_->push_back("draw"); }

  private:
    DrawLogger() = default;
    Log* log_ = nullptr;
};

TEST(DirectorStep, DrawingComesAfterInputActionsAndTimers) {
    testing::Harness h;
    test::RecordingRenderer renderer;
    h.director().setRenderer(&renderer);
    Log log;
    Scene* scene = Scene::create();
    Node* n = DrawLogger::create(&log);
    scene->addChild(n);
    n->schedule([&](float) { log.push_back("timer"); }, 0, "t");
    n->runAction(Ticker::create(&log));
    auto* l = EventListenerKeyboard::create();
    l->onKeyReleased = [&](EventKeyboard::KeyCode, Event*) { log.push_back("key"); };
    h.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    h.run(scene);
    h.step();
    log.clear();
    h.keyRelease(testing::Harness::kBackKey);
    h.step();
    // There are two rounds because keyRelease runs a step of its own before the explicit one; the
    // key appears only in the first. With the step before the clear, that makes the three frames
    // checked next.
    EXPECT_EQ(log, (Log{"key", "action", "timer", "draw", "action", "timer", "draw"}));
    EXPECT_EQ(renderer.frames, 3);
    log.clear();
    h.director().step(false);  // a step asked not to draw
    EXPECT_EQ(log, (Log{"action", "timer"}));
}

// The move covers 30 units in half a second, which is 30 steps, so one step is worth one unit.
// Standing at 1 right after the touch means the new action was advanced in the very step that
// delivered it.
TEST(DirectorStep, ActionStartedByATouchAdvancesInThatStep) {
    testing::Harness h;
    Scene* scene = Scene::create();
    Node* n = Node::create();
    scene->addChild(n);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [n](Touch*, Event*) {
        n->runAction(MoveBy::create(0.5f, {30, 0}));
        return true;
    };
    h.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    h.run(scene);
    h.touchDown({1, 1});
    EXPECT_NEAR(n->getPositionX(), 1, 1e-4);
    // The touch's step was the first of the 30, so 29 more finish the move, and the finished
    // action is dropped from the node.
    h.step(29);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-4);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// One point given both ways: view has its origin at the top left and counts in frame pixels, gl
// has its origin at the bottom left and counts in design units.
struct CoordCase {
    Size design, frame;
    Vec2 view, gl;
};

// Take the 800 by 1200 frame: x 400 becomes 400 * 1024 / 800 = 512, and y 300 becomes 768 - 300 *
// 768 / 1200 = 576. Each case is also converted back, so the two functions must stay inverses.
TEST(DirectorCoordinates, ExactFitScalesEachAxisOnItsOwn) {
    const CoordCase cases[] = {
        {{1024, 768}, {1024, 768}, {0, 0}, {0, 768}},
        {{1024, 768}, {1024, 768}, {512, 768}, {512, 0}},
        {{1024, 768}, {2048, 768}, {2048, 384}, {1024, 384}},
        {{1024, 768}, {800, 1200}, {400, 300}, {512, 576}},
        {{768, 1024}, {768, 1024}, {10, 24}, {10, 1000}},
    };
    for (const auto& c : cases) {
        testing::Harness h(c.design, c.frame);
        Director& d = h.director();
        EXPECT_EQ(d.getWinSize(), c.design);
        EXPECT_EQ(d.getFrameSize(), c.frame);
        const Vec2 gl = d.convertToGL(c.view);
        EXPECT_NEAR(gl.x, c.gl.x, 1e-3);
        EXPECT_NEAR(gl.y, c.gl.y, 1e-3);
        const Vec2 back = d.convertToUI(c.gl);
        EXPECT_NEAR(back.x, c.view.x, 1e-3);
        EXPECT_NEAR(back.y, c.view.y, 1e-3);
    }
}

// In the 2048 by 384 frame, view point 1024, 334 is halved across to 512 and doubled down to 668,
// which is 768 - 668 = 100 in design units. Whichever unit was queued, the listener must see the
// same pair.
TEST(DirectorCoordinates, TouchesQueuedInViewOrDesignUnitsArriveWithBothLocations) {
    struct Case {
        Size frame;
        bool inDesign;
        Vec2 queued, location, inView;
    };
    const Case cases[] = {
        {{1024, 768}, false, {512, 468}, {512, 300}, {512, 468}},
        {{1024, 768}, true, {512, 300}, {512, 300}, {512, 468}},
        {{2048, 384}, false, {1024, 334}, {512, 100}, {1024, 334}},
        {{2048, 384}, true, {512, 100}, {512, 100}, {1024, 334}},
        {{800, 1200}, true, {0, 768}, {0, 768}, {0, 0}},
        {{800, 1200}, false, {800, 1200}, {1024, 0}, {800, 1200}},
    };
    for (const auto& c : cases) {
        testing::Harness h({1024, 768}, c.frame);
        Scene* scene = Scene::create();
        // No case expects -1, -1, so these values show that the listener has not been called yet.
        Vec2 location{-1, -1}, inView{-1, -1};
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [&](Touch* t, Event*) {
            location = t->getLocation();
            inView = t->getLocationInView();
            return true;
        };
        h.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
        h.run(scene);
        Director& d = h.director();
        if (c.inDesign) {
            // The queue functions are called directly, because the harness's touchDown would run a
            // step at once and hide the wait checked below.
            d.queueTouchInDesign(EventTouch::EventCode::BEGAN, 0, c.queued);
        } else {
            d.queueTouch(EventTouch::EventCode::BEGAN, 0, c.queued);
        }
        EXPECT_EQ(d.getQueuedEventCount(), 1u);
        EXPECT_EQ(location, (Vec2{-1, -1})) << "nothing is delivered before the step";
        h.step();
        EXPECT_NEAR(location.x, c.location.x, 1e-3) << c.frame.width << (c.inDesign ? " design" : " view");
        EXPECT_NEAR(location.y, c.location.y, 1e-3) << c.frame.width << (c.inDesign ? " design" : " view");
        EXPECT_NEAR(inView.x, c.inView.x, 1e-3) << c.frame.width << (c.inDesign ? " design" : " view");
        EXPECT_NEAR(inView.y, c.inView.y, 1e-3) << c.frame.width << (c.inDesign ? " design" : " view");
    }
}

TEST(DirectorCoordinates, NewLayersCoverTheDesignArea) {
    // Design and frame differ on purpose: a layer sized from the frame would come out as 300 by
    // 400.
    testing::Harness h({768, 1024}, {300, 400});
    EXPECT_EQ(Layer::create()->getContentSize(), (Size{768, 1024}));
}

TEST(DirectorLoop, StoppedAnimationFreezesTheScene) {
    testing::Harness h;
    Scene* scene = Scene::create();
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveBy::create(1, {60, 0}));
    h.run(scene);
    h.step(10);
    h.director().stopAnimation();
    // At 60 units a second a step is worth one unit. These 20 steps neither move the node nor
    // count as frames, and they are not made up later: 10 plus the last 20 gives 30.
    h.step(20);
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
    EXPECT_EQ(h.frames(), 10u);
    h.director().startAnimation();
    h.step(20);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
}

TEST(DirectorRandom, SeededSequencesRepeat) {
    testing::Harness h;
    // Five numbers are compared rather than one, so a chance match between different seeds is very
    // unlikely.
    auto draw = [&] {
        std::vector<uint32_t> v;
        for (int i = 0; i < 5; ++i) v.push_back(h.director().getRandom().next());
        return v;
    };
    h.director().seedRandom(42);
    const auto first = draw();
    h.director().seedRandom(42);
    EXPECT_EQ(draw(), first);
    h.director().seedRandom(43);
    EXPECT_NE(draw(), first);
}

// Logs each hook as it is called and does a small game's work in it: launching sets up the view
// and starts a scene, and the background and foreground hooks stop and restart the animation.
struct TestApp : Application {
    Log* log;
    explicit TestApp(Log* l) : log(l) {}
    bool applicationDidFinishLaunching() override {
        log->push_back("launch");
        Director* d = Director::getInstance();
        // An existing view is kept; one is created only when the director has none.
        if (!d->getOpenGLView()) d->setOpenGLView(View::create("Crustling"));
        d->getOpenGLView()->setDesignResolutionSize(1024, 768, ResolutionPolicy::EXACT_FIT);
        d->runWithScene(Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {
        log->push_back("background");
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        log->push_back("foreground");
        Director::getInstance()->startAnimation();
    }
};

TEST(DirectorApplication, RunWithoutARunnerLaunches) {
    testing::Harness h;
    // Taking the view away forces the launch hook to create its own, which the title check at the
    // end confirms.
    h.director().setOpenGLView(nullptr);
    Log log;
    TestApp app(&log);
    EXPECT_EQ(Application::getInstance(), &app);
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(log, (Log{"launch"}));
    EXPECT_NE(h.scene(), nullptr);
    EXPECT_EQ(h.director().getOpenGLView()->getTitle(), "Crustling");
}

TEST(DirectorApplication, RunnerDrivesTheHooks) {
    testing::Harness h;
    Log log;
    TestApp app(&log);
    // A runner takes over run completely: it decides which hooks are called, and its result, 7
    // here, is what run returns.
    Application::setRunner([](Application& a) {
        a.applicationDidFinishLaunching();
        a.applicationDidEnterBackground();
        a.applicationWillEnterForeground();
        return 7;
    });
    EXPECT_EQ(app.run(), 7);
    // The runner is set on the class and not on this app, so it would stay in force for later
    // tests if it were not cleared.
    Application::setRunner({});
    EXPECT_EQ(log, (Log{"launch", "background", "foreground"}));
    EXPECT_TRUE(h.director().isAnimating());
}

TEST(DirectorHarness, FindsNodesByNameInTheRunningScene) {
    testing::Harness h;
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    Sprite* s = Sprite::create();
    s->setName("Next_Btn");
    layer->addChild(s);
    scene->addChild(layer);
    h.run(scene);
    EXPECT_EQ(h.find<Sprite>("Next_Btn"), s);
    // The name matches but the node is a Sprite, so a typed search must give null and not a
    // wrongly cast pointer.
    EXPECT_EQ(h.find<Layer>("Next_Btn"), nullptr);
    EXPECT_EQ(h.findNode("missing"), nullptr);
}

}  // namespace
}  // namespace eng
