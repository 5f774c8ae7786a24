// What a frame would draw, recorded instead of drawn: every quad (its
// texture by serial and revision, rectangles, transform, colour, blend) and
// every clip, in order. The pixels of a frame follow from that list alone, so
// two equal signatures mean two identical frames and the second needs no
// drawing. A custom command may draw anything: a frame holding one never
// compares equal.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/renderer.h"

namespace eng {

class FrameSignature : public Renderer {
  public:
    // Forgets what was recorded.
    void beginFrame() override;
    void drawQuad(const QuadDraw& quad) override;
    // Recorded only as "unknown"; the command is not run.
    void addCommand(std::function<void()> command) override;
    void pushClip(const Rect& rect) override;
    void popClip() override;

    // True when both frames draw the same thing, bit for bit.
    bool sameAs(const FrameSignature& other) const;
    // When this frame draws what `before` drew except for some quads
    // (changed, added or removed; the clips the same, no commands), sets
    // `damage` to a few rectangles within `bounds`, in the space quads are
    // transformed into, that hold every pixel those quads, old and new, can
    // touch, with a margin, and returns true. A canvas drawn into counts
    // only the pixels its drawing changed (see texture_damage.h). Outside
    // the rectangles the two frames are the same pixels. False: redraw
    // everything.
    bool damageSince(const FrameSignature& before, const Rect& bounds, std::vector<Rect>& damage) const;
    // The same as one box around it all (empty when nothing changed).
    bool damageSince(const FrameSignature& before, Rect& damage) const;
    size_t size() const { return records_.size(); }
    void swap(FrameSignature& other) noexcept;

  private:
    enum class Kind : uint32_t { Quad, Clip, Unclip, Command };
    struct Record {
        Kind kind;
        uint32_t blendSrc, blendDst;
        uint32_t color;  // r, g, b, a packed
        uint64_t serial, revision;
        float values[14];  // src, dst, transform (quads); the clip rectangle
    };
    class Matcher;
    std::vector<Record> records_;
    bool unknown_ = false;
};

}  // namespace eng
