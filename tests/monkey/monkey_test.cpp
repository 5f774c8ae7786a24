// The monkey on every screen, each entered directly and through the level
// select. CRUSTLING_MONKEY_EVENTS sets the events per entry (the default
// gives CI about 100,000 in all; scripts/monkey.sh runs any count).
#include "tests/monkey/monkey.h"

#include <cstdlib>
#include <functional>
#include <string>

#include "GameApp.h"
#include "GameState.h"
#include "LevelScreen.h"
#include "MainScreen.h"
#include "Screens.h"
#include "tests/game-support/game_fixture.h"

namespace {

// Unset, non-numeric, zero and negative values all fall back to the default, as atoll gives 0 for
// text without a number.
int64_t eventsPerEntry() {
    const char* v = std::getenv("CRUSTLING_MONKEY_EVENTS");
    const long long n = v ? std::atoll(v) : 0;
    return n > 0 ? n : 8500;
}

double wallSecondsPerEntry() {
    const char* v = std::getenv("CRUSTLING_MONKEY_SECONDS");
    const double s = v ? std::atof(v) : 0;
    return s > 0 ? s : 120;
}

class MonkeyTest : public gametest::GameTest {
  protected:
    // Has to come first in a test: play() and the monkey use app_, which is null until then. The
    // step lets the first scene start.
    void launch() {
        app_ = std::make_unique<GameApp>();
        ASSERT_TRUE(app_->applicationDidFinishLaunching());
        h().step();
    }
    // Prints the seed and the event count, so a failing run can be repeated from the log.
    monkey::Outcome play(uint32_t seed) {
        monkey::Monkey m(h(), *app_, seed);
        const monkey::Outcome o = m.run({eventsPerEntry(), wallSecondsPerEntry()});
        std::printf("monkey seed %u: %lld events, screens:", seed, static_cast<long long>(o.events));
        for (const auto& s : o.screensSeen) std::printf(" %s", s.c_str());
        std::printf("\n");
        return o;
    }
    // Opens level n by touch from the level select, its flag set as the level before would.
    bool enterThroughLevelSelect(int n) {
        for (int k = 1; k <= n; ++k) game::setLevelUnlocked(k, true);
        h().run(game::createLevelSelectScene());
        h().stepSeconds(3.0f);
        eng::Node* icon = h().findNode("Level_Icon_" + std::to_string(n));
        if (!icon) return false;
        // Each drag pulls the list 400 units to the left until the icon's centre is at x 900 or
        // less. Six tries at most, so an icon that does not move cannot hang the test.
        for (int i = 0; i < 6 && centreOnScreen(icon).x > 900; ++i) {
            h().drag({800, 400}, {400, 400}, 10);
            h().stepSeconds(1.0f);
        }
        h().tap(centreOnScreen(icon));
        const std::string name = "Level_" + std::to_string(n);
        // Waiting for the transition to end as well means the monkey starts on the level alone;
        // false after 4 seconds without it.
        return h().stepUntil(
            [&] { return h().findNode(name) != nullptr && !h().director().isInTransition(); }, 4.0f);
    }
    std::unique_ptr<GameApp> app_;
};

// The checks themselves: each broken invariant is noticed.
TEST_F(MonkeyTest, ABrokenInvariantIsNoticed) {
    launch();
    // Declared outside the table because the extra reference must last until the run has noticed
    // it; it is given back after the loop.
    eng::Node* kept = nullptr;
    const struct {
        const char* what;
        std::function<void()> breakIt;
        const char* says;
    } cases[] = {
        {"uneven record", [] { Topings.push_back(1); }, "lists differ"},
        {"a flag set from nowhere", [] { game::setLevelUnlocked(4, true); },
         "level 4 was unlocked on MainScreen"},
        {"a flag cleared", [] { game::setLevelUnlocked(1, false); }, "flag of level 1 was cleared"},
        {"a node kept alive",
         [this, &kept] {
             kept = h().findNode("Play_Btn");
             kept->retain();
             h().run(game::createLevelSelectScene());
         },
         "still alive"},
        {"a scene that is no screen", [this] { h().run(eng::Scene::create()); },
         "none of the game's screens"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the game back to the title with only level 1 unlocked. This must precede the
        // Monkey, which takes the flags it finds as its baseline.
        game::resetGameState();
        for (int n = 2; n <= game::kLevelCount; ++n) game::setLevelUnlocked(n, false);
        game::setLevelUnlocked(1, true);
        h().run(game::createTitleScene());
        h().step();
        monkey::Monkey m(h(), *app_, 9);
        // Broken only after the monkey has taken its baseline, so a flag shows up as changed.
        c.breakIt();
        // The uneven lists and the flags fail in the check before the first event. The kept node
        // needs more than 120 checks, and 400 events, each with at least one check, leave room for
        // that.
        const monkey::Outcome o = m.run({400, 30});
        EXPECT_NE(o.broken.find(c.says), std::string::npos) << o.broken;
    }
    if (kept) kept->release();
}

TEST_F(MonkeyTest, EveryScreenEnteredDirectlyHoldsItsInvariants) {
    launch();
    uint32_t seed = 1;
    // Holds factories, not scenes, so each scene is built only after the game state has been reset
    // for its turn.
    std::vector<eng::Scene* (*)()> screens = {&game::createTitleScene, &game::createLevelSelectScene};
    for (uint32_t n = 1; n <= game::kLevelCount; ++n)
        if (game::hasLevelScene(n)) screens.push_back(game::levelSceneFactory(n));
    for (auto create : screens) {
        game::resetGameState();
        h().run(create());
        h().step();
        const monkey::Outcome o = play(seed++);
        // play(seed++) has already moved on, so the seed that was used is seed - 1.
        EXPECT_EQ(o.broken, "") << "seed " << seed - 1;
        // Guards against a run that holds its invariants only because it did nothing.
        EXPECT_GT(o.events, 0);
    }
}

TEST_F(MonkeyTest, EveryLevelEnteredThroughTheLevelSelectHoldsItsInvariants) {
    launch();
    // Starts at 100 so that these runs draw other events than the direct entries, which count from
    // 1.
    uint32_t seed = 100;
    for (int n = 1; n <= game::kLevelCount; ++n) {
        if (!game::hasLevelScene(uint32_t(n))) continue;
        SCOPED_TRACE("level " + std::to_string(n));
        // Stops here if the level did not open, as the monkey would otherwise play some other
        // screen under this level's name.
        ASSERT_TRUE(enterThroughLevelSelect(n));
        const monkey::Outcome o = play(seed++);
        EXPECT_EQ(o.broken, "") << "seed " << seed - 1;
    }
}

}  // namespace
