// The floor: the benchmark frame as a bare pixman loop, every quad placed
// once up front, one composite each per draw, on the calling thread.
#pragma once

#include <pixman.h>

#include <vector>

#include "bench/draw/frame_list.h"

namespace bench {

class BarePixmanFrame {
  public:
    explicit BarePixmanFrame(const FrameList& f);
    ~BarePixmanFrame();
    BarePixmanFrame(const BarePixmanFrame&) = delete;
    BarePixmanFrame& operator=(const BarePixmanFrame&) = delete;

    void draw();
    const uint32_t* pixels() const { return fb_.data(); }

  private:
    struct Item {
        pixman_image_t* image;
        pixman_image_t* mask;
        pixman_transform_t transform;
        int x, y, w, h;
    };
    std::vector<uint32_t> fb_;
    pixman_image_t* dst_ = nullptr;
    pixman_image_t* bg_ = nullptr;
    std::vector<pixman_image_t*> images_;
    std::vector<Item> items_;
};

}  // namespace bench
