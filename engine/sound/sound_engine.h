// The game's sound: one background track and any number of short effects.
//
//   auto& s = eng::SoundEngine::getInstance();
//   s.playBackgroundMusic("BG_Sound.mp3", true);
//   unsigned id = s.playEffect("click.mp3");
//   s.stopEffect(id);
//
// Files are looked up through the asset search list. A missing file is
// silence and one log line; its id can still be stopped. Muting is by volume
// only: an effect played at volume 0 still plays (and is recorded).
//
// Without setBackend() the engine records instead of playing (see
// recording_sound.h), measuring files with the probe given to
// setLengthProbe(); the desktop program installs SdlMixerSound
// (engine/sound/sdl). Whoever
// steps the simulation calls update(dt) once per step (or gives the
// recording backend a clock).
#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/sound/sound_backend.h"
#include "engine/sound/sound_length.h"

namespace eng {

class RecordingSound;

class SoundEngine {
  public:
    static SoundEngine& getInstance();

    // Replaces the backend (null: a fresh recording one). The current
    // volumes carry over to the new backend.
    void setBackend(std::unique_ptr<SoundBackend> backend);
    SoundBackend& backend();
    // The backend when it is the recording one, else null.
    RecordingSound* recording();
    // The probe every fresh recording backend gets from now on (reset()
    // keeps it); empty: lengths unknown, sounds play until stopped.
    void setLengthProbe(SoundLengthProbe probe) { lengthProbe_ = std::move(probe); }

    // Advances the backend by one simulation step.
    void update(float dt);

    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying();
    // 0..1, clamped.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // Never returns 0.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0,
                        float gain = 1);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    bool isEffectPlaying(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // Back to the start-up state: a fresh recording backend, volumes 1,
    // ids from 1, missing files reported again. The length probe stays.
    void reset();

  private:
    SoundEngine();
    std::string resolve(const std::string& file);

    SoundLengthProbe lengthProbe_;
    std::unique_ptr<SoundBackend> backend_;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    unsigned nextId_ = 1;
    std::set<std::string> reportedMissing_;
};

}  // namespace eng
