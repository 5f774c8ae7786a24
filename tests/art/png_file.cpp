/*
 * Decodes a PNG into plain RGBA bytes with libspng and samples it by offset from the centre; width
 * and height are set only after a full decode, which is what ok() tests.
 */
#include "tests/art/png_file.h"

#include <spng.h>

#include <cmath>
#include <cstdio>

namespace arttest {

Rgba Png::atOffset(double dx, double dy) const {
    // Floor rather than a bare cast, which would turn -0.5 into 0 and count it as inside the
    // picture.
    const int x = static_cast<int>(std::floor(w / 2.0 + dx));
    const int y = static_cast<int>(std::floor(h / 2.0 - dy));
    if (x < 0 || y < 0 || x >= w || y >= h) return {0, 0, 0, 0};
    return at(x, y);
}

Png readPng(const std::string& path) {
    Png out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    spng_ctx* ctx = spng_ctx_new(0);
    spng_set_png_file(ctx, f);
    spng_ihdr ihdr;
    size_t size = 0;
    if (spng_get_ihdr(ctx, &ihdr) == 0 && spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) == 0) {
        out.px.resize(size);
        if (spng_decode_image(ctx, out.px.data(), size, SPNG_FMT_RGBA8, 0) == 0) {
            out.w = static_cast<int>(ihdr.width);
            out.h = static_cast<int>(ihdr.height);
        } else {
            // Drops the partly filled buffer, so a failed decode returns an empty picture.
            out.px.clear();
        }
    }
    spng_ctx_free(ctx);
    std::fclose(f);
    return out;
}

std::string assetPath(const std::string& name) {
    return std::string(CRUSTLING_ASSETS_DIR) + "/" + name;
}

}  // namespace arttest
