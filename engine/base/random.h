// The engine's uniform 32-bit random source. Seedable, so a run replays exactly.
#pragma once

#include <cstdint>
#include <random>

namespace eng {

class Random {
  public:
    // The game's draws.
    static Random& shared();
    // The particles' own stream, so what the art's particle files ask for
    // never shifts the game's draws.
    static Random& particles();
    // Seeds both streams from one seed.
    static void seedAll(uint32_t s);
    void seed(uint32_t s) { gen_.seed(s); }
    uint32_t next() { return static_cast<uint32_t>(gen_()); }

  private:
    std::mt19937 gen_{5489u};
};

// Convenience: one uniform 32-bit number from the shared source.
inline uint32_t random32() {
    return Random::shared().next();
}

}  // namespace eng
