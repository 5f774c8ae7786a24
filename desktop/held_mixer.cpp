#include "desktop/held_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace desk {

HeldMixer::HeldMixer() {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        // The dummy driver unless SDL_AUDIODRIVER names another.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ownsAudio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!ownsAudio_) return;
    }
    // The probe's own format, so its opens count up instead of reopening.
    open_ = Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
}

HeldMixer::~HeldMixer() {
    if (open_) Mix_CloseAudio();
    if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace desk
