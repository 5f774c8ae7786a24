// The pictures level 7 finds in the writable folder, written the way level 6
// leaves its baked pizza: drawn into a window-sized target and saved as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/files/file_utils.h"
#include "engine/picture/picture.h"
#include "engine/render/render_texture.h"
#include "engine/scene/sprite.h"
#include "tests/media-support/png_chunks.h"

namespace level7test {

struct Piece {
    const char* picture;
    eng::Vec2 pos;
    float rotation = 0;
};

// "pizza_baked.png" at (512, 419) with `toppings` on it, on a transparent
// 1024 x 768 picture saved at `path`.
inline bool writeBakedPizza(const std::string& path, const std::vector<Piece>& toppings = {}) {
    eng::RenderTexture* canvas = eng::RenderTexture::create(1024, 768);
    canvas->retain();
    canvas->beginWithClear(0, 0, 0, 0);
    std::vector<Piece> pieces{{"pizza_baked.png", {512, 419}}};
    pieces.insert(pieces.end(), toppings.begin(), toppings.end());
    for (const Piece& p : pieces) {
        eng::Sprite* s = eng::Sprite::create(p.picture);
        s->retain();
        s->setPosition(p.pos);
        s->setRotation(p.rotation);
        s->visit(canvas->renderer());
        s->release();
    }
    canvas->end();
    const bool ok = canvas->saveToFile(path);
    canvas->release();
    return ok;
}

// A picture of one straight colour.
inline bool writeFilledPicture(const std::string& path, int width, int height, eng::Color4B c) {
    const std::vector<uint32_t> pixels(size_t(width) * size_t(height), eng::premultiply(c.r, c.g, c.b, c.a));
    return eng::savePng(path, width, height, pixels.data());
}

// Bytes that are no PNG.
inline bool writeJunk(const std::string& path) {
    const std::string junk = "\x89PNG\r\n\x1a\n this is not a picture";
    return eng::writeFileAtomically(path, junk.data(), junk.size());
}

// A window-sized PNG whose chunks are all whole but whose pixel data is no
// zlib stream: only decoding it shows that it is broken.
inline bool writeUndecodable(const std::string& path) {
    const std::vector<uint32_t> pixels(1024 * 768, 0xff804020u);
    const std::vector<uint8_t> png = eng::testing_support::withIdat(
        eng::encodePng(1024, 768, pixels.data()), [](std::vector<uint8_t> data) {
            std::fill(data.begin(), data.end(), uint8_t(0x55));
            return data;
        });
    return eng::writeFileAtomically(path, png);
}

}  // namespace level7test
