// Any bytes through the PNG decoder: a texture, when there is one, holds
// exactly width x height pixels and encodes again.
#include <cstdint>
#include <cstdlib>

#include "engine/picture/picture.h"
#include "fuzz/quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    eng::TexturePtr tex = eng::decodePng(data, size, "fuzz.png");
    if (!tex) return 0;
    if (tex->width <= 0 || tex->height <= 0) std::abort();
    if (tex->pixels.size() != size_t(tex->width) * size_t(tex->height)) std::abort();
    if (size_t(tex->width) * size_t(tex->height) <= 256 * 256 &&
        eng::encodePng(tex->width, tex->height, tex->pixels.data()).empty())
        std::abort();
    return 0;
}
