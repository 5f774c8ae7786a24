/*
 * Builds the touch sequences that strategies hand back, the longer ones from the shorter, and
 * tells whether a node has come to rest.
 */
#include "desktop/autoplay/play.h"

#include <algorithm>

namespace desk::autoplay {

using K = Touch::Kind;

Gesture tap(eng::Vec2 p) {
    return {{K::Down, p}, {K::Rest, p}, {K::Up, p}};
}

Gesture press(eng::Vec2 p) {
    return {{K::Down, p}};
}

// The starting point is left out because the finger is already there: 4 steps from 0 to 100 give
// 25, 50, 75, 100.
Gesture slide(eng::Vec2 from, eng::Vec2 to, int steps) {
    Gesture g;
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        g.push_back({K::Move, from + (to - from) * t});
    }
    return g;
}

Gesture lift(eng::Vec2 p) {
    return {{K::Up, p}};
}

Gesture drag(eng::Vec2 from, eng::Vec2 to, int steps) {
    Gesture g = press(from);
    for (const Touch& t : slide(from, to, steps)) g.push_back(t);
    g.push_back({K::Up, to});
    return g;
}

Gesture backKey() {
    return {{K::KeyBack, {}}};
}

// Nodes are matched by name across views. The first two looks at a screen have an empty view to
// compare with, so the third is the earliest that can succeed.
bool Look::still(const SeenNode* n) const {
    if (!n || !n->shown) return false;
    for (const SceneView* v : {&before, &earlier}) {
        const SeenNode* b = v->find(n->name);
        if (!b || !(b->box == n->box) || b->scale.x != n->scale.x || b->scale.y != n->scale.y) return false;
    }
    return true;
}

}  // namespace desk::autoplay
