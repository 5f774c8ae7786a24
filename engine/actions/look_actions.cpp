/*
 * Blends a node's opacity or tint from the value found at start towards an end value, and provides
 * a wait that changes nothing. The start value is read in startWithTarget, not in create, so a
 * step in a sequence begins from whatever the step before left behind. That makes startWithTarget
 * a must before update. Clones carry the settings and not the start value.
 */
#include "engine/actions/look_actions.h"

#include <algorithm>

namespace eng {

namespace {
// Channel values between a and b; easing may overshoot, so clamp.
uint8_t lerpByte(float a, float b, float t) {
    // The clamp comes before the cast because converting an out-of-range float to uint8_t is
    // undefined. The cast drops the fraction: 255 to 0 at t = 0.5 is 127.5 and gives 127.
    return static_cast<uint8_t>(std::clamp(a + (b - a) * t, 0.0f, 255.0f));
}
}  // namespace

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo();
    a->initWithDuration(duration);
    a->to_ = opacity;
    return autoreleased(a);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    // From t = 1 on the end value is set directly, so it is met without rounding and an ease that
    // overshoots does not go past it.
    if (target_) target_->setOpacity(t >= 1 ? to_ : lerpByte(from_, to_, t));
}

FadeTo* FadeTo::clone() const {
    return create(duration_, to_);
}
FadeTo* FadeTo::reverse() const {
    return clone();
}

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    a->initWithDuration(duration);
    // Just the end is fixed: the fade starts at the node's current opacity, so a node already at
    // 255 shows no change.
    a->to_ = 255;
    return autoreleased(a);
}

FadeIn* FadeIn::clone() const {
    return create(duration_);
}
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    a->initWithDuration(duration);
    a->to_ = 0;
    return autoreleased(a);
}

FadeOut* FadeOut::clone() const {
    return create(duration_);
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

TintTo* TintTo::create(float duration, Color3B color) {
    auto* a = new TintTo();
    a->initWithDuration(duration);
    a->to_ = color;
    return autoreleased(a);
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return create(duration, {r, g, b});
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    if (t >= 1) {
        target_->setColor(to_);
        return;
    }
    target_->setColor(
        {lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
}

TintTo* TintTo::clone() const {
    return create(duration_, to_);
}
TintTo* TintTo::reverse() const {
    return clone();
}

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    auto* a = new TintBy();
    a->initWithDuration(duration);
    a->dr_ = dr;
    a->dg_ = dg;
    a->db_ = db;
    return autoreleased(a);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintBy::update(float t) {
    if (!target_) return;
    // from + d is computed as int and may leave the byte range; clamping comes after the blend.
    // From 200 with d = 100, t = 0.5 gives 250 and t = 1 gives 300, cut to 255.
    auto ch = [t](uint8_t from, int16_t d) { return lerpByte(from, static_cast<float>(from + d), t); };
    target_->setColor({ch(from_.r, dr_), ch(from_.g, dg_), ch(from_.b, db_)});
}

TintBy* TintBy::clone() const {
    return create(duration_, dr_, dg_, db_);
}
TintBy* TintBy::reverse() const {
    // Minus promotes int16_t to int, hence the casts back.
    return create(duration_, static_cast<int16_t>(-dr_), static_cast<int16_t>(-dg_),
                  static_cast<int16_t>(-db_));
}

// No update of its own: the duration is all that counts.
DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime();
    a->initWithDuration(duration);
    return autoreleased(a);
}

DelayTime* DelayTime::clone() const {
    return create(duration_);
}
DelayTime* DelayTime::reverse() const {
    return create(duration_);
}

}  // namespace eng
