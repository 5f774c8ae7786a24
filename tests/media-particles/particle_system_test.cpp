/*
 * Drives ParticleSystem from plist files that the tests write into a temporary assets folder, then
 * checks particle counts, the state of single particles and rendered pixels. The usual path is a
 * PlistKeys map from fountain() with a few keys overridden, load() to write it and create the
 * system by name, and run() to step it in fixed frames. Assets path, search paths, picture cache
 * and random streams are shared by the whole process, so the fixture sets them before a system is
 * created. Systems are autoreleased rather than owned by the tests, and the pool is drained at the
 * end of each test.
 */
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/picture/picture.h"
#include "engine/render/pixman_renderer.h"
#include "engine/scene/layer.h"
#include "engine/testing/harness.h"
#include "tests/media-particles/plist_fixture.h"
#include "tests/media-render/pixel_helpers.h"
#include "tests/media-support/temp_dir.h"

using namespace eng;
using namespace eng::testing_support;

namespace {

// One fixed time step. Births and deaths fall on frame boundaries, which is why the count checks
// below allow a particle more or less.
constexpr float kFrame = 1.0f / 60;

class ParticleSystemTest : public ::testing::Test {
  protected:
    // Emptying the search paths leaves the temporary folder as the place where names are looked
    // up. The cache is cleared because the name spark.png comes back in each test under a
    // different folder.
    void SetUp() override {
        setAssetsPath(dir_.path());
        setSearchPaths({});
        clearPictureCache();
        Random::particles().seed(1234);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its texture.
        ASSERT_TRUE(savePng(dir_.file("spark.png"), *solid(4, 4, kWhite)));
    }
    // The tests do not release the systems they create; draining the pool lets go of them before
    // the picture cache is emptied.
    void TearDown() override {
        AutoreleasePool::shared().drain();
        clearPictureCache();
    }
    // The file has to be on disk before create() reads it by name. A second load with the same
    // name overwrites the first file, so a test with two systems passes two names.
    ParticleSystem* load(const PlistKeys& keys, const std::string& name = "fx.plist") {
        writeText(dir_.file(name), plistText(keys));
        return ParticleSystem::create(name);
    }
    // Rounds to whole frames instead of cutting off, so a float quotient just under a whole number
    // does not lose one: 0.05 s is 3 frames, 0.45 s is 27.
    static void run(ParticleSystem* ps, float seconds) {
        for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i) ps->update(kFrame);
    }
    TempDir dir_;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToTheSteadyState) {
    PlistKeys k = fountain();
    k.strings["textureFileName"] = "spark.png";
    ParticleSystem* ps = load(k);
    ASSERT_TRUE(ps->isLoaded());
    ASSERT_TRUE(ps->getTexture());
    // A particle system has no size of its own, so the scale of 2 set below has nothing to enlarge
    // and the box stays a point.
    EXPECT_EQ(ps->getContentSize(), Size(0, 0));
    ps->setPosition(300, 40);
    ps->setScale(2);
    EXPECT_EQ(ps->getBoundingBox(), Rect(300, 40, 0, 0)) << "the box of the point at its position";
    // `until` is counted from the start of the test, not from the previous row.
    struct Checkpoint {
        float until;
        size_t count;
    };
    // 10 per second living 1 s: the count climbs to 10 and stays there.
    const Checkpoint checkpoints[] = {{0.05f, 0}, {0.5f, 5}, {0.95f, 9}, {2.0f, 10}, {5.0f, 10}};
    float now = 0;
    for (const auto& c : checkpoints) {
        // Runs only the time since the last checkpoint: from 0.05 to 0.5 s that is 27 frames,
        // which makes 30 in all.
        run(ps, c.until - now);
        now = c.until;
        EXPECT_NEAR(double(ps->getParticleCount()), double(c.count), 1.0) << "at " << now << " s";
    }
    EXPECT_TRUE(ps->isActive());
}

TEST_F(ParticleSystemTest, ParticlesDrawFromTheirOwnStreamNotTheGames) {
    // The game's draws after a seed are the same whether particles ran or not.
    auto gameDraws = [&](bool withParticles) {
        // Reseeds the game's stream and the particles' stream together, so both calls of the
        // lambda start from the same state.
        Random::seedAll(77);
        if (withParticles) {
            PlistKeys k = fountain();
            k.strings["textureFileName"] = "spark.png";
            ParticleSystem* ps = load(k);
            run(ps, 1.0f);
            // Proves that particles were really born; without births the two runs would match for
            // no good reason.
            EXPECT_GT(ps->getParticleCount(), 0u);
        }
        std::vector<uint32_t> draws;
        for (int i = 0; i < 5; ++i) draws.push_back(random32());
        return draws;
    };
    EXPECT_EQ(gameDraws(true), gameDraws(false));
    // And one seed gives the particles the same start each time.
    Random::seedAll(77);
    const uint32_t first = Random::particles().next();
    Random::seedAll(77);
    EXPECT_EQ(Random::particles().next(), first);
}

TEST_F(ParticleSystemTest, StopsEmittingAfterItsDuration) {
    // Covers the whole cycle: emitting, the end of the duration, the last particles dying, and a
    // restart through resetSystem().
    PlistKeys k = fountain();
    k.numbers["duration"] = 0.5;
    ParticleSystem* ps = load(k);
    // 27 frames, just short of the 0.5 s duration.
    run(ps, 0.45f);
    EXPECT_TRUE(ps->isActive());
    size_t born = ps->getParticleCount();
    EXPECT_GE(born, 4u);
    // Six more frames reach 0.55 s, past the end of the duration.
    run(ps, 0.1f);
    EXPECT_FALSE(ps->isActive());
    run(ps, 0.3f);
    // The extra one allows for a birth between 0.45 s, when `born` was read, and the end at 0.5 s.
    EXPECT_LE(ps->getParticleCount(), born + 1) << "no new particles";
    // The clock now stands at 1.85 s. A particle born at the last moment, 0.5 s, with a life of 1
    // s is gone by 1.5 s.
    run(ps, 1.0f);
    EXPECT_EQ(ps->getParticleCount(), 0u) << "the last lives have run out";
    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    run(ps, 0.3f);
    EXPECT_GT(ps->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanMaxParticles) {
    PlistKeys k = fountain();
    // At 1000 per second about 17 particles are due in each frame, so the limit of 5 matters from
    // the start. A life of 10 s outlasts the 2 s loop, so no death can lower the count and the
    // final check can be exact.
    k.numbers["maxParticles"] = 5;
    k.numbers["emissionRate"] = 1000;
    k.numbers["particleLifespan"] = 10;
    ParticleSystem* ps = load(k);
    for (int i = 0; i < 120; ++i) {
        ps->update(kFrame);
        ASSERT_LE(ps->getParticleCount(), 5u);
    }
    EXPECT_EQ(ps->getParticleCount(), 5u);
    ps->stopSystem();
    EXPECT_FALSE(ps->isActive());
}

TEST_F(ParticleSystemTest, GravityAndRadiusModesMoveParticles) {
    // One particle, no speed, falling under gravity for one second.
    PlistKeys fall = fountain();
    // One slot and a high rate give a single particle born almost at once, so its age is
    // practically the time that was run.
    fall.numbers["maxParticles"] = 1;
    fall.numbers["emissionRate"] = 1000;
    fall.numbers["particleLifespan"] = 5;
    fall.numbers["gravityy"] = -100;
    ParticleSystem* a = load(fall, "fall.plist");
    run(a, 1.0f);
    ASSERT_EQ(a->getParticleCount(), 1u);
    const Particle& p = a->emitter()->particles()[0];
    // 100 * 1 * 1 / 2 = 50 downwards. Adding up 60 frames, speed first and then position, would
    // give 100 / 3600 * 1830 = 50.8, so the tolerance leaves room for stepping.
    EXPECT_NEAR(p.pos.y, -50, 1.5);  // s = g t^2 / 2
    EXPECT_NEAR(p.pos.x, 0, 1e-3);

    // Radius mode: spirals in from radius 100 to 0 over its 2 s life.
    PlistKeys spin = fountain();
    // Assigning the map replaces every number from fountain(), so keys not listed here, such as
    // the duration and the sizes, are absent from the file.
    spin.numbers = {{"maxParticles", 1}, {"emissionRate", 1000}, {"particleLifespan", 2}, {"emitterType", 1},
                    {"maxRadius", 100},  {"minRadius", 0},       {"rotatePerSecond", 90}, {"angle", 0}};
    ParticleSystem* b = load(spin, "spin.plist");
    run(b, 1.0f);
    ASSERT_EQ(b->getParticleCount(), 1u);
    const Particle& q = b->emitter()->particles()[0];
    // Halfway through the 2 s life the radius is halfway from 100 to 0.
    EXPECT_NEAR(q.radius, 50, 1.5);
    // The position has to stay on the circle that the radius describes, measured from the emitter.
    EXPECT_NEAR(q.pos.length(), q.radius, 1e-3);
    // The file gives the turn in degrees per second, while the particle keeps its angle in
    // radians: 90 degrees is pi / 2.
    EXPECT_NEAR(q.angle, 3.14159f / 2, 0.05) << "a quarter turn in one second";
}

TEST_F(ParticleSystemTest, SizeColourAndSpinChangeOverALife) {
    PlistKeys k = fountain();
    k.numbers["maxParticles"] = 1;
    k.numbers["emissionRate"] = 1000;
    k.numbers["particleLifespan"] = 2;
    k.numbers["startParticleSize"] = 10;
    k.numbers["finishParticleSize"] = 30;
    k.numbers["finishColorAlpha"] = 0;
    k.numbers["rotationEnd"] = 180;
    ParticleSystem* ps = load(k);
    // Half of the 2 s life, so each value should be midway: size (10 + 30) / 2 = 20, alpha from 1
    // to 0 at 0.5, rotation at 90 of 180.
    run(ps, 1.0f);
    ASSERT_EQ(ps->getParticleCount(), 1u);
    const Particle& p = ps->emitter()->particles()[0];
    EXPECT_NEAR(p.size, 20, 0.5);
    EXPECT_NEAR(p.color.a, 0.5, 0.02);
    EXPECT_NEAR(p.rotation, 90, 2);
}

TEST_F(ParticleSystemTest, BadFilesGiveOneLogLineAndAnEmptySystem) {
    // Breaks off inside the dict, so it cannot be parsed as a whole.
    writeText(dir_.file("garbage.plist"), "<plist><dict><key>maxParticles</key>");
    // Well formed, but without the maxParticles key.
    writeText(dir_.file("nomax.plist"), "<plist><dict><key>duration</key><real>1</real></dict></plist>");
    for (const char* name : {"missing.plist", "garbage.plist", "nomax.plist"}) {
        // A new capture for each name, made before create(), so the line count belongs to that
        // file alone.
        LogCapture logs;
        ParticleSystem* ps = ParticleSystem::create(name);
        // A failed load still returns an object, which callers can step and draw like any other;
        // isLoaded() tells the difference.
        ASSERT_NE(ps, nullptr);
        ASSERT_EQ(logs.lines().size(), 1u) << name;
        EXPECT_NE(logs.lines()[0].find(name), std::string::npos) << logs.lines()[0];
        EXPECT_FALSE(ps->isLoaded());
        run(ps, 1.0f);
        EXPECT_EQ(ps->getParticleCount(), 0u);
        PixmanRenderer r(16, 16);
        ps->visit(r);  // draws nothing, does not crash
        EXPECT_EQ(r.readPixel(0, 0), kBlack);
    }
}

TEST_F(ParticleSystemTest, DrawsItsParticlesWithTheFileBlend) {
    // Additive white squares of size 8 on a grey canvas brighten it.
    PlistKeys k = fountain();
    k.strings["textureFileName"] = "spark.png";
    // This pair has to come back as BlendFunc::additive() from getBlendFunc() below.
    k.numbers["blendFuncSource"] = 770;
    k.numbers["blendFuncDestination"] = 1;
    k.numbers["startColorAlpha"] = 0.5;
    k.numbers["finishColorAlpha"] = 0.5;
    ParticleSystem* ps = load(k);
    ps->setPosition(16, 16);
    // Half a second at 10 per second gives about five particles, none of them old enough to die
    // yet.
    run(ps, 0.5f);
    ASSERT_GT(ps->getParticleCount(), 0u);
    EXPECT_EQ(ps->getBlendFunc(), BlendFunc::additive());
    PixmanRenderer r(32, 32);
    r.clear({64, 64, 64, 255});
    ps->visit(r);
    Rgba centre = r.readPixel(16, 16);
    EXPECT_GT(centre[0], 64 + 100) << "several half-bright particles added up";
    // A square of size 8 centred on (16, 16) reaches only from 12 to 20, so this pixel must keep
    // the clear colour exactly.
    EXPECT_TRUE(near(r.readPixel(2, 2), {64, 64, 64, 255}, 0)) << "far from the emitter";
}

TEST_F(ParticleSystemTest, FreeParticlesStayWhereTheyWereBornGroupedOnesFollow) {
    struct Case {
        int positionType;
        Rgba atBirthPlace, atNewPlace;
    };
    // With type 0 the particle stays at (10, 10) when the system moves; with type 2 it goes along
    // to (40, 10).
    const Case cases[] = {{0, kWhite, kBlack}, {2, kBlack, kWhite}};
    for (const auto& c : cases) {
        PlistKeys k = fountain();
        k.strings["textureFileName"] = "spark.png";
        // One slot and a long life keep a second particle from being born at the new place, which
        // would spoil the check for type 0.
        k.numbers["maxParticles"] = 1;
        k.numbers["emissionRate"] = 1000;
        k.numbers["particleLifespan"] = 10;
        k.numbers["startParticleSize"] = 6;
        k.numbers["finishParticleSize"] = 6;
        k.numbers["positionType"] = c.positionType;
        Node* parent = Node::create();
        // Holds the parent until the release at the end of the loop body, independent of the
        // autorelease pool.
        parent->retain();
        ParticleSystem* ps = load(k);
        parent->addChild(ps);
        ps->setPosition(10, 10);
        // The particle must be born before the system moves, or it would have no old place to stay
        // at.
        run(ps, 0.1f);
        ASSERT_EQ(ps->getParticleCount(), 1u);
        ps->setPosition(40, 10);
        run(ps, 0.1f);
        PixmanRenderer r(64, 32);
        parent->visit(r);
        EXPECT_EQ(r.readPixel(10, 10), c.atBirthPlace) << "position type " << c.positionType;
        EXPECT_EQ(r.readPixel(40, 10), c.atNewPlace) << "position type " << c.positionType;
        parent->release();
    }
}

TEST_F(ParticleSystemTest, TextureIsFoundBesideThePlist) {
    std::filesystem::create_directories(dir_.file("fx"));
    ASSERT_TRUE(savePng(dir_.file("fx/ring.png"), *solid(2, 2, kRed)));
    PlistKeys k = fountain();
    // The name carries no folder and the assets root holds no ring.png, so the texture can only
    // come from the plist's own folder.
    k.strings["textureFileName"] = "ring.png";
    writeText(dir_.file("fx/ring.plist"), plistText(k));
    ParticleSystem* ps = ParticleSystem::create("fx/ring.plist");
    ASSERT_TRUE(ps->getTexture());
    EXPECT_EQ(ps->getTexture()->pixels()[0], argb(kRed));
}

// An assets folder given relative to the working folder (--assets build/assets).
TEST_F(ParticleSystemTest, TextureIsFoundThroughARelativeAssetsFolder) {
    std::filesystem::create_directories(dir_.file("art"));
    ASSERT_TRUE(savePng(dir_.file("art/ring.png"), *solid(2, 2, kRed)));
    PlistKeys k = fountain();
    k.strings["textureFileName"] = "ring.png";
    writeText(dir_.file("art/ring.plist"), plistText(k));
    const auto cwd = std::filesystem::current_path();
    // The relative name "art" only means something from inside the temporary folder.
    std::filesystem::current_path(dir_.path());
    setAssetsPath("art");
    // The relative folder is stored as a full path, so it still holds after the working folder
    // changes.
    EXPECT_EQ(getAssetsPath(), dir_.file("art"));
    ParticleSystem* ps = ParticleSystem::create("ring.plist");
    // Put back before the assertion below, because a failing ASSERT returns at once and would
    // leave later tests in the wrong folder.
    std::filesystem::current_path(cwd);
    ASSERT_TRUE(ps->getTexture());
    EXPECT_EQ(ps->getTexture()->pixels()[0], argb(kRed));
}

// No call to update() here: the harness runs the scene, and the system must get its time as a node
// in it.
TEST_F(ParticleSystemTest, TheNodeTimerDrivesItInARunningScene) {
    eng::testing::Harness h;
    Scene* scene = Scene::create();
    PlistKeys k = fountain();
    k.numbers["sourcePositionx"] = 300;
    k.numbers["sourcePositiony"] = 200;
    ParticleSystem* ps = load(k);
    EXPECT_EQ(ps->getPosition(), Vec2(300, 200)) << "placed where the file says";
    scene->addChild(ps);
    h.run(scene);
    h.stepSeconds(0.5f);
    // 0.5 s at 10 per second, the same count as when stepped by hand.
    EXPECT_NEAR(double(ps->getParticleCount()), 5.0, 1.0);
}

}  // namespace
