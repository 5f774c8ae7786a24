// The recording backend's timeline, driven through the engine facade on the
// fixed 1/60 s step, with real WAV fixtures of known length.
#include "engine/sound/recording_sound.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/sound/sdl/sdl_sound_length.h"
#include "engine/sound/sound_engine.h"
#include "tests/media-support/temp_dir.h"
#include "tests/services-sound/sound_fixtures.h"

namespace ts = eng::testing_support;

namespace {

// Runs short scripts of plays, stops, pauses and volume changes, and compares the events recorded,
// with their times, against expected lines of text. In the scripted tests a step's frame says how
// many fixed updates come before it, so frame 30 means 0.5 s, and the ends of sounds fall where
// the lengths of the WAV files put them. The sound engine is one shared instance, so the fixture
// and each scripted case reset it before use. Other tests probe what is playing at given moments,
// replace the clock, or drive two recorders directly to compare a limited timeline with a full
// one.
constexpr double kStep = 1.0 / 60;

class RecordingSoundTest : public ::testing::Test {
  protected:
    // The lengths 0.5, 1.0 and 0.25 s are what the expected end times are built on: changing one
    // shifts every timeline that plays that file to its end.
    void SetUp() override {
        ts::writeWav(dir_.file("a.wav"), 0.5);
        ts::writeWav(dir_.file("b.wav"), 1.0);
        ts::writeWav(dir_.file("c.wav"), 0.25);
        eng::setSearchPaths({dir_.path()});
        eng::SoundEngine::getInstance().setLengthProbe(eng::sdlSoundLength);
        eng::SoundEngine::getInstance().reset();
    }
    // The engine outlives the fixture, so the probe and the search path are taken out again here;
    // otherwise later tests in the same program would inherit them.
    void TearDown() override {
        eng::SoundEngine::getInstance().setLengthProbe({});
        eng::SoundEngine::getInstance().reset();
        eng::setSearchPaths({});
    }

    eng::SoundEngine& sound() { return eng::SoundEngine::getInstance(); }
    // Needs the engine to be running the recording backend, since the pointer is dereferenced
    // directly.
    eng::RecordingSound& rec() { return *sound().recording(); }

    // "t event file" per event, times to the millisecond.
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const auto& e : rec().timeline()) {
            char buf[160];
            // Three decimals hide the rounding error that builds up from adding 1/60 many times.
            // An event without a file keeps the space after its name, which is why the expected
            // text is "effects_volume " with a trailing blank.
            std::snprintf(buf, sizeof buf, "%.3f %s %s", e.t, e.event.c_str(), e.file.c_str());
            out.push_back(buf);
        }
        return out;
    }

    ts::TempDir dir_;
};

// One scripted action at a frame of the 1/60 s clock. `ref` names the step
// whose effect id a "stop"/"pause"/"resume" acts on.
struct Step {
    // Must not decrease within a script, because the clock is only run forward; steps on the same
    // frame happen at the same time, in script order.
    int frame;
    const char* op;
    // The music script's "volume" step carries its number here as text, such as "0.2".
    const char* file = "";
    // An index into the same list of steps, which must name an earlier step, as ids are filled in
    // while the script runs. With -1 the id passed on is 0.
    int ref = -1;
};

struct ScriptCase {
    const char* name;
    std::vector<Step> steps;
    // The clock runs on to this frame after the last step, so that ends still to come are
    // recorded.
    int endFrame;
    std::vector<std::string> timeline;
    // Paused effects are not listed: a sound paused at 0.1 s and never resumed has no end event,
    // yet this list is empty.
    std::vector<std::string> playingAtEnd;
};

// A pause keeps the rest of the sound. With a.wav paused at frame 12, 0.2 of its 0.5 s have
// played; resumed at frame 60, or 1.0 s, it has 0.3 s left and ends at 1.3. In the case with two
// files, c.wav starts during the pause and gets no resume line. A missing file gives one "missing"
// event, and stopping its id adds nothing.
TEST_F(RecordingSoundTest, TimelineFollowsTheScript) {
    const ScriptCase cases[] = {
        {"once, ends by its length", {{0, "play", "a.wav"}}, 60, {"0.000 play a.wav", "0.500 end a.wav"}, {}},
        {"looping never ends", {{0, "loop", "c.wav"}}, 120, {"0.000 play c.wav"}, {"c.wav"}},
        {"stop by id cuts it short",
         {{0, "play", "b.wav"}, {30, "stop", "", 0}},
         90,
         {"0.000 play b.wav", "0.500 stop b.wav"},
         {}},
        {"stop after the end does nothing",
         {{0, "play", "c.wav"}, {30, "stop", "", 0}},
         40,
         {"0.000 play c.wav", "0.250 end c.wav"},
         {}},
        {"stop one of two of the same file",
         {{0, "play", "b.wav"}, {6, "play", "b.wav"}, {12, "stop", "", 1}},
         90,
         {"0.000 play b.wav", "0.100 play b.wav", "0.200 stop b.wav", "1.000 end b.wav"},
         {}},
        {"stop all, looping or not",
         {{0, "play", "a.wav"}, {0, "loop", "b.wav"}, {12, "stopall"}},
         60,
         {"0.000 play a.wav", "0.000 play b.wav", "0.200 stop a.wav", "0.200 stop b.wav"},
         {}},
        {"pause all holds the rest of the sound",
         {{0, "play", "a.wav"}, {12, "pauseall"}, {60, "resumeall"}},
         120,
         {"0.000 play a.wav", "0.200 pause a.wav", "1.000 resume a.wav", "1.300 end a.wav"},
         {}},
        {"paused and never resumed never ends",
         {{0, "play", "c.wav"}, {6, "pauseall"}},
         120,
         {"0.000 play c.wav", "0.100 pause c.wav"},
         {}},
        {"resume all leaves running sounds alone",
         {{0, "play", "a.wav"}, {6, "pauseall"}, {12, "play", "c.wav"}, {18, "resumeall"}},
         90,
         {"0.000 play a.wav", "0.100 pause a.wav", "0.200 play c.wav", "0.300 resume a.wav",
          "0.450 end c.wav", "0.700 end a.wav"},
         {}},
        {"pause and resume one id",
         {{0, "play", "a.wav"}, {0, "play", "b.wav"}, {6, "pause", "", 0}, {30, "resume", "", 0}},
         45,
         {"0.000 play a.wav", "0.000 play b.wav", "0.100 pause a.wav", "0.500 resume a.wav"},
         {"a.wav", "b.wav"}},
        {"muted effects still play and end",
         {{0, "volume0"}, {0, "play", "c.wav"}},
         30,
         {"0.000 effects_volume ", "0.000 play c.wav", "0.250 end c.wav"},
         {}},
        {"a missing file is silent and stoppable",
         {{0, "play", "nope.wav"}, {6, "stop", "", 0}},
         30,
         {"0.000 missing nope.wav"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the recorder's clock back to zero along with the frame counter below, and clears
        // sounds a former case left looping or paused.
        sound().reset();
        // One slot per step, so that ref can index it directly; steps that play nothing leave
        // theirs at 0.
        std::vector<unsigned> ids(c.steps.size());
        int frame = 0;
        auto runTo = [&](int f) {
            // The frame counter lives outside the lambda, so each call goes on from the last one.
            // Running to frame 12 from 0 makes exactly 12 updates, which is 0.2 s.
            for (; frame < f; ++frame) sound().update(float(kStep));
        };
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            runTo(s.frame);
            // Copied into a std::string so that == compares the text; on two char pointers it
            // would compare addresses.
            std::string op = s.op;
            unsigned ref = s.ref >= 0 ? ids[size_t(s.ref)] : 0;
            if (op == "play")
                ids[i] = sound().playEffect(s.file);
            else if (op == "loop")
                ids[i] = sound().playEffect(s.file, true);
            else if (op == "stop")
                sound().stopEffect(ref);
            else if (op == "pause")
                sound().pauseEffect(ref);
            else if (op == "resume")
                sound().resumeEffect(ref);
            else if (op == "stopall")
                sound().stopAllEffects();
            else if (op == "pauseall")
                sound().pauseAllEffects();
            else if (op == "resumeall")
                sound().resumeAllEffects();
            else if (op == "volume0")
                sound().setEffectsVolume(0);
            else
                FAIL() << "unknown op " << op;
        }
        runTo(c.endFrame);
        EXPECT_EQ(lines(), c.timeline);
        EXPECT_EQ(rec().playingNow(), c.playingAtEnd);
    }
}

TEST_F(RecordingSoundTest, PlayingNowAndIsPlayingFollowTheClock) {
    unsigned a = sound().playEffect("a.wav");
    sound().playEffect("c.wav");
    struct Probe {
        // The probes stay a frame clear of 15 and 30, where the summed steps meet the lengths 0.25
        // and 0.5 and rounding would decide the answer. They must ascend, as the clock is carried
        // from one probe to the next.
        int frame;
        std::vector<std::string> playing;
        bool aPlaying;
    };
    const Probe probes[] = {
        {0, {"a.wav", "c.wav"}, true}, {14, {"a.wav", "c.wav"}, true},  // 0.233 s
        {16, {"a.wav"}, true},                                          // 0.267 s: c is over
        {29, {"a.wav"}, true},         {31, {}, false},
    };
    int frame = 0;
    for (const auto& p : probes) {
        for (; frame < p.frame; ++frame) sound().update(float(kStep));
        SCOPED_TRACE(p.frame);
        EXPECT_EQ(rec().playingNow(), p.playing);
        EXPECT_EQ(rec().isPlaying("a.wav"), p.aPlaying);
        EXPECT_EQ(sound().isEffectPlaying(a), p.aPlaying);
    }
}

TEST_F(RecordingSoundTest, EffectEventsCarryVolumeAndPlayArguments) {
    sound().setEffectsVolume(0.5f);
    unsigned id = sound().playEffect("a.wav", true, 1.5f, -0.25f, 0.5f);
    // Asking for one kind leaves out the volume event recorded by the first line of the test.
    auto plays = rec().events("play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].id, id);
    EXPECT_TRUE(plays[0].loop);
    // The recorded volume is the product of the effects volume and the effect's own gain, 0.5 x
    // 0.5, while the gain is also kept on its own.
    EXPECT_FLOAT_EQ(plays[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(plays[0].pitch, 1.5f);
    EXPECT_FLOAT_EQ(plays[0].pan, -0.25f);
    EXPECT_FLOAT_EQ(plays[0].gain, 0.5f);
}

TEST_F(RecordingSoundTest, ClockFunctionStampsEndsAtTheirExactTime) {
    double clock = 0;
    // With a clock function set, time comes from the variable and no update is called in this
    // test.
    rec().setClock([&] { return clock; });
    sound().playEffect("a.wav");
    clock = 0.4;
    sound().playEffect("c.wav");
    clock = 2.0;  // one coarse jump over both ends
    // Reading the timeline is enough to bring it up to the clock. Both ends were passed in one
    // jump, yet each is stamped from its start and length: 0 + 0.5, and 0.4 + 0.25 = 0.65.
    EXPECT_EQ(lines(), (std::vector<std::string>{"0.000 play a.wav", "0.400 play c.wav", "0.500 end a.wav",
                                                 "0.650 end c.wav"}));
    clock = 1.0;  // a clock that steps back is held
    EXPECT_DOUBLE_EQ(rec().now(), 2.0);
}

struct MusicCase {
    const char* name;
    std::vector<Step> steps;
    int endFrame;
    std::vector<std::string> timeline;
    // A single flag is enough, as a new track takes the place of the old one.
    bool playingAtEnd;
};

// Paused at 0.1 s, a.wav has 0.4 s left, so resumed at 0.5 it ends at 0.9. Replacing a track
// records the old one's stop before the new one's start, both at the same time. Setting 0.2 twice
// gives one event, and volume 0 leaves the music playing; the lines show when the volume changed
// but not its value.
TEST_F(RecordingSoundTest, MusicTimeline) {
    const MusicCase cases[] = {
        {"looping music keeps going", {{0, "loop", "c.wav"}}, 120, {"0.000 music c.wav"}, true},
        {"music once ends",
         {{0, "play", "c.wav"}},
         30,
         {"0.000 music c.wav", "0.250 music_end c.wav"},
         false},
        {"pause and resume shift the end",
         {{0, "play", "a.wav"}, {6, "pause"}, {30, "resume"}},
         90,
         {"0.000 music a.wav", "0.100 music_pause a.wav", "0.500 music_resume a.wav",
          "0.900 music_end a.wav"},
         false},
        {"a new track replaces the old",
         {{0, "loop", "a.wav"}, {6, "loop", "b.wav"}},
         30,
         {"0.000 music a.wav", "0.100 music_stop a.wav", "0.100 music b.wav"},
         true},
        {"volume changes are recorded, repeats are not",
         {{0, "loop", "a.wav"}, {6, "volume", "0.2"}, {12, "volume", "0.2"}, {18, "volume", "0"}},
         30,
         {"0.000 music a.wav", "0.100 music_volume a.wav", "0.300 music_volume a.wav"},
         true},
        {"missing music is silence", {{0, "loop", "none.mp3"}}, 10, {"0.000 music_missing none.mp3"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sound().reset();
        int frame = 0;
        auto runTo = [&](int f) {
            for (; frame < f; ++frame) sound().update(float(kStep));
        };
        for (const auto& s : c.steps) {
            runTo(s.frame);
            std::string op = s.op;
            if (op == "play")
                sound().playBackgroundMusic(s.file, false);
            else if (op == "loop")
                sound().playBackgroundMusic(s.file, true);
            else if (op == "pause")
                sound().pauseBackgroundMusic();
            else if (op == "resume")
                sound().resumeBackgroundMusic();
            else if (op == "volume")
                sound().setBackgroundMusicVolume(std::stof(s.file));
            else
                FAIL() << "unknown op " << op;
        }
        runTo(c.endFrame);
        EXPECT_EQ(lines(), c.timeline);
        EXPECT_EQ(sound().isBackgroundMusicPlaying(), c.playingAtEnd);
    }
}

TEST_F(RecordingSoundTest, PausedMusicIsNotSounding) {
    sound().playBackgroundMusic("a.wav", true);
    EXPECT_TRUE(rec().musicSounding());
    sound().pauseBackgroundMusic();
    // Pausing keeps the track's name, so a name alone does not tell whether the music can be
    // heard.
    EXPECT_EQ(rec().music(), "a.wav");
    EXPECT_FALSE(rec().musicSounding());
    sound().resumeBackgroundMusic();
    EXPECT_TRUE(rec().musicSounding());
}

}  // namespace

namespace {

// A long run keeps only the most recent events and counts the rest by kind;
// what it still holds reads exactly as a run that kept everything.
TEST(RecordingSoundLimit, KeepsTheMostRecentEventsAndCountsTheRest) {
    eng::RecordingSound all, recent;
    recent.keepRecent(4);
    // Both recorders get the same calls, so any difference between them can only come from the
    // limit.
    for (eng::RecordingSound* r : {&all, &recent}) {
        eng::EffectRequest req;
        req.file = "click.mp3";
        // No such file is needed: the request is still recorded as a play, and each effect is
        // stopped by its id.
        req.path = "/nowhere/click.mp3";
        for (unsigned id = 1; id <= 3; ++id) {
            req.id = id;
            r->playEffect(req);
            r->advance(0.5);
            r->stopEffect(id);
        }
        r->setEffectsVolume(0.5f);
    }
    // Three plays, three stops and one volume change make 7 events. Both sizes are asserted
    // because the loop below indexes into the two timelines.
    ASSERT_EQ(all.timeline().size(), 7u);
    ASSERT_EQ(recent.timeline().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // The limited recorder lost its first 3 events, so its entry i matches entry 3 + i of the
        // full one.
        const eng::SoundEvent &a = all.timeline()[3 + i], &b = recent.timeline()[i];
        EXPECT_EQ(a.t, b.t) << i;
        EXPECT_EQ(a.event, b.event) << i;
        EXPECT_EQ(a.id, b.id) << i;
    }
    EXPECT_EQ(recent.timeline().back().event, "effects_volume");
    EXPECT_EQ(recent.droppedEvents(), 3u);
    // The events dropped are the oldest: the play and stop of effect 1 and the play of effect 2.
    const std::map<std::string, uint64_t> want{{"play", 2}, {"stop", 1}};
    EXPECT_EQ(recent.droppedByKind(), want);
    EXPECT_EQ(all.droppedEvents(), 0u);
    EXPECT_TRUE(all.droppedByKind().empty());
    // Clearing forgets the count as well.
    recent.clearTimeline();
    EXPECT_EQ(recent.droppedEvents(), 0u);
}

}  // namespace
