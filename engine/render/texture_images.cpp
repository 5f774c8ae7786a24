#include "engine/render/texture_images.h"

namespace eng {
namespace {

constexpr size_t kMaxPlain = 1024;
constexpr size_t kMaxTintedBytes = 64u << 20;
constexpr size_t kMaxTinted = 512;

pixman_image_t* wrap(const uint32_t* data, int w, int h, bool opaque) {
    pixman_image_t* img = pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, w, h,
                                                   const_cast<uint32_t*>(data), w * 4);
    if (img) {
        pixman_image_set_filter(img, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        pixman_image_set_repeat(img, PIXMAN_REPEAT_NONE);
    }
    return img;
}

}  // namespace

TextureImages::~TextureImages() {
    for (auto& [k, p] : plain_) pixman_image_unref(p.image);
    for (auto& [k, t] : tinted_) pixman_image_unref(t.image);
}

SourcePixels TextureImages::get(const Texture& tex, Color3B tint) {
    if (tint == Color3B::white()) return plain(tex);
    return tinted(tex, tint);
}

SourcePixels TextureImages::plain(const Texture& tex) {
    auto it = plain_.find(tex.serial);
    if (it != plain_.end()) {
        const Plain& p = it->second;
        if (p.texture == &tex && p.data == tex.pixels.data() && p.width == tex.width &&
            p.height == tex.height && p.opaque == tex.opaque) {
            return {p.image, const_cast<uint32_t*>(p.data), p.width, p.height,
                    p.opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8};
        }
        pixman_image_unref(p.image);
        plain_.erase(it);
    }
    if (plain_.size() >= kMaxPlain) {
        for (auto& [k, p] : plain_) pixman_image_unref(p.image);
        plain_.clear();
    }
    pixman_image_t* img = wrap(tex.pixels.data(), tex.width, tex.height, tex.opaque);
    if (!img) return {};
    plain_[tex.serial] = Plain{&tex, tex.pixels.data(), tex.width, tex.height, tex.opaque, img};
    return {img, const_cast<uint32_t*>(tex.pixels.data()), tex.width, tex.height,
            tex.opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8};
}

SourcePixels TextureImages::tinted(const Texture& tex, Color3B tint) {
    TintKey key{tex.serial, tex.revision, (uint32_t{tint.r} << 16) | (uint32_t{tint.g} << 8) | tint.b};
    auto it = tinted_.find(key);
    if (it == tinted_.end() || it->second.width != tex.width || it->second.height != tex.height) {
        if (it != tinted_.end()) {
            tintedBytes_ -= it->second.pixels.size() * 4;
            pixman_image_unref(it->second.image);
            tinted_.erase(it);
        }
        size_t bytes = tex.pixels.size() * 4;
        evictTinted(bytes);
        Tinted t;
        t.pixels.resize(tex.pixels.size());
        for (size_t i = 0; i < tex.pixels.size(); ++i) t.pixels[i] = tintPixel(tex.pixels[i], tint);
        t.width = tex.width;
        t.height = tex.height;
        t.opaque = tex.opaque;
        t.image = wrap(t.pixels.data(), t.width, t.height, t.opaque);
        if (!t.image) return {};
        tintedBytes_ += bytes;
        it = tinted_.emplace(key, std::move(t)).first;
    }
    Tinted& t = it->second;
    t.lastUse = ++clock_;
    return {t.image, t.pixels.data(), t.width, t.height, t.opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8};
}

void TextureImages::evictTinted(size_t incomingBytes) {
    while (!tinted_.empty() &&
           (tintedBytes_ + incomingBytes > kMaxTintedBytes || tinted_.size() >= kMaxTinted)) {
        auto oldest = tinted_.begin();
        for (auto it = tinted_.begin(); it != tinted_.end(); ++it) {
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        }
        tintedBytes_ -= oldest->second.pixels.size() * 4;
        pixman_image_unref(oldest->second.image);
        tinted_.erase(oldest);
    }
}

}  // namespace eng
