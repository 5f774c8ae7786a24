// The benchmark frame: one opaque full-canvas background and 60 sprites of
// about 120 x 120 with alpha, a third of them rotated and scaled, opacities
// 0.5 to 1. Built once, then drawn by each contender.
#pragma once

#include <memory>
#include <vector>

#include "engine/picture/texture.h"

namespace bench {

struct SpriteRow {
    int texture;     // index into FrameList::textures
    float x, y;      // centre, design units (y up)
    float rotation;  // degrees clockwise
    float scale;
    uint8_t opacity;
};

struct FrameList {
    static constexpr int kWidth = 1024, kHeight = 768;
    std::shared_ptr<eng::Texture> background;
    std::vector<std::shared_ptr<eng::Texture>> textures;
    std::vector<SpriteRow> sprites;
};

FrameList makeFrameList(unsigned seed = 7);

}  // namespace bench
