/*
 * Plays the game with random input from one seeded generator and checks its rules after each touch
 * or step. A run draws events until a limit or a failure; the events feed the harness or the app
 * and then call check(), which compares the game with what the previous check remembered of level
 * flags, screen and scene nodes. A failure leaves its message in broken_, which makes later checks
 * return false at once, so the current event winds up and the run ends. The wall clock can end a
 * run with the same seed at a different event.
 */
#include "tests/monkey/monkey.h"

#include <algorithm>
#include <chrono>

#include "GameApp.h"
#include "GameState.h"
#include "engine/director/director.h"
#include "engine/scene/layer.h"

namespace monkey {

namespace {
constexpr int kBackKey = 6;
// Steps an old scene may live on after it stopped running (a fade holds it).
constexpr int kReleaseSteps = 120;

const char* const kScreens[] = {"MainScreen", "LevelScreen", "Level_1", "Level_2", "Level_3",
                                "Level_4",    "Level_5",     "Level_6", "Level_7"};
}  // namespace

// The present flags and scene nodes are the baseline, so a level already unlocked does not count
// as a change. Whatever a caller wants noticed has to happen after this.
Monkey::Monkey(eng::testing::Harness& h, GameApp& app, uint32_t seed) : h_(h), app_(app), rng_(seed) {
    for (int n = 1; n <= game::kLevelCount; ++n) flags_.push_back(game::isLevelUnlocked(n));
    scene_ = h_.scene();
    if (scene_) collect(scene_);
}

// Only the scene's first child counts, and it must be a Layer as well as bear one of the known
// names.
std::string Monkey::screen() const {
    const eng::Scene* s = h_.scene();
    if (!s || s->getChildren().empty()) return {};
    const std::string name = s->getChildren().front()->getName();
    for (const char* known : kScreens)
        if (name == known && dynamic_cast<const eng::Layer*>(s->getChildren().front())) return name;
    return {};
}

eng::Vec2 Monkey::point() {
    // Mostly on the canvas, now and then just off it.
    std::uniform_real_distribution<float> x(-20, 1044), y(-20, 788);
    return {x(rng_), y(rng_)};
}

Outcome Monkey::run(const Limits& limits) {
    const auto start = std::chrono::steady_clock::now();
    Outcome out;
    // A game already in a bad state is reported with zero events, before any input can blur the
    // cause.
    if (!check()) {
        out.broken = broken_;
        return out;
    }
    while (out.events < limits.events) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
            limits.wallSeconds)
            break;
        event();
        ++out.events;
        if (!broken_.empty()) break;
    }
    out.broken = broken_;
    out.screensSeen = seen_;
    return out;
}

// Out of 100 draws, 45 are taps, 30 drags, 10 holds, 3 back keys, 2 trips to the background and 10
// plain waiting.
void Monkey::event() {
    const int kind = std::uniform_int_distribution<int>(0, 99)(rng_);
    if (kind < 45) {
        tap(point());
    } else if (kind < 75) {
        drag(point(), point(), std::uniform_int_distribution<int>(1, 30)(rng_));
    } else if (kind < 85) {
        hold(point(), std::uniform_int_distribution<int>(1, 90)(rng_));
    } else if (kind < 88) {
        h_.keyRelease(kBackKey);
        step();
    } else if (kind < 90) {
        app_.applicationDidEnterBackground();
        if (step()) {
            app_.applicationWillEnterForeground();
            step();
        }
    } else {
        // Let the screen's timelines run on.
        const int steps = std::uniform_int_distribution<int>(1, 120)(rng_);
        for (int i = 0; i < steps && step(); ++i) {
        }
    }
}

void Monkey::tap(eng::Vec2 p) {
    h_.touchDown(p);
    if (!check()) return;
    h_.touchUp(p);
    check();
}

void Monkey::drag(eng::Vec2 from, eng::Vec2 to, int moves) {
    h_.touchDown(from);
    if (!check()) return;
    for (int i = 1; i <= moves; ++i) {
        // The last move lands exactly on `to`: with 4 moves the fractions are 0.25, 0.5, 0.75 and
        // 1.
        h_.touchMove(from + (to - from) * (float(i) / float(moves)));
        if (!check()) return;
    }
    // Now and then the system takes the touch away.
    if (std::uniform_int_distribution<int>(0, 9)(rng_) == 0) {
        h_.touchCancel(to);
    } else {
        h_.touchUp(to);
    }
    check();
}

void Monkey::hold(eng::Vec2 p, int steps) {
    h_.touchDown(p);
    if (!check()) return;
    for (int i = 0; i < steps && step(); ++i) {
    }
    h_.touchUp(p);
    check();
}

bool Monkey::step() {
    h_.step();
    return check();
}

// Keeps weak tokens, so watching the nodes does not itself keep them alive.
void Monkey::collect(const eng::Node* n) {
    sceneNodes_.push_back(n->lifeToken());
    for (const eng::Node* c : n->getChildren()) collect(c);
}

bool Monkey::check() {
    if (!broken_.empty()) return false;
    const size_t n = Topings.size();
    // The three lists run in parallel, so they must have the same length after every event.
    if (Top_Rotation.size() != n || Top_Pos.size() != n) {
        broken_ = "the decorated pizza's lists differ in length";
        return false;
    }
    const std::string now = screen();
    if (now.empty()) {
        broken_ = "the running scene is none of the game's screens";
        return false;
    }
    if (std::find(seen_.begin(), seen_.end(), now) == seen_.end()) seen_.push_back(now);
    // A level's flag turns on only while the level before it runs, and none turns off.
    for (int level = 1; level <= game::kLevelCount; ++level) {
        const bool on = game::isLevelUnlocked(level);
        const bool was = flags_[size_t(level - 1)];
        if (was && !on) broken_ = "the flag of level " + std::to_string(level) + " was cleared";
        // Level 4 may turn on if Level_3 runs now or ran at the last check, since one step can
        // both set the flag and change the scene. Level 1 has no level before it and is exempt.
        if (!was && on && level > 1 && now != "Level_" + std::to_string(level - 1) &&
            lastScreen_ != "Level_" + std::to_string(level - 1))
            broken_ = "level " + std::to_string(level) + " was unlocked on " + now;
        flags_[size_t(level - 1)] = on;
    }
    // A replaced scene and every node of it go once nothing holds them.
    if (h_.scene() != scene_) {
        if (scene_) {
            for (const auto& token : sceneNodes_) released_.push_back({token, 0});
        }
        scene_ = h_.scene();
        sceneNodes_.clear();
        if (scene_) collect(scene_);
    }
    // The count goes up once per check while a node lives. It fails above 120, but not during a
    // transition, which may still hold the old scene.
    for (auto& [token, steps] : released_) {
        if (!token.expired() && ++steps > kReleaseSteps && !h_.director().isInTransition())
            broken_ = "a node of a replaced scene is still alive " + std::to_string(steps) + " steps later";
    }
    std::erase_if(released_, [](const auto& r) { return r.first.expired(); });
    // Set last, because the flag test above needs the screen of the previous check.
    lastScreen_ = now;
    return broken_.empty();
}

}  // namespace monkey
