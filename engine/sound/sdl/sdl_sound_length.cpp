#include "engine/sound/sdl/sdl_sound_length.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>

#include "engine/base/log.h"

namespace eng {
namespace {

// The mixer the probe decodes with: opened at the first file and kept open,
// since opening it costs far more than measuring a short effect. It is
// closed before the game opens a real device (so that device is never stuck
// on the dummy driver). At exit it is left to the system: closing waits for
// the audio thread to wake from its sleep, a good part of a short run.
class ProbeMixer {
  public:
    static ProbeMixer& get() {
        static ProbeMixer* mixer = new ProbeMixer();
        return *mixer;
    }

    bool open(std::string& error) {
        if (open_) return true;
        if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
            // Only a default: SDL_AUDIODRIVER still wins when it is set.
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
            bool up = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
            if (!up) {
                error = SDL_GetError();
                return false;
            }
            ownsAudio_ = true;
        }
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            error = Mix_GetError();
            close();
            return false;
        }
        open_ = true;
        return true;
    }
    void close() {
        if (open_) Mix_CloseAudio();
        if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open_ = ownsAudio_ = false;
    }

  private:
    ProbeMixer() = default;
    bool ownsAudio_ = false;
    bool open_ = false;
};

std::optional<double> measure(const std::string& path, std::string& error) {
    std::string why;
    if (!ProbeMixer::get().open(why)) {
        error = "no audio: " + why;
        return std::nullopt;
    }
    if (Mix_Music* music = Mix_LoadMUS(path.c_str())) {
        double d = Mix_MusicDuration(music);
        Mix_FreeMusic(music);
        if (d > 0) return d;
    }
    // Some formats have no duration as music: decode the whole chunk.
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        error = Mix_GetError();
        return std::nullopt;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    double bytesPerSecond = double(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    double d = bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0;
    Mix_FreeChunk(chunk);
    return d;
}

std::map<std::string, std::optional<double>>& cache() {
    static std::map<std::string, std::optional<double>> c;
    return c;
}

}  // namespace

std::optional<double> sdlSoundLength(const std::string& path) {
    auto& c = cache();
    if (auto it = c.find(path); it != c.end()) return it->second;
    std::string error;
    std::optional<double> len = measure(path, error);
    if (!len) warn("sound: cannot decode %s: %s", path.c_str(), error.c_str());
    c[path] = len;
    return len;
}

void clearSdlSoundLengths() {
    cache().clear();
}

void closeSoundLengthMixer() {
    ProbeMixer::get().close();
}

}  // namespace eng
