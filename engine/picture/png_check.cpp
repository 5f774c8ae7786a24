// The chunk walk behind pngProblem(): every chunk whole and its checksum right.
#include <zlib.h>

#include <algorithm>
#include <string_view>

#include "engine/picture/picture.h"

namespace eng {
namespace {

// PNG stores numbers high byte first: the bytes 0, 0, 1, 0 make 256.
uint32_t be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

}  // namespace

// Both sides are set once the first chunk passes, and stay set if a later chunk turns out damaged.
std::string pngProblem(const uint8_t* data, size_t size, int& width, int& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 8 || !std::equal(kSignature, kSignature + 8, data)) return "is not a PNG";
    size_t at = 8;
    bool first = true;
    while (true) {
        // A chunk has at least 12 bytes: length, type and checksum, four each. `at` never passes
        // `size`, so the subtraction cannot wrap.
        if (size - at < 12) return "is cut short";
        const uint8_t* chunk = data + at;
        const uint32_t length = be32(chunk);
        // Compared with what is left, not added to `at`, so a huge length cannot overflow.
        if (length > size - at - 12) return "is cut short";
        const std::string_view type(reinterpret_cast<const char*>(chunk + 4), 4);
        // The checksum covers type and data, but not the length.
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), chunk + 4, length + 4);
        if (crc != be32(chunk + 8 + length))
            return "is damaged (a " + std::string(type) + " chunk's check fails)";
        if (first) {
            if (type != "IHDR" || length != 13) return "is damaged (no IHDR first)";
            width = int(std::min<uint32_t>(be32(chunk + 8), 1u << 30));
            height = int(std::min<uint32_t>(be32(chunk + 12), 1u << 30));
            first = false;
        }
        at += 12 + size_t(length);
        if (type == "IEND") return {};
    }
}

}  // namespace eng
