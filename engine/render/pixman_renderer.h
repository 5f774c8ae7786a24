// The software renderer: draws quads with pixman into a premultiplied ARGB
// framebuffer of the design size (1024 by 768), or into the render target
// bound on top of its target stack. Quads for a render target are drawn at
// once. Quads for the framebuffer are placed at once but composited later,
// in bands of rows on a few worker threads (see draw_queue.h), before
// anything that needs their pixels or their order: a custom command, a
// target pushed, a pixel read, the framebuffer asked for, the frame's end.
#pragma once

#include <pixman.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/picture/texture.h"
#include "engine/scene/renderer.h"

namespace eng {

class BandPool;
class DrawQueue;
class Node;
class PreparedQuads;
class TextureImages;

// Fills a whole texture with one premultiplied pixel value, fast.
void fillTexture(Texture& texture, uint32_t premultipliedArgb);
// A straight colour as a premultiplied a8r8g8b8 pixel.
uint32_t premultipliedPixel(Color4B straight);

class PixmanRenderer : public Renderer {
  public:
    static constexpr int kDesignWidth = 1024;
    static constexpr int kDesignHeight = 768;

    // A framebuffer of width x height pixels, one pixel per design unit.
    explicit PixmanRenderer(int width = kDesignWidth, int height = kDesignHeight);
    ~PixmanRenderer() override;
    PixmanRenderer(const PixmanRenderer&) = delete;
    PixmanRenderer& operator=(const PixmanRenderer&) = delete;

    // The process's renderer: the director draws frames with it and render
    // targets bind on it.
    static PixmanRenderer& shared();

    int width() const { return frame_->width; }
    int height() const { return frame_->height; }

    // --- Renderer ----------------------------------------------------------
    // Pops any targets left bound and clears the framebuffer to opaque black.
    // The clear waits for the first quad: one that covers the whole frame
    // with opaque pixels (a background) makes it needless.
    void beginFrame() override;
    // Draws what is still queued or owed. Quads drawn between frames are
    // drawn at once.
    void endFrame() override;
    void drawQuad(const QuadDraw& quad) override;
    // Runs the command now, after drawing everything queued before it.
    void addCommand(std::function<void()> command) override;

    // Limits drawing into the bound target to `rect` (design units), within
    // the clip already in force, until the matching popClip(). A target's
    // clips end with its binding.
    void pushClip(const Rect& rect) override;
    void popClip() override;
    // Forgets the tinted and resampled copies and the wrapped pictures.
    void trimCaches() override;

    // Draws what is queued for the framebuffer now.
    void flush() const;

    // How many threads composite the framebuffer (the caller's included):
    // 1 draws every quad at once on the caller, as render targets always are.
    // The default is min(4, hardware threads); at most kMaxBandThreads (1 in
    // a browser build without threads). `bands` is how many bands of
    // rows a flush is split into (0: six per thread, which balances uneven
    // rows without making pixman's per-call cost count).
    void setDrawThreads(int threads, int bands = 0);
    int drawThreads() const { return threads_; }

    // Fills the bound target with a straight (non-premultiplied) colour.
    void clear(Color4B color);

    // Frames from now on touch only the framebuffer pixels under `designRect`
    // (their clear too), the rest keeping the last frame, until
    // clearFrameLimit(). For redrawing just what changed.
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;  // framebuffer pixels, rows from the top
    };
    void setFrameLimit(const Rect& designRect);
    void clearFrameLimit();
    // The framebuffer pixels under `designRect`, clipped to the frame.
    PixelRect framePixels(const Rect& designRect) const;
    // One frame: beginFrame(), then the tree.
    void drawScene(Node* root);

    // --- targets -------------------------------------------------------------
    // Binds `texture` (pixels written in place) with `designToPixel`, which maps
    // design units to the target's pixels (origin bottom-left, y up).
    void pushTarget(const std::shared_ptr<Texture>& texture, const AffineTransform& designToPixel);
    void popTarget();
    // Number of pushed targets (0 when drawing into the framebuffer).
    size_t targetDepth() const { return targets_.size() - 1; }
    // Pops every pushed target.
    void resetTargets();
    // The texture drawn into right now.
    const Texture& boundTexture() const {
        if (targets_.size() == 1) settle();
        return *targets_.back().texture;
    }
    // True while `texture` is anywhere on the stack of pushed targets.
    bool isPushed(const Texture* texture) const;

    // One pixel of the bound target, x and y in its pixels from the bottom
    // left, as the stored premultiplied bytes in the order R, G, B, A.
    // All zero outside the target.
    std::array<uint8_t, 4> readPixel(int x, int y) const;

    // --- the framebuffer --------------------------------------------------------
    const Texture& framebuffer() const {
        settle();
        return *frame_;
    }
    // A copy of the framebuffer as a texture (screenshots).
    TexturePtr snapshot() const;

    // How many resampled quads are kept for reuse (see prepared_quads.h).
    size_t keptQuadCount() const;
    // How many frames began without a clear, their first quad covering it all.
    uint64_t skippedClears() const { return skippedClears_; }
    // How many flushes were split into more than one band.
    uint64_t bandedFlushes() const { return bandedFlushes_; }

  private:
    struct Box {
        int x0, y0, x1, y1;  // pixel rows counted from the top
    };
    struct Target {
        std::shared_ptr<Texture> texture;
        pixman_image_t* image = nullptr;
        AffineTransform designToPixel;
        std::vector<Box> clips;
    };
    struct Placement;
    bool place(const QuadDraw& q, const Target& target, Placement& p) const;
    static Box centreBox(const Placement& p, const Box& limit);
    // Blends a kept resampled copy of the quad if there is one (or it is due).
    bool drawPrepared(const QuadDraw& q, const Placement& p, pixman_image_t* source, pixman_op_t op,
                      pixman_image_t* mask, const Box& clipped);
    // A transformed source over `b`, through a resampled copy (compositeThroughCopy).
    void blitResampled(pixman_op_t op, pixman_image_t* source, pixman_image_t* mask, const Box& b);
    pixman_image_t* opacityMask(uint8_t alpha);
    static void applyClip(Target& t);
    // Does the frame clear beginFrame() put off, if it is still owed.
    void settleClear() const;
    // The clear, then every queued composite: the framebuffer's pixels final.
    void settle() const;
    // Whether draws into the bound target are queued rather than done now.
    bool queuing() const { return threads_ > 1 && inFrame_ && targets_.size() == 1; }
    // One composite into the bound target, now or queued.
    void blit(pixman_op_t op, pixman_image_t* source, pixman_image_t* mask, int dx, int dy, const Box& b);
    void fillFrame(const Box& b, uint32_t pixel) const;
    void watchCaches();
    bool coversFrame(const QuadDraw& q, const Placement& p, const Box& b, pixman_op_t op) const;

    std::shared_ptr<Texture> frame_;
    std::vector<Target> targets_;  // [0] is the framebuffer
    std::array<pixman_image_t*, 256> masks_{};
    std::unique_ptr<TextureImages> images_;
    std::unique_ptr<PreparedQuads> prepared_;
    // blitResampled's copy, for quads drawn at once.
    std::vector<uint32_t> scratch_;
    mutable bool clearOwed_ = false;
    bool limited_ = false;
    Box limit_{};
    uint64_t skippedClears_ = 0;
    mutable uint64_t bandedFlushes_ = 0;
    bool inFrame_ = false;
    int threads_ = 1;
    int bands_ = 0;
    std::unique_ptr<DrawQueue> queue_;
    mutable std::unique_ptr<BandPool> pool_;
};

}  // namespace eng
