#include "engine/render/prepared_quads.h"

#include <algorithm>
#include <cstring>

namespace eng {
namespace {

constexpr size_t kMaxBytes = 24u << 20;
constexpr size_t kMaxKept = 1024;
constexpr size_t kMaxPixels = 1024 * 1024;

}  // namespace

bool PreparedKey::operator==(const PreparedKey& o) const {
    return serial == o.serial && revision == o.revision && tint == o.tint && x0 == o.x0 && y0 == o.y0 &&
           x1 == o.x1 && y1 == o.y1 && pad == o.pad && std::memcmp(m, o.m, sizeof m) == 0;
}

size_t PreparedKeyHash::operator()(const PreparedKey& k) const {
    uint64_t h = k.serial * 0x9E3779B97F4A7C15ull ^ k.revision * 0xC2B2AE3D27D4EB4Full ^ k.tint;
    h ^= uint64_t(k.x0) << 1 ^ uint64_t(k.y0) << 17 ^ uint64_t(k.x1) << 33 ^ uint64_t(k.y1) << 49 ^ k.pad;
    for (double v : k.m) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 0x100000001B3ull;
    }
    return size_t(h);
}

PreparedQuads::~PreparedQuads() {
    for (auto& [k, v] : kept_) pixman_image_unref(v.image);
}

pixman_image_t* PreparedQuads::keep(const PreparedKey& key, int width, int height) {
    size_t count = size_t(width) * size_t(height);
    if (width <= 0 || height <= 0 || count > kMaxPixels) return nullptr;
    evict(count * 4);
    Kept k;
    k.pixels.assign(count, 0);
    k.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, k.pixels.data(), width * 4);
    if (!k.image) return nullptr;
    k.lastUse = clock_;
    bytes_ += count * 4;
    return kept_.emplace(key, std::move(k)).first->second.image;
}

void PreparedQuads::discard(const PreparedKey& key) {
    auto it = kept_.find(key);
    if (it == kept_.end()) return;
    if (beforeDrop_) beforeDrop_();
    bytes_ -= it->second.pixels.size() * 4;
    pixman_image_unref(it->second.image);
    kept_.erase(it);
}

void PreparedQuads::evict(size_t incomingBytes) {
    if (kept_.size() < kMaxKept && bytes_ + incomingBytes <= kMaxBytes) return;
    if (beforeDrop_) beforeDrop_();
    std::vector<std::pair<uint64_t, PreparedKey>> byAge;
    byAge.reserve(kept_.size());
    for (const auto& [key, k] : kept_) byAge.emplace_back(k.lastUse, key);
    std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    size_t drop = std::max<size_t>(1, byAge.size() / 4);
    for (size_t i = 0; i < byAge.size(); ++i) {
        if (i >= drop && bytes_ + incomingBytes <= kMaxBytes) break;
        auto it = kept_.find(byAge[i].second);
        bytes_ -= it->second.pixels.size() * 4;
        pixman_image_unref(it->second.image);
        kept_.erase(it);
    }
}

}  // namespace eng
