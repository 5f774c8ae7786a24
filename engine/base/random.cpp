/*
 * Keeps two process-wide generators, one for the game and one for particles, and derives both
 * seeds from a single number.
 */
#include "engine/base/random.h"

namespace eng {
namespace {
constexpr uint32_t kParticleSalt = 0x9e3779b9u;
}

Random& Random::shared() {
    static Random r;
    return r;
}

Random& Random::particles() {
    static Random r = [] {
        Random p;
        // The same derivation as seedAll(5489), so an unseeded run draws the same numbers as one
        // seeded with 5489.
        p.seed(5489u ^ kParticleSalt);
        return p;
    }();
    return r;
}

void Random::seedAll(uint32_t s) {
    shared().seed(s);
    particles().seed(s ^ kParticleSalt);
}
}  // namespace eng
