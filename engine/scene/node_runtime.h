// What a node holds for its actions and timers, and the two per-frame passes
// over a scene that the director runs (actions, then timers).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/action.h"
#include "engine/scene/node.h"

namespace eng {

struct Node::Runtime {
    struct ActionEntry {
        Action* action;      // retained
        uint64_t addedPass;  // pass serial it was added during (skipped in that pass)
    };
    struct Timer {
        std::string key;
        TimerCallback callback;
        double interval = 0;
        double elapsed = 0;
        bool once = false;
        bool dead = false;
        uint64_t addedPass = 0;
    };
    std::vector<ActionEntry> actions;
    std::vector<std::shared_ptr<Timer>> timers;
    bool paused = false;

    bool empty() const { return actions.empty() && timers.empty(); }
};

// Steps every action of the running nodes under `root`, in tree order.
// Actions added while a pass runs wait for the next pass.
class ActionRunner {
  public:
    static void update(Node* root, float dt);
    static bool updating() { return updating_; }
    static uint64_t pass() { return pass_; }

  private:
    static bool updating_;
    static uint64_t pass_;
};

// Advances the timers of the running nodes under `root`, in tree order.
class Scheduler {
  public:
    static void update(Node* root, float dt);
    static bool updating() { return updating_; }
    static uint64_t pass() { return pass_; }
    // Seconds until a step could change anything under `root` by itself: 0
    // while a running node holds an action or an every-step timer, the time
    // left to the nearest timer otherwise, infinity when nothing waits. An
    // action that only changes how a hidden node looks (Action::onlyLooks)
    // does not count: it can change nothing shown, and the steps it owes
    // still run, in a batch, before the next input or timer.
    static double secondsUntilDue(Node* root);

  private:
    static double dueUnder(Node* node, bool hidden);
    static bool updating_;
    static uint64_t pass_;
};

}  // namespace eng
