/*
 * Tests a touch by rendering instead of geometry. hitTest moves the sprite so that the tested
 * point falls on the only pixel of a small target, queues the drawing and then a read by the
 * helper node, flushes, and looks at the four bytes. The target and the node are created on first
 * use and shared by all later calls, so tests must not overlap.
 */
#include "HitDetectHelper.h"

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/render/pixman_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/scene/sprite.h"

eng::RenderTexture* HitDetectHelper::_sharedRenderTexture = nullptr;
HitDetectHelper::HitDetectHelperNode* HitDetectHelper::_helperNode = nullptr;

using Node_ = HitDetectHelper::HitDetectHelperNode;

Node_* Node_::create(eng::Vec2 pixelPoint) {
    auto* n = new HitDetectHelperNode();
    if (!n->init(pixelPoint)) {
        delete n;
        return nullptr;
    }
    n->autorelease();
    return n;
}

bool Node_::init(eng::Vec2 pixelPoint) {
    reset();
    pixelPoint_ = pixelPoint;
    return true;
}

void Node_::reset() {
    pixel_ = {0, 0, 0, 0};
    pixelRead_ = false;
}

uint8_t Node_::getPixelValue(uint32_t index) const {
    if (index >= 4) {
        eng::log("%s getPixelValue:%d Out of bounds. (index %u)", __FILE__, __LINE__, index);
        return 0;
    }
    // Only a log line: the zeros left by reset are still returned.
    if (!pixelRead_) eng::log("%s getPixelValue:%d Pixel not read yet.", __FILE__, __LINE__);
    return pixel_[index];
}

void Node_::draw(eng::Renderer& r, const eng::AffineTransform&) {
    // The read runs where the renderer reaches it: after the sprite's quads.
    target_ = dynamic_cast<eng::PixmanRenderer*>(&r);
    r.addCommand([this] { readPixel(); });
}

void Node_::readPixel() {
    // Null when draw was handed another kind of renderer; pixelRead_ then stays false, which
    // hitTest reports as a miss.
    if (!target_) return;
    pixel_ = target_->readPixel(static_cast<int>(pixelPoint_.x), static_cast<int>(pixelPoint_.y));
    pixelRead_ = true;
}

namespace {
eng::RenderTexture* makeTarget() {
    eng::RenderTexture* rt = eng::RenderTexture::create(1, 1);
    // The static pointer outlives this call, so it needs a reference of its own.
    rt->retain();
    rt->setKeepMatrix(true);
    rt->setAutoDraw(false);
    return rt;
}

// Pixel (0, 0) of the target is the window's bottom-left pixel. Set on every
// call, so a window that changed size since the first test is still right.
void aimAtBottomLeftPixel(eng::RenderTexture* rt) {
    eng::Director* d = eng::Director::getInstance();
    const eng::Size win = d->getWinSize();
    const eng::Size frame = d->getFrameSize();
    rt->setVirtualViewport({0, 0}, {0, 0, win.width, win.height}, {0, 0, frame.width, frame.height});
}
}  // namespace

bool HitDetectHelper::hitTest(eng::Sprite* sprite, eng::Vec2 point) {
    if (!sprite) {
        eng::log("HitDetectHelper::hitTest: no sprite");
        return false;
    }
    if (!_sharedRenderTexture) _sharedRenderTexture = makeTarget();
    aimAtBottomLeftPixel(_sharedRenderTexture);
    if (_helperNode) {
        // Without this, the previous test's pixel and read flag could pass for this one's result.
        _helperNode->reset();
    } else {
        _helperNode = HitDetectHelperNode::create({0, 0});
        _helperNode->retain();
    }

    _sharedRenderTexture->beginWithClear(0, 0, 0, 0);

    // Everything changed below is saved first, because the sprite belongs to the caller's scene
    // and must come back as it was.
    const eng::Vec2 pos = sprite->getPosition();
    const eng::Vec2 anchor = sprite->getAnchorPoint();
    const float rotX = sprite->getRotationSkewX(), rotY = sprite->getRotationSkewY();
    const float skewX = sprite->getSkewX(), skewY = sprite->getSkewY();
    const bool ignoreAnchor = sprite->isIgnoreAnchorPointForPosition();

    sprite->setAnchorPoint({0, 0});
    sprite->setIgnoreAnchorPointForPosition(false);
    // With the anchor at the corner, a point of (30, 12) puts that corner at (-30, -12), so the
    // point itself lands on the origin. Scale is left alone.
    sprite->setPosition(-point.x, -point.y);
    sprite->setRotationSkewX(0);
    sprite->setRotationSkewY(0);
    sprite->setSkewX(0);
    sprite->setSkewY(0);

    eng::PixmanRenderer& r = _sharedRenderTexture->renderer();
    sprite->visit(r);
    // Visited after the sprite, so the read is queued behind its drawing; the other way round it
    // would see the cleared pixel.
    _helperNode->visit(r);

    sprite->setAnchorPoint(anchor);
    sprite->setIgnoreAnchorPointForPosition(ignoreAnchor);
    sprite->setPosition(pos);
    sprite->setRotationSkewX(rotX);
    sprite->setRotationSkewY(rotY);
    sprite->setSkewX(skewX);
    sprite->setSkewY(skewY);

    _sharedRenderTexture->end();
    // Runs the queued commands, the read among them, so it has to come before the check of
    // getPixelRead.
    r.flush();

    if (!_helperNode->getPixelRead()) {
        eng::log("%s getPixelValue:%d Pixel not read yet.", __FILE__, __LINE__);
        return false;
    }
    // Any nonzero byte is a hit: opaque black (0, 0, 0, 255) counts through its alpha, and so does
    // an alpha of 1.
    for (uint32_t i = 0; i < 4; ++i) {
        if (_helperNode->getPixelValue(i) != 0) return true;
    }
    return false;
}
