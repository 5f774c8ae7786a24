// Any bytes through the particle plist reader: a config, when there is one,
// holds finite numbers and a particle count within the reader's cap.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/particles/particle_config.h"
#include "fuzz/quiet_log.h"

namespace {

void requireFinite(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    std::string error;
    auto c = eng::parseParticlePlist(std::vector<uint8_t>(data, data + size), &error);
    if (!c) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (c->maxParticles < 0 || c->maxParticles > 10000) std::abort();
    requireFinite({c->duration, c->emissionRate, c->life, c->lifeVar, c->startSize, c->endSize,
                   c->startColor.r, c->endColorVar.a, c->angle, c->speed, c->gravity.x, c->gravity.y,
                   c->startRadius, c->endRadius, c->rotatePerSecond, c->sourcePosition.x});
    return 0;
}
