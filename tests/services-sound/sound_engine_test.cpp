// The facade: ids, volumes, backend swaps and missing files.
#include "engine/sound/sound_engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/sound/recording_sound.h"
#include "tests/media-support/temp_dir.h"
#include "tests/services-sound/sound_fixtures.h"

namespace ts = eng::testing_support;

namespace {

// A backend whose calls can be expected and checked one by one, so a test sees exactly what the
// engine hands down. Wrapped in StrictMock an unexpected call fails the test; wrapped in NiceMock
// it is ignored.
class MockBackend : public eng::SoundBackend {
  public:
    MOCK_METHOD(void, update, (float), (override));
    MOCK_METHOD(void, playMusic, (const std::string&, const std::string&, bool), (override));
    MOCK_METHOD(void, stopMusic, (), (override));
    MOCK_METHOD(void, pauseMusic, (), (override));
    MOCK_METHOD(void, resumeMusic, (), (override));
    MOCK_METHOD(bool, isMusicPlaying, (), (override));
    MOCK_METHOD(void, setMusicVolume, (float), (override));
    MOCK_METHOD(void, playEffect, (const eng::EffectRequest&), (override));
    MOCK_METHOD(void, stopEffect, (unsigned), (override));
    MOCK_METHOD(void, pauseEffect, (unsigned), (override));
    MOCK_METHOD(void, resumeEffect, (unsigned), (override));
    MOCK_METHOD(bool, isEffectPlaying, (unsigned), (override));
    MOCK_METHOD(void, stopAllEffects, (), (override));
    MOCK_METHOD(void, pauseAllEffects, (), (override));
    MOCK_METHOD(void, resumeAllEffects, (), (override));
    MOCK_METHOD(void, setEffectsVolume, (float), (override));
};

// The engine is a singleton shared by all tests in the process, so it is reset both before and
// after each one. Otherwise volumes, a mock backend or the list of reported names could leak into
// the next test.
class SoundEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ts::writeWav(dir_.file("sub/click.wav"), 0.1);
        // The folder sub is the search path, so the bare name click.wav has to be resolved to the
        // full path that the tests compare against.
        eng::setSearchPaths({dir_.file("sub")});
        sound().reset();
    }
    void TearDown() override {
        sound().reset();
        // dir_ is destroyed only after TearDown, so the search path is emptied while its folder
        // still belongs to this test.
        eng::setSearchPaths({});
    }
    static eng::SoundEngine& sound() { return eng::SoundEngine::getInstance(); }

    ts::TempDir dir_;
};

TEST_F(SoundEngineTest, IdsAreNonZeroAndUniqueEvenForMissingFiles) {
    std::set<unsigned> ids;
    eng::LogCapture quiet;
    // Odd passes play the file that exists and even ones the file that does not, 25 of each. The
    // set drops duplicates, so a size of 50 proves that no id came twice.
    for (int i = 0; i < 50; ++i) ids.insert(sound().playEffect(i % 2 ? "click.wav" : "gone.wav"));
    EXPECT_EQ(ids.size(), 50u);
    EXPECT_EQ(ids.count(0u), 0u);
}

TEST_F(SoundEngineTest, VolumesAreClampedToZeroToOne) {
    struct Case {
        float set, expect;
    };
    // Values in range must come back unchanged, -1 must become 0 and 3 must become 1. Both ends
    // are tried as well, as they are valid volumes.
    const Case cases[] = {{0.2f, 0.2f}, {-1, 0}, {3, 1}, {0, 0}, {1, 1}};
    for (const auto& c : cases) {
        sound().setEffectsVolume(c.set);
        sound().setBackgroundMusicVolume(c.set);
        EXPECT_FLOAT_EQ(sound().getEffectsVolume(), c.expect) << c.set;
        EXPECT_FLOAT_EQ(sound().getBackgroundMusicVolume(), c.expect) << c.set;
        // The getters alone would not show what was passed on, so the recording backend is asked
        // too: it must have received the clamped value.
        EXPECT_FLOAT_EQ(sound().recording()->effectsVolume(), c.expect) << c.set;
        EXPECT_FLOAT_EQ(sound().recording()->musicVolume(), c.expect) << c.set;
    }
}

TEST_F(SoundEngineTest, FreshRecordingBackendsMeasureFilesWithTheInstalledProbe) {
    struct Case {
        const char* name;
        bool probe;
        double length;                    // what the probe says, below 0: cannot decode
        std::vector<std::string> events;  // click.wav's events after two seconds
    };
    const Case cases[] = {
        {"no probe: plays until stopped", false, 0, {"play"}},
        {"a second long", true, 1.0, {"play", "end"}},
        {"longer than the run", true, 5.0, {"play"}},
        {"undecodable", true, -1, {"missing"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> asked;
        if (c.probe) {
            // The length is copied into the probe, while asked is captured by reference so that
            // the paths can be checked after the run.
            sound().setLengthProbe([&, len = c.length](const std::string& path) -> std::optional<double> {
                asked.push_back(path);
                if (len < 0) return std::nullopt;
                return len;
            });
        } else {
            sound().setLengthProbe({});
        }
        // The timeline must start empty in each pass, or the single missing event expected for
        // gone.wav would add up over the cases.
        sound().reset();  // the probe outlives a reset
        eng::LogCapture quiet;
        sound().playEffect("click.wav");
        sound().playEffect("gone.wav");
        // 120 steps of 1/60 make two seconds. A sound of 1.0 therefore ends within the run, and
        // one of 5.0 is still playing, with no end event.
        for (int i = 0; i < 120; ++i) sound().update(1.0f / 60);
        std::vector<std::string> events;
        for (const auto& e : sound().recording()->timeline())
            if (e.file == "click.wav") events.push_back(e.event);
        EXPECT_EQ(events, c.events) << c.name;
        // A file that cannot be found gives one missing event whether or not a probe is installed.
        EXPECT_EQ(sound().recording()->events("missing", "gone.wav").size(), 1u) << c.name;
        EXPECT_EQ(asked,
                  c.probe ? std::vector<std::string>{dir_.file("sub/click.wav")} : std::vector<std::string>{})
            << c.name << ": only found files are measured";
    }
    // The last probe refers to a vector that went away with its loop pass, and the reset in
    // TearDown would not remove the probe, so it is taken out here.
    sound().setLengthProbe({});
}

TEST_F(SoundEngineTest, ANewBackendGetsTheCurrentVolumes) {
    sound().setEffectsVolume(0);
    sound().setBackgroundMusicVolume(0.2f);
    auto mock = std::make_unique<testing::StrictMock<MockBackend>>();
    // The volumes are pushed from inside setBackend, so both expectations must be in place before
    // the mock is moved away. The strict mock also fails if the swap makes any other call.
    EXPECT_CALL(*mock, setMusicVolume(0.2f));
    EXPECT_CALL(*mock, setEffectsVolume(0.0f));
    sound().setBackend(std::move(mock));
    // There is no recording backend to return once another kind is installed.
    EXPECT_EQ(sound().recording(), nullptr);
}

TEST_F(SoundEngineTest, CallsReachTheBackendWithResolvedPaths) {
    // A nice mock lets through calls that are not under test here, such as the volumes sent on the
    // swap.
    auto mock = std::make_unique<testing::NiceMock<MockBackend>>();
    // Ownership moves to the engine on the next line, so a plain pointer is kept for setting the
    // expectations.
    auto* m = mock.get();
    sound().setBackend(std::move(mock));
    eng::EffectRequest got;
    EXPECT_CALL(*m, playEffect(testing::_)).WillOnce(testing::SaveArg<0>(&got));
    // Music is passed on with both the name as asked for and the path found for it.
    EXPECT_CALL(*m, playMusic("click.wav", dir_.file("sub/click.wav"), true));
    EXPECT_CALL(*m, update(testing::FloatEq(0.5f)));
    // This id is not taken from a playEffect result, yet it must reach the backend unchanged.
    EXPECT_CALL(*m, stopEffect(7u));
    unsigned id = sound().playEffect("click.wav", false, 1, 5, -2);  // pan and gain out of range
    sound().playBackgroundMusic("click.wav", true);
    sound().update(0.5f);
    sound().stopEffect(7);
    EXPECT_EQ(got.id, id);
    EXPECT_EQ(got.path, dir_.file("sub/click.wav"));
    // Pan 5 is cut to 1 and gain -2 is raised to 0 before the request is passed on.
    EXPECT_FLOAT_EQ(got.pan, 1);
    EXPECT_FLOAT_EQ(got.gain, 0);
}

TEST_F(SoundEngineTest, AMissingFileIsReportedOncePerName) {
    eng::LogCapture logs;
    unsigned a = sound().playEffect("lost.mp3");
    sound().playEffect("lost.mp3");
    // Effects and music share the record of reported names: three requests for lost.mp3 and one
    // for other.mp3 give two log lines in total.
    sound().playBackgroundMusic("lost.mp3", true);
    sound().playEffect("other.mp3");
    sound().stopEffect(a);  // harmless
    EXPECT_FALSE(sound().isEffectPlaying(a));
    // This has to be an ASSERT, since the next lines index both entries.
    ASSERT_EQ(logs.lines().size(), 2u);
    EXPECT_THAT(logs.lines()[0], testing::HasSubstr("lost.mp3"));
    EXPECT_THAT(logs.lines()[1], testing::HasSubstr("other.mp3"));
}

}  // namespace
