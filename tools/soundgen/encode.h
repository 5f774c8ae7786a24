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

// The largest absolute sample of `mp3` decoded with LAME's own decoder, in
// [0, 1] (full scale is 1; the encoder can overshoot its input). -1 if the
// data does not decode.
double decodedPeak(const std::vector<uint8_t>& mp3);

// Encodes as encodeMp3 and, when the decoded peak is above `maxPeak`, scales
// the samples down by the overshoot and encodes again, until it is not.
// Sounds already under it come out exactly as encodeMp3 makes them.
std::vector<uint8_t> encodeMp3WithHeadroom(Buffer pcm, int kbps, double maxPeak, const char* name);

}  // namespace snd
