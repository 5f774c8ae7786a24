// The device closed while nothing can be heard: SDL's audio thread goes on
// mixing silence for a paused device, and a hidden game should cost nothing.
#include <SDL_mixer.h>

#include "engine/base/log.h"
#include "engine/sound/sdl/sdl_mixer_sound.h"

namespace eng {

bool SdlMixerSound::quiet() const {
    return (musicPaused_ && allPaused_) || (musicVolume_ <= 0 && effectsVolume_ <= 0);
}

void SdlMixerSound::restOrWake() {
    // Only a device that opened once rests, and only it opens again.
    if (!ownsAudio_) return;
    if (open_ && quiet()) {
        rest();
    } else if (resting_ && !quiet()) {
        wake();
    }
}

void SdlMixerSound::rest() {
    reap();
    owedLoops_.clear();
    for (const Slot& s : slots_) {
        if (s.id != 0 && s.loop) owedLoops_.push_back(s);
    }
    musicAt_ = music_ ? Mix_GetMusicPosition(music_) : -1;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    Mix_CloseAudio();
    slots_.clear();
    open_ = false;
    resting_ = true;
}

void SdlMixerSound::wake() {
    resting_ = false;
    std::vector<Slot> loops;
    loops.swap(owedLoops_);
    if (!openMixer()) return;  // silent from here on, as when it first failed
    const double at = musicAt_;
    startMusic();
    if (music_ && at > 0 && Mix_SetMusicPosition(at) != 0)
        log("sound: the music starts over: %s", Mix_GetError());
    for (const Slot& s : loops) {
        if (!start(s)) log("sound: no free channel for %s", s.path.c_str());
    }
    if (allPaused_) Mix_Pause(-1);
}

}  // namespace eng
