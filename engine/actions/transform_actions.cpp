/*
 * Drives a node's position, scale, rotation and skew from a start value and a difference, both
 * settled in startWithTarget and then applied by update as start + difference * t. Most To and By
 * pairs share one update through inheritance and differ in how startWithTarget works out the
 * difference, so that call has to come before update. Rotation is the exception, with two separate
 * classes. Reversing a By form negates its amount or, for scale, inverts it, while a To form gives
 * a copy.
 */
#include "engine/actions/transform_actions.h"

#include <cmath>

namespace eng {

// --- move ---------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    auto* a = new MoveBy();
    a->initWithDuration(duration);
    a->delta_ = delta;
    return autoreleased(a);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // previous_ must equal the real position here, or the first update would take the gap for a
    // move made by someone else.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Keep what others moved since our last update.
    start_ += target_->getPosition() - previous_;
    // previous_ remembers what this action sets, so the next update can tell foreign moves apart.
    // With start 0 and delta 100, t = 0.2 sets 20; if someone then pushes the node to 25, start
    // becomes 5 and t = 0.5 sets 55.
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}

MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}
MoveBy* MoveBy::reverse() const {
    return create(duration_, delta_ * -1.0f);
}

MoveTo* MoveTo::create(float duration, Vec2 position) {
    auto* a = new MoveTo();
    a->initWithDuration(duration);
    a->end_ = position;
    return autoreleased(a);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Worked out on each start, so a repeated action aims from where the node now stands: from 10
    // to an end of 100 the delta is 90. A push during the run shifts the landing point by the same
    // amount.
    delta_ = end_ - target->getPosition();
}

MoveTo* MoveTo::clone() const {
    return create(duration_, end_);
}
MoveTo* MoveTo::reverse() const {
    return clone();
}

// --- jump ---------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    auto* a = new JumpBy();
    a->initWithDuration(duration);
    a->delta_ = delta;
    a->height_ = height;
    a->jumps_ = jumps;
    return autoreleased(a);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    // Each jump is a parabola over its share of the time.
    const float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // 4 * frac * (1 - frac) is 0 at both ends of a jump and 1 in the middle, so height_ is the
    // true peak. With two jumps, t = 0.25 gives frac 0.5 and the full height plus a quarter of
    // delta_.y. At t = 1 frac is 0 and the node lands on the delta.
    const float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
    start_ += target_->getPosition() - previous_;
    previous_ = start_ + Vec2{delta_.x * t, y};
    target_->setPosition(previous_);
}

JumpBy* JumpBy::clone() const {
    return create(duration_, delta_, height_, jumps_);
}
JumpBy* JumpBy::reverse() const {
    // The height keeps its sign, so the way back arcs to the same side.
    return create(duration_, delta_ * -1.0f, height_, jumps_);
}

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    auto* a = new JumpTo();
    a->initWithDuration(duration);
    a->end_ = position;
    a->height_ = height;
    a->jumps_ = jumps;
    return autoreleased(a);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // The base start leaves delta_ alone, so it has to be filled in here for JumpBy::update.
    delta_ = end_ - target->getPosition();
}

JumpTo* JumpTo::clone() const {
    return create(duration_, end_, height_, jumps_);
}
JumpTo* JumpTo::reverse() const {
    return clone();
}

// --- scale --------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    a->initWithDuration(duration);
    a->endX_ = scaleX;
    a->endY_ = scaleY;
    return autoreleased(a);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    // Written from the stored start, so unlike with moves, a scale set by someone else during the
    // run is overwritten.
    if (target_) target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}

ScaleTo* ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}
ScaleTo* ScaleTo::reverse() const {
    return clone();
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleBy();
    a->initWithDuration(duration);
    a->endX_ = scaleX;
    a->endY_ = scaleY;
    return autoreleased(a);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Has to follow the base start, which reads startX_ and sets deltas as if endX_ were a final
    // scale. Here endX_ is a factor: scale 2 with factor 3 gives 2 * 3 - 2 = 4 and ends at 6.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

ScaleBy* ScaleBy::clone() const {
    return create(duration_, endX_, endY_);
}
ScaleBy* ScaleBy::reverse() const {
    // The factors must not be 0, which has no reciprocal.
    return create(duration_, 1 / endX_, 1 / endY_);
}

// --- rotate -------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = new RotateTo();
    a->initWithDuration(duration);
    a->end_ = degrees;
    return autoreleased(a);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Drops whole turns but keeps the sign: 725 becomes 5, the same angle on screen.
    start_ = std::fmod(target->getRotation(), 360.0f);
    // Shorter way: the difference folded into [-180, 180].
    diff_ = std::fmod(end_ - start_, 360.0f);
    // After fmod the difference is within one turn, so a single correction is enough. From 350 to
    // 10 it is -340, which becomes 20, and the node ends at 370 rather than 10. Exactly 180 either
    // way is left as it is.
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + diff_ * t);
}

RotateTo* RotateTo::clone() const {
    return create(duration_, end_);
}
RotateTo* RotateTo::reverse() const {
    return clone();
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* a = new RotateBy();
    a->initWithDuration(duration);
    a->delta_ = degrees;
    return autoreleased(a);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both axes are kept apart, so a node whose two rotations differ keeps that difference while
    // turning. The amount is not folded: 720 makes two full turns.
    startX_ = target->getRotationSkewX();
    startY_ = target->getRotationSkewY();
}

void RotateBy::update(float t) {
    if (!target_) return;
    target_->setRotationSkewX(startX_ + delta_ * t);
    target_->setRotationSkewY(startY_ + delta_ * t);
}

RotateBy* RotateBy::clone() const {
    return create(duration_, delta_);
}
RotateBy* RotateBy::reverse() const {
    return create(duration_, -delta_);
}

// --- skew ---------------------------------------------------------------------

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
    auto* a = new SkewTo();
    a->initWithDuration(duration);
    a->endX_ = skewX;
    a->endY_ = skewY;
    return autoreleased(a);
}

void SkewTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getSkewX();
    startY_ = target->getSkewY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void SkewTo::update(float t) {
    if (!target_) return;
    target_->setSkewX(startX_ + deltaX_ * t);
    target_->setSkewY(startY_ + deltaY_ * t);
}

SkewTo* SkewTo::clone() const {
    return create(duration_, endX_, endY_);
}
SkewTo* SkewTo::reverse() const {
    return clone();
}

SkewBy* SkewBy::create(float duration, float deltaX, float deltaY) {
    auto* a = new SkewBy();
    a->initWithDuration(duration);
    a->byX_ = deltaX;
    a->byY_ = deltaY;
    return autoreleased(a);
}

void SkewBy::startWithTarget(Node* target) {
    // Skips SkewTo's start, which would take the deltas from endX_ and endY_, values this class
    // leaves at 0. The inherited update then needs just the start and delta fields set below.
    ActionInterval::startWithTarget(target);
    startX_ = target->getSkewX();
    startY_ = target->getSkewY();
    deltaX_ = byX_;
    deltaY_ = byY_;
}

SkewBy* SkewBy::clone() const {
    return create(duration_, byX_, byY_);
}
SkewBy* SkewBy::reverse() const {
    return create(duration_, -byX_, -byY_);
}

}  // namespace eng
