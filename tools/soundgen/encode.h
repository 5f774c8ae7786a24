// MP3 encoding of a synthesized mono buffer with libmp3lame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace snd {

class Buffer;

// Constant-bitrate mono MP3 at 44100 Hz. The first frame carries LAME's Info
// tag with the encoder delay and padding, so gapless decoders give back
// exactly the buffer's samples. Empty on failure (with one log line).
std::vector<uint8_t> encodeMp3(const Buffer& pcm, int kbps);

}  // namespace snd
