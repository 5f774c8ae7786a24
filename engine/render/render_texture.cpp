/*
 * Lets nodes draw into a texture and shows that texture as a node. begin() pushes the texture and
 * its design-to-pixel transform onto the renderer's target stack, drawing lands there, and end()
 * pops it; bound_ remembers that this object has a binding to undo. With autoDraw_ on, visit()
 * runs that cycle itself and then draws the result into the renderer it was given. An empty target
 * is never bound, drawn or saved.
 */
#include "engine/render/render_texture.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/picture/picture.h"
#include "engine/picture/picture_writer.h"

namespace eng {
namespace {

// At four bytes a pixel, the largest target takes 8192 x 8192 x 4 bytes = 256 MiB.
constexpr int kMaxSide = 8192;

uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    return create(width, height, PixmanRenderer::shared());
}

RenderTexture* RenderTexture::create(int width, int height, PixmanRenderer& renderer) {
    auto* rt = new RenderTexture(width, height, renderer);
    rt->autorelease();
    return rt;
}

RenderTexture::RenderTexture(int width, int height, PixmanRenderer& renderer)
    : texture_(std::make_shared<Texture>()), renderer_(&renderer) {
    texture_->name = "RenderTexture";
    // One side too long empties both, while a negative side becomes 0 below.
    if (width > kMaxSide || height > kMaxSide) {
        warn("RenderTexture: %d x %d is too large; the target stays empty", width, height);
        width = height = 0;
    }
    texture_->width = std::max(0, width);
    texture_->height = std::max(0, height);
    texture_->pixels().assign(size_t(texture_->width) * size_t(texture_->height), 0u);
    setContentSize(Size(float(texture_->width), float(texture_->height)));
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

RenderTexture::~RenderTexture() {
    if (bound_) end();
}

void RenderTexture::setVirtualViewport(Vec2 rtBegin, Rect fullRect, Rect fullViewport) {
    virtualViewport_ = fullRect.size.width > 0 && fullRect.size.height > 0;
    rtBegin_ = rtBegin;
    fullRect_ = fullRect;
    fullViewport_ = fullViewport;
}

AffineTransform RenderTexture::designToPixel() const {
    // Design units -> fraction of the window shown across the viewport.
    float w = float(texture_->width), h = float(texture_->height);
    // With keepMatrix_ on, a renderer 800 wide and a target 400 wide, x = 200 becomes 0.25 and
    // then pixel 100. With it off and no virtual viewport, the two scales cancel out.
    float spanX = keepMatrix_ ? float(renderer_->width()) : w;
    float spanY = keepMatrix_ ? float(renderer_->height()) : h;
    AffineTransform toUnit{1 / spanX, 0, 0, 1 / spanY, 0, 0};
    // Fraction -> target pixels.
    AffineTransform toPixels{w, 0, 0, h, 0, 0};
    // With an 800-wide fullRect_ at 0 shown across 1600 pixels, rx is 2, and an rtBegin_.x of 10
    // shifts the picture left by 20 pixels.
    if (virtualViewport_) {
        float rx = fullViewport_.size.width / fullRect_.size.width;
        float ry = fullViewport_.size.height / fullRect_.size.height;
        toPixels = {fullViewport_.size.width,
                    0,
                    0,
                    fullViewport_.size.height,
                    (fullRect_.origin.x - rtBegin_.x) * rx,
                    (fullRect_.origin.y - rtBegin_.y) * ry};
    }
    return toPixels * toUnit;
}

void RenderTexture::begin() {
    if (texture_->empty()) return;
    // Already on top: nothing to do. (A frame start may have unbound it since.)
    if (bound_ && renderer_->targetDepth() > 0 && &renderer_->boundTexture() == texture_.get()) return;
    renderer_->pushTarget(texture_, designToPixel());
    bound_ = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

// If A begins and then B, A's end() pops B and then A; B's own later end() finds its texture gone
// from the stack and returns. The isPushed() check also makes sure the loop meets texture_ and
// stops.
void RenderTexture::end() {
    if (!bound_) return;
    bound_ = false;
    // A frame start may have unbound us already; then others' bindings stay.
    if (!renderer_->isPushed(texture_.get())) return;
    // Only our own binding is popped, even if a caller forgot to end a nested target.
    while (&renderer_->boundTexture() != texture_.get()) renderer_->popTarget();
    renderer_->popTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    fillTexture(*texture_, premultipliedPixel(Color4B{toByte(r), toByte(g), toByte(b), toByte(a)}));
}

TexturePtr RenderTexture::copyTexture() const {
    auto copy = std::make_shared<Texture>(*texture_);
    // Caches tell textures apart by serial, so a copy keeping the old one could be mistaken for
    // the original once their pixels differ.
    copy->serial = nextTextureSerial();
    return copy;
}

std::array<uint8_t, 4> RenderTexture::readPixel(int x, int y) const {
    const Texture& t = *texture_;
    if (x < 0 || y < 0 || x >= t.width || y >= t.height) return {0, 0, 0, 0};
    // Rows are stored from the top: in a target 4 high, y = 0 reads row 3. The colour comes back
    // as stored, without undoing the premultiplied alpha.
    uint32_t p = t.pixels()[size_t(t.height - 1 - y) * size_t(t.width) + size_t(x)];
    return {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
}

bool RenderTexture::saveToFile(const std::string& name, int compression) const {
    std::string path = name.starts_with('/') ? name : getWritablePath() + "/" + name;
    if (texture_->empty()) {
        warn("RenderTexture: nothing to save to %s", path.c_str());
        return false;
    }
    return savePngLater(path, *texture_, compression);
}

void RenderTexture::visit(Renderer& r, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    if (!autoDraw_) {
        Node::visit(r, parentTransform);
        return;
    }
    // The children are visited without parentTransform, so they are placed in the target's own
    // space; this node's transform applies only to the finished picture. Without a clear colour,
    // earlier drawing stays underneath.
    begin();
    if (clearOnAutoDraw_) clear(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    for (Node* child : sortedChildren()) child->visit(*renderer_);
    end();
    draw(r, parentTransform * getNodeToParentTransform());
}

void RenderTexture::draw(Renderer& r, const AffineTransform& transform) {
    if (texture_->empty()) return;
    QuadDraw q;
    q.texture = texture_.get();
    q.src = Rect(0, 0, float(texture_->width), float(texture_->height));
    q.dst = Rect(0, 0, getContentSize().width, getContentSize().height);
    q.transform = transform;
    Color3B c = getColor();
    q.color = Color4B{c.r, c.g, c.b, getOpacity()};
    q.blend = blend_;
    r.drawQuad(q);
}

}  // namespace eng
