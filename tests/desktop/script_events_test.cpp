/*
 * Checks two ways of turning a parsed script into timed events against each other. One is a plain
 * expansion that builds the whole list and sorts it by step; the other is ScriptEvents, drained
 * through done(), peek() and next(). The same script goes to both and the results must match event
 * by event, and expandScript is held to the same list. A second test watches how much the stream
 * holds while a thousand long drags are running, so building every move in advance would not pass.
 */
#include "desktop/script_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace desk {
namespace {

using T = StepEvent::Type;

// The whole script expanded at once and sorted, as the replay used to do it:
// the order the stream must keep.
std::vector<StepEvent> expandedAtOnce(const Script& script) {
    std::vector<StepEvent> events;
    for (const auto& c : script.commands) {
        const int64_t s = stepAt(c.t);
        switch (c.kind) {
            case CommandKind::Down:
                events.push_back({s, T::Down, c.from, {}});
                break;
            case CommandKind::Move:
                events.push_back({s, T::Move, c.from, {}});
                break;
            case CommandKind::Up:
                events.push_back({s, T::Up, c.from, {}});
                break;
            case CommandKind::Drag: {
                // A drag of 0 seconds gives n = 0: the loop is skipped, so nothing is divided by
                // zero, and the down and up share one step.
                const int64_t n = stepAt(c.seconds);
                events.push_back({s, T::Down, c.from, {}});
                for (int64_t i = 1; i <= n; ++i) {
                    const float f = float(i) / float(n);
                    // The last move takes c.to itself, because the float sum need not land on it
                    // exactly. With n = 4 the moves stand at 1/4, 1/2 and 3/4 of the way, then at
                    // the end point.
                    events.push_back({s + i, T::Move, i == n ? c.to : c.from + (c.to - c.from) * f, {}});
                }
                events.push_back({s + n, T::Up, c.to, {}});
                break;
            }
            case CommandKind::KeyBack:
                events.push_back({s, T::KeyBack, {}, {}});
                break;
            case CommandKind::Background:
                events.push_back({s, T::Background, {}, {}});
                break;
            case CommandKind::Foreground:
                events.push_back({s, T::Foreground, {}, {}});
                break;
            case CommandKind::Shot:
                events.push_back({s, T::Shot, {}, c.file});
                break;
            case CommandKind::Dump:
                events.push_back({s, T::Dump, {}, c.file});
                break;
            case CommandKind::Quit:
                events.push_back({s, T::Quit, {}, {}});
                break;
        }
    }
    // The sort must be stable: events on one step keep script order, and a drag's last move stays
    // ahead of its up, both being on step s + n.
    std::stable_sort(events.begin(), events.end(),
                     [](const StepEvent& a, const StepEvent& b) { return a.step < b.step; });
    return events;
}

// A script that does not parse fails the test but does not stop it. describe() runs only on
// failure, when there is an error to read.
Script parsed(const std::string& text) {
    ParsedScript p = parseScript(text);
    EXPECT_FALSE(p.error) << p.error->describe();
    return p.script;
}

void expectSameEvents(const std::vector<StepEvent>& got, const std::vector<StepEvent>& want,
                      const std::string& what) {
    // Leaves this helper when the sizes differ, so the loop cannot index past the end of got. The
    // calling test carries on.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].step, want[i].step) << what << ", event " << i;
        EXPECT_EQ(got[i].type, want[i].type) << what << ", event " << i;
        // Bit for bit: the replay must move the finger exactly as before.
        EXPECT_EQ(got[i].pos, want[i].pos) << what << ", event " << i;
        EXPECT_EQ(got[i].file, want[i].file) << what << ", event " << i;
    }
}

TEST(ScriptEvents, GiveTheSameEventsInTheSameOrderAsExpandingAtOnce) {
    const char* scripts[] = {
        // Drags that overlap each other and the lines after them.
        "0 drag 0 0 100 50 0.5\n0.1 drag 300 300 0 0 0.2\n0.1 key back\n0.2 down 5 5\n0.25 up 5 5\n"
        "0.3 shot a.png\n0.3 dump b.json\n0.3 drag 1 2 3 4 0\n0.5 move 7 7\n0.5 background\n"
        "0.6 foreground\n1 quit\n",
        // A drag that outlasts everything after it, a zero-length one on the same step.
        "1 drag 100 400 900 380 2\n1 drag 5 5 6 6 0\n1.5 dump mid.json\n2 quit\n",
        // Many drags starting on one step, ending on different ones.
        "0 drag 0 0 10 10 0.1\n0 drag 0 0 20 20 0.05\n0 drag 0 0 30 30 0.15\n0 drag 1 1 1 1 0.1\n",
        // Recorded-looking input without drags.
        "# seed 7\n0.5 down 512 200\n0.6 up 512 200\n2.25 key back\n3.2 move 320 480\n4 quit\n",
        "",
    };
    for (const char* text : scripts) {
        const Script script = parsed(text);
        const std::vector<StepEvent> want = expandedAtOnce(script);
        std::vector<StepEvent> got;
        ScriptEvents events(script);
        // Asked before any event is taken. In the second script the last step is the long drag's
        // up at 60 + 120 = 180, not the quit at 120.
        EXPECT_EQ(events.lastStep(), want.empty() ? 0 : want.back().step) << text;
        while (!events.done()) {
            // Copied before next() moves the stream on, to show that peek() announces an event
            // without using it up.
            const StepEvent peeked = events.peek();
            const StepEvent e = events.next();
            EXPECT_EQ(peeked.step, e.step);
            EXPECT_EQ(peeked.type, e.type);
            got.push_back(e);
        }
        expectSameEvents(got, want, text);
        expectSameEvents(expandScript(script), want, text);
    }
}

TEST(ScriptEvents, AThousandTenMinuteDragsHoldOnlyTheDragsInProgress) {
    // 36,000 moves each: 36 million events if they were made before the run.
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "0 drag 0 0 1000 700 600\n";
    text += "1 quit\n";
    ScriptEvents events(parsed(text));
    EXPECT_EQ(events.lastStep(), 600 * 60);
    size_t mostHeld = 0;
    int downs = 0, moves = 0;
    // Ends with the quit still waiting, so its step can be checked below.
    while (!events.done() && events.peek().type != T::Quit) {
        const StepEvent e = events.next();
        ASSERT_LE(e.step, 60);
        downs += e.type == T::Down;
        moves += e.type == T::Move;
        // Sampled after each event, to catch the peak and not just the final count.
        mostHeld = std::max(mostHeld, events.held());
    }
    ASSERT_FALSE(events.done());
    // The quit at step 60 comes after that step's thousand moves.
    EXPECT_EQ(events.peek().step, 60);
    EXPECT_EQ(downs, 1000);
    EXPECT_EQ(moves, 60 * 1000);
    EXPECT_LE(mostHeld, 1001u) << "one cursor a drag, not its moves";
    // Takes the quit itself. The stream does not end there; stopping is left to whoever reads it.
    events.next();
    EXPECT_EQ(events.peek().type, T::Move) << "the drags go on after the quit line";
    EXPECT_EQ(events.peek().step, 61);
}

}  // namespace
}  // namespace desk
