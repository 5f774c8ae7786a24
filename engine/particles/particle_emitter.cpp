/*
 * Simulates particles held in one vector. emitOne() makes all the random draws when a particle is
 * born and turns its end values into changes per second, so update() only has to add change times
 * dt. Each update() first emits what is due, then checks the duration, then moves and ages every
 * particle, new ones included, and closes the gaps left by those that ran out. After stop() it
 * goes on ageing the live ones, and reset() starts emission again.
 */
#include "engine/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

// Keeps a pointer to `random`, which must outlive the emitter. The body reads config_, since the
// parameter has been moved from.
ParticleEmitter::ParticleEmitter(ParticleConfig config, Random& random)
    : config_(std::move(config)), random_(&random) {
    // update() never goes past maxParticles, so this one reservation is enough for the emitter's
    // whole life.
    particles_.reserve(size_t(std::max(0, config_.maxParticles)));
    active_ = config_.maxParticles > 0;
}

float ParticleEmitter::spread() {
    // A draw of 0 gives -1 and one of 4294967295 gives 1. The sum is done in double because a
    // float cannot hold every 32-bit value.
    return float(double(random_->next()) / 4294967295.0 * 2.0 - 1.0);
}

void ParticleEmitter::stop() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

void ParticleEmitter::reset() {
    particles_.clear();
    active_ = config_.maxParticles > 0;
    elapsed_ = 0;
    emitCounter_ = 0;
}

void ParticleEmitter::emitOne(Vec2 origin) {
    const ParticleConfig& c = config_;
    Particle p;
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * spread());
    p.pos = Vec2(c.posVar.x * spread(), c.posVar.y * spread());
    p.startPos = origin;

    // Only the divisor is raised, so that a zero life does not divide by zero; timeToLive stays 0
    // and update() retires the particle in the same step.
    float ttl = std::max(p.timeToLive, 1e-6f);
    auto pick = [this](const Color4F& base, const Color4F& var) {
        // Separate statements fix the order of the draws: red, green, blue, alpha.
        float r = clamp01(base.r + var.r * spread());
        float g = clamp01(base.g + var.g * spread());
        float b = clamp01(base.b + var.b * spread());
        return Color4F{r, g, b, clamp01(base.a + var.a * spread())};
    };
    Color4F start = pick(c.startColor, c.startColorVar);
    Color4F end = pick(c.endColor, c.endColorVar);
    p.color = start;
    // Red going from 1.0 to 0.2 over 2 seconds gives -0.4 a second.
    p.deltaColor = {(end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl,
                    (end.a - start.a) / ttl};

    p.size = std::max(0.0f, c.startSize + c.startSizeVar * spread());
    if (c.endSize != -1) {
        float endSize = std::max(0.0f, c.endSize + c.endSizeVar * spread());
        p.deltaSize = (endSize - p.size) / ttl;
    }
    float startSpin = c.startSpin + c.startSpinVar * spread();
    float endSpin = c.endSpin + c.endSpinVar * spread();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / ttl;

    float a = (c.angle + c.angleVar * spread()) * kDegToRad;
    if (c.mode == ParticleConfig::Mode::Gravity) {
        float s = c.speed + c.speedVar * spread();
        p.dir = Vec2(std::cos(a) * s, std::sin(a) * s);
        p.radialAccel = c.radialAccel + c.radialAccelVar * spread();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * spread();
        // atan2() counts counter-clockwise and rotation clockwise, hence the minus: a particle
        // heading straight up gets -90.
        if (c.rotationIsDir) p.rotation = -std::atan2(p.dir.y, p.dir.x) / kDegToRad;
    } else {
        p.radius = c.startRadius + c.startRadiusVar * spread();
        if (c.endRadius != -1) {
            float endRadius = c.endRadius + c.endRadiusVar * spread();
            p.deltaRadius = (endRadius - p.radius) / ttl;
        }
        p.angle = a;
        // Holds radians per second whatever its name says, so that update() can add it to `angle`
        // directly: 90 in the config becomes about 1.57.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVar * spread()) * kDegToRad;
        // Replaces the posVar offset picked above. With the minus signs, angle 0 puts the particle
        // to the left of the origin, at (-radius, 0).
        p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    particles_.push_back(p);
}

void ParticleEmitter::update(float dt, Vec2 origin) {
    // Written this way round so that a NaN dt is turned away too.
    if (!(dt > 0)) return;
    const ParticleConfig& c = config_;
    size_t max = size_t(std::max(0, c.maxParticles));
    if (active_ && c.emissionRate > 0) {
        // Seconds between two particles. At 50 a second that is 0.02, so a dt of 0.05 emits two
        // and carries 0.01 over to the next call.
        float rate = 1.0f / c.emissionRate;
        if (particles_.size() < max) emitCounter_ += dt;
        while (particles_.size() < max && emitCounter_ >= rate) {
            emitOne(origin);
            emitCounter_ -= rate;
        }
        // While the emitter is full, at most one interval stays saved up; otherwise the first free
        // places would be filled in a burst.
        if (particles_.size() >= max) emitCounter_ = std::min(emitCounter_, rate);
    }
    if (active_) {
        elapsed_ += dt;
        if (c.duration != -1 && elapsed_ >= c.duration) {
            active_ = false;
            emitCounter_ = 0;
        }
    }

    // Survivors are moved down over the expired in the same order. `live` never passes i, so no
    // unread particle is overwritten: if the second of four expires, the third and fourth move to
    // places 1 and 2 and the vector shrinks to three.
    size_t live = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) continue;
        if (c.mode == ParticleConfig::Mode::Gravity) {
            Vec2 radial;
            float len = p.pos.length();
            // A particle exactly on its origin has no outward direction, and dividing by its zero
            // length would give NaN.
            if (len > 0) radial = p.pos / len;
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + c.gravity;
            // Velocity changes before position, so this step's acceleration already counts in this
            // step's move.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        p.color.r = clamp01(p.color.r + p.deltaColor.r * dt);
        p.color.g = clamp01(p.color.g + p.deltaColor.g * dt);
        p.color.b = clamp01(p.color.b + p.deltaColor.b * dt);
        p.color.a = clamp01(p.color.a + p.deltaColor.a * dt);
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        if (live != i) particles_[live] = p;
        ++live;
    }
    particles_.resize(live);
}

}  // namespace eng
