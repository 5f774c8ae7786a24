/*
 * Answers a texture and tint with a pixman image ready to composite. White goes to plain(), which
 * wraps the texture's own pixels without copying them; other tints go to tinted(), which
 * multiplies the pixels into a copy once and reuses it. Both look in their map first and build
 * only on a miss or a mismatch. The images stay owned by the maps, and a later get() may free one
 * while replacing or evicting entries, so a caller that holds on to one must take its own
 * reference.
 */
#include "engine/render/texture_images.h"

#include <algorithm>

namespace eng {
namespace {

// Limits that trigger dropping. The byte limit is 24 MiB, so six tinted copies of 1024x1024 pixels
// (4 MiB each) just fit.
constexpr size_t kMaxPlain = 1024;
constexpr size_t kMaxTintedBytes = 24u << 20;
constexpr size_t kMaxTinted = 512;

// The image points into `data`, which must outlive it. Rows are taken as tightly packed, w * 4
// bytes apart. The x8 format makes pixman ignore the alpha byte.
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
        // A matching serial is not enough: if the pixel buffer moved or changed size, the old
        // image would read the wrong memory. The revision is not compared, since the image looks
        // at the live pixels and shows later drawing by itself.
        if (p.texture == &tex && p.data == tex.pixels().data() && p.width == tex.width &&
            p.height == tex.height && p.opaque == tex.opaque()) {
            return {p.image, const_cast<uint32_t*>(p.data), p.width, p.height,
                    p.opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8};
        }
        pixman_image_unref(p.image);
        plain_.erase(it);
    }
    // Dropping all wrappers at once is cheap: they own no pixels, so beforeDrop_ is not called
    // either.
    if (plain_.size() >= kMaxPlain) {
        for (auto& [k, p] : plain_) pixman_image_unref(p.image);
        plain_.clear();
    }
    pixman_image_t* img = wrap(tex.pixels().data(), tex.width, tex.height, tex.opaque());
    if (!img) return {};
    plain_[tex.serial] = Plain{&tex, tex.pixels().data(), tex.width, tex.height, tex.opaque(), img};
    return {img, const_cast<uint32_t*>(tex.pixels().data()), tex.width, tex.height,
            tex.opaque() ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8};
}

SourcePixels TextureImages::tinted(const Texture& tex, Color3B tint) {
    // The revision in the key makes a changed texture miss its old copies, which linger until
    // evicted.
    TintKey key{tex.serial, tex.revision, (uint32_t{tint.r} << 16) | (uint32_t{tint.g} << 8) | tint.b};
    auto it = tinted_.find(key);
    if (it == tinted_.end() || it->second.width != tex.width || it->second.height != tex.height) {
        if (it != tinted_.end()) {
            if (beforeDrop_) beforeDrop_();
            tintedBytes_ -= it->second.pixels.size() * 4;
            pixman_image_unref(it->second.image);
            tinted_.erase(it);
        }
        size_t bytes = tex.pixels().size() * 4;
        // Room is made before the new copy goes in: with lastUse still 0 it would count as the
        // oldest and be dropped first.
        evictTinted(bytes);
        Tinted t;
        // One table per channel: the same exact products as tintPixel().
        uint32_t r[256], g[256], b[256];
        // Adding 127 rounds to nearest: 200 tinted by 128 gives (25600 + 127) / 255 = 100. The
        // shifts are done here too, so a pixel needs only three lookups and ORs.
        for (uint32_t c = 0; c < 256; ++c) {
            r[c] = ((c * tint.r + 127) / 255) << 16;
            g[c] = ((c * tint.g + 127) / 255) << 8;
            b[c] = (c * tint.b + 127) / 255;
        }
        t.pixels.reserve(tex.pixels().size());
        for (uint32_t p : tex.pixels()) {
            t.pixels.push_back((p & 0xff000000u) | r[(p >> 16) & 0xff] | g[(p >> 8) & 0xff] | b[p & 0xff]);
        }
        t.width = tex.width;
        t.height = tex.height;
        t.opaque = tex.opaque();
        // The image keeps pointing at the right pixels after the move below, because moving a
        // vector hands over its buffer.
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
    // A copy larger than the whole limit empties the map and is still stored.
    if (tinted_.size() < kMaxTinted && tintedBytes_ + incomingBytes <= kMaxTintedBytes) return;
    if (beforeDrop_) beforeDrop_();
    // Drop the least recently used quarter (or more, until the new copy fits),
    // so colours that change every frame cost no scan per copy.
    std::vector<std::pair<uint64_t, TintKey>> byAge;
    byAge.reserve(tinted_.size());
    for (const auto& [key, t] : tinted_) byAge.emplace_back(t.lastUse, key);
    std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // With 512 copies at least 128 go, even if one would have been enough.
    size_t drop = std::max<size_t>(1, byAge.size() / 4);
    for (size_t i = 0; i < byAge.size(); ++i) {
        if (i >= drop && tintedBytes_ + incomingBytes <= kMaxTintedBytes) break;
        auto it = tinted_.find(byAge[i].second);
        tintedBytes_ -= it->second.pixels.size() * 4;
        pixman_image_unref(it->second.image);
        tinted_.erase(it);
    }
}

}  // namespace eng
