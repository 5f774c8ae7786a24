// Any bytes through the PNG decoder, the start check's PNG reader and the
// load that decodes on first use: a texture, when there is one, holds exactly
// width x height pixels, has the size the check read, and encodes again; a
// loaded one has the pixels of the decoder, or transparent ones where the
// decoder refuses the data.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "desktop/art_check.h"
#include "engine/picture/picture.h"
#include "fuzz/quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    eng::TexturePtr tex = eng::decodePng(data, size, "fuzz.png");
    const std::string problem = desk::pngProblem(std::vector<uint8_t>(data, data + size), 2, 2);
    if (eng::TexturePtr lazy = eng::loadPng(std::vector<uint8_t>(data, data + size), "fuzz.png")) {
        if (lazy->width <= 0 || lazy->height <= 0 || lazy->decoded()) std::abort();
        const eng::Pixels& px = lazy->pixels();
        if (px.size() != size_t(lazy->width) * size_t(lazy->height)) std::abort();
        if (tex ? px != tex->pixels() || lazy->opaque() != tex->opaque()
                : lazy->opaque() || !std::all_of(px.begin(), px.end(), [](uint32_t p) { return p == 0; }))
            std::abort();
    }
    // What the start check passes, the game can decode.
    if (problem.empty() && !tex) std::abort();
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
