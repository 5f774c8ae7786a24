// A sound backend that plays nothing and writes down everything, on the
// simulation clock, for tests and headless runs.
//
// Time moves by update(dt), called once per fixed simulation step, or,
// after setClock(), follows a clock function (a harness passes its frame
// count over 60). Each file's length comes from the probe it is given
// (sound_length.h), so an effect ends by itself when its length is over
// unless it loops; ends are stamped at their exact time, not at the step.
// Without a probe every file found plays until stopped.
//
// Timeline events:
//   effects: "play", "stop", "end", "pause", "resume", "missing" (not found
//            or not decodable: silent, nothing to stop)
//   music:   "music", "music_stop", "music_end", "music_pause",
//            "music_resume", "music_missing"
//   volumes: "effects_volume", "music_volume" when the value changes (the
//            new value in `volume`)
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/sound/sound_backend.h"
#include "engine/sound/sound_length.h"

namespace eng {

struct SoundEvent {
    double t = 0;
    std::string event;
    std::string file;
    unsigned id = 0;   // effects only
    float volume = 0;  // play: effects volume x gain; volume events: the new value
    bool loop = false;
    float pitch = 1, pan = 0, gain = 1;
};

class RecordingSound : public SoundBackend {
  public:
    using LengthFn = SoundLengthProbe;
    explicit RecordingSound(LengthFn lengthOf = {});

    // Time follows `clock` (seconds) instead of update(dt).
    void setClock(std::function<double()> clock);
    double now();
    void advance(double dt);

    const std::deque<SoundEvent>& timeline();
    // The events of one kind, optionally for one file.
    std::vector<SoundEvent> events(const std::string& event, const std::string& file = {});
    void clearTimeline();

    // Keeps only the `count` most recent events (0: every one, the default);
    // older ones are let go and counted by kind.
    void keepRecent(size_t count);
    uint64_t droppedEvents() const { return dropped_; }
    const std::map<std::string, uint64_t>& droppedByKind() const { return droppedByKind_; }

    // An effect of this file is sounding now (started, not paused, not over).
    bool isPlaying(const std::string& file);
    // Files sounding now, in the order they were started.
    std::vector<std::string> playingNow();
    bool isPaused(unsigned id);
    // The current track ("" for none) and whether it is sounding.
    std::string music();
    bool musicSounding();
    float effectsVolume() const { return effectsVolume_; }
    float musicVolume() const { return musicVolume_; }

    // SoundBackend
    void update(float dt) override { advance(dt); }
    void playMusic(const std::string& file, const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() override;
    void setMusicVolume(float volume) override;
    void playEffect(const EffectRequest& request) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    bool isEffectPlaying(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

  private:
    // A sound in progress. Not looping and not paused: it ends at `endsAt`;
    // paused: `left` seconds remain.
    struct Voice {
        std::string file;
        bool loop = false;
        bool paused = false;
        double endsAt = 0;
        double left = 0;
    };

    // Brings time to now, writing the ends that fell before it.
    double settle();
    std::optional<double> lengthOf(const std::string& path);
    void record(SoundEvent e);
    void trim();
    void record(double t, const char* event, const std::string& file, unsigned id = 0);
    void pause(Voice& v, double t);
    void resume(Voice& v, double t);

    LengthFn lengthOf_;
    std::function<double()> clock_;
    double time_ = 0;
    std::deque<SoundEvent> timeline_;
    size_t keep_ = 0;
    uint64_t dropped_ = 0;
    std::map<std::string, uint64_t> droppedByKind_;
    std::map<unsigned, Voice> effects_;  // ids grow, so this is start order
    std::optional<Voice> music_;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
};

}  // namespace eng
