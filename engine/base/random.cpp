#include "engine/base/random.h"

namespace eng {
Random& Random::shared() {
    static Random r;
    return r;
}
}  // namespace eng
