/*
 * Loads a sound through SDL_mixer into one channel of float samples and measures loudness and loop
 * seams on them. Decoding opens the mixer on first use and reads the chunk in the mixer's output
 * format, not the file's own. The measurements work on the samples alone and need no mixer.
 */
#include "tests/sounds/decoded.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace soundcheck {

bool openMixer() {
    // The static runs this once; a failure is remembered too, so later calls do not try again.
    static const bool opened = [] {
        // SDL reads this variable when audio starts, so it must be set before SDL_Init.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_AUDIO) != 0) return false;
        Mix_Init(MIX_INIT_MP3);
        return Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }();
    return opened;
}

Decoded decode(const std::string& path) {
    Decoded d;
    if (!openMixer()) return d;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels)) return d;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return d;
    const int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    // With 16-bit stereo a frame is 4 bytes, so 176400 bytes give 44100 frames, one second at
    // 44100 Hz.
    const size_t frames = chunk->alen / static_cast<size_t>(bytesPerSample * channels);
    d.mono.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        const Uint8* p = chunk->abuf + i * static_cast<size_t>(bytesPerSample * channels);
        if (SDL_AUDIO_ISFLOAT(format)) {
            float v;
            std::memcpy(&v, p, sizeof v);
            d.mono[i] = v;
        } else {
            int16_t v;
            std::memcpy(&v, p, sizeof v);
            d.mono[i] = v / 32768.0f;
        }
    }
    Mix_FreeChunk(chunk);
    // Set only at the end, so every early return hands back ok as false with no samples.
    d.ok = true;
    d.rate = rate;
    d.channels = channels;
    d.seconds = double(frames) / rate;
    return d;
}

float peakBetween(const Decoded& d, double from, double to) {
    // Negative times are raised to 0 before the cast, and a range wholly past the end becomes
    // empty and gives 0.
    const size_t a = std::min(d.mono.size(), static_cast<size_t>(std::max(0.0, from) * d.rate));
    const size_t b = std::min(d.mono.size(), static_cast<size_t>(std::max(0.0, to) * d.rate));
    float m = 0.0f;
    for (size_t i = a; i < b; ++i) m = std::max(m, std::fabs(d.mono[i]));
    return m;
}

namespace {
double rms(const float* p, size_t n) {
    if (n == 0) return 0.0;
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) sum += double(p[i]) * p[i];
    return std::sqrt(sum / double(n));
}
}  // namespace

double rmsHead(const std::vector<float>& s, double seconds, int rate) {
    return rms(s.data(), std::min(s.size(), static_cast<size_t>(seconds * rate)));
}

double rmsTail(const std::vector<float>& s, double seconds, int rate) {
    // Capping n at the size keeps the start pointer from falling before the first sample.
    const size_t n = std::min(s.size(), static_cast<size_t>(seconds * rate));
    return rms(s.data() + s.size() - n, n);
}

double seamJumpRatio(const std::vector<float>& s) {
    if (s.size() < 2) return 0.0;
    std::vector<float> steps(s.size() - 1);
    for (size_t i = 0; i + 1 < s.size(); ++i) steps[i] = std::fabs(s[i + 1] - s[i]);
    // For 10000 steps k is 9990; it stays below the size, even for a single step, where it is 0.
    const size_t k = steps.size() * 999 / 1000;
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(k), steps.end());
    // The floor keeps a silent sound from dividing by zero.
    const double typical = std::max(steps[k], 1e-6f);
    return std::fabs(s.front() - s.back()) / typical;
}

}  // namespace soundcheck
