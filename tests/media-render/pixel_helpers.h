// Small textures and pixel probes shared by the drawing tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/picture/texture.h"

namespace eng::testing_support {

using Rgba = std::array<uint8_t, 4>;

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kClear{0, 0, 0, 0};

// Packs into 0xAARRGGBB, the layout of texture pixels: {10, 20, 30, 255} becomes 0xff0a141e.
// Nothing is premultiplied here, so a translucent colour has to come already multiplied by its
// alpha.
inline uint32_t argb(Rgba c) {
    return (uint32_t{c[3]} << 24) | (uint32_t{c[0]} << 16) | (uint32_t{c[1]} << 8) | c[2];
}

// size x size pixels: red top-left, green top-right, blue bottom-left, white
// bottom-right (as seen on screen, y up).
inline std::shared_ptr<Texture> quadrants(int size = 16) {
    auto t = std::make_shared<Texture>();
    t->name = "quadrants";
    t->width = t->height = size;
    t->setOpaque(true);
    t->pixels().resize(size_t(size * size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Row 0 is the top of the picture, so y runs down here while Probe counts up. At size
            // 16, rows 0..7 are red and green, rows 8..15 blue and white.
            bool right = x >= size / 2, bottom = y >= size / 2;
            Rgba c = bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
            t->pixels()[size_t(y * size + x)] = argb(c);
        }
    }
    return t;
}

inline std::shared_ptr<Texture> solid(int w, int h, Rgba c) {
    auto t = std::make_shared<Texture>();
    t->name = "solid";
    t->width = w;
    t->height = h;
    // The flag follows the fill colour alone; a caller that writes translucent texels later has to
    // reset it.
    t->setOpaque(c[3] == 255);
    t->pixels().assign(size_t(w * h), argb(c));
    return t;
}

inline ::testing::AssertionResult near(Rgba got, Rgba want, int tol = 2) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(int(got[size_t(i)]) - int(want[size_t(i)])) > tol) {
            return ::testing::AssertionFailure()
                   << "got (" << int(got[0]) << "," << int(got[1]) << "," << int(got[2]) << "," << int(got[3])
                   << ") want (" << int(want[0]) << "," << int(want[1]) << "," << int(want[2]) << ","
                   << int(want[3]) << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

struct Probe {
    int x, y;  // pixels from the bottom left
    Rgba expected;
};

}  // namespace eng::testing_support
