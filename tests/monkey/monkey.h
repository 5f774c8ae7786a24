// A seeded monkey: random taps, drags, holds, back keys and trips to the
// background, one event at a time, on whatever screen runs. After every
// event the game's invariants are checked; the first broken one ends the run.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/testing/harness.h"

class GameApp;

namespace monkey {

struct Limits {
    int64_t events = 1000;
    double wallSeconds = 60;  // stops early, never fails, when over
};

struct Outcome {
    int64_t events = 0;
    std::string broken;  // empty: every invariant held
    std::vector<std::string> screensSeen;
};

class Monkey {
  public:
    Monkey(eng::testing::Harness& h, GameApp& app, uint32_t seed);

    // Random events until a limit or a broken invariant.
    Outcome run(const Limits& limits);

    // The name of the running screen's layer ("Level_3"), or "" when it is none of the game's.
    std::string screen() const;

  private:
    void event();
    void tap(eng::Vec2 p);
    void drag(eng::Vec2 from, eng::Vec2 to, int moves);
    void hold(eng::Vec2 p, int steps);
    eng::Vec2 point();
    // One step, then the invariants; false (with `broken_` set) when one fails.
    bool step();
    bool check();
    void collect(const eng::Node* n);

    eng::testing::Harness& h_;
    GameApp& app_;
    std::mt19937 rng_;
    std::string broken_;
    std::string lastScreen_;
    std::vector<bool> flags_;
    std::vector<std::pair<std::weak_ptr<void>, int>> released_;  // old scenes and the steps since
    const eng::Scene* scene_ = nullptr;
    // The nodes of the running scene when it started running (timed
    // additions die with it too, but are not followed).
    std::vector<std::weak_ptr<void>> sceneNodes_;
    std::vector<std::string> seen_;
};

}  // namespace monkey
