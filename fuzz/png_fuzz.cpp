// Any bytes through the PNG decoder and the start check's PNG reader: a
// texture, when there is one, holds exactly width x height pixels, has the
// size the check read, and encodes again.
#include <cstdint>
#include <cstdlib>

#include "desktop/art_check.h"
#include "engine/picture/picture.h"
#include "fuzz/quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    eng::TexturePtr tex = eng::decodePng(data, size, "fuzz.png");
    const std::string problem = desk::pngProblem(std::vector<uint8_t>(data, data + size), 2, 2);
    if (!tex) return 0;
    // Passed by the start check as a 2 x 2 picture, it decodes to that size.
    if (problem.empty() && (tex->width != 2 || tex->height != 2)) std::abort();
    if (tex->width <= 0 || tex->height <= 0) std::abort();
    if (tex->pixels().size() != size_t(tex->width) * size_t(tex->height)) std::abort();
    if (size_t(tex->width) * size_t(tex->height) <= 256 * 256 &&
        eng::encodePng(tex->width, tex->height, tex->pixels().data()).empty())
        std::abort();
    return 0;
}
