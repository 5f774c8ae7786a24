// Reads a PNG as stored, 8-bit RGBA, without premultiplying (so transparent
// pixels keep whatever colour the file holds).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace arttest {

struct Rgba {
    uint8_t r, g, b, a;
};

struct Png {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> px;  // w * h * 4, top row first
    bool ok() const { return w > 0 && h > 0; }
    // (x, y) in picture pixels, y from the top.
    Rgba at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * w + x) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
    // Design-unit offset from the picture centre, y up (as the game places things).
    Rgba atOffset(double dx, double dy) const;
};

// Empty Png (w == 0) if the file is missing or corrupt.
Png readPng(const std::string& path);

std::string assetPath(const std::string& name);

}  // namespace arttest
