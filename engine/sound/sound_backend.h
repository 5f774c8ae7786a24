// What the sound engine asks of whatever makes (or records) the sound.
// The engine owns ids, volumes and the file lookup; a backend only plays.
#pragma once

#include <string>

namespace eng {

// One effect to start. `path` is the resolved file, empty when the file was
// not found (the backend keeps the id so stopping it stays harmless).
struct EffectRequest {
    unsigned id = 0;
    std::string file;
    std::string path;
    bool loop = false;
    float pitch = 1;
    float pan = 0;   // -1 left .. 1 right
    float gain = 1;  // multiplied by the effects volume
};

class SoundBackend {
  public:
    virtual ~SoundBackend() = default;

    // One simulation step of `dt` seconds has passed.
    virtual void update(float dt) { (void)dt; }

    // One track at a time; a new one replaces the old. Empty `path`: missing.
    virtual void playMusic(const std::string& file, const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual void playEffect(const EffectRequest& request) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    // Started, not yet ended or stopped (paused counts as playing).
    virtual bool isEffectPlaying(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace eng
