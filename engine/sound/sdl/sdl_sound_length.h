// How long a sound file plays, decoded once through SDL2_mixer and cached by
// path: the length probe the recording backend is given where real lengths
// matter (headless runs, game tests). The mixer it decodes with is opened
// at the first file, on SDL's dummy driver unless audio is already up (or
// SDL_AUDIODRIVER names another), so it works headless; it stays open for
// the next files until closeSoundLengthMixer() (or the end of the program).
#pragma once

#include <optional>
#include <string>

namespace eng {

// Seconds, or nullopt (and one log line per path) when the file cannot be
// decoded.
std::optional<double> sdlSoundLength(const std::string& path);

// Forgets the cached lengths (a test rewrites a fixture under one name).
void clearSdlSoundLengths();

// Closes the probe's mixer (the next file opens it again). The real player
// calls it before it opens the audio device.
void closeSoundLengthMixer();

}  // namespace eng
