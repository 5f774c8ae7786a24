// pixman images over textures, and tinted copies of textures, kept between
// frames. Keys carry the texture's serial, so a texture freed and another
// made at the same address never share an entry.
#pragma once

#include <pixman.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/picture/texture.h"

namespace eng {

struct SourcePixels {
    pixman_image_t* image = nullptr;  // the whole texture, owned by the cache
    uint32_t* data = nullptr;
    int width = 0, height = 0;
    pixman_format_code_t format = PIXMAN_a8r8g8b8;
};

class TextureImages {
  public:
    TextureImages() = default;
    ~TextureImages();
    TextureImages(const TextureImages&) = delete;
    TextureImages& operator=(const TextureImages&) = delete;

    // The texture's pixels, multiplied channel by channel by `tint` unless it
    // is white. (Opacity stays with the caller's mask: copies per opacity
    // would spread shared pictures over many buffers and lose the caches.)
    SourcePixels get(const Texture& tex, Color3B tint);

    size_t tintedCount() const { return tinted_.size(); }
    // Called before a tinted copy's pixels are freed (not when the cache itself goes).
    void setBeforeDrop(std::function<void()> f) { beforeDrop_ = std::move(f); }

  private:
    struct Plain {
        const Texture* texture;
        const uint32_t* data;
        int width, height;
        bool opaque;
        pixman_image_t* image;
    };
    struct TintKey {
        uint64_t serial, revision;
        uint32_t rgb;
        bool operator==(const TintKey&) const = default;
    };
    struct TintHash {
        size_t operator()(const TintKey& k) const {
            return std::hash<uint64_t>()(k.serial * 0x9E3779B97F4A7C15ull ^ k.revision * 31 ^ k.rgb);
        }
    };
    struct Tinted {
        std::vector<uint32_t> pixels;
        pixman_image_t* image = nullptr;
        int width = 0, height = 0;
        bool opaque = false;
        uint64_t lastUse = 0;
    };

    SourcePixels plain(const Texture& tex);
    SourcePixels tinted(const Texture& tex, Color3B tint);
    void evictTinted(size_t incomingBytes);

    std::unordered_map<uint64_t, Plain> plain_;
    std::unordered_map<TintKey, Tinted, TintHash> tinted_;
    size_t tintedBytes_ = 0;
    uint64_t clock_ = 0;
    std::function<void()> beforeDrop_;
};

// Exact per-channel multiply of one premultiplied pixel by a tint.
inline uint32_t tintPixel(uint32_t p, Color3B t) {
    auto mul = [](uint32_t c, uint32_t f) { return (c * f + 127) / 255; };
    return (p & 0xff000000u) | (mul((p >> 16) & 0xff, t.r) << 16) | (mul((p >> 8) & 0xff, t.g) << 8) |
           mul(p & 0xff, t.b);
}

}  // namespace eng
