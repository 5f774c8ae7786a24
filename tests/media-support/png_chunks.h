// PNG bytes taken apart at their chunks, for tests of files damaged inside.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng::testing_support {

inline uint32_t be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
inline void putBe32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24), p[1] = uint8_t(v >> 16), p[2] = uint8_t(v >> 8), p[3] = uint8_t(v);
}

// `png` with its first IDAT chunk's data replaced by `change(data)` and the
// chunk's length and checksum made right again: whole to the chunk walk,
// bad only inside the compressed stream.
inline std::vector<uint8_t> withIdat(
    const std::vector<uint8_t>& png,
    const std::function<std::vector<uint8_t>(std::vector<uint8_t>)>& change) {
    size_t at = 8;
    while (at + 12 <= png.size()) {
        const uint32_t length = be32(&png[at]);
        if (std::string(reinterpret_cast<const char*>(&png[at + 4]), 4) == "IDAT") {
            std::vector<uint8_t> data =
                change({png.begin() + long(at + 8), png.begin() + long(at + 8 + length)});
            std::vector<uint8_t> out(png.begin(), png.begin() + long(at));
            std::vector<uint8_t> chunk(12 + data.size());
            putBe32(chunk.data(), uint32_t(data.size()));
            std::copy_n(&png[at + 4], 4, chunk.begin() + 4);
            std::copy(data.begin(), data.end(), chunk.begin() + 8);
            putBe32(&chunk[8 + data.size()], uint32_t(crc32(0, chunk.data() + 4, uInt(data.size() + 4))));
            out.insert(out.end(), chunk.begin(), chunk.end());
            out.insert(out.end(), png.begin() + long(at + 12 + length), png.end());
            return out;
        }
        at += 12 + length;
    }
    ADD_FAILURE() << "no IDAT";
    return png;
}

// IDAT data that inflates to garbage.
inline std::vector<uint8_t> scrambled(std::vector<uint8_t> d) {
    for (size_t i = 2; i < d.size(); ++i) d[i] = uint8_t(d[i] * 31 + 7);
    return d;
}

}  // namespace eng::testing_support
