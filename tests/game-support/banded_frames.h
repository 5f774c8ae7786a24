// Draws the director's frame three ways and compares them: on one thread, in
// bands on four threads, and in bands over only the damage the frame
// signatures tell (over what that renderer drew last).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/director/director.h"
#include "engine/render/pixman_renderer.h"
#include "engine/scene/frame_signature.h"

namespace gametest {

class BandedFrames {
  public:
    BandedFrames() {
        one_.setDrawThreads(1);
        banded_.setDrawThreads(4, 16);
        damaged_.setDrawThreads(3);
    }

    // The frame drawn by all three; a failure names the first pixel that differs.
    ::testing::AssertionResult draw(eng::Director& director) {
        eng::FrameSignature signature;
        director.drawScene(signature);
        director.drawScene(one_);
        director.drawScene(banded_);
        eng::Rect damage;
        if (signature.damageSince(last_, damage)) {
            ++partial_;
            damaged_.setFrameLimit(damage);
            director.drawScene(damaged_);
            damaged_.clearFrameLimit();
        } else {
            director.drawScene(damaged_);
        }
        last_ = std::move(signature);
        ++frames_;
        const auto& want = one_.framebuffer().pixels();
        for (const eng::PixmanRenderer* r : {&banded_, &damaged_}) {
            const auto& got = r->framebuffer().pixels();
            auto [g, w] = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
            if (g != got.end() || w != want.end()) {
                size_t at = size_t(g - got.begin());
                return ::testing::AssertionFailure()
                       << (r == &banded_ ? "full" : "damaged") << " frame " << frames_
                       << ": first differs at x " << at % 1024 << " row " << at / 1024;
            }
        }
        return ::testing::AssertionSuccess();
    }

    uint64_t bandedFlushes() const { return banded_.bandedFlushes(); }
    int partialFrames() const { return partial_; }

  private:
    eng::PixmanRenderer one_, banded_, damaged_;
    eng::FrameSignature last_;
    int partial_ = 0, frames_ = 0;
};

}  // namespace gametest
