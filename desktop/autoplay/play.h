// The vocabulary of the autoplayer's screen strategies: touches one step at
// a time, the decision a strategy takes after a look at the screen, and the
// look itself (this view, the one before, whether a finger is down).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "desktop/autoplay/view.h"

namespace desk::autoplay {

// One step of a gesture: a touch going down, moving, lifting, the back key, or nothing.
struct Touch {
    enum class Kind { Down, Move, Up, KeyBack, Rest };
    Kind kind = Kind::Rest;
    eng::Vec2 pos;
};
using Gesture = std::vector<Touch>;

// A quick tap: down, held for a step, up at the same point.
Gesture tap(eng::Vec2 p);
// Down at `from`, `steps` moves along the line, up at `to`.
Gesture drag(eng::Vec2 from, eng::Vec2 to, int steps);
// The finger goes down and stays.
Gesture press(eng::Vec2 p);
// The held finger moves along the line to `to` in `steps` moves (it stays down).
Gesture slide(eng::Vec2 from, eng::Vec2 to, int steps);
// The held finger lifts at `p`.
Gesture lift(eng::Vec2 p);
Gesture backKey();

struct Decision {
    enum class Kind { Act, Wait, Finished, Fail };
    Kind kind = Kind::Wait;
    Gesture gesture;   // Act
    std::string what;  // Wait: what it waits for; Fail: why it cannot go on

    static Decision act(Gesture g) { return {Kind::Act, std::move(g), {}}; }
    static Decision wait(std::string what) { return {Kind::Wait, {}, std::move(what)}; }
    static Decision finished() { return {Kind::Finished, {}, {}}; }
    static Decision fail(std::string why) { return {Kind::Fail, {}, std::move(why)}; }
};

// Which levels the run plays: `from` to `to`, then it ends on the level select.
struct Course {
    int from = 1;
    int to = 7;
    int lastEntered = 0;  // the last level screen the run has been on, 0 before any
};

struct Look {
    const SceneView& now;
    const SceneView& before;   // the previous look at this screen (empty at the first)
    const SceneView& earlier;  // the one before that
    bool holding;              // a finger of the autoplayer is down
    eng::Vec2 fingerAt;        // where it is, while holding
    double seconds;            // game time on this screen
    const Course& course;

    // Shown now and its box the same as at the two previous looks: it does not move.
    bool still(const SeenNode* n) const;
    bool still(const std::string& name) const { return still(now.find(name)); }
};

// Paces a step that may need doing again: the first time at once, then one
// every `gap` seconds, at most `times` in all.
class Pacer {
  public:
    explicit Pacer(double gap = 1.5, int times = 3) : gap_(gap), times_(times) {}
    bool ready(const Look& look) const { return done_ == 0 || look.seconds - at_ >= gap_; }
    bool exhausted() const { return done_ >= times_; }
    void mark(const Look& look) {
        ++done_;
        at_ = look.seconds;
    }
    int done() const { return done_; }

  private:
    double gap_;
    int times_;
    int done_ = 0;
    double at_ = 0;
};

class ScreenPlay {
  public:
    virtual ~ScreenPlay() = default;
    virtual Decision next(const Look& look) = 0;
};

// The strategy for a screen by its name, or null for a screen it cannot play.
std::unique_ptr<ScreenPlay> playFor(const std::string& screen, const Course& course);

}  // namespace desk::autoplay
