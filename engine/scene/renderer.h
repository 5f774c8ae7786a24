// What a node needs from whoever draws it: textured quads and custom
// commands, in draw order. The pixman implementation lives in engine/render.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/geometry.h"
#include "engine/picture/texture.h"

namespace eng {

// Blend factors use the usual GL enum values, as particle files store them.
namespace gl {
constexpr uint32_t ZERO = 0;
constexpr uint32_t ONE = 1;
constexpr uint32_t SRC_COLOR = 0x0300;
constexpr uint32_t ONE_MINUS_SRC_COLOR = 0x0301;
constexpr uint32_t SRC_ALPHA = 0x0302;
constexpr uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr uint32_t DST_ALPHA = 0x0304;
constexpr uint32_t ONE_MINUS_DST_ALPHA = 0x0305;
constexpr uint32_t DST_COLOR = 0x0306;
constexpr uint32_t ONE_MINUS_DST_COLOR = 0x0307;
}  // namespace gl

struct BlendFunc {
    uint32_t src = gl::ONE;
    uint32_t dst = gl::ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc&) const = default;
    static constexpr BlendFunc normal() { return {gl::ONE, gl::ONE_MINUS_SRC_ALPHA}; }
    // Clears the destination where the source is opaque.
    static constexpr BlendFunc eraser() { return {gl::ZERO, gl::ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc additive() { return {gl::SRC_ALPHA, gl::ONE}; }
};

// One textured quad: the texture rectangle `src` (texture pixels, top-left
// origin) is drawn onto the node-space rectangle `dst` (y up) under
// `transform` (node to target space), multiplied by `color` (tint in rgb,
// opacity in a).
struct QuadDraw {
    const Texture* texture = nullptr;
    Rect src;
    Rect dst;
    AffineTransform transform;
    Color4B color{255, 255, 255, 255};
    BlendFunc blend = BlendFunc::normal();
};

class Renderer {
  public:
    virtual ~Renderer() = default;
    // Around each frame the director draws (clear, present); optional.
    virtual void beginFrame() {}
    virtual void endFrame() {}
    virtual void drawQuad(const QuadDraw& quad) = 0;
    // Runs `command` at its place in the draw order (when queued drawing runs).
    virtual void addCommand(std::function<void()> command) = 0;
    // Limits drawing to `rect` (in the space quads are transformed into),
    // within any clip already in force, until the matching popClip().
    // Scroll views clip their content this way.
    virtual void pushClip(const Rect& rect) { (void)rect; }
    virtual void popClip() {}
    // Drops what it keeps between frames for the pictures it drew; the
    // director calls it after a scene change, when most of that is stale.
    virtual void trimCaches() {}
};

}  // namespace eng
