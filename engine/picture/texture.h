// A picture: premultiplied pixels in pixman's native a8r8g8b8 layout (one
// uint32 per pixel, row-major, top row first). Shared by sprites. A picture
// loaded from a file knows its size at once and decodes its pixels the first
// time someone asks for them (or for whether it is opaque).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// A number no other texture object of this run carries; renderers key their
// caches by it so a recycled address never hits a stale entry.
inline uint64_t nextTextureSerial() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Leaves elements it makes without a value unset, so a buffer about to be
// overwritten whole (a decode, a frame) is not filled with zeros first.
template <class T>
struct UnsetAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <class U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// width * height premultiplied ARGB pixels. resize() leaves new ones unset:
// whoever grows it writes every pixel (assign() to fill).
using Pixels = std::vector<uint32_t, UnsetAllocator<uint32_t>>;

// Where a loaded picture's pixels come from: decode() runs once, on the first
// thread that asks, and every other asker waits for it.
class PixelSource {
  public:
    virtual ~PixelSource() = default;
    const Pixels& pixels() const {
        std::call_once(once_, [this] {
            failed_ = !decode(pixels_, opaque_);
            decoded_.store(true, std::memory_order_release);
        });
        return pixels_;
    }
    bool opaque() const {
        pixels();
        return opaque_;
    }
    // True when the data would not decode (the pixels are then transparent).
    bool failed() const {
        pixels();
        return failed_;
    }
    bool decoded() const { return decoded_.load(std::memory_order_acquire); }

  protected:
    // Fills `out` with every pixel and says whether all are opaque; false
    // when the data would not decode, with `out` then transparent.
    virtual bool decode(Pixels& out, bool& opaque) const = 0;

  private:
    mutable std::once_flag once_;
    mutable Pixels pixels_;
    mutable bool opaque_ = false;
    mutable bool failed_ = false;
    mutable std::atomic<bool> decoded_{false};
};

struct Texture {
    std::string name;  // file name it was loaded from, or a generated name
    int width = 0;
    int height = 0;
    // Bumped by whoever changes the pixels after creation (render targets do);
    // the renderer's tinted and resampled copies are keyed by it.
    uint64_t revision = 0;
    uint64_t serial = nextTextureSerial();

    bool empty() const { return width <= 0 || height <= 0; }

    // The pixels, decoded now if they come from a source not yet read.
    const Pixels& pixels() const { return source_ ? source_->pixels() : pixels_; }
    // For generated textures (render targets, fills) written in place; a
    // picture from a source gets its own copy of the decoded pixels first.
    Pixels& pixels() {
        if (source_) ownPixels();
        return pixels_;
    }
    // True when every pixel has alpha 255 (lets the renderer copy instead of blend).
    bool opaque() const { return source_ ? source_->opaque() : opaque_; }
    void setOpaque(bool opaque) {
        if (source_) ownPixels();
        opaque_ = opaque;
    }

    // Pixels (and opacity) from `source` on first use from now on.
    void setSource(std::shared_ptr<const PixelSource> source) { source_ = std::move(source); }
    // False while the pixels still wait in their source.
    bool decoded() const { return !source_ || source_->decoded(); }
    // That source while its pixels still wait in it (null after): decoding it
    // on another thread ahead of the first use leaves the same pixels.
    std::shared_ptr<const PixelSource> pendingSource() const {
        return source_ && !source_->decoded() ? source_ : nullptr;
    }
    // True when its file's data would not decode, so its pixels are only
    // transparent stand-ins; decodes now if that has not been done.
    bool failedToDecode() const { return source_ ? source_->failed() : failed_; }

  private:
    void ownPixels() {
        pixels_ = source_->pixels();
        opaque_ = source_->opaque();
        failed_ = source_->failed();
        source_.reset();
    }

    Pixels pixels_;
    bool opaque_ = false;
    bool failed_ = false;
    std::shared_ptr<const PixelSource> source_;
};

using TexturePtr = std::shared_ptr<const Texture>;

// Loads a picture by file name through the asset search list, cached by name.
// The whole file is read and its structure and checksums checked now; the
// pixels are decoded on first use. A missing or damaged file logs one line
// naming it and returns nullptr. One whose data still fails to decode logs
// one line naming it then, and shows as transparent pixels of its size.
TexturePtr loadPicture(const std::string& name);

}  // namespace eng
