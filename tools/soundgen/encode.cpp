#include "tools/soundgen/encode.h"

#include <lame/lame.h>

#include <cstring>
#include <memory>

#include "engine/base/log.h"
#include "tools/soundgen/dsp.h"

namespace snd {
namespace {
struct LameCloser {
    void operator()(lame_global_flags* g) const { lame_close(g); }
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
    lame_set_bWriteVbrTag(g.get(), 1);
    if (lame_init_params(g.get()) < 0) {
        eng::log("soundgen: lame rejected %d kbps mono at %d Hz", kbps, kRate);
        return {};
    }

    const auto& s = pcm.samples();
    const int n = static_cast<int>(s.size());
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
    const size_t tagSize = lame_get_lametag_frame(g.get(), tag, sizeof tag);
    if (tagSize == 0 || tagSize > sizeof tag || tagSize > out.size()) {
        eng::log("soundgen: no room for the LAME tag (%zu bytes)", tagSize);
        return {};
    }
    std::memcpy(out.data(), tag, tagSize);
    return out;
}

}  // namespace snd
