// Composites and fills put off while the framebuffer is bound, then drawn in
// order, band by band of rows, with the bands spread over a BandPool. Every
// band runs the whole list clipped to its rows, so the result is the same
// pixel for pixel as drawing the list at once.
//
// Everything a queued composite reads must stay as it is until flush(): the
// queue holds references to the pixman images, but not to the pixels they
// wrap. Sources and masks are shared between bands and only read there.
#pragma once

#include <pixman.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class BandPool;

// Composites the transformed `source` onto `target` over the w x h pixels at
// (x, y) by resampling them into `copy` first and blending that: several
// times faster than pixman's transformed path for most operators, and the
// same pixels.
void compositeThroughCopy(pixman_op_t op, pixman_image_t* source, pixman_image_t* mask,
                          pixman_image_t* target, int x, int y, int w, int h, std::vector<uint32_t>& copy);

class DrawQueue {
  public:
    struct Box {
        int x0, y0, x1, y1;  // pixels, rows from the top
    };

    DrawQueue();
    ~DrawQueue();
    DrawQueue(const DrawQueue&) = delete;
    DrawQueue& operator=(const DrawQueue&) = delete;

    // pixman_image_composite32(op, source, mask, target, box.x0 + dx,
    // box.y0 + dy, 0, 0, box.x0, box.y0, width, height), later. Takes a
    // reference to source and mask (which may be null).
    void composite(pixman_op_t op, pixman_image_t* source, pixman_image_t* mask, int dx, int dy,
                   const Box& box);
    // The same for a transformed source, with dx = dy = 0: each band first
    // resamples its rows of it into a copy of its own, then blends that.
    void compositeResampled(pixman_op_t op, pixman_image_t* source, pixman_image_t* mask, const Box& box);
    // pixman_fill of the box with one pixel value, later.
    void fill(const Box& box, uint32_t pixel);

    bool empty() const { return ops_.empty(); }
    size_t size() const { return ops_.size(); }

    // Draws the queue into the width x height pixels at `pixels` (rows of
    // `width`), in up to `bands` bands over `pool` (null: here, in one band),
    // and empties it. Returns how many bands it drew.
    int flush(uint32_t* pixels, int width, int height, BandPool* pool, int bands);
    // Empties the queue without drawing.
    void discard();

  private:
    struct Op {
        pixman_op_t op;
        pixman_image_t* source;  // null for a fill
        pixman_image_t* mask;
        int dx, dy;
        Box box;
        uint32_t pixel;
        bool resample;
    };
    void push(const Op& o);
    void queue(pixman_op_t op, pixman_image_t* source, pixman_image_t* mask, int dx, int dy, const Box& b,
               bool resample);
    void drawRows(uint32_t* pixels, int width, int height, int y0, int y1) const;

    std::vector<Op> ops_;
    pixman_image_t* scratch_ = nullptr;  // validates shared images before the bands read them
    uint32_t scratchPixel_ = 0;
    int top_ = 0, bottom_ = 0;  // rows touched
    int64_t area_ = 0;          // pixels touched, counted once per op
};

}  // namespace eng
