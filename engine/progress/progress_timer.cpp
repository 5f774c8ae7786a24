/*
 * Draws the uncovered part of a sprite's texture as one quad. The setters clamp and store
 * percentage, midpoint and change rate, and draw() has barVisibleFraction() turn them into a
 * rectangle of fractions. That rectangle is scaled to texture pixels for the source and to the
 * content size for the destination, so the picture is uncovered rather than squeezed.
 */
#include "engine/progress/progress_timer.h"

#include <algorithm>

#include "engine/scene/renderer.h"

namespace eng {
namespace {

// At p 0.25, midpoint 0.5 and rate 1 the visible length is 0.25, from 0.375 to 0.625. Rate 0 gives
// 0 to 1 whatever p is.
void axis(float p, float mid, float rate, float& lo, float& hi) {
    float visible = 1 - rate * (1 - p);
    lo = mid * (1 - visible);
    hi = lo + visible;
}

}  // namespace

Rect barVisibleFraction(float percentage, Vec2 midpoint, Vec2 changeRate) {
    float p = std::clamp(percentage, 0.0f, 100.0f) / 100.0f;
    float x0, x1, y0, y1;
    axis(p, std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(changeRate.x, 0.0f, 1.0f), x0, x1);
    axis(p, std::clamp(midpoint.y, 0.0f, 1.0f), std::clamp(changeRate.y, 0.0f, 1.0f), y0, y1);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* t = new ProgressTimer();
    t->autorelease();
    t->setAnchorPoint(Vec2(0.5f, 0.5f));
    if (sprite) {
        // Balanced by the release in the destructor. The content size is taken once, here, so a
        // later resize of the sprite does not reach the timer.
        sprite->retain();
        t->sprite_ = sprite;
        t->setContentSize(sprite->getContentSize());
    }
    return t;
}

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

void ProgressTimer::setMidpoint(Vec2 m) {
    midpoint_ = Vec2(std::clamp(m.x, 0.0f, 1.0f), std::clamp(m.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(Vec2 r) {
    rate_ = Vec2(std::clamp(r.x, 0.0f, 1.0f), std::clamp(r.y, 0.0f, 1.0f));
}

void ProgressTimer::setPercentage(float p) {
    percentage_ = std::clamp(p, 0.0f, 100.0f);
}

void ProgressTimer::draw(Renderer& r, const AffineTransform& transform) {
    if (!sprite_ || !sprite_->getTexture() || sprite_->getTexture()->empty()) return;
    const Texture& tex = *sprite_->getTexture();
    Rect f = barVisibleFraction(percentage_, midpoint_, rate_);
    // At 0 percent an axis with rate 1 has no length, so nothing is drawn.
    if (f.size.width <= 0 || f.size.height <= 0) return;
    Size cs = getContentSize();
    QuadDraw q;
    q.texture = &tex;
    // Fractions count y up; texture rows count down.
    q.src = Rect(f.origin.x * tex.width, (1 - f.getMaxY()) * tex.height, f.size.width * tex.width,
                 f.size.height * tex.height);
    q.dst = Rect(f.origin.x * cs.width, f.origin.y * cs.height, f.size.width * cs.width,
                 f.size.height * cs.height);
    q.transform = transform;
    Color3B a = getColor(), b = sprite_->getColor();
    auto mul = [](int x, int y) { return static_cast<uint8_t>((x * y + 127) / 255); };
    q.color = Color4B{mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(getOpacity(), sprite_->getOpacity())};
    q.blend = sprite_->getBlendFunc();
    r.drawQuad(q);
}

}  // namespace eng
