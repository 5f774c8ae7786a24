#include "engine/render/pixman_renderer.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/render/band_pool.h"
#include "engine/render/blend_ops.h"
#include "engine/render/draw_queue.h"
#include "engine/render/prepared_quads.h"
#include "engine/render/texture_images.h"
#include "engine/scene/node.h"
#include "engine/scene/texture_damage.h"

namespace eng {
namespace {

pixman_image_t* wrapTarget(Texture& t) {
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, t.width, t.height, t.pixels().data(), t.width * 4);
}

bool near(double v, double target) {
    return std::fabs(v - target) < 1e-6;
}

// A pixel coordinate held within [lo, hi] before it becomes an int, so far-off
// corners of huge quads never overflow.
int pixelIn(double v, int lo, int hi) {
    if (!(v >= lo)) return lo;  // NaN too
    if (v > hi) return hi;
    return int(v);
}

// Quads are only ever placed this far beyond a target's edges.
constexpr int kFar = 1 << 24;

// The x extent of the convex quad (corners in order) between rows y0 and y1.
std::pair<double, double> spanOfQuad(const double* x, const double* y, double y0, double y1) {
    double lo = 1e30, hi = -1e30;
    auto take = [&](double v) { lo = std::min(lo, v), hi = std::max(hi, v); };
    for (int i = 0; i < 4; ++i) {
        int j = (i + 1) % 4;
        if (y[i] >= y0 && y[i] <= y1) take(x[i]);
        for (double edge : {y0, y1}) {
            if ((y[i] - edge) * (y[j] - edge) < 0) take(x[i] + (x[j] - x[i]) * (edge - y[i]) / (y[j] - y[i]));
        }
    }
    return {lo, hi};
}

}  // namespace

PixmanRenderer::PixmanRenderer(int width, int height)
    : frame_(std::make_shared<Texture>()),
      images_(std::make_unique<TextureImages>()),
      prepared_(std::make_unique<PreparedQuads>()),
      queue_(std::make_unique<DrawQueue>()) {
    threads_ = std::clamp(int(std::thread::hardware_concurrency()), 1, std::min(4, kMaxBandThreads));
    watchCaches();
    frame_->name = "framebuffer";
    frame_->width = std::max(1, width);
    frame_->height = std::max(1, height);
    // Unset until the first use clears it (or a frame covers it): a run that
    // never draws never touches its pages.
    frame_->pixels().resize(size_t(frame_->width) * size_t(frame_->height));
    clearOwed_ = true;
    targets_.push_back({frame_, wrapTarget(*frame_), AffineTransform::identity(), {}});
}

PixmanRenderer::~PixmanRenderer() {
    queue_->discard();
    pool_.reset();
    for (auto& t : targets_) pixman_image_unref(t.image);
    for (auto* m : masks_) {
        if (m) pixman_image_unref(m);
    }
}

PixmanRenderer& PixmanRenderer::shared() {
    static PixmanRenderer renderer;
    return renderer;
}

pixman_image_t* PixmanRenderer::opacityMask(uint8_t alpha) {
    if (!masks_[alpha]) {
        pixman_color_t c{0, 0, 0, static_cast<uint16_t>(alpha * 257)};
        masks_[alpha] = pixman_image_create_solid_fill(&c);
    }
    return masks_[alpha];
}

// Where a quad lands in a target: the whole texels it takes, the texel to
// buffer-row mapping and its inverse, its corners and its clipped box.
struct PixmanRenderer::Placement {
    int x0, y0, x1, y1;  // texel rectangle [x0, x1) x [y0, y1)
    pixman_f_transform fwd, inv;
    double cx[4], cy[4];  // corners in buffer rows, in order around the quad
    Box box;              // destination pixels touched, clipped
    bool axisAligned;
};

bool PixmanRenderer::place(const QuadDraw& q, const Target& target, Placement& p) const {
    const Texture& tex = *q.texture;
    if (q.src.size.width == 0 || q.src.size.height == 0) return false;
    for (float v : {q.src.origin.x, q.src.origin.y, q.src.size.width, q.src.size.height, q.dst.origin.x,
                    q.dst.origin.y, q.dst.size.width, q.dst.size.height}) {
        if (!std::isfinite(v)) return false;
    }
    // Whole texels of the source rectangle, clipped to the texture.
    float sL = std::min(q.src.getMinX(), q.src.getMaxX()), sR = std::max(q.src.getMinX(), q.src.getMaxX());
    float sT = std::min(q.src.getMinY(), q.src.getMaxY()), sB = std::max(q.src.getMinY(), q.src.getMaxY());
    auto texel = [](float v, int size) { return int(std::lround(std::clamp(v, 0.0f, float(size)))); };
    p.x0 = texel(sL, tex.width), p.x1 = texel(sR, tex.width);
    p.y0 = texel(sT, tex.height), p.y1 = texel(sB, tex.height);
    if (p.x1 <= p.x0 || p.y1 <= p.y0) return false;

    // Texel (u, v) of the sub-image -> node space: src maps onto dst, rows flip to y up.
    double kx = double(q.dst.size.width) / q.src.size.width;
    double ky = double(q.dst.size.height) / q.src.size.height;
    double ox = q.dst.origin.x + (p.x0 - q.src.origin.x) * kx;
    double oy = q.dst.origin.y + q.dst.size.height - (p.y0 - q.src.origin.y) * ky;
    // Node -> design -> target pixels (y up) -> buffer rows (y down).
    AffineTransform m = target.designToPixel * q.transform;
    double H = target.texture->height;
    pixman_f_transform& f = p.fwd;
    f.m[0][0] = m.a * kx;
    f.m[0][1] = -m.c * ky;
    f.m[0][2] = m.a * ox + m.c * oy + m.tx;
    f.m[1][0] = -(m.b * kx);
    f.m[1][1] = m.d * ky;
    f.m[1][2] = H - (m.b * ox + m.d * oy + m.ty);
    f.m[2][0] = f.m[2][1] = 0;
    f.m[2][2] = 1;
    if (!pixman_f_transform_invert(&p.inv, &f)) return false;

    int sw = p.x1 - p.x0, sh = p.y1 - p.y0;
    double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
    const int us[4] = {0, sw, sw, 0}, vs[4] = {0, 0, sh, sh};
    for (int i = 0; i < 4; ++i) {
        p.cx[i] = f.m[0][0] * us[i] + f.m[0][1] * vs[i] + f.m[0][2];
        p.cy[i] = f.m[1][0] * us[i] + f.m[1][1] * vs[i] + f.m[1][2];
        minX = std::min(minX, p.cx[i]), maxX = std::max(maxX, p.cx[i]);
        minY = std::min(minY, p.cy[i]), maxY = std::max(maxY, p.cy[i]);
    }
    if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY))
        return false;
    Box limit{0, 0, target.texture->width, target.texture->height};
    if (!target.clips.empty()) limit = target.clips.back();
    p.box = {pixelIn(std::floor(minX), limit.x0, limit.x1), pixelIn(std::floor(minY), limit.y0, limit.y1),
             pixelIn(std::ceil(maxX), limit.x0, limit.x1), pixelIn(std::ceil(maxY), limit.y0, limit.y1)};
    if (p.box.x1 <= p.box.x0 || p.box.y1 <= p.box.y0) return false;
    p.axisAligned = (near(f.m[0][1], 0) && near(f.m[1][0], 0)) || (near(f.m[0][0], 0) && near(f.m[1][1], 0));
    return true;
}

// The pixels whose centres lie in the upright quad, left and top edges in,
// right and bottom edges out, within `limit`.
PixmanRenderer::Box PixmanRenderer::centreBox(const Placement& p, const Box& limit) {
    double minX = std::min({p.cx[0], p.cx[1], p.cx[2], p.cx[3]}),
           maxX = std::max({p.cx[0], p.cx[1], p.cx[2], p.cx[3]});
    double minY = std::min({p.cy[0], p.cy[1], p.cy[2], p.cy[3]}),
           maxY = std::max({p.cy[0], p.cy[1], p.cy[2], p.cy[3]});
    return {pixelIn(std::ceil(minX - 0.5), limit.x0, limit.x1),
            pixelIn(std::ceil(minY - 0.5), limit.y0, limit.y1),
            pixelIn(std::ceil(maxX - 0.5), limit.x0, limit.x1),
            pixelIn(std::ceil(maxY - 0.5), limit.y0, limit.y1)};
}

void PixmanRenderer::drawQuad(const QuadDraw& q) {
    const Texture* tex = q.texture;
    if (!tex || tex->empty() || q.color.a == 0) return;
    if (tex->pixels().size() < size_t(tex->width) * size_t(tex->height)) return;
    auto op = pixmanOperator(q.blend);
    if (!op) return;
    Target& target = targets_.back();
    if (tex == target.texture.get()) return;  // a target cannot draw itself into itself
    Placement p;
    if (!place(q, target, p)) return;

    SourcePixels src = images_->get(*tex, Color3B{q.color.r, q.color.g, q.color.b});
    if (!src.image) return;
    pixman_image_t* image = src.image;
    int sw = p.x1 - p.x0, sh = p.y1 - p.y0;
    // A queued quad keeps its own image: the cached one changes with every draw.
    bool sub = p.x0 != 0 || p.y0 != 0 || sw != src.width || sh != src.height || queuing();
    if (sub) {
        image = pixman_image_create_bits(src.format, sw, sh, src.data + size_t(p.y0) * src.width + p.x0,
                                         src.width * 4);
        if (!image) return;
        pixman_image_set_repeat(image, PIXMAN_REPEAT_NONE);
    }

    // An unscaled, unrotated quad at whole pixels needs no transform at all.
    const pixman_f_transform& inv = p.inv;
    int offX = 0, offY = 0;  // source minus destination, for a plain copy
    bool plainCopy = near(inv.m[0][0], 1) && near(inv.m[1][1], 1) && near(inv.m[0][1], 0) &&
                     near(inv.m[1][0], 0) && std::fabs(inv.m[0][2]) < kFar && std::fabs(inv.m[1][2]) < kFar &&
                     near(inv.m[0][2], std::round(inv.m[0][2])) && near(inv.m[1][2], std::round(inv.m[1][2]));
    bool ok = true;
    if (plainCopy) {
        pixman_image_set_transform(image, nullptr);
        pixman_image_set_filter(image, PIXMAN_FILTER_NEAREST, nullptr, 0);
        offX = int(std::lround(inv.m[0][2]));
        offY = int(std::lround(inv.m[1][2]));
    } else {
        pixman_transform t;
        ok = pixman_transform_from_pixman_f_transform(&t, &inv);
        if (ok) {
            pixman_image_set_transform(image, &t);
            pixman_image_set_filter(image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        }
    }
    // Upright quads take the pixels whose centres they cover and stretch their
    // edge texels to the border, as a GPU with clamp-to-edge does: a magnified
    // picture keeps full strength up to its edges. Turned quads sample
    // transparent beyond the picture, which softens their edges.
    Box b = p.box;
    if (p.axisAligned && !plainCopy) {
        b = centreBox(p, b);
        pixman_image_set_repeat(image, PIXMAN_REPEAT_PAD);
    } else {
        pixman_image_set_repeat(image, PIXMAN_REPEAT_NONE);
    }
    if (b.x1 <= b.x0 || b.y1 <= b.y0) ok = false;
    if (clearOwed_ && &target == &targets_[0]) {
        if (ok && coversFrame(q, p, b, *op)) {
            clearOwed_ = false;
            ++skippedClears_;
        } else {
            settleClear();
        }
    }
    pixman_image_t* mask = q.color.a == 255 ? nullptr : opacityMask(q.color.a);
    if (!ok) {
        // Beyond pixman's fixed point, or covering no pixel centre: nothing to draw.
    } else if (!plainCopy && drawPrepared(q, p, image, *op, mask, b)) {
        // Blended from the copy kept since the same draw last time.
    } else if (plainCopy) {
        blit(*op, image, mask, offX, offY, b);
    } else if (p.axisAligned) {
        blitResampled(*op, image, mask, b);
    } else {
        // A turned or sheared quad fills only part of its box: composite it in
        // bands of rows, each as wide as the quad is within it.
        constexpr int kBand = 32;
        for (int y = b.y0; y < b.y1; y += kBand) {
            int yEnd = std::min(b.y1, y + kBand);
            auto [lo, hi] = spanOfQuad(p.cx, p.cy, y - 1.0, yEnd + 1.0);
            int bx0 = pixelIn(std::floor(lo) - 1, b.x0, b.x1);
            int bx1 = pixelIn(std::ceil(hi) + 1, b.x0, b.x1);
            if (bx1 <= bx0) continue;
            blitResampled(*op, image, mask, {bx0, y, bx1, yEnd});
        }
    }
    if (sub) {
        pixman_image_unref(image);
    } else {
        pixman_image_set_transform(image, nullptr);
        pixman_image_set_repeat(image, PIXMAN_REPEAT_NONE);
    }
    if (ok) {
        ++target.texture->revision;
        // Canvases tell what changed; the framebuffer is never drawn from.
        if (&target != &targets_[0]) TextureDamage::shared().note(*target.texture, {b.x0, b.y0, b.x1, b.y1});
    }
}

bool PixmanRenderer::drawPrepared(const QuadDraw& q, const Placement& p, pixman_image_t* source,
                                  pixman_op_t op, pixman_image_t* mask, const Box& clipped) {
    // Only operators for which a transparent source changes nothing: the copy
    // is blended over its whole box, not just the quad.
    switch (op) {
        case PIXMAN_OP_OVER:
        case PIXMAN_OP_ADD:
        case PIXMAN_OP_OUT_REVERSE:
        case PIXMAN_OP_ATOP:
        case PIXMAN_OP_OVER_REVERSE:
        case PIXMAN_OP_XOR:
        case PIXMAN_OP_MULTIPLY:
        case PIXMAN_OP_SCREEN:
            break;
        default:
            return false;
    }
    // The quad's own box, unclipped, so one copy serves any clip.
    Box whole{-kFar, -kFar, kFar, kFar};
    if (p.axisAligned) {
        whole = centreBox(p, whole);
    } else {
        double minX = std::min({p.cx[0], p.cx[1], p.cx[2], p.cx[3]});
        double maxX = std::max({p.cx[0], p.cx[1], p.cx[2], p.cx[3]});
        double minY = std::min({p.cy[0], p.cy[1], p.cy[2], p.cy[3]});
        double maxY = std::max({p.cy[0], p.cy[1], p.cy[2], p.cy[3]});
        whole = {pixelIn(std::floor(minX), -kFar, kFar), pixelIn(std::floor(minY), -kFar, kFar),
                 pixelIn(std::ceil(maxX), -kFar, kFar), pixelIn(std::ceil(maxY), -kFar, kFar)};
    }
    int w = whole.x1 - whole.x0, h = whole.y1 - whole.y0;
    PreparedKey key;
    key.serial = q.texture->serial;
    key.revision = q.texture->revision;
    key.tint = (uint32_t{q.color.r} << 16) | (uint32_t{q.color.g} << 8) | q.color.b;
    key.x0 = p.x0, key.y0 = p.y0, key.x1 = p.x1, key.y1 = p.y1;
    const auto& f = p.fwd.m;
    double k[6] = {f[0][0], f[0][1], f[0][2] - whole.x0, f[1][0], f[1][1], f[1][2] - whole.y0};
    std::copy(std::begin(k), std::end(k), key.m);
    key.pad = p.axisAligned;
    pixman_image_t* kept = prepared_->find(key, w, h, [&](pixman_image_t* copy) {
        pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, copy, whole.x0, whole.y0, 0, 0, 0, 0, w, h);
        return true;
    });
    if (!kept) return false;
    blit(op, kept, mask, -whole.x0, -whole.y0, clipped);
    return true;
}

void PixmanRenderer::blitResampled(pixman_op_t op, pixman_image_t* source, pixman_image_t* mask,
                                   const Box& b) {
    if (queuing()) {
        queue_->compositeResampled(op, source, mask, {b.x0, b.y0, b.x1, b.y1});
        return;
    }
    compositeThroughCopy(op, source, mask, targets_.back().image, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0,
                         scratch_);
}

void PixmanRenderer::blit(pixman_op_t op, pixman_image_t* source, pixman_image_t* mask, int dx, int dy,
                          const Box& b) {
    if (queuing()) {
        queue_->composite(op, source, mask, dx, dy, {b.x0, b.y0, b.x1, b.y1});
        return;
    }
    pixman_image_composite32(op, source, mask, targets_.back().image, b.x0 + dx, b.y0 + dy, 0, 0, b.x0, b.y0,
                             b.x1 - b.x0, b.y1 - b.y0);
}

void PixmanRenderer::addCommand(std::function<void()> command) {
    flush();
    if (command) command();
}

void PixmanRenderer::flush() const {
    if (queue_->empty()) return;
    if (threads_ > 1 && (!pool_ || pool_->threads() != threads_)) {
        pool_ = std::make_unique<BandPool>(threads_);
    }
    int bands = bands_ > 0 ? bands_ : 6 * threads_;
    int drawn = queue_->flush(frame_->pixels().data(), frame_->width, frame_->height,
                              threads_ > 1 ? pool_.get() : nullptr, bands);
    if (drawn > 1) ++bandedFlushes_;
}

void PixmanRenderer::setDrawThreads(int threads, int bands) {
    flush();
    threads_ = std::clamp(threads, 1, kMaxBandThreads);
    bands_ = std::max(0, bands);
    if (pool_ && pool_->threads() != threads_) pool_.reset();
}

void PixmanRenderer::settle() const {
    settleClear();
    flush();
}

// Fills framebuffer pixels, queued behind the draws before it when they are.
void PixmanRenderer::fillFrame(const Box& b, uint32_t pixel) const {
    if (b.x1 <= b.x0 || b.y1 <= b.y0) return;
    if (threads_ > 1 && inFrame_) {
        queue_->fill({b.x0, b.y0, b.x1, b.y1}, pixel);
    } else {
        pixman_fill(frame_->pixels().data(), frame_->width, 32, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0, pixel);
    }
    ++frame_->revision;
}

uint32_t premultipliedPixel(Color4B c) {
    auto mul = [a = uint32_t{c.a}](uint32_t v) { return (v * a + 127) / 255; };
    return (uint32_t{c.a} << 24) | (mul(c.r) << 16) | (mul(c.g) << 8) | mul(c.b);
}

void fillTexture(Texture& t, uint32_t px) {
    if (t.empty() || t.pixels().size() < size_t(t.width) * size_t(t.height)) return;
    if (!pixman_fill(t.pixels().data(), t.width, 32, 0, 0, t.width, t.height, px)) {
        std::fill(t.pixels().begin(), t.pixels().end(), px);
    }
    ++t.revision;
    TextureDamage::shared().note(t, {0, 0, t.width, t.height});
}

void PixmanRenderer::clear(Color4B c) {
    // A clear of the framebuffer replaces the one still owed.
    if (targets_.size() == 1) {
        clearOwed_ = false;
        fillFrame({0, 0, frame_->width, frame_->height}, premultipliedPixel(c));
        return;
    }
    fillTexture(*targets_.back().texture, premultipliedPixel(c));
}

void PixmanRenderer::beginFrame() {
    resetTargets();
    flush();
    prepared_->nextFrame();
    if (!targets_[0].clips.empty() || limited_) {
        targets_[0].clips.clear();
        if (limited_) targets_[0].clips.push_back(limit_);
        applyClip(targets_[0]);
    }
    clearOwed_ = true;
    inFrame_ = true;
}

void PixmanRenderer::endFrame() {
    settle();
    inFrame_ = false;
}

void PixmanRenderer::settleClear() const {
    if (!clearOwed_) return;
    clearOwed_ = false;
    const uint32_t black = premultipliedPixel(Color4B{0, 0, 0, 255});
    if (!limited_ || frame_->revision == 0) {
        fillFrame({0, 0, frame_->width, frame_->height}, black);
        return;
    }
    fillFrame(limit_, black);
}

PixmanRenderer::PixelRect PixmanRenderer::framePixels(const Rect& r) const {
    const int W = frame_->width, H = frame_->height;
    int x0 = std::clamp(pixelIn(std::floor(r.getMinX()), -kFar, kFar), 0, W);
    int x1 = std::clamp(pixelIn(std::ceil(r.getMaxX()), -kFar, kFar), 0, W);
    int y0 = std::clamp(H - pixelIn(std::ceil(r.getMaxY()), -kFar, kFar), 0, H);
    int y1 = std::clamp(H - pixelIn(std::floor(r.getMinY()), -kFar, kFar), 0, H);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void PixmanRenderer::setFrameLimit(const Rect& designRect) {
    PixelRect p = framePixels(designRect);
    limit_ = {p.x, p.y, p.x + p.w, p.y + p.h};
    limited_ = true;
}

void PixmanRenderer::clearFrameLimit() {
    settle();
    limited_ = false;
    targets_[0].clips.clear();
    applyClip(targets_[0]);
}

// Whether the quad alone decides every pixel of the frame: opaque texels at
// full opacity, through an operator that then ignores what is underneath,
// upright (so no transparent edge), and covering every pixel unclipped (or,
// under a frame limit, every pixel of the limit).
bool PixmanRenderer::coversFrame(const QuadDraw& q, const Placement& p, const Box& b, pixman_op_t op) const {
    if (!q.texture->opaque() || q.color.a != 255) return false;
    if (op != PIXMAN_OP_OVER && op != PIXMAN_OP_SRC) return false;
    if (!p.axisAligned) return false;
    Box all{0, 0, frame_->width, frame_->height};
    if (limited_) {
        if (targets_[0].clips.size() != 1) return false;
        all = limit_;
    } else if (!targets_[0].clips.empty()) {
        return false;
    }
    return b.x0 == all.x0 && b.y0 == all.y0 && b.x1 == all.x1 && b.y1 == all.y1;
}

void PixmanRenderer::drawScene(Node* root) {
    beginFrame();
    if (root) root->visit(*this);
}

void PixmanRenderer::pushClip(const Rect& rect) {
    Target& t = targets_.back();
    Rect px = t.designToPixel.applyToRect(rect);
    int H = t.texture->height;
    auto edge = [](float v) { return pixelIn(std::round(v), -kFar, kFar); };
    Box b{edge(px.getMinX()), H - edge(px.getMaxY()), edge(px.getMaxX()), H - edge(px.getMinY())};
    Box outer = t.clips.empty() ? Box{0, 0, t.texture->width, H} : t.clips.back();
    b = {std::max(b.x0, outer.x0), std::max(b.y0, outer.y0), std::min(b.x1, outer.x1),
         std::min(b.y1, outer.y1)};
    if (b.x1 < b.x0) b.x1 = b.x0;
    if (b.y1 < b.y0) b.y1 = b.y0;
    t.clips.push_back(b);
    applyClip(t);
}

void PixmanRenderer::popClip() {
    Target& t = targets_.back();
    if (t.clips.empty()) return;
    t.clips.pop_back();
    applyClip(t);
}

void PixmanRenderer::applyClip(Target& t) {
    if (t.clips.empty()) {
        pixman_image_set_clip_region32(t.image, nullptr);
        return;
    }
    const Box& b = t.clips.back();
    pixman_region32_t region;
    pixman_region32_init_rect(&region, b.x0, b.y0, unsigned(b.x1 - b.x0), unsigned(b.y1 - b.y0));
    pixman_image_set_clip_region32(t.image, &region);
    pixman_region32_fini(&region);
}

void PixmanRenderer::pushTarget(const std::shared_ptr<Texture>& texture,
                                const AffineTransform& designToPixel) {
    if (!texture || texture->empty()) return;
    flush();  // queued quads may read the target's pixels, or a command inside it the framebuffer's
    targets_.push_back({texture, wrapTarget(*texture), designToPixel, {}});
}

void PixmanRenderer::popTarget() {
    if (targets_.size() <= 1) return;
    pixman_image_unref(targets_.back().image);
    targets_.pop_back();
}

bool PixmanRenderer::isPushed(const Texture* texture) const {
    for (size_t i = 1; i < targets_.size(); ++i)
        if (targets_[i].texture.get() == texture) return true;
    return false;
}

void PixmanRenderer::resetTargets() {
    while (targets_.size() > 1) popTarget();
}

std::array<uint8_t, 4> PixmanRenderer::readPixel(int x, int y) const {
    if (targets_.size() == 1) settle();
    const Texture& t = *targets_.back().texture;
    if (x < 0 || y < 0 || x >= t.width || y >= t.height) return {0, 0, 0, 0};
    uint32_t p = t.pixels()[size_t(t.height - 1 - y) * size_t(t.width) + size_t(x)];
    return {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
}

size_t PixmanRenderer::keptQuadCount() const {
    return prepared_->size();
}

void PixmanRenderer::trimCaches() {
    flush();
    images_ = std::make_unique<TextureImages>();
    prepared_ = std::make_unique<PreparedQuads>();
    scratch_ = {};
    watchCaches();
}

// The caches free pixels that queued composites may still read: the queue is
// drawn first.
void PixmanRenderer::watchCaches() {
    images_->setBeforeDrop([this] { flush(); });
    prepared_->setBeforeDrop([this] { flush(); });
}

TexturePtr PixmanRenderer::snapshot() const {
    settle();
    auto copy = std::make_shared<Texture>();
    copy->name = "screenshot";
    copy->width = frame_->width;
    copy->height = frame_->height;
    copy->pixels() = frame_->pixels();
    return copy;
}

}  // namespace eng
