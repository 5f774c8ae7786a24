#include "engine/render/draw_queue.h"

#include <algorithm>
#include <vector>

#include "engine/render/band_pool.h"

namespace eng {
namespace {

// Below this many pixels (a millisecond or so of work) a flush is drawn on the
// calling thread: waking the workers would cost more CPU than the frame
// gains in time, which a small animation at rest would pay every frame.
constexpr int64_t kSerialArea = 384 * 1024;
// And each band gets at least this many, so a mid-sized damage is split in
// a few bands, not in as many as a whole frame.
constexpr int64_t kBandArea = 96 * 1024;
// Bands thinner than this leave pixman's per-call cost in charge.
constexpr int kMinBandRows = 16;

}  // namespace

DrawQueue::DrawQueue() : scratch_(pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, 1, &scratchPixel_, 4)) {}

DrawQueue::~DrawQueue() {
    discard();
    if (scratch_) pixman_image_unref(scratch_);
}

void compositeThroughCopy(pixman_op_t op, pixman_image_t* source, pixman_image_t* mask,
                          pixman_image_t* target, int x, int y, int w, int h, std::vector<uint32_t>& copy) {
    if (w <= 0 || h <= 0) return;
    copy.resize(size_t(w) * size_t(h));
    pixman_image_t* rows = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, copy.data(), w * 4);
    if (!rows) {
        pixman_image_composite32(op, source, mask, target, x, y, 0, 0, x, y, w, h);
        return;
    }
    pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, rows, x, y, 0, 0, 0, 0, w, h);
    pixman_image_composite32(op, rows, mask, target, 0, 0, 0, 0, x, y, w, h);
    pixman_image_unref(rows);
}

void DrawQueue::composite(pixman_op_t op, pixman_image_t* source, pixman_image_t* mask, int dx, int dy,
                          const Box& b) {
    queue(op, source, mask, dx, dy, b, false);
}

void DrawQueue::compositeResampled(pixman_op_t op, pixman_image_t* source, pixman_image_t* mask,
                                   const Box& b) {
    queue(op, source, mask, 0, 0, b, true);
}

void DrawQueue::queue(pixman_op_t op, pixman_image_t* source, pixman_image_t* mask, int dx, int dy,
                      const Box& b, bool resample) {
    if (!source || b.x1 <= b.x0 || b.y1 <= b.y0) return;
    // pixman works out an image's flags on its first use after a change;
    // an empty composite does that here, so the bands only ever read it.
    if (scratch_) pixman_image_composite32(op, source, mask, scratch_, 0, 0, 0, 0, 0, 0, 0, 0);
    pixman_image_ref(source);
    if (mask) pixman_image_ref(mask);
    push({op, source, mask, dx, dy, b, 0, resample});
}

void DrawQueue::fill(const Box& b, uint32_t pixel) {
    if (b.x1 <= b.x0 || b.y1 <= b.y0) return;
    push({PIXMAN_OP_SRC, nullptr, nullptr, 0, 0, b, pixel, false});
}

void DrawQueue::push(const Op& o) {
    const Box& b = o.box;
    if (ops_.empty()) top_ = b.y0, bottom_ = b.y1;
    top_ = std::min(top_, b.y0), bottom_ = std::max(bottom_, b.y1);
    area_ += int64_t(b.x1 - b.x0) * (b.y1 - b.y0);
    ops_.push_back(o);
}

void DrawQueue::discard() {
    for (const Op& o : ops_) {
        if (o.source) pixman_image_unref(o.source);
        if (o.mask) pixman_image_unref(o.mask);
    }
    ops_.clear();
    area_ = 0;
}

void DrawQueue::drawRows(uint32_t* pixels, int width, int height, int y0, int y1) const {
    // Each band its own target image over the shared pixels: nothing written
    // is shared but the band's own rows.
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, pixels, width * 4);
    if (!target) return;
    std::vector<uint32_t> copy;  // this band's resampled rows
    for (const Op& o : ops_) {
        int top = std::max(o.box.y0, y0), bottom = std::min(o.box.y1, y1);
        if (bottom <= top) continue;
        int x = o.box.x0, w = o.box.x1 - o.box.x0;
        if (!o.source) {
            pixman_fill(pixels, width, 32, x, top, w, bottom - top, o.pixel);
        } else if (o.resample) {
            compositeThroughCopy(o.op, o.source, o.mask, target, x, top, w, bottom - top, copy);
        } else {
            pixman_image_composite32(o.op, o.source, o.mask, target, x + o.dx, top + o.dy, 0, 0, x, top, w,
                                     bottom - top);
        }
    }
    pixman_image_unref(target);
}

int DrawQueue::flush(uint32_t* pixels, int width, int height, BandPool* pool, int bands) {
    if (ops_.empty()) return 0;
    int top = std::clamp(top_, 0, height), bottom = std::clamp(bottom_, 0, height);
    int rows = bottom - top;
    if (!pool || area_ < kSerialArea) bands = 1;
    // Each band gets at least that much work: every band pays every op's
    // call, and a small damage needs no more than a few bands.
    bands = int(std::min<int64_t>(bands, area_ / kBandArea + 1));
    bands = std::clamp(std::min(bands, rows / kMinBandRows), 1, std::max(1, rows));
    if (bands == 1) {
        drawRows(pixels, width, height, top, bottom);
    } else {
        pool->run(bands, [&](int i) {
            drawRows(pixels, width, height, top + rows * i / bands, top + rows * (i + 1) / bands);
        });
    }
    discard();
    return bands;
}

}  // namespace eng
