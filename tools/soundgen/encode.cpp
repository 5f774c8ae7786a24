/*
 * Turns synthesized mono samples into MP3 bytes with LAME and measures how loud they come out once
 * decoded. Encoding handles the whole buffer in one call, flushes the encoder, then overwrites the
 * first frame with the finished tag. The headroom variant loops over encode, decode and compare,
 * scaling its own copy of the samples between rounds. Failures travel as an empty vector, or as -1
 * from the peak measurement, so callers test for those.
 */
#include "tools/soundgen/encode.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/base/log.h"
#include "tools/soundgen/dsp.h"

namespace snd {
namespace {
// Lets unique_ptr close the encoder on the early returns as well.
struct LameCloser {
    void operator()(lame_global_flags* g) const { lame_close(g); }
};
struct HipCloser {
    void operator()(hip_global_flags* h) const { hip_decode_exit(h); }
};
}  // namespace

std::vector<uint8_t> encodeMp3(const Buffer& pcm, int kbps) {
    std::unique_ptr<lame_global_flags, LameCloser> g(lame_init());
    if (!g) {
        eng::log("soundgen: lame_init failed");
        return {};
    }
    lame_set_in_samplerate(g.get(), kRate);
    lame_set_out_samplerate(g.get(), kRate);
    lame_set_num_channels(g.get(), 1);
    lame_set_mode(g.get(), MONO);
    lame_set_VBR(g.get(), vbr_off);
    lame_set_brate(g.get(), kbps);
    lame_set_quality(g.get(), 2);
    // Must be set before lame_init_params, because it makes LAME reserve the first frame that the
    // tag later replaces.
    lame_set_bWriteVbrTag(g.get(), 1);
    if (lame_init_params(g.get()) < 0) {
        eng::log("soundgen: lame rejected %d kbps mono at %d Hz", kbps, kRate);
        return {};
    }

    const auto& s = pcm.samples();
    const int n = static_cast<int>(s.size());
    // LAME's worst case is 1.25 bytes per sample plus 7200; the extra 4096 leaves room for the
    // flush. 44100 samples give 55125 + 7200 + 4096 = 66421 bytes.
    std::vector<uint8_t> out(static_cast<size_t>(n) * 5 / 4 + 7200 + 4096);
    int used = lame_encode_buffer_ieee_float(g.get(), s.data(), s.data(), n, out.data(),
                                             static_cast<int>(out.size()));
    if (used < 0) {
        eng::log("soundgen: lame_encode_buffer failed (%d)", used);
        return {};
    }
    const int flushed = lame_encode_flush(g.get(), out.data() + used, static_cast<int>(out.size()) - used);
    if (flushed < 0) {
        eng::log("soundgen: lame_encode_flush failed (%d)", flushed);
        return {};
    }
    out.resize(static_cast<size_t>(used + flushed));

    // LAME left an empty frame at the very start; the finished Info tag goes there.
    unsigned char tag[2880];
    // Fetched only after the flush, when the totals and padding that the tag records are final.
    const size_t tagSize = lame_get_lametag_frame(g.get(), tag, sizeof tag);
    if (tagSize == 0 || tagSize > sizeof tag || tagSize > out.size()) {
        eng::log("soundgen: no room for the LAME tag (%zu bytes)", tagSize);
        return {};
    }
    std::memcpy(out.data(), tag, tagSize);
    return out;
}

double decodedPeak(const std::vector<uint8_t>& mp3) {
    std::unique_ptr<hip_global_flags, HipCloser> hip(hip_decode_init());
    if (!hip || mp3.empty()) return -1.0;
    // One frame at most per call; a call without new bytes gives the next one.
    short left[1152 * 2], right[1152 * 2];
    // hip_decode1 takes a non-const pointer, hence the copy.
    std::vector<unsigned char> bytes(mp3.begin(), mp3.end());
    int peak = 0;
    long frames = 0;
    auto take = [&](int n) {
        ++frames;
        for (int i = 0; i < n; ++i) peak = std::max(peak, std::abs(int(left[i])));
    };
    constexpr size_t kChunk = 4096;
    // A chunk can hold several frames: at 128 kbps one takes about 418 bytes, so 4096 bytes hold
    // more than nine. The surplus queues up in the decoder for the loop below.
    for (size_t at = 0; at < bytes.size(); at += kChunk) {
        const int n =
            hip_decode1(hip.get(), bytes.data() + at, std::min(kChunk, bytes.size() - at), left, right);
        if (n < 0) return -1.0;
        if (n > 0) take(n);
    }
    // The decoder still holds frames; a frame without samples (the Info tag)
    // also answers 0, so stop only after a few empty answers in a row.
    for (int empty = 0; empty < 3;) {
        const int n = hip_decode1(hip.get(), bytes.data(), 0, left, right);
        if (n < 0) return -1.0;
        if (n == 0) {
            ++empty;
            continue;
        }
        empty = 0;
        take(n);
    }
    // Silence that decodes gives 0, while data without a single decoded frame gives -1. Samples
    // are 16-bit, so overshoot past full scale still reads as about 1.0.
    return frames > 0 ? peak / 32768.0 : -1.0;
}

std::vector<uint8_t> encodeMp3WithHeadroom(Buffer pcm, int kbps, double maxPeak, const char* name) {
    for (int attempt = 0; attempt < 6; ++attempt) {
        std::vector<uint8_t> mp3 = encodeMp3(pcm, kbps);
        if (mp3.empty()) return mp3;
        const double peak = decodedPeak(mp3);
        if (peak < 0) {
            eng::log("soundgen: %s does not decode", name);
            return {};
        }
        if (peak <= maxPeak) return mp3;
        // Aim a little under the limit, since the overshoot moves with the level.
        const double k = maxPeak / peak * 0.98;
        eng::log("soundgen: %s decodes to a peak of %.2f dBFS; %.2f dB quieter", name, 20 * std::log10(peak),
                 -20 * std::log10(k));
        // The gain builds up in `pcm`, and each round encodes these samples afresh, not the lossy
        // output. A peak of 0.95 against a limit of 0.891 gives k = 0.919, about 0.73 dB down.
        for (float& v : pcm.samples()) v = static_cast<float>(v * k);
    }
    eng::log("soundgen: %s still peaks over %.2f dBFS", name, 20 * std::log10(maxPeak));
    return {};
}

}  // namespace snd
