// The sound of a window run with --nosound: nothing is played, nothing is
// decoded and no audio device is opened. The game still asks for its music
// and effects as usual.
#pragma once

#include "engine/sound/sound_backend.h"

namespace desk {

class SilentSound : public eng::SoundBackend {
  public:
    void playMusic(const std::string&, const std::string&, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() override { return false; }
    void setMusicVolume(float) override {}
    void playEffect(const eng::EffectRequest&) override {}
    void stopEffect(unsigned) override {}
    void pauseEffect(unsigned) override {}
    void resumeEffect(unsigned) override {}
    bool isEffectPlaying(unsigned) override { return false; }
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float) override {}
};

}  // namespace desk
