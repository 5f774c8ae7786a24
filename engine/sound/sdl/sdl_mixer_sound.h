// The game's real sound through SDL2_mixer: one music stream (Mix_LoadMUS),
// effects decoded once per file (Mix_LoadWAV) and played on mixer channels.
//
// An effect id belongs to the channel it started on until that channel
// finishes or is handed to another effect; after that the id is stale and
// stopping it does nothing. SDL_mixer has no pitch control, so pitch is
// ignored; pan and gain are applied per channel.
//
// Made with Open::Later, the device waits for openDevice() (the program
// opens it once the first frame is on the screen): until then the music
// asked for, its pause and the volumes are kept and start with the device,
// and effects are dropped.
//
// While nothing can be heard (music and effects both paused, as in the
// background, or both volumes 0: the two mute buttons) the device is closed,
// so that no audio thread runs: looping effects are kept and start again,
// and the music goes on from where it was, when sound can be heard again.
// One-shot effects asked for meanwhile are dropped.
//
// Effects are decoded whole (a long one to megabytes of samples) and kept
// for the next time, up to kKeptEffectBytes: past it, those no channel
// plays go, least recently played first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/sound/sound_backend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class SdlMixerSound : public SoundBackend {
  public:
    static constexpr size_t kKeptEffectBytes = size_t{2} << 20;

    enum class Open { Now, Later };
    // Opens the audio device (now or at openDevice()); if that fails it logs
    // once and stays silent.
    explicit SdlMixerSound(Open when = Open::Now);
    ~SdlMixerSound() override;
    SdlMixerSound(const SdlMixerSound&) = delete;
    SdlMixerSound& operator=(const SdlMixerSound&) = delete;

    // The device is open (it is closed while resting).
    bool isOpen() const { return open_; }
    // Closed while nothing could be heard, to open again when something can.
    bool isResting() const { return resting_; }
    // Samples of the decoded effects kept now.
    size_t keptEffectBytes() const { return keptBytes_; }
    // Opens the device if not yet tried, and starts the music kept meanwhile.
    void openDevice();

    void update(float dt) override;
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
    struct Slot {
        unsigned id = 0;  // 0: free
        float gain = 1;
        // What started it, to start a loop again after resting.
        std::string path;
        bool loop = false;
        float pan = 0;
    };

    struct Decoded {
        Mix_Chunk* chunk = nullptr;  // null: failed to decode
        uint64_t lastUse = 0;
    };

    Mix_Chunk* chunk(const std::string& path);
    // Frees kept effects no channel plays, oldest first, down to the limit.
    void dropIdleEffects();
    bool onSomeChannel(const Mix_Chunk* c) const;
    // Frees the slots of channels that have finished.
    void reap();
    int channelOf(unsigned id);
    void applyVolume(int channel);
    void startMusic();
    // Mix_OpenAudio and the channels; false (and a log line) if it failed.
    bool openMixer();
    // Plays `slot` on a free channel; false when none is free.
    bool start(const Slot& slot);
    // Whether nothing could be heard now, whatever was asked to play.
    bool quiet() const;
    // Closes the device when quiet, opens it again when not (sdl_mixer_rest.cpp).
    void restOrWake();
    void rest();
    void wake();

    bool tried_ = false;  // openDevice() has run
    bool open_ = false;
    bool ownsAudio_ = false;
    std::map<std::string, Decoded> chunks_;
    size_t keptBytes_ = 0;
    uint64_t useClock_ = 0;
    Mix_Music* music_ = nullptr;
    // The music asked for: played at once when the device is open, or when it opens.
    std::string musicPath_;
    bool musicLoops_ = false;
    bool musicPaused_ = false;
    bool allPaused_ = false;  // pauseAllEffects() without resumeAllEffects() since
    bool resting_ = false;
    double musicAt_ = -1;          // where the music was when the device closed
    std::vector<Slot> owedLoops_;  // loops to start again when the device opens
    std::vector<Slot> slots_;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
};

}  // namespace eng
