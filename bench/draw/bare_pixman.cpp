/*
 * Composites the benchmark frame with pixman alone. The constructor works out a transform, an
 * opacity mask and a clipped box for each sprite, so that draw only replays them in list order
 * over the background. The images point into the frame list's textures without copying them, so
 * the list must outlive this object.
 */
#include "bench/draw/bare_pixman.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bench {
namespace {

pixman_image_t* wrap(const eng::Texture& t, pixman_format_code_t fmt) {
    return pixman_image_create_bits(fmt, t.width, t.height, const_cast<uint32_t*>(t.pixels().data()),
                                    t.width * 4);
}

}  // namespace

// Sized before dst_ is made on top of it; resizing it later would leave dst_ pointing at freed
// memory.
BarePixmanFrame::BarePixmanFrame(const FrameList& f) : fb_(size_t(FrameList::kWidth * FrameList::kHeight)) {
    dst_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, FrameList::kWidth, FrameList::kHeight, fb_.data(),
                                    FrameList::kWidth * 4);
    bg_ = wrap(*f.background, PIXMAN_x8r8g8b8);
    for (const auto& t : f.textures) {
        images_.push_back(wrap(*t, PIXMAN_a8r8g8b8));
        pixman_image_set_filter(images_.back(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
    }
    for (const auto& s : f.sprites) {
        const eng::Texture& t = *f.textures[size_t(s.texture)];
        // Texel -> framebuffer rows: scale, turn clockwise on screen, centre at (x, H - y).
        double rad = s.rotation * std::numbers::pi / 180.0, c = std::cos(rad), sn = std::sin(rad);
        // Pixman asks for the map from framebuffer to texel, so the forward map is built in the
        // order its steps apply, then inverted.
        pixman_f_transform fwd;
        pixman_f_transform_init_identity(&fwd);
        pixman_f_transform_translate(&fwd, nullptr, -t.width / 2.0, -t.height / 2.0);
        pixman_f_transform_scale(&fwd, nullptr, s.scale, s.scale);
        pixman_f_transform_rotate(&fwd, nullptr, c, sn);
        pixman_f_transform_translate(&fwd, nullptr, s.x, FrameList::kHeight - s.y);
        pixman_f_transform inv;
        pixman_f_transform_invert(&inv, &fwd);
        Item it{};
        it.image = images_[size_t(s.texture)];
        // 257 widens 8 bits to 16 exactly: 255 becomes 65535. Opaque sprites go without a mask,
        // which spares pixman the multiply.
        pixman_color_t mc{0, 0, 0, uint16_t(s.opacity * 257)};
        it.mask = s.opacity == 255 ? nullptr : pixman_image_create_solid_fill(&mc);
        pixman_transform_from_pixman_f_transform(&it.transform, &inv);
        double half = (std::fabs(c) + std::fabs(sn)) * t.width * s.scale / 2.0;
        // Rounded outwards and cut to the framebuffer: with s.x 10 and half 70.7, the box starts
        // at 0 and is 81 wide.
        int x0 = std::max(0, int(std::floor(s.x - half)));
        int y0 = std::max(0, int(std::floor(FrameList::kHeight - s.y - half)));
        it.x = x0;
        it.y = y0;
        it.w = std::min(FrameList::kWidth, int(std::ceil(s.x + half))) - x0;
        it.h = std::min(FrameList::kHeight, int(std::ceil(FrameList::kHeight - s.y + half))) - y0;
        items_.push_back(it);
    }
}

BarePixmanFrame::~BarePixmanFrame() {
    for (auto& it : items_) {
        if (it.mask) pixman_image_unref(it.mask);
    }
    for (auto* i : images_) pixman_image_unref(i);
    pixman_image_unref(bg_);
    pixman_image_unref(dst_);
}

void BarePixmanFrame::draw() {
    pixman_image_composite32(PIXMAN_OP_SRC, bg_, nullptr, dst_, 0, 0, 0, 0, 0, 0, FrameList::kWidth,
                             FrameList::kHeight);
    for (const Item& it : items_) {
        // Sprites with the same texture share one image, so its transform has to be set again
        // before each composite. The source offset equals the destination's because the transform
        // takes framebuffer coordinates.
        pixman_image_set_transform(it.image, &it.transform);
        pixman_image_composite32(PIXMAN_OP_OVER, it.image, it.mask, dst_, it.x, it.y, 0, 0, it.x, it.y, it.w,
                                 it.h);
    }
}

}  // namespace bench
