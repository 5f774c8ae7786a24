// Level 2's stirring: the dough in the bowl, the spoon and its hint, and the
// counted moves. A cycle is 100 moves inside the zone in one touch; each 20
// moves fill the bar by 4 %. Lifting the finger loses the cycle's moves,
// not the cycles already done.
#pragma once

#include <vector>

#include "engine/base/geometry.h"

namespace eng {
class Node;
class ProgressTimer;
class Sprite;
}  // namespace eng

class DoughStir {
  public:
    static constexpr int kCycleMoves = 100;
    static constexpr int kCycles = 6;
    // Where the spoon stirs: the bowl and everything above it, edges included.
    static constexpr eng::Rect kStirZone{333.83f, 330, 420, 1530};
    static constexpr eng::Vec2 kSpoonHome{552, 500};
    // Mix_Dough's tag: still, turning, or finished.
    static constexpr int kDoughStill = 0;
    static constexpr int kDoughTurning = 1;
    static constexpr int kDoughDone = 5;
    // Spoon's tag: 1 once this attempt's first touch turned the heaps to dough.
    static constexpr int kSpoonUsed = 1;

    // The dough in `bowl`, the hint and the spoon in `level`; `heaps` are
    // what the dough replaces at the first touch; `bar` fills as it is stirred.
    void build(eng::Node* level, eng::Sprite* bowl, std::vector<eng::Sprite*> heaps, eng::ProgressTimer* bar);
    // The phase opens: the spoon and its hint show after 0.7 s.
    void show();

    // Whether `p` is on the spoon while it may be taken.
    bool canTake(eng::Vec2 p) const;
    // Takes the spoon; true on the attempt's first touch (the heaps became dough).
    bool take();
    // One move of the finger at `p`; true when it completes a cycle.
    bool stir(eng::Vec2 p);
    // The stroke ends: its sound off, its moves lost, the spoon home and the
    // dough paused. A lifted finger silences every effect; time running out only the stir's.
    enum class Silence { AllEffects, StirSound };
    void endStroke(Silence silence);
    // The sixth cycle: the dough shows its last picture, the bar is full, the
    // effects stop and the spoon waits at home.
    void finish();
    // For a replay: the heaps back, the dough hidden, the spoon fresh.
    void reset();

    int moves() const { return Mix_Moves; }
    int cycle() const { return Mix_Cycle; }
    bool done() const { return Mix_Cycle >= kCycles; }

  private:
    void pauseDough();
    void stopSound();
    void parkSpoon();

    eng::Sprite* Mix_Dough = nullptr;
    eng::Sprite* Mix_Hint = nullptr;
    eng::Sprite* Spoon = nullptr;
    eng::ProgressTimer* Bar = nullptr;
    std::vector<eng::Sprite*> Heaps;
    unsigned Sound_Id = 0;
    int Mix_Moves = 0;
    int Mix_Cycle = 0;
    float Mix_Pace = 0.6f;
};
