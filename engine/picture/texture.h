// A decoded picture: premultiplied pixels in pixman's native a8r8g8b8 layout
// (one uint32 per pixel, row-major, top row first). Shared by sprites.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// A number no other texture object of this run carries; renderers key their
// caches by it so a recycled address never hits a stale entry.
inline uint64_t nextTextureSerial() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

struct Texture {
    std::string name;  // file name it was loaded from, or a generated name
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // width * height, premultiplied ARGB
    // True when every pixel has alpha 255 (lets the renderer copy instead of blend).
    bool opaque = false;
    // Bumped by whoever changes `pixels` after creation (render targets do);
    // the renderer's tinted and resampled copies are keyed by it.
    uint64_t revision = 0;
    uint64_t serial = nextTextureSerial();

    bool empty() const { return width <= 0 || height <= 0; }
};

using TexturePtr = std::shared_ptr<const Texture>;

// Loads a picture by file name through the asset search list, cached by name.
// A missing or undecodable file logs one line naming it and returns nullptr.
TexturePtr loadPicture(const std::string& name);

}  // namespace eng
