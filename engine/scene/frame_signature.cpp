/*
 * Records a frame's draw calls as flat, byte-comparable records and works out what changed between
 * two frames. beginFrame() empties the list, the drawing calls append to it in order, and sameAs()
 * or damageSince() then compares it with another frame's list. Matcher pairs the records both
 * lists share and gathers the boxes of unpaired quads in a DamageRects. A false from damageSince()
 * means the change could not be put into rectangles, unlike true with no damage, which means
 * nothing changed.
 */
#include "engine/scene/frame_signature.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/scene/damage_rects.h"
#include "engine/scene/texture_damage.h"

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
    // Matcher reads these by index: 0 to 3 are the source, 4 to 7 the destination, 8 to 13 the
    // transform. A new order here needs the same change there.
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
    // A callback's effect cannot be compared, so one command makes sameAs() and damageSince()
    // answer false for the whole frame.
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

// Walks the two record lists in order, pairing the records both frames
// share; every quad left unpaired, old or new, is damage. Records that are
// not quads must all pair up.
class FrameSignature::Matcher {
  public:
    Matcher(const std::vector<Record>& before, const std::vector<Record>& now, const Rect& bounds)
        : a_(before), b_(now), rects_(bounds) {}

    // Each round moves i, j or both forward, so the walk ends. `damage` is written only on
    // success.
    bool run(std::vector<Rect>& damage) {
        size_t i = 0, j = 0;
        const size_t na = a_.size(), nb = b_.size();
        while (i < na && j < nb) {
            const Record& x = a_[i];
            const Record& y = b_[j];
            if (same(x, y)) {
                ++i, ++j;
                continue;
            }
            if (x.kind == Kind::Quad && y.kind == Kind::Quad && sameButRevision(x, y)) {
                if (!drawnInto(x, y)) return false;
                ++i, ++j;
                continue;
            }
            // Added or removed quads: the next record both frames share, nearest first.
            size_t added = ahead(x, b_, j), removed = ahead(y, a_, i);
            // The shorter gap wins, and a tie counts as added. With A B C before and A X B C now,
            // B is found one record past X, so X is damaged, j moves by 1 and B pairs with B.
            if (added != kNone && added <= removed) {
                for (size_t k = j; k < j + added; ++k)
                    if (!whole(b_[k])) return false;
                j += added;
            } else if (removed != kNone) {
                for (size_t k = i; k < i + removed; ++k)
                    if (!whole(a_[k])) return false;
                i += removed;
            } else {
                // Neither record has a partner within reach, so one is taken as replacing the
                // other; a moved quad damages both its old and its new place.
                if (!whole(x) || !whole(y)) return false;
                ++i, ++j;
            }
        }
        for (; i < na; ++i)
            if (!whole(a_[i])) return false;
        for (; j < nb; ++j)
            if (!whole(b_[j])) return false;
        damage = rects_.take();
        return true;
    }

  private:
    static constexpr size_t kNone = ~size_t{0};
    static constexpr size_t kLookAhead = 32;
    static constexpr float kMargin = 2;  // filtering and edge pixels

    static bool same(const Record& x, const Record& y) { return std::memcmp(&x, &y, sizeof(Record)) == 0; }
    // Compares the bytes on either side of the revision, so a field added to Record is covered
    // without a change here.
    static bool sameButRevision(const Record& x, const Record& y) {
        constexpr size_t at = offsetof(Record, revision), after = at + sizeof(Record::revision);
        return std::memcmp(&x, &y, at) == 0 &&
               std::memcmp(reinterpret_cast<const char*>(&x) + after,
                           reinterpret_cast<const char*>(&y) + after, sizeof(Record) - after) == 0;
    }
    // How far past `from` in `list` the record `r` comes again (1..kLookAhead), or kNone.
    static size_t ahead(const Record& r, const std::vector<Record>& list, size_t from) {
        // The search starts past `from`, whose record was already compared, and its limit keeps
        // two long, wholly different lists from being searched in full for every record.
        const size_t end = std::min(list.size(), from + 1 + kLookAhead);
        for (size_t k = from + 1; k < end; ++k)
            if (same(r, list[k])) return k - from;
        return kNone;
    }
    // The node-space rectangle through the quad's transform, with the margin:
    // x0, y0, x1, y1 in `b`. False if it is not finite.
    static bool designBox(const Record& r, float x0, float y0, float x1, float y1, float* b) {
        const float* v = r.values;
        const AffineTransform t{v[8], v[9], v[10], v[11], v[12], v[13]};
        b[0] = b[1] = INFINITY, b[2] = b[3] = -INFINITY;
        // A turned or skewed quad can reach furthest at any corner, so all four are transformed.
        // With an identity transform, a side from 0 to 10 becomes -2 to 12 with the margin.
        for (Vec2 c : {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x0, y1}, Vec2{x1, y1}}) {
            Vec2 p = t.apply(c);
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
            b[0] = std::min(b[0], p.x), b[1] = std::min(b[1], p.y), b[2] = std::max(b[2], p.x),
            b[3] = std::max(b[3], p.y);
        }
        b[0] -= kMargin, b[1] -= kMargin, b[2] += kMargin, b[3] += kMargin;
        return true;
    }
    static bool quadBox(const Record& r, float* b) {
        const float* v = r.values;
        return r.kind == Kind::Quad && designBox(r, v[4], v[5], v[4] + v[6], v[5] + v[7], b);
    }
    // Clip records fail here, so a clip added, removed or changed makes the whole comparison fail:
    // it affects other quads, and has no box of its own to add.
    bool whole(const Record& r) {
        float b[4];
        if (!quadBox(r, b)) return false;
        rects_.add(b[0], b[1], b[2], b[3]);
        return true;
    }
    // The same quad of a canvas at a later revision: what the drawing since changed.
    bool drawnInto(const Record& old, const Record& now) {
        TexelBox t;
        // Without a known change between the two revisions, the whole quad counts. Its current box
        // is enough, as both records have the same geometry.
        if (!TextureDamage::shared().between(now.serial, old.revision, now.revision, t)) return whole(now);
        if (t.empty()) return true;
        const float* v = now.values;
        float all[4], part[4];
        // A source without width or height would make the scales below divide by zero.
        if (v[2] == 0 || v[3] == 0 || !quadBox(now, all)) return whole(now);
        // Texels (rows from the top) to node space, one texel wider each way for filtering.
        const float kx = v[6] / v[2], ky = v[7] / v[3];
        // For a 100 x 100 source at 0 shown 200 x 200 at 0, the scale is 2, so box edges 10 and 20
        // give x from 18 to 42 and, counted down from the top at 200, y from 158 to 182.
        const float xa = v[4] + (float(t.x0 - 1) - v[0]) * kx, xb = v[4] + (float(t.x1 + 1) - v[0]) * kx;
        const float ya = v[5] + v[7] - (float(t.y0 - 1) - v[1]) * ky;
        const float yb = v[5] + v[7] - (float(t.y1 + 1) - v[1]) * ky;
        if (!designBox(now, std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb), part))
            return false;
        // What the quad shows stays within its own box.
        rects_.add(std::max(part[0], all[0]), std::max(part[1], all[1]), std::min(part[2], all[2]),
                   std::min(part[3], all[3]));
        return true;
    }

    const std::vector<Record>& a_;
    const std::vector<Record>& b_;
    DamageRects rects_;
};

bool FrameSignature::damageSince(const FrameSignature& before, const Rect& bounds,
                                 std::vector<Rect>& damage) const {
    damage.clear();
    if (unknown_ || before.unknown_) return false;
    return Matcher(before.records_, records_, bounds).run(damage);
}

bool FrameSignature::damageSince(const FrameSignature& before, Rect& damage) const {
    constexpr float kFar = 1e9f;
    std::vector<Rect> rects;
    if (!damageSince(before, Rect(-kFar, -kFar, 2 * kFar, 2 * kFar), rects)) return false;
    // Rectangles spanning 0 to 10 and 50 to 60 on both axes give one box from 0 to 60. With none,
    // the infinities would remain, so an empty Rect is returned instead.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Rect& r : rects) {
        x0 = std::min(x0, r.getMinX()), y0 = std::min(y0, r.getMinY());
        x1 = std::max(x1, r.getMaxX()), y1 = std::max(y1, r.getMaxY());
    }
    damage = rects.empty() ? Rect() : Rect(x0, y0, x1 - x0, y1 - y0);
    return true;
}

// Trades buffers instead of copying records; the flag goes along because it describes that list.
void FrameSignature::swap(FrameSignature& other) noexcept {
    records_.swap(other.records_);
    std::swap(unknown_, other.unknown_);
}

}  // namespace eng
