/*
 * Builds the frame's data in memory, with no image files read: a gradient background, six shaded
 * discs in different colours and the rows that place them. Textures hold packed 32-bit pixels with
 * alpha in the top byte, and the discs' colours are premultiplied by that alpha. Rows refer to
 * discs by index, so the textures have to be made before the rows are laid out. All randomness
 * comes from one generator started from the seed, so with the same standard library a seed gives
 * the same frame again.
 */
#include "bench/draw/frame_list.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace bench {
namespace {

// A soft-edged disc with a coloured ring: opaque middle, transparent corners.
std::shared_ptr<eng::Texture> disc(int size, uint8_t r, uint8_t g, uint8_t b) {
    auto t = std::make_shared<eng::Texture>();
    t->name = "disc";
    t->width = t->height = size;
    t->pixels().resize(size_t(size * size));
    // Pixel centres lie on whole numbers, so size 120 gives a centre of 59.5 and a radius of 59,
    // which leaves the outermost pixels clear.
    float c = (size - 1) / 2.0f, radius = size / 2.0f - 1;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x - c, y - c);
            // Coverage falls from 1 to 0 over the last pixel of the radius: at radius 59, a
            // distance of 58.25 gives 0.75.
            float a = std::clamp(radius - d, 0.0f, 1.0f);
            float shade = 0.6f + 0.4f * float(x) / float(size);
            // Scaling by `a` premultiplies the colour. Halfway across, the shade is 0.8, so a
            // channel of 200 becomes 160 where the disc is solid.
            auto ch = [&](uint8_t v) { return uint32_t(v * shade * a + 0.5f); };
            t->pixels()[size_t(y * size + x)] =
                (uint32_t(a * 255 + 0.5f) << 24) | (ch(r) << 16) | (ch(g) << 8) | ch(b);
        }
    }
    return t;
}

}  // namespace

FrameList makeFrameList(unsigned seed) {
    FrameList f;
    f.background = std::make_shared<eng::Texture>();
    f.background->name = "background";
    f.background->width = FrameList::kWidth;
    f.background->height = FrameList::kHeight;
    f.background->setOpaque(true);
    f.background->pixels().resize(size_t(FrameList::kWidth * FrameList::kHeight));
    for (int y = 0; y < FrameList::kHeight; ++y) {
        for (int x = 0; x < FrameList::kWidth; ++x) {
            // Red grows with x and green with y, each reaching 254 at most because the division is
            // by the full side. Alpha is 0xff throughout, as setOpaque(true) promises.
            f.background->pixels()[size_t(y * FrameList::kWidth + x)] =
                0xff000000u | (uint32_t(x * 255 / FrameList::kWidth) << 16) |
                (uint32_t(y * 255 / FrameList::kHeight) << 8) | 0x40;
        }
    }
    const uint8_t colours[6][3] = {{230, 60, 40},  {250, 200, 40}, {60, 180, 70},
                                   {40, 120, 230}, {200, 90, 200}, {240, 240, 240}};
    for (auto& c : colours) f.textures.push_back(disc(120, c[0], c[1], c[2]));

    std::mt19937 gen(seed);
    // The margin of 60 is half a disc, so an unscaled one stays on the canvas; one scaled by 1.3
    // can reach 18 units past the edge.
    std::uniform_real_distribution<float> ux(60, FrameList::kWidth - 60), uy(60, FrameList::kHeight - 60);
    std::uniform_real_distribution<float> rot(0, 360), sc(0.7f, 1.3f), op(0.5f, 1.0f);
    for (int i = 0; i < 60; ++i) {
        SpriteRow s;
        // Six textures and a turn on every third row mean that only discs 0 and 3 are ever turned.
        s.texture = i % int(f.textures.size());
        s.x = ux(gen);
        s.y = uy(gen);
        bool turned = i % 3 == 0;
        // Unturned rows draw no rotation or scale from the generator. Adding, dropping or
        // reordering a draw changes all the rows after it.
        s.rotation = turned ? rot(gen) : 0;
        s.scale = turned ? sc(gen) : 1;
        // The range 0.5 to 1 maps to 128 to 255, so the cast cannot overflow.
        s.opacity = uint8_t(op(gen) * 255 + 0.5f);
        f.sprites.push_back(s);
    }
    return f;
}

}  // namespace bench
