// The three particle files run through the engine's own particle simulation:
// the ring keeps circling at the size the hint needs, the two bursts show at
// once, empty themselves and stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/files/file_utils.h"
#include "engine/particles/particle_emitter.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

eng::ParticleConfig load(const std::string& name) {
    const auto bytes = eng::readFile(std::string(CRUSTLING_ASSETS_DIR) + "/" + name);
    if (!bytes) return {};
    std::string error;
    auto config = eng::parseParticlePlist(*bytes, &error);
    EXPECT_TRUE(config.has_value()) << name << ": " << error;
    return config.value_or(eng::ParticleConfig{});
}

// An emitter stepped at the frame rate, with its own clock (the emitter's
// stops at the end of its duration).
struct Simulation {
    explicit Simulation(const std::string& file) : emitter(load(file), random) {}
    // Steps until `seconds`; the most particles alive at once on the way.
    size_t until(float seconds) {
        size_t peak = 0;
        for (; frames * kStep + kStep / 2 < seconds; ++frames) {
            emitter.update(kStep);
            peak = std::max(peak, emitter.count());
        }
        return peak;
    }
    eng::Random random;
    eng::ParticleEmitter emitter;
    int frames = 0;
};

TEST(RingHintRun, CirclesTheTargetAllRoundAt60To80Across) {
    Simulation run("Ring_Hint.plist");
    const eng::ParticleEmitter& ring = run.emitter;
    run.until(3.0f);
    ASSERT_TRUE(ring.isActive());
    ASSERT_GE(ring.count(), 30u);
    const float scale = 0.8f;
    bool sector[12] = {};
    for (const eng::Particle& p : ring.particles()) {
        const float across = 2.0f * scale * p.pos.length();
        EXPECT_GE(across, 60.0f);
        EXPECT_LE(across, 80.0f);
        const double a = std::atan2(p.pos.y, p.pos.x) + std::numbers::pi;
        sector[std::min(11, static_cast<int>(a / (2.0 * std::numbers::pi) * 12.0))] = true;
    }
    EXPECT_TRUE(std::all_of(std::begin(sector), std::end(sector), [](bool b) { return b; }))
        << "the ring has a hole";
    // Still going much later: it is only ever hidden, never re-created.
    run.until(30.0f);
    EXPECT_TRUE(ring.isActive());
    EXPECT_GE(ring.count(), 30u);
}

struct Burst {
    const char* file;
    float fullBy;  // most particles are out by then
    float goneBy;  // and all have died by then
    size_t minPeak, maxPeak;
};

void PrintTo(const Burst& b, std::ostream* os) {
    *os << b.file;
}

class BurstRun : public ::testing::TestWithParam<Burst> {};

TEST_P(BurstRun, ShowsAtOnceThenStopsAndEmpties) {
    const Burst& b = GetParam();
    Simulation run(b.file);
    const eng::ParticleEmitter& e = run.emitter;
    const size_t early = run.until(b.fullBy);
    const size_t peak = std::max(early, run.until(b.goneBy));
    EXPECT_GE(peak, b.minPeak);
    EXPECT_LE(peak, b.maxPeak);
    EXPECT_GE(early * 10, peak * 9) << "the burst builds up too slowly";
    EXPECT_FALSE(e.isActive());
    EXPECT_EQ(e.count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(OneShots, BurstRun,
                         ::testing::Values(Burst{"ToolCompleteParticle.plist", 0.15f, 1.0f, 30, 120},
                                           Burst{"eatting.plist", 0.15f, 1.0f, 4, 15}),
                         [](const auto& info) {
                             std::string n = info.param.file;
                             return n.substr(0, n.find('.'));
                         });

TEST(CrumbsRun, FallDownward) {
    Simulation run("eatting.plist");
    const eng::ParticleEmitter& e = run.emitter;
    run.until(0.45f);
    ASSERT_GT(e.count(), 0u);
    float meanY = 0;
    for (const eng::Particle& p : e.particles()) meanY += p.pos.y;
    EXPECT_LT(meanY / static_cast<float>(e.count()), -10.0f);
}

}  // namespace
