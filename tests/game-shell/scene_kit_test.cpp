// The shared screen conventions: back keys, scene changes, shared elements,
// listeners and the level table.
#include "LevelScreen.h"
#include "MainScreen.h"
#include "SceneKit.h"
#include "Screens.h"
#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "shell_fixture.h"

namespace shell {
namespace {

// A level-like screen wired the way the levels wire theirs.
class KitLayer : public eng::Layer {
  public:
    static eng::Scene* createScene() {
        eng::Scene* scene = eng::Scene::create();
        // A layer that fails to initialise comes back null, and the scene is then returned without
        // children.
        if (auto* layer = eng::createLayer<KitLayer>()) scene->addChild(layer);
        return scene;
    }
    bool init() override {
        setName("Kit_Layer");
        // The listener is kept so that a test can look at its swallow setting.
        listener = game::addScreenListeners(
            this, {[this](eng::Touch* t, eng::Event*) {
                       Touch_Pos = game::touchInNode(t, this);
                       ++began;
                       // Returning true claims the touch, which is what lets the ended handler run
                       // for it later.
                       return true;
                   },
                   [](eng::Touch*, eng::Event*) {}, [this](eng::Touch*, eng::Event*) { ++ended; },
                   [](eng::EventKeyboard::KeyCode code, eng::Event*) {
                       // The layer only filters the key; the scene change and the sounds happen in
                       // levelBackKey().
                       if (game::isBackKey(code)) game::levelBackKey();
                   }});
        return true;
    }
    eng::EventListenerTouchOneByOne* listener = nullptr;
    eng::Vec2 Touch_Pos;
    // Two separate counters make a cancelled touch visible: it raises began but not ended.
    int began = 0, ended = 0;
};

// Looks at the first child only, and gives null for a null scene, an empty scene or a screen of
// another type, so one null check covers all three.
template <class T>
T* screenOf(eng::Scene* scene) {
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<T*>(scene->getChildren().front());
}

class SceneKitTest : public ShellTest {
  protected:
    // Steps to the end of the fade that is running and returns its length in steps.
    int fadeSteps() {
        int steps = 0;
        // The limit of 600 steps keeps a fade that never ends from hanging the test; the caller
        // then sees a wrong count instead.
        while (h().director().isInTransition() && steps < 600) {
            h().step();
            ++steps;
        }
        return steps;
    }
};

// A screen whose creation step fails.
class BrokenLayer : public eng::Layer {
  public:
    // Returning false makes creation yield no layer, the case sceneWithLayer has to cope with.
    bool init() override { return false; }
};

TEST_F(SceneKitTest, ALayerWhoseCreationFailsIsLeftOutOfItsScene) {
    eng::Scene* broken = game::sceneWithLayer<BrokenLayer>("Broken");
    // The scene itself is still returned when its layer could not be made; callers get an empty
    // scene, not null.
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->getChildren().empty());
    eng::Scene* kit = game::sceneWithLayer<KitLayer>("Kit");
    ASSERT_EQ(kit->getChildren().size(), 1u);
    // KitLayer names itself Kit_Layer in init(), so finding Kit here shows that the given name is
    // set after creation.
    EXPECT_EQ(kit->getChildren().front()->getName(), "Kit");
    EXPECT_NE(dynamic_cast<KitLayer*>(kit->getChildren().front()), nullptr);
}

TEST_F(SceneKitTest, ALevelsBackKeySilencesEffectsAndShowsTheLevelSelectAtOnce) {
    h().run(KitLayer::createScene());
    h().step();
    eng::SoundEngine::getInstance().playEffect("nagative_2.mp3");
    eng::SoundEngine::getInstance().playEffect("Title_Snd.mp3");
    h().step();
    h().keyRelease(eng::testing::Harness::kBackKey);
    // Exactly one sound is left: both effects were stopped, and the tap sound survived because it
    // was started after the silencing. In the reverse order it would have been cut off too.
    EXPECT_TRUE(sound().playingNow() == std::vector<std::string>{"tapbutton.mp3"});
    EXPECT_EQ(plays("tapbutton.mp3"), 1u);
    // Unlike the level select's back key, this one changes the scene without a fade.
    EXPECT_FALSE(h().director().isInTransition());
    EXPECT_NE(screenOf<LevelScreen>(h().scene()), nullptr);
}

TEST_F(SceneKitTest, OtherKeysAreIgnored) {
    h().run(KitLayer::createScene());
    h().step();
    for (int code : {0, 1, 5, 7, 8}) h().keyRelease(code);
    EXPECT_NE(screenOf<KitLayer>(h().scene()), nullptr);
    EXPECT_EQ(plays("tapbutton.mp3"), 0u);
}

TEST_F(SceneKitTest, TitleAndLevelSelectBackKeys) {
    h().run(KitLayer::createScene());
    h().step();
    // The function is called directly, so it does not matter that a KitLayer rather than the title
    // is on screen.
    game::titleBackKey();
    EXPECT_EQ(plays("tapbutton.mp3"), 1u);
    EXPECT_EQ(host().count("showExitDialog"), 1u);
    EXPECT_NE(screenOf<KitLayer>(h().scene()), nullptr) << "the title stays";

    game::levelSelectBackKey();
    EXPECT_TRUE(h().director().isInTransition());
    // While the fade is still running, scene() already gives the incoming screen.
    EXPECT_NE(screenOf<MainScreen>(h().scene()), nullptr);
    // One step is 1/60 s, so 0.1 s takes 6 steps; the 0.5 s fade in the next test takes 30 in the
    // same way.
    EXPECT_EQ(fadeSteps(), 6) << "0.1 s";
}

TEST_F(SceneKitTest, SceneChangesFadeThroughWhiteForTheirDuration) {
    h().run(KitLayer::createScene());
    h().step();
    game::changeScene(KitLayer::createScene(), 0.5f);
    EXPECT_TRUE(h().director().isInTransition());
    EXPECT_EQ(fadeSteps(), 30) << "0.5 s";
    EXPECT_NE(screenOf<KitLayer>(h().scene()), nullptr);

    // A duration of zero replaces the scene at once, with no transition object in between.
    game::changeScene(KitLayer::createScene(), 0);
    EXPECT_FALSE(h().director().isInTransition());

    eng::LogCapture log;
    eng::Scene* before = h().scene();
    // A null scene is refused with one log line, and the current scene keeps running.
    game::changeScene(nullptr, 0.3f);
    EXPECT_EQ(h().scene(), before);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SceneKitTest, SharedElementsStartWhereAndHowTheLevelsExpect) {
    PlainLayer* level = runPlainScene();
    eng::Sprite* next = game::createNextButton(level, 12);
    EXPECT_EQ(next->getName(), "Next_Btn");
    EXPECT_EQ(next->getPictureName(), "Next_View.png");
    EXPECT_EQ(next->getPosition(), eng::Vec2(983, 723.94f));
    // The button is hidden by its scale, not by its visible flag. At scale 0 its bounding box is
    // empty as well, so a hit test against the box finds no area until the button grows.
    EXPECT_FLOAT_EQ(next->getScale(), 0);
    EXPECT_EQ(next->getBoundingBox().size, eng::Size(0, 0));
    EXPECT_EQ(next->getLocalZOrder(), 12);

    eng::Sprite* hand = game::createHintHand(level, 5);
    EXPECT_EQ(hand->getName(), "Hint_Hand");
    EXPECT_EQ(hand->getPictureName(), "Inidication_hand.png");
    // The hand, like the ring below, is hidden by the visible flag and keeps its scale, so showing
    // it takes a different call from showing the next button.
    EXPECT_FALSE(hand->isVisible());

    eng::ParticleSystem* ring = game::createRingHint(level, 3, "Ring_Pan");
    EXPECT_TRUE(ring->isLoaded());
    EXPECT_FLOAT_EQ(ring->getScale(), 0.8f);
    EXPECT_FALSE(ring->isVisible());
    EXPECT_EQ(h().findNode("Ring_Pan"), ring);

    // One call both attaches the effect to the level and plays its sound, so callers must not play
    // the sound again.
    eng::ParticleSystem* sparkle = game::toolCompleteSparkle(level, {300, 200}, 10);
    EXPECT_TRUE(sparkle->isLoaded());
    EXPECT_EQ(sparkle->getParent(), level);
    EXPECT_EQ(sparkle->getPosition(), eng::Vec2(300, 200));
    EXPECT_EQ(sparkle->getLocalZOrder(), 10);
    EXPECT_EQ(plays("object_tap_sparkle.mp3"), 1u);

    game::requestFullAd();
    EXPECT_EQ(host().count("showFullAd"), 1u);
    game::playClick();
    EXPECT_EQ(plays("click.mp3"), 1u);
}

TEST_F(SceneKitTest, ScreenListenersSwallowAndConvertTouches) {
    h().run(KitLayer::createScene());
    h().step();
    auto* layer = screenOf<KitLayer>(h().scene());
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->listener->isSwallowTouches());
    h().tap({321.5f, 123.25f});
    // The point passes through window and node conversions in float arithmetic, hence the small
    // tolerance.
    EXPECT_NEAR(layer->Touch_Pos.x, 321.5f, 0.01f);
    EXPECT_NEAR(layer->Touch_Pos.y, 123.25f, 0.01f);
    EXPECT_EQ(layer->ended, 1);
    // A cancelled touch gets no ended handling.
    h().touchDown({10, 10});
    h().touchCancel({10, 10});
    // The earlier tap and this cancelled touch both began, making 2, but only the tap ended.
    EXPECT_EQ(layer->began, 2);
    EXPECT_EQ(layer->ended, 1);
}

TEST_F(SceneKitTest, MissingLevelsAreAbsentAndPickingOneOnlyAsksForTheAd) {
    // Valid levels run from 1 to 7; these lie just below, just above and far above that range.
    for (uint32_t n : {0u, 8u, 99u}) {
        EXPECT_FALSE(game::hasLevelScene(n)) << n;
        EXPECT_EQ(game::createLevelScene(n), nullptr) << n;
    }
    // Keeps the first level in range that has no scene; 0 means that all of them have one.
    uint32_t missing = 0;
    for (uint32_t n = 1; n <= 7; ++n) {
        if (!game::hasLevelScene(n)) {
            if (!missing) missing = n;
            continue;
        }
        eng::Scene* scene = game::createLevelScene(n);
        ASSERT_NE(scene, nullptr) << n;
        EXPECT_EQ(scene->getChildren().size(), 1u) << n;
    }
    h().run(LevelScreen::createScene());
    h().step();
    auto* select = screenOf<LevelScreen>(h().scene());
    ASSERT_NE(select, nullptr);
    // Level 8 is tried in every build, while the missing one is skipped when it is 0.
    for (uint32_t n : {missing, 8u}) {
        if (!n) continue;
        // GotoPlay takes the level to open from this global, so it has to be set before the call.
        LevelNo = n;
        // Clearing the recorded host calls lets each round expect a count of exactly one.
        host().clear();
        select->GotoPlay(0);
        h().step();
        EXPECT_EQ(host().count("showFullAd"), 1u) << n;
        EXPECT_FALSE(h().director().isInTransition()) << n;
        EXPECT_EQ(screenOf<LevelScreen>(h().scene()), select) << n;
    }
}

}  // namespace
}  // namespace shell
