// Resampled copies of quads that come back unchanged. A turned, scaled or
// off-grid quad costs a bilinear resample on every draw; when the same
// picture is drawn with the same transform again (a sprite at rest, frame
// after frame), the resampled pixels are kept and later draws only blend
// them. The blend result is the same as resampling again.
#pragma once

#include <pixman.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace eng {

struct PreparedKey {
    uint64_t serial = 0, revision = 0;
    uint32_t tint = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // texel rectangle
    double m[6] = {};                    // texel -> box pixels (linear part, offset in the box)
    bool pad = false;                    // edge texels stretched (upright quads)
    bool operator==(const PreparedKey& o) const;
};

struct PreparedKeyHash {
    size_t operator()(const PreparedKey& k) const;
};

class PreparedQuads {
  public:
    PreparedQuads() = default;
    ~PreparedQuads();
    PreparedQuads(const PreparedQuads&) = delete;
    PreparedQuads& operator=(const PreparedQuads&) = delete;

    // The kept copy for `key`, or null. The first time a key is asked for it
    // is only remembered; the second time `build` is called to make the copy
    // (width x height pixels, zeroed) and it is kept from then on.
    template <class Build>
    pixman_image_t* find(const PreparedKey& key, int width, int height, Build build);

    size_t size() const { return kept_.size(); }
    // Called before a kept copy's pixels are freed (not when the cache itself goes).
    void setBeforeDrop(std::function<void()> f) { beforeDrop_ = std::move(f); }

  private:
    struct Kept {
        std::vector<uint32_t> pixels;
        pixman_image_t* image = nullptr;
        uint64_t lastUse = 0;
    };
    pixman_image_t* keep(const PreparedKey& key, int width, int height);
    void discard(const PreparedKey& key);
    void evict(size_t incomingBytes);

    std::unordered_map<PreparedKey, Kept, PreparedKeyHash> kept_;
    std::unordered_map<PreparedKey, uint64_t, PreparedKeyHash> seen_;
    size_t bytes_ = 0;
    uint64_t clock_ = 0;
    std::function<void()> beforeDrop_;
};

template <class Build>
pixman_image_t* PreparedQuads::find(const PreparedKey& key, int width, int height, Build build) {
    ++clock_;
    if (auto it = kept_.find(key); it != kept_.end()) {
        it->second.lastUse = clock_;
        return it->second.image;
    }
    if (!seen_.count(key)) {
        if (seen_.size() > 4096) seen_.clear();
        seen_[key] = clock_;
        return nullptr;
    }
    seen_.erase(key);
    pixman_image_t* image = keep(key, width, height);
    if (image && !build(image)) {
        discard(key);
        return nullptr;
    }
    return image;
}

}  // namespace eng
