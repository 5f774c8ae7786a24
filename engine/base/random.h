// The engine's uniform 32-bit random source. Seedable, so a run replays exactly.
#pragma once

#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    static Random& shared();
    void seed(uint32_t s) { gen_.seed(s); }
    uint32_t next() { return static_cast<uint32_t>(gen_()); }

private:
    std::mt19937 gen_{5489u};
};

// Convenience: one uniform 32-bit number from the shared source.
inline uint32_t random32() { return Random::shared().next(); }

}  // namespace eng
