// A decoded picture: premultiplied pixels in pixman's native a8r8g8b8 layout
// (one uint32 per pixel, row-major, top row first). Shared by sprites.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct Texture {
    std::string name;  // file name it was loaded from, or a generated name
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // width * height, premultiplied ARGB

    bool empty() const { return width <= 0 || height <= 0; }
};

using TexturePtr = std::shared_ptr<const Texture>;

// Loads a picture by file name through the asset search list, cached by name.
// A missing or undecodable file logs one line naming it and returns nullptr.
TexturePtr loadPicture(const std::string& name);

}  // namespace eng
