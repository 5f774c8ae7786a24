/*
 * Merges the commands of a script into one stream of events in step order. cursors_ is a heap with
 * the earliest cursor on top, and advance() keeps one event ready in current_, so peek() and
 * done() have nothing to compute. A drag's cursor goes back into the heap after each event until
 * its up; other commands leave after one.
 */
#include "desktop/script_events.h"

#include <algorithm>
#include <utility>

namespace desk {
namespace {

int64_t dragSteps(const ScriptCommand& c) {
    return c.kind == CommandKind::Drag ? stepAt(c.seconds) : 0;
}

}  // namespace

ScriptEvents::ScriptEvents(Script script) : commands_(std::move(script.commands)) {
    // The last command need not end last: a 2 s drag from 0 s ends at step 120, after a quit at 1
    // s, step 60.
    for (const ScriptCommand& c : commands_) lastStep_ = std::max(lastStep_, stepAt(c.t) + dragSteps(c));
    advance();
}

StepEvent ScriptEvents::next() {
    StepEvent e = std::move(current_);
    advance();
    return e;
}

void ScriptEvents::advance() {
    // A command starting no later than the earliest cursor joins in; commands
    // come in time order, so the rest start later still.
    while (begun_ < commands_.size()) {
        const int64_t start = stepAt(commands_[begun_].t);
        // A command starting on the same step still joins, so that the cursor comparison can
        // settle the tie by script order.
        if (!cursors_.empty() && cursors_.top().step < start) break;
        cursors_.push({start, begun_++, 0});
    }
    has_ = !cursors_.empty();
    if (!has_) return;
    Cursor c = cursors_.top();
    // Taken out and pushed back with its new step, since a change in place would break the heap's
    // order.
    cursors_.pop();
    current_ = eventAt(c);
    if (following(c)) cursors_.push(c);
}

StepEvent ScriptEvents::eventAt(const Cursor& cur) const {
    using T = StepEvent::Type;
    const ScriptCommand& c = commands_[cur.command];
    switch (c.kind) {
        case CommandKind::Down:
            return {cur.step, T::Down, c.from, {}};
        case CommandKind::Move:
            return {cur.step, T::Move, c.from, {}};
        case CommandKind::Up:
            return {cur.step, T::Up, c.from, {}};
        case CommandKind::Drag: {
            // A drag at 1 s lasting 0.5 s has n = 30: the down at step 60, moves at 61 to 90, and
            // the up at 90 with index 31. With n = 0, index 1 is already the up, so the division
            // below isn't reached.
            const int64_t n = dragSteps(c), i = cur.index;
            if (i == 0) return {cur.step, T::Down, c.from, {}};
            if (i == n + 1) return {cur.step, T::Up, c.to, {}};
            const float f = float(i) / float(n);
            // The last move takes the end point itself, so float rounding can't leave it slightly
            // off.
            return {cur.step, T::Move, i == n ? c.to : c.from + (c.to - c.from) * f, {}};
        }
        case CommandKind::KeyBack:
            return {cur.step, T::KeyBack, {}, {}};
        case CommandKind::Background:
            return {cur.step, T::Background, {}, {}};
        case CommandKind::Foreground:
            return {cur.step, T::Foreground, {}, {}};
        case CommandKind::Shot:
            return {cur.step, T::Shot, {}, c.file};
        case CommandKind::Dump:
            return {cur.step, T::Dump, {}, c.file};
        case CommandKind::Quit:
            break;
    }
    return {cur.step, T::Quit, {}, {}};
}

bool ScriptEvents::following(Cursor& cur) const {
    const ScriptCommand& c = commands_[cur.command];
    if (c.kind != CommandKind::Drag) return false;
    const int64_t n = dragSteps(c);
    // An index of n + 1 was the up, which ends the drag.
    if (cur.index > n) return false;
    ++cur.index;
    // The up shares the last move's step.
    cur.step = stepAt(c.t) + std::min(cur.index, n);
    return true;
}

std::vector<StepEvent> expandScript(const Script& script) {
    std::vector<StepEvent> events;
    for (ScriptEvents e(script); !e.done();) events.push_back(e.next());
    return events;
}

}  // namespace desk
