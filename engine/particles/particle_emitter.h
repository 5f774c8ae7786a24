// The particle simulation, apart from any node: emits, moves, ages and
// retires particles by the rules of a ParticleConfig.
#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/random.h"
#include "engine/particles/particle_config.h"

namespace eng {

struct Particle {
    Vec2 pos;       // offset from where it was born (emitter space)
    Vec2 startPos;  // the emitter's position at birth (free and relative modes)
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;  // degrees, clockwise
    float timeToLive = 0;
    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode.
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radians
};

class ParticleEmitter {
  public:
    explicit ParticleEmitter(ParticleConfig config, Random& random = Random::particles());

    // Advances by dt seconds; new particles record `origin` as their start position.
    void update(float dt, Vec2 origin = {});

    const std::vector<Particle>& particles() const { return particles_; }
    size_t count() const { return particles_.size(); }
    // Still emitting (duration not yet over and not stopped).
    bool isActive() const { return active_; }
    float elapsed() const { return elapsed_; }
    const ParticleConfig& config() const { return config_; }

    // Stops emitting; live particles run out their lives.
    void stop();
    // Drops every particle and starts emitting from the beginning.
    void reset();

  private:
    void emitOne(Vec2 origin);
    float spread();  // uniform in [-1, 1]

    ParticleConfig config_;
    Random* random_;
    std::vector<Particle> particles_;
    bool active_ = true;
    float elapsed_ = 0;
    float emitCounter_ = 0;
};

}  // namespace eng
