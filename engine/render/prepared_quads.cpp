/*
 * Caches resampled quads in kept_, with bytes_ holding the total size of their pixels. A lookup
 * that misses passes through due(), which lets a key on only in a frame after the one that
 * recorded it. keep() then makes room and creates a zeroed image for the caller's build step, and
 * discard() undoes that if the build fails. Outside the destructor, beforeDrop_ (if set) runs
 * before pixels of kept copies are freed.
 */
#include "engine/render/prepared_quads.h"

#include <algorithm>
#include <cstring>

namespace eng {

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

// A key drawn twice within one frame finds its own frame number the second time and still gets
// false.
bool PreparedQuads::due(const PreparedKey& key) {
    auto [it, added] = seen_.try_emplace(key, frame_);
    if (added) {
        // Past 4096 keys the whole record is forgotten, so the other keys must be seen once more
        // before they are due.
        if (seen_.size() > 4096) {
            seen_.clear();
            seen_.emplace(key, frame_);
        }
        return false;
    }
    return it->second < frame_;
}

pixman_image_t* PreparedQuads::keep(const PreparedKey& key, int width, int height) {
    size_t count = size_t(width) * size_t(height);
    if (width <= 0 || height <= 0 || count > kMaxPixels) return nullptr;
    // Refused for now, the key stays seen and is tried again on its next draw.
    if (!makeRoom(count * 4)) return nullptr;
    Kept k;
    k.pixels.assign(count, 0);
    // The image uses k.pixels directly; moving the vector into the map below keeps its heap
    // buffer, so the image's pointer stays valid.
    k.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, k.pixels.data(), width * 4);
    if (!k.image) return nullptr;
    seen_.erase(key);
    k.lastUse = frame_;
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

bool PreparedQuads::makeRoom(size_t incomingBytes) {
    auto fits = [&] { return kept_.size() < kMaxKept && bytes_ + incomingBytes <= kMaxBytes; };
    if (fits()) return true;
    // The last scan showed that nothing can be idle yet. With the oldest busy copy last used in
    // frame 100, frame 460 is only 360 later, so scanning resumes at 461.
    if (frame_ < noIdleBefore_) return false;
    // Idle copies, the longest unused first.
    std::vector<std::pair<uint64_t, PreparedKey>> idle;
    uint64_t oldestBusy = frame_;
    for (const auto& [key, k] : kept_) {
        if (frame_ - k.lastUse > kIdleFrames) {
            idle.emplace_back(k.lastUse, key);
        } else {
            oldestBusy = std::min(oldestBusy, k.lastUse);
        }
    }
    std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    size_t dropped = 0;
    if (!idle.empty() && beforeDrop_) beforeDrop_();
    for (; dropped < idle.size() && !fits(); ++dropped) {
        auto it = kept_.find(idle[dropped].second);
        bytes_ -= it->second.pixels.size() * 4;
        pixman_image_unref(it->second.image);
        kept_.erase(it);
    }
    // What is left is busy, or idle but older than every busy copy.
    noIdleBefore_ = dropped < idle.size() ? frame_ : oldestBusy + kIdleFrames + 1;
    return fits();
}

}  // namespace eng
