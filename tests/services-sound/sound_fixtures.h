// Small sound files made by the tests: a PCM WAV written by hand (the
// format is a 44-byte header and the samples) and an MP3 through libmp3lame.
#pragma once

#include <lame/lame.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace eng::testing_support {

inline std::vector<int16_t> sine(int rate, double seconds) {
    std::vector<int16_t> s(size_t(std::lround(rate * seconds)));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = int16_t(8000 * std::sin(2 * std::numbers::pi * 440 * double(i) / rate));
    return s;
}

// Mono 16-bit PCM.
inline void writeWav(const std::string& path, double seconds, int rate = 22050) {
    std::vector<int16_t> samples = sine(rate, seconds);
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t data = uint32_t(samples.size() * 2);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    u32(o, 36 + data);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);  // PCM
    u16(o, 1);  // mono
    u32(o, uint32_t(rate));
    u32(o, uint32_t(rate * 2));
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, data);
    o.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(data));
}

// Mono 44100 Hz constant bit rate, without the gapless tag, so decoders
// add the encoder's delay and padding (up to a few frames).
inline bool writeMp3(const std::string& path, double seconds) {
    std::vector<int16_t> pcm = sine(44100, seconds);
    lame_global_flags* gf = lame_init();
    lame_set_num_channels(gf, 1);
    lame_set_in_samplerate(gf, 44100);
    lame_set_mode(gf, MONO);
    lame_set_brate(gf, 64);
    lame_set_bWriteVbrTag(gf, 0);
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        return false;
    }
    std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200 + 7200);
    int n = lame_encode_buffer(gf, pcm.data(), pcm.data(), int(pcm.size()), out.data(), int(out.size()));
    int m = n < 0 ? -1 : lame_encode_flush(gf, out.data() + n, int(out.size()) - n);
    lame_close(gf);
    if (n < 0 || m < 0) return false;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), n + m);
    return true;
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace eng::testing_support
