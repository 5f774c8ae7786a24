// SoundAction: plays its effect when it starts and cuts it at its duration,
// but lets it play out when its scene goes away.
#include <functional>

#include "SoundAction.h"
#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"
#include "shell_fixture.h"

namespace shell {
namespace {

// The tests run a SoundAction on a staged node and then read the recording backend's timeline,
// whose events carry a time and an id. A stop event means the sound was cut, an end event that it
// ran out by itself, and the tests tell the outcomes apart by which of the two appears.
class SoundActionTest : public ShellTest {
  protected:
    // The node has to hang in a running scene, because that is what gets its actions stepped.
    eng::Node* target() {
        PlainLayer* layer = runPlainScene();
        eng::Node* n = eng::Node::create();
        layer->addChild(n);
        return n;
    }
};

TEST_F(SoundActionTest, CutsALongerEffectAtItsDuration) {
    eng::Node* n = target();
    // Title_Snd.mp3 runs 2.2 s; the action keeps 2.05 s of it.
    const double start = seconds();
    n->runAction(SoundAction::create("Title_Snd.mp3", 2.05f));
    h().step();
    ASSERT_EQ(plays("Title_Snd.mp3"), 1u);
    h().stepSeconds(1.95f);
    EXPECT_TRUE(sound().isPlaying("Title_Snd.mp3"));
    // Brings the time to about 2.12 s (one frame, then 1.95 s and 0.15 s), past the cut at 2.05 s
    // but short of the natural end at 2.2 s, so silence here can only come from the cut.
    h().stepSeconds(0.15f);
    EXPECT_FALSE(sound().isPlaying("Title_Snd.mp3"));

    const auto played = sound().events("play", "Title_Snd.mp3");
    const auto stopped = sound().events("stop", "Title_Snd.mp3");
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_TRUE(sound().events("end", "Title_Snd.mp3").empty()) << "cut before its natural end";
    // Actions advance once per frame, so the cut may land up to one frame late.
    EXPECT_NEAR(stopped[0].t - played[0].t, 2.05, 1.0 / 60 + 1e-6);
    EXPECT_EQ(stopped[0].id, played[0].id);
    EXPECT_GE(played[0].t, start);
    // Once, at pitch 1, pan 0, gain 1.
    EXPECT_FALSE(played[0].loop);
    EXPECT_FLOAT_EQ(played[0].pitch, 1);
    EXPECT_FLOAT_EQ(played[0].pan, 0);
    EXPECT_FLOAT_EQ(played[0].gain, 1);
}

TEST_F(SoundActionTest, InASequenceItPlaysAtItsTurnAndTheNextStepFollowsTheCut) {
    eng::Node* n = target();
    bool after = false;
    n->runAction(eng::Sequence::create(eng::DelayTime::create(0.2f),
                                       SoundAction::create("Title_Snd.mp3", 2.05f),
                                       eng::CallFunc::create([&] { after = true; }), nullptr));
    h().stepSeconds(0.15f);
    EXPECT_EQ(plays("Title_Snd.mp3"), 0u);
    h().stepSeconds(0.1f);
    EXPECT_EQ(plays("Title_Snd.mp3"), 1u);
    // Reaches 2.30 s: the cut is due at 0.2 + 2.05 = 2.25 s, while an uncut file would sound until
    // 2.4 s.
    h().stepSeconds(2.05f);
    EXPECT_TRUE(after);
    EXPECT_FALSE(sound().isPlaying("Title_Snd.mp3"));
    EXPECT_EQ(sound().events("stop", "Title_Snd.mp3").size(), 1u);
}

TEST_F(SoundActionTest, StoppingTheNodeCutsTheSoundAtOnce) {
    eng::Node* n = target();
    n->runAction(SoundAction::create("nagative_2.mp3", 1.5f));
    h().stepSeconds(0.5f);
    ASSERT_TRUE(sound().isPlaying("nagative_2.mp3"));
    n->stopAllActions();
    EXPECT_FALSE(sound().isPlaying("nagative_2.mp3"));
    // Runs on to 2.0 s, past the 1.5 s at which the action would have made its own cut.
    h().stepSeconds(1.5f);
    EXPECT_EQ(sound().events("stop", "nagative_2.mp3").size(), 1u) << "stopped once, not again at its end";
}

// Effects outlive scenes: however its node goes off the stage, the sound runs to
// its natural end (Title_Snd.mp3 lasts 2.2 s) and is never stopped.
TEST_F(SoundActionTest, ASceneGoingAwayLetsTheSoundPlayOut) {
    const struct Case {
        const char* how;
        bool inSequence;
        std::function<void(eng::Node*)> leave;
    } cases[] = {
        {"node removed", false, [](eng::Node* n) { n->removeFromParent(); }},
        {"node removed, in a sequence", true, [](eng::Node* n) { n->removeFromParent(); }},
        {"scene replaced", false, [this](eng::Node*) { h().run(eng::Scene::create()); }},
        {"scene replaced, in a sequence", true, [this](eng::Node*) { h().run(eng::Scene::create()); }},
        {"scene faded out", true,
         [](eng::Node*) { eng::Director::getInstance()->replaceScene(eng::Scene::create(), 0.5f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Events left from the case before would upset the counts of one play and one end below.
        sound().clearTimeline();
        eng::Node* n = target();
        SoundAction* a = SoundAction::create("Title_Snd.mp3", 2.05f);
        // The two branches have different pointer types, so one is cast to the common base for the
        // conditional to compile.
        n->runAction(c.inSequence ? static_cast<eng::Action*>(
                                        eng::Sequence::create(a, eng::DelayTime::create(1), nullptr))
                                  : a);
        h().stepSeconds(0.5f);
        ASSERT_TRUE(sound().isPlaying("Title_Snd.mp3"));
        c.leave(n);
        h().stepSeconds(0.5f);
        EXPECT_TRUE(sound().isPlaying("Title_Snd.mp3"));
        // Reaches 2.5 s, past both the 2.05 s cut and the 2.2 s end, so a late cut would show as a
        // stop event.
        h().stepSeconds(1.5f);
        EXPECT_FALSE(sound().isPlaying("Title_Snd.mp3"));
        EXPECT_TRUE(sound().events("stop", "Title_Snd.mp3").empty());
        const auto played = sound().events("play", "Title_Snd.mp3");
        const auto ended = sound().events("end", "Title_Snd.mp3");
        ASSERT_EQ(played.size(), 1u);
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_NEAR(ended[0].t - played[0].t, 2.2, 2.0 / 60);
    }
}

TEST_F(SoundActionTest, LeavesOtherEffectsAlone) {
    eng::Node* n = target();
    // Started outside any action, so the cut of click.mp3 at 0.5 s has to pick out its own sound.
    eng::SoundEngine::getInstance().playEffect("nagative_2.mp3");
    n->runAction(SoundAction::create("click.mp3", 0.5f));
    h().stepSeconds(0.6f);
    EXPECT_TRUE(sound().isPlaying("nagative_2.mp3"));
}

TEST_F(SoundActionTest, KeepsItsFileAndDurationInCopies) {
    eng::Node* n = target();
    SoundAction* a = SoundAction::create("bakingok.mp3", 1.44f);
    // The id is 0 until the action starts, and from then on it is that of the sound it played.
    EXPECT_EQ(a->getID(), 0u);
    for (SoundAction* copy : {a->clone(), a->reverse()}) {
        EXPECT_EQ(copy->getFileName(), "bakingok.mp3");
        EXPECT_FLOAT_EQ(copy->getDuration(), 1.44f);
        EXPECT_NE(copy, a);
    }
    n->runAction(a);
    h().step();
    EXPECT_NE(a->getID(), 0u);
    EXPECT_EQ(a->getID(), sound().events("play", "bakingok.mp3").front().id);
}

}  // namespace
}  // namespace shell
