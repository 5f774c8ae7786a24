#include "engine/scene/frame_signature.h"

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

void FrameSignature::swap(FrameSignature& other) noexcept {
    records_.swap(other.records_);
    std::swap(unknown_, other.unknown_);
}

}  // namespace eng
