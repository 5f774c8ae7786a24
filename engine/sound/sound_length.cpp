/*
 * Measures how many seconds a sound file plays by loading it through SDL2_mixer. soundLength()
 * asks the cache first and calls measure() only for a new path. One Decoder, built at first use,
 * holds the open mixer and the cache until the program exits. If the mixer fails to open, it is
 * not tried again and new paths give nullopt.
 */
#include "engine/sound/sound_length.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>

#include "engine/base/log.h"

namespace eng {
namespace {

class Decoder {
public:
    Decoder() {
        if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
            // Only a default: SDL_AUDIODRIVER still wins when it is set.
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
            bool up = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
            // Put back at once, so a later audio start in this process does not inherit the dummy
            // driver from here.
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
            if (!up) {
                log("sound: cannot start audio to measure sounds: %s", SDL_GetError());
                return;
            }
            ownsAudio_ = true;
        }
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            log("sound: cannot open audio to measure sounds: %s", Mix_GetError());
            return;
        }
        open_ = true;
    }
    ~Decoder() {
        // The two flags are checked separately: audio may have been started here although the
        // mixer then failed to open.
        if (open_) Mix_CloseAudio();
        if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    std::optional<double> measure(const std::string& path) {
        if (!open_) return std::nullopt;
        if (Mix_Music* music = Mix_LoadMUS(path.c_str())) {
            double d = Mix_MusicDuration(music);
            Mix_FreeMusic(music);
            if (d > 0) return d;
        }
        // Some formats have no duration as music: decode the whole chunk.
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) return std::nullopt;
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &channels);
        // Mix_LoadWAV converts samples to the mixer's output format, so that format gives the
        // rate: 44100 Hz, 2 channels and 16 bits make 176400 bytes per second, and a 352800-byte
        // chunk lasts 2 seconds.
        double bytesPerSecond = double(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
        double d = bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0;
        Mix_FreeChunk(chunk);
        return d;
    }

    std::map<std::string, std::optional<double>> cache;

private:
    bool ownsAudio_ = false;
    bool open_ = false;
};

Decoder& decoder() {
    static Decoder d;
    return d;
}

}  // namespace

std::optional<double> soundLength(const std::string& path) {
    Decoder& d = decoder();
    if (auto it = d.cache.find(path); it != d.cache.end()) return it->second;
    std::optional<double> len = d.measure(path);
    if (!len) log("sound: cannot decode %s: %s", path.c_str(), Mix_GetError());
    // Failures are cached too, so a bad path is tried and logged once until clearSoundLengths().
    d.cache[path] = len;
    return len;
}

void clearSoundLengths() { decoder().cache.clear(); }

}  // namespace eng
