// A script's events one at a time, in step order. A drag's moves are made
// as the replay reaches them, so what is held is the script and one cursor a
// drag in progress, however long the drags are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <queue>
#include <vector>

#include "desktop/script.h"

namespace desk {

class ScriptEvents {
  public:
    ScriptEvents() = default;
    explicit ScriptEvents(Script script);

    bool done() const { return !has_; }
    // The next event; only while !done().
    const StepEvent& peek() const { return current_; }
    StepEvent next();
    // The step of the last event, 0 for an empty script.
    int64_t lastStep() const { return lastStep_; }
    // Commands begun and not yet through (a drag between its down and its up).
    size_t held() const { return cursors_.size(); }

  private:
    struct Cursor {
        int64_t step = 0;    // of its next event
        size_t command = 0;  // index in the script
        int64_t index = 0;   // a drag: 0 the down, 1..n the moves, n + 1 the up
        // Earliest step first; on one step, the script's order.
        bool operator>(const Cursor& o) const { return step != o.step ? step > o.step : command > o.command; }
    };
    void advance();
    StepEvent eventAt(const Cursor& c) const;
    // The cursor after `c`, or false when its command is through.
    bool following(Cursor& c) const;

    std::vector<ScriptCommand> commands_;
    size_t begun_ = 0;  // commands that have a cursor or are through
    std::priority_queue<Cursor, std::vector<Cursor>, std::greater<Cursor>> cursors_;
    StepEvent current_;
    bool has_ = false;
    int64_t lastStep_ = 0;
};

// Every event of a script at once (the same as draining a ScriptEvents), for
// scripts known to be short.
std::vector<StepEvent> expandScript(const Script& script);

}  // namespace desk
