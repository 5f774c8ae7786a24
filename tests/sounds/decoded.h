// Decoding a sound file the way the game does (SDL2_mixer), plus the few
// measurements the sound checks make on the result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundcheck {

// Opens the mixer once, on the dummy driver, at 44100 Hz. False if it cannot.
bool openMixer();

struct Decoded {
    bool ok = false;
    int rate = 0;
    int channels = 0;
    double seconds = 0.0;     // from the chunk's byte length and the mixer format
    std::vector<float> mono;  // first channel, scaled to [-1, 1]
};

Decoded decode(const std::string& path);

// Largest absolute sample in [from, to) seconds (clamped to the file).
float peakBetween(const Decoded& d, double from, double to);
// Root mean square of the first and of the last `seconds` of the samples.
double rmsHead(const std::vector<float>& s, double seconds, int rate);
double rmsTail(const std::vector<float>& s, double seconds, int rate);
// The jump from the last sample back to the first, divided by the largest
// step between neighbouring samples that is not an outlier (the 99.9th
// percentile). Above 1 the seam is a step the sound itself never makes.
double seamJumpRatio(const std::vector<float>& s);

}  // namespace soundcheck
