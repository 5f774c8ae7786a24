// Smoke test of the SDL2_mixer backend on SDL's dummy audio driver. Only
// what does not depend on wall-clock time: looping sounds never end by
// themselves, so every check here is exact.
#include "engine/sound/sdl/sdl_mixer_sound.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/log.h"
#include "tests/media-support/temp_dir.h"
#include "tests/services-sound/sound_fixtures.h"

namespace ts = eng::testing_support;

namespace {

// Opens a real mixer for each test and writes a short tone as WAV and as MP3, plus a file that
// cannot be decoded. Effects are started through loop(), so none can run out while a test is
// looking at it.
class SdlMixerSoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ts::writeWav(dir_.file("tone.wav"), 0.3);
        // A fatal failure in SetUp() keeps the test body from running, so a missing MP3 fixture is
        // reported here and not as a playback error.
        ASSERT_TRUE(ts::writeMp3(dir_.file("tone.mp3"), 0.3));
        ts::writeBytes(dir_.file("bad.mp3"), std::string(300, '\x11'));
        ASSERT_TRUE(sound_.isOpen());
    }
    // Fills in both the name and the full path because the backend takes a resolved path and does
    // not search for the file. The caller picks the id, which must differ between effects that are
    // playing together.
    eng::EffectRequest loop(unsigned id, const std::string& name, float gain = 1) {
        eng::EffectRequest r;
        r.id = id;
        r.file = name;
        r.path = dir_.file(name);
        r.loop = true;
        r.gain = gain;
        return r;
    }

    ts::TempDir dir_;
    // Declared after dir_ and so destroyed before it: the mixer is gone by the time the folder
    // with its files is removed.
    eng::SdlMixerSound sound_;
};

TEST_F(SdlMixerSoundTest, StopByIdStopsOnlyThatEffect) {
    for (const char* file : {"tone.wav", "tone.mp3"}) {
        SCOPED_TRACE(file);
        sound_.playEffect(loop(1, file));
        // The same file twice takes two channels, so stopping must go by id and not by file.
        sound_.playEffect(loop(2, file));
        EXPECT_TRUE(sound_.isEffectPlaying(1));
        EXPECT_TRUE(sound_.isEffectPlaying(2));
        sound_.stopEffect(1);
        EXPECT_FALSE(sound_.isEffectPlaying(1));
        EXPECT_TRUE(sound_.isEffectPlaying(2));
        sound_.stopAllEffects();
        EXPECT_FALSE(sound_.isEffectPlaying(2));
    }
}

TEST_F(SdlMixerSoundTest, AStaleIdDoesNotStopTheEffectThatReusedItsChannel) {
    sound_.playEffect(loop(1, "tone.wav"));
    sound_.stopEffect(1);
    sound_.playEffect(loop(2, "tone.wav"));  // takes the freed channel
    // Id 1 has already been stopped and its channel now belongs to id 2. If the old id still led
    // to that channel, this call would silence the wrong effect.
    sound_.stopEffect(1);
    // Checking after an update would also catch a stop that was put off until the next frame.
    sound_.update(1.0f / 60);
    EXPECT_TRUE(sound_.isEffectPlaying(2));
}

TEST_F(SdlMixerSoundTest, PausedEffectsStillCountAsPlaying) {
    sound_.playEffect(loop(1, "tone.wav"));
    sound_.pauseAllEffects();
    EXPECT_TRUE(sound_.isEffectPlaying(1));
    // With -1 the mixer returns how many channels are paused, so 1 means the single effect and 0
    // means none.
    EXPECT_EQ(Mix_Paused(-1), 1);
    sound_.resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(sound_.isEffectPlaying(1));
}

TEST_F(SdlMixerSoundTest, ChannelVolumeIsEffectsVolumeTimesGain) {
    struct Case {
        float volume, gain;
        int expected;
    };
    // The mixer's volume runs from 0 to 128, so the expected value is volume x gain x 128: 0.5 x
    // 0.5 gives 32.
    const Case cases[] = {{1, 1, 128}, {0.5f, 1, 64}, {1, 0.5f, 64}, {0, 1, 0}, {0.5f, 0.5f, 32}};
    for (const auto& c : cases) {
        // Frees channel 0, so that the next effect lands there and the query below looks at the
        // right one.
        sound_.stopAllEffects();
        sound_.setEffectsVolume(c.volume);
        sound_.playEffect(loop(9, "tone.wav", c.gain));
        // The first free channel is channel 0.
        EXPECT_EQ(Mix_Volume(0, -1), c.expected) << c.volume << " x " << c.gain;
    }
    sound_.setEffectsVolume(0.25f);  // also changes sounds already playing
    // The last case left an effect playing with gain 0.5, so 0.25 x 0.5 x 128 = 16. Passing -1 as
    // the volume only queries it.
    EXPECT_EQ(Mix_Volume(0, -1), 16);
}

TEST_F(SdlMixerSoundTest, RunningOutOfChannelsLogsAndReturnsNothingPlaying) {
    eng::LogCapture logs;
    // The mixer has 32 channels, so ids 1 to 32 get one and 33 to 40 do not. Sounds already
    // playing must not be cut off to make room.
    for (unsigned id = 1; id <= 40; ++id) sound_.playEffect(loop(id, "tone.wav"));
    EXPECT_TRUE(sound_.isEffectPlaying(32));
    EXPECT_FALSE(sound_.isEffectPlaying(33));
    EXPECT_TRUE(logs.contains("no free channel"));
}

TEST_F(SdlMixerSoundTest, MusicPlaysPausesAndStops) {
    for (const char* file : {"tone.wav", "tone.mp3"}) {
        SCOPED_TRACE(file);
        sound_.playMusic(file, dir_.file(file), true);
        EXPECT_TRUE(sound_.isMusicPlaying());
        sound_.setMusicVolume(0.5f);
        // Half of 128. The -1 reads the music volume without changing it.
        EXPECT_EQ(Mix_VolumeMusic(-1), 64);
        sound_.pauseMusic();
        EXPECT_EQ(Mix_PausedMusic(), 1);
        sound_.resumeMusic();
        EXPECT_EQ(Mix_PausedMusic(), 0);
        sound_.stopMusic();
        EXPECT_FALSE(sound_.isMusicPlaying());
    }
}

// Nothing to hear (all paused, as in the background, or both volumes 0): the
// device closes, so no audio thread runs; the loops and the music come back.
TEST_F(SdlMixerSoundTest, WithNothingToHearTheDeviceRestsAndLoopsComeBack) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    auto deviceOpen = [&] { return Mix_QuerySpec(&frequency, &format, &channels) != 0; };
    sound_.playMusic("tone.mp3", dir_.file("tone.mp3"), true);
    sound_.playEffect(loop(1, "tone.wav", 0.5f));
    sound_.pauseMusic();
    EXPECT_FALSE(sound_.isResting()) << "effects can still be heard";
    sound_.pauseAllEffects();
    EXPECT_TRUE(sound_.isResting());
    EXPECT_FALSE(deviceOpen());
    EXPECT_TRUE(sound_.isEffectPlaying(1));
    EXPECT_TRUE(sound_.isMusicPlaying());
    sound_.playEffect(loop(2, "tone.wav"));
    sound_.stopEffect(2);
    EXPECT_FALSE(sound_.isEffectPlaying(2));

    sound_.resumeMusic();  // the game resumes the music first, then the effects
    EXPECT_FALSE(sound_.isResting());
    EXPECT_TRUE(deviceOpen());
    EXPECT_TRUE(sound_.isEffectPlaying(1));
    EXPECT_FALSE(sound_.isEffectPlaying(2));
    EXPECT_EQ(Mix_Paused(-1), 1) << "the loop comes back paused, as it was left";
    sound_.resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_Volume(0, -1), 64);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_PausedMusic(), 0);

    // Both mute buttons: silence, whatever plays; a loop asked for meanwhile
    // starts when the effects are on again, a one-shot effect is dropped.
    sound_.setMusicVolume(0);
    EXPECT_FALSE(sound_.isResting());
    sound_.setEffectsVolume(0);
    EXPECT_TRUE(sound_.isResting());
    sound_.playEffect(loop(3, "tone.wav"));
    eng::EffectRequest once = loop(4, "tone.wav");
    once.loop = false;
    sound_.playEffect(once);
    EXPECT_FALSE(sound_.isEffectPlaying(4));
    sound_.setEffectsVolume(1);
    EXPECT_TRUE(deviceOpen());
    for (unsigned id : {1u, 3u}) EXPECT_TRUE(sound_.isEffectPlaying(id)) << id;
    EXPECT_FALSE(sound_.isEffectPlaying(4));
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
}

TEST_F(SdlMixerSoundTest, BadOrMissingFilesAreSilentWithOneLogLine) {
    eng::LogCapture logs;
    sound_.playEffect(loop(1, "bad.mp3"));
    sound_.playEffect(loop(2, "bad.mp3"));  // decoded once, failure remembered
    eng::EffectRequest missing = loop(3, "none.mp3");
    // An empty path stands for a file that was not found. The backend stays quiet about it, so the
    // single line expected below comes from bad.mp3.
    missing.path.clear();
    sound_.playEffect(missing);
    sound_.playMusic("none.mp3", "", true);
    EXPECT_FALSE(sound_.isEffectPlaying(1));
    EXPECT_FALSE(sound_.isEffectPlaying(2));
    EXPECT_FALSE(sound_.isEffectPlaying(3));
    EXPECT_FALSE(sound_.isMusicPlaying());
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(logs.contains("bad.mp3"));
}

// Long effects decode to megabytes: past the limit the kept ones no channel
// plays (paused counts as playing) are freed oldest first, and come back
// decoded again when played again.
TEST_F(SdlMixerSoundTest, KeptEffectsStayWithinTheLimitButNeverLeaveAChannel) {
    // About 0.9 MB each once decoded at the mixer's rate.
    for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav"}) ts::writeWav(dir_.file(name), 5.0);
    const size_t limit = eng::SdlMixerSound::kKeptEffectBytes;
    sound_.playEffect(loop(1, "a.wav"));
    sound_.playEffect(loop(2, "b.wav"));
    // A paused effect still holds its channel, so its decoded data must not be freed. This sets up
    // that case for the step below.
    sound_.pauseEffect(2);
    sound_.playEffect(loop(3, "c.wav"));
    const size_t three = sound_.keptEffectBytes();
    // The three effects are all on channels, so none can be freed although they exceed the limit.
    // If they did not exceed it, the later checks would prove nothing.
    ASSERT_GT(three, limit) << "the fixture's effects are too short to pass the limit";
    EXPECT_TRUE(sound_.isEffectPlaying(1));
    EXPECT_TRUE(sound_.isEffectPlaying(2));
    EXPECT_TRUE(sound_.isEffectPlaying(3));

    // Leaves a.wav as the only kept effect without a channel, and so the only one that may be
    // freed.
    sound_.stopEffect(1);
    sound_.playEffect(loop(4, "d.wav"));  // a goes: b is paused, c plays, d is new
    // The four files are equally long, so one freed and one added leaves the total as it was.
    EXPECT_EQ(sound_.keptEffectBytes(), three);
    EXPECT_TRUE(sound_.isEffectPlaying(2));
    EXPECT_TRUE(sound_.isEffectPlaying(3));
    EXPECT_TRUE(sound_.isEffectPlaying(4));

    // With no channel in use, the next effect can push the old ones out until the total is back
    // within the limit.
    sound_.stopAllEffects();
    sound_.playEffect(loop(5, "tone.wav"));
    EXPECT_LE(sound_.keptEffectBytes(), limit);
    sound_.playEffect(loop(6, "a.wav"));  // decoded again
    EXPECT_TRUE(sound_.isEffectPlaying(6));
    // A third of the three is the size of one long effect. The allowance is needed because a.wav
    // is playing again and cannot be freed itself.
    EXPECT_LE(sound_.keptEffectBytes(), limit + three / 3);
}

// Opened later (after the first frame): nothing touches the device before
// openDevice(), and the music asked for meanwhile starts with it as it was left.
TEST(SdlMixerSoundLater, MusicAskedBeforeTheDeviceOpensStartsWithIt) {
    ts::TempDir dir;
    ts::writeWav(dir.file("tone.wav"), 0.3);
    const std::string tone = dir.file("tone.wav");
    const struct {
        const char* label;
        std::function<void(eng::SdlMixerSound&)> before;
        bool playing, paused;
        int volume;
    } cases[] = {
        {"asked", [&](eng::SdlMixerSound& s) { s.playMusic("tone.wav", tone, true); }, true, false, 128},
        {"asked at half volume",
         [&](eng::SdlMixerSound& s) {
             s.setMusicVolume(0.5f);
             s.playMusic("tone.wav", tone, true);
         },
         true, false, 64},
        {"asked and paused",
         [&](eng::SdlMixerSound& s) {
             s.playMusic("tone.wav", tone, true);
             s.pauseMusic();
         },
         true, true, 128},
        {"paused and resumed",
         [&](eng::SdlMixerSound& s) {
             s.playMusic("tone.wav", tone, true);
             s.pauseMusic();
             s.resumeMusic();
         },
         true, false, 128},
        {"asked and stopped",
         [&](eng::SdlMixerSound& s) {
             s.playMusic("tone.wav", tone, true);
             s.stopMusic();
         },
         false, false, 128},
        {"missing file", [&](eng::SdlMixerSound& s) { s.playMusic("none.wav", "", true); }, false, false,
         128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        eng::SdlMixerSound sound(eng::SdlMixerSound::Open::Later);
        c.before(sound);
        int freq = 0, channels = 0;
        Uint16 format = 0;
        EXPECT_EQ(Mix_QuerySpec(&freq, &format, &channels), 0) << "the device opened early";
        EXPECT_FALSE(sound.isOpen());
        EXPECT_EQ(sound.isMusicPlaying(), c.playing) << "before the device";
        sound.openDevice();
        ASSERT_TRUE(sound.isOpen());
        EXPECT_EQ(Mix_PlayingMusic() != 0, c.playing);
        EXPECT_EQ(Mix_PausedMusic() != 0, c.paused);
        EXPECT_EQ(sound.isMusicPlaying(), c.playing);
        EXPECT_EQ(Mix_VolumeMusic(-1), c.volume);
        sound.openDevice();  // a second call changes nothing
        EXPECT_EQ(Mix_PlayingMusic() != 0, c.playing);
    }
}

}  // namespace
