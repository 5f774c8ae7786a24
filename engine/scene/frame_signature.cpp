#include "engine/scene/frame_signature.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {
namespace {

uint32_t pack(Color4B c) {
    return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a;
}

}  // namespace

void FrameSignature::beginFrame() {
    records_.clear();
    unknown_ = false;
}

void FrameSignature::drawQuad(const QuadDraw& q) {
    Record r{};
    r.kind = Kind::Quad;
    r.blendSrc = q.blend.src;
    r.blendDst = q.blend.dst;
    r.color = pack(q.color);
    if (q.texture) {
        r.serial = q.texture->serial;
        r.revision = q.texture->revision;
    }
    const AffineTransform& t = q.transform;
    const float v[14] = {q.src.origin.x,
                         q.src.origin.y,
                         q.src.size.width,
                         q.src.size.height,
                         q.dst.origin.x,
                         q.dst.origin.y,
                         q.dst.size.width,
                         q.dst.size.height,
                         t.a,
                         t.b,
                         t.c,
                         t.d,
                         t.tx,
                         t.ty};
    std::memcpy(r.values, v, sizeof v);
    records_.push_back(r);
}

void FrameSignature::addCommand(std::function<void()>) {
    Record r{};
    r.kind = Kind::Command;
    records_.push_back(r);
    unknown_ = true;
}

void FrameSignature::pushClip(const Rect& rect) {
    Record r{};
    r.kind = Kind::Clip;
    const float v[4] = {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height};
    std::memcpy(r.values, v, sizeof v);
    records_.push_back(r);
}

void FrameSignature::popClip() {
    Record r{};
    r.kind = Kind::Unclip;
    records_.push_back(r);
}

bool FrameSignature::sameAs(const FrameSignature& other) const {
    if (unknown_ || other.unknown_ || records_.size() != other.records_.size()) return false;
    // Records are zero-filled before they are set, so bytes compare exactly
    // (and a NaN equals itself, as it draws the same).
    return records_.empty() ||
           std::memcmp(records_.data(), other.records_.data(), records_.size() * sizeof(Record)) == 0;
}

namespace {

// The quad's box: its node-space rectangle through its transform, grown by
// two units for filtering and edge pixels.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty = true;
    void add(const Box& b) {
        if (b.empty) return;
        if (empty) {
            *this = b;
            return;
        }
        x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0), x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
    }
};

}  // namespace

bool FrameSignature::damageSince(const FrameSignature& before, Rect& damage) const {
    if (unknown_ || before.unknown_ || records_.size() != before.records_.size()) return false;
    auto boxOf = [](const Record& r, bool& ok) {
        const float* v = r.values;
        const AffineTransform t{v[8], v[9], v[10], v[11], v[12], v[13]};
        const Vec2 corners[4] = {{v[4], v[5]}, {v[4] + v[6], v[5]}, {v[4], v[5] + v[7]}, {v[4] + v[6], v[5] + v[7]}};
        Box b;
        for (Vec2 c : corners) {
            Vec2 p = t.apply(c);
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) ok = false;
            b.add({p.x, p.y, p.x, p.y, false});
        }
        constexpr float kMargin = 2;
        b.x0 -= kMargin, b.y0 -= kMargin, b.x1 += kMargin, b.y1 += kMargin;
        return b;
    };
    Box all;
    bool ok = true;
    for (size_t i = 0; i < records_.size(); ++i) {
        const Record& now = records_[i];
        const Record& old = before.records_[i];
        if (std::memcmp(&now, &old, sizeof(Record)) == 0) continue;
        // Only quads may differ: a clip that moved changes what everything after it shows.
        if (now.kind != Kind::Quad || old.kind != Kind::Quad) return false;
        all.add(boxOf(now, ok));
        all.add(boxOf(old, ok));
        if (!ok) return false;
    }
    damage = all.empty ? Rect() : Rect(all.x0, all.y0, all.x1 - all.x0, all.y1 - all.y0);
    return true;
}

void FrameSignature::swap(FrameSignature& other) noexcept {
    records_.swap(other.records_);
    std::swap(unknown_, other.unknown_);
}

}  // namespace eng
