// How the recording backend learns how long a file plays. The engine's sound
// core decodes nothing itself; whoever installs the backend gives it a probe
// (engine/sound/sdl/sdl_sound_length.h decodes through SDL2_mixer).
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace eng {

// Seconds, or nullopt when the file cannot be decoded (then it is "missing").
using SoundLengthProbe = std::function<std::optional<double>(const std::string& path)>;

}  // namespace eng
