/*
 * Writes small sound files into a fresh temporary folder per test and compares the length that
 * sdlSoundLength reports with the one asked for when writing. Two things outlive a call and so are
 * shared between tests: the lengths, remembered by path until clearSdlSoundLengths, and the SDL
 * mixer, open until closeSoundLengthMixer. A test that depends on either must clear or close it
 * first, or use a new path.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/sound/sdl/sdl_sound_length.h"
#include "tests/media-support/temp_dir.h"
#include "tests/services-sound/sound_fixtures.h"

namespace ts = eng::testing_support;

namespace {

struct WavCase {
    double seconds;
    int rate;
};

TEST(SoundLength, WavLengthComesFromItsSamples) {
    ts::TempDir dir;
    const WavCase cases[] = {{0.25, 22050}, {1.0, 44100}, {0.1, 8000}, {2.05, 22050}};
    for (const auto& c : cases) {
        std::string path = dir.file("w" + std::to_string(c.rate) + "_" + std::to_string(c.seconds) + ".wav");
        ts::writeWav(path, c.seconds, c.rate);
        auto len = eng::sdlSoundLength(path);
        ASSERT_TRUE(len.has_value()) << path;
        // The writer rounds to whole samples, which is off by at most half a sample, about 0.06 ms
        // at 8000 Hz, so a tolerance of 1 ms is ample.
        EXPECT_NEAR(*len, c.seconds, 1e-3) << path;
    }
}

TEST(SoundLength, Mp3LengthIsTheEncodedLengthWithinAFewFrames) {
    ts::TempDir dir;
    std::string path = dir.file("tone.mp3");
    ASSERT_TRUE(ts::writeMp3(path, 0.5));
    auto len = eng::sdlSoundLength(path);
    ASSERT_TRUE(len.has_value());
    // Encoder delay and padding add at most about three 26 ms frames.
    EXPECT_GE(*len, 0.5 - 0.01);
    // Three frames of 26 ms make 78 ms, which stays below the 100 ms allowed.
    EXPECT_LE(*len, 0.5 + 0.1);
}

TEST(SoundLength, UndecodableFilesHaveNoLengthAndLogOnce) {
    ts::TempDir dir;
    struct Bad {
        const char* name;
        std::string bytes;
    };
    // The last string is given its length of 12, because its zero bytes would otherwise cut it
    // short.
    const Bad cases[] = {
        {"garbage.mp3", std::string(400, '\x5a')},
        {"empty.wav", ""},
        {"header_only.wav", std::string("RIFF\x24\0\0\0WAVE", 12)},
    };
    for (const auto& c : cases) {
        std::string path = dir.file(c.name);
        ts::writeBytes(path, c.bytes);
        eng::LogCapture logs;
        EXPECT_FALSE(eng::sdlSoundLength(path).has_value()) << c.name;
        // The second call fails again but must not log again.
        EXPECT_FALSE(eng::sdlSoundLength(path).has_value()) << c.name;
        ASSERT_EQ(logs.lines().size(), 1u) << c.name;
        EXPECT_TRUE(logs.contains(c.name));
    }
}

TEST(SoundLength, CachedUntilCleared) {
    ts::TempDir dir;
    std::string path = dir.file("grow.wav");
    ts::writeWav(path, 0.5);
    EXPECT_NEAR(eng::sdlSoundLength(path).value_or(-1), 0.5, 1e-3);
    ts::writeWav(path, 1.5);
    // The file now holds 1.5 seconds, yet the old 0.5 comes back: the remembered length goes by
    // path and does not notice a rewrite.
    EXPECT_NEAR(eng::sdlSoundLength(path).value_or(-1), 0.5, 1e-3);
    eng::clearSdlSoundLengths();
    EXPECT_NEAR(eng::sdlSoundLength(path).value_or(-1), 1.5, 1e-3);
}

TEST(SoundLength, TheMixerStaysOpenFromOneFileToTheNextUntilClosed) {
    ts::TempDir dir;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // An earlier test may have left the mixer open, which would spoil the check for 0 below.
    eng::closeSoundLengthMixer();
    ASSERT_EQ(Mix_QuerySpec(&freq, &format, &channels), 0);
    for (double seconds : {0.25, 0.5, 0.75}) {
        std::string path = dir.file("open" + std::to_string(seconds) + ".wav");
        ts::writeWav(path, seconds);
        EXPECT_NEAR(eng::sdlSoundLength(path).value_or(-1), seconds, 1e-3);
        // Mix_QuerySpec returns how many times the device has been opened, so reopening it for
        // each file would show up here as 2 and then 3.
        EXPECT_EQ(Mix_QuerySpec(&freq, &format, &channels), 1) << "opened once, still open";
    }
    eng::closeSoundLengthMixer();
    EXPECT_EQ(Mix_QuerySpec(&freq, &format, &channels), 0);
    std::string again = dir.file("again.wav");
    ts::writeWav(again, 1.0);
    EXPECT_NEAR(eng::sdlSoundLength(again).value_or(-1), 1.0, 1e-3) << "opens again when needed";
    eng::closeSoundLengthMixer();
}

}  // namespace
