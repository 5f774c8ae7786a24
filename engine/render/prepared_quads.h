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

    // Starts the next frame (each beginFrame() of the renderer).
    void nextFrame() { ++frame_; }

    // The kept copy for `key`, or null. A key is only remembered the first
    // time it is asked for; when it comes back in a later frame `build` is
    // called to make the copy (width x height pixels, zeroed), kept from then
    // on. When the cache is full, only copies unused for a while make room: a
    // cycle of draws larger than the cache keeps the part that fits.
    template <class Build>
    pixman_image_t* find(const PreparedKey& key, int width, int height, Build build);

    size_t size() const { return kept_.size(); }
    size_t bytes() const { return bytes_; }
    // Called before a kept copy's pixels are freed (not when the cache itself goes).
    void setBeforeDrop(std::function<void()> f) { beforeDrop_ = std::move(f); }

    static constexpr size_t kMaxBytes = 48u << 20;
    static constexpr size_t kMaxKept = 1024;
    static constexpr size_t kMaxPixels = 1024 * 1024;
    // Frames a copy goes unused before it may make room for another.
    static constexpr uint64_t kIdleFrames = 360;

  private:
    struct Kept {
        std::vector<uint32_t> pixels;
        pixman_image_t* image = nullptr;
        uint64_t lastUse = 0;
    };
    // Whether `key` is due a copy now: seen in an earlier frame.
    bool due(const PreparedKey& key);
    pixman_image_t* keep(const PreparedKey& key, int width, int height);
    void discard(const PreparedKey& key);
    // Frees idle copies until `incomingBytes` more fit; false if they do not.
    bool makeRoom(size_t incomingBytes);

    std::unordered_map<PreparedKey, Kept, PreparedKeyHash> kept_;
    std::unordered_map<PreparedKey, uint64_t, PreparedKeyHash> seen_;  // frame first seen
    size_t bytes_ = 0;
    uint64_t frame_ = 0;
    uint64_t noIdleBefore_ = 0;  // no kept copy is idle before this frame
    std::function<void()> beforeDrop_;
};

template <class Build>
pixman_image_t* PreparedQuads::find(const PreparedKey& key, int width, int height, Build build) {
    if (auto it = kept_.find(key); it != kept_.end()) {
        it->second.lastUse = frame_;
        return it->second.image;
    }
    if (!due(key)) return nullptr;
    pixman_image_t* image = keep(key, width, height);
    if (image && !build(image)) {
        discard(key);
        return nullptr;
    }
    return image;
}

}  // namespace eng
