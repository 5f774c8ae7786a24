/*
 * Runs an interval action along a bent time curve: progress t goes through ease() first and the
 * result is handed to the wrapped action. ActionEase holds one reference to that action, takes
 * over its length and forwards start and stop, while the subclasses supply the curve and the
 * matching create, clone and reverse. The back curves leave [0, 1], so the wrapped action has to
 * cope with progress below 0 or above 1.
 */
#include "engine/actions/ease_actions.h"

#include <cassert>
#include <cmath>

namespace eng {

bool ActionEase::initWithAction(ActionInterval* action) {
    assert(action && "easing of a null action");
    inner_ = action;
    // Paired with the release in the destructor; without it an autoreleased inner action could be
    // gone before the ease runs.
    action->retain();
    return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::update(float t) {
    if (target_) inner_->update(ease(t));
}

void ActionEase::stop() {
    // An inner action without a target has nothing to stop, as when the ease was never started.
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

// For curves without a parameter; EaseIn and EaseOut write theirs out because rate_ must travel
// along.
#define ENG_EASE_CREATE(Class)                     \
    Class* Class::create(ActionInterval* action) { \
        auto* e = new Class();                     \
        e->initWithAction(action);                 \
        return autoreleased(e);                    \
    }                                              \
    Class* Class::clone() const {                  \
        return create(inner_->clone());            \
    }

ENG_EASE_CREATE(EaseBackIn)
ENG_EASE_CREATE(EaseBackOut)
ENG_EASE_CREATE(EaseBackInOut)
#undef ENG_EASE_CREATE

float EaseBackIn::ease(float t) const {
    const float s = kBackOvershoot;
    // Negative at first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
    return t * t * ((s + 1) * t - s);
}
ActionEase* EaseBackIn::reverse() const {
    // Played backwards, a curve becomes 1 - ease(1 - t), which turns back-in into back-out.
    return EaseBackOut::create(inner_->reverse());
}

float EaseBackOut::ease(float t) const {
    const float s = kBackOvershoot;
    const float u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}
ActionEase* EaseBackOut::reverse() const {
    return EaseBackIn::create(inner_->reverse());
}

float EaseBackInOut::ease(float t) const {
    const float s = kBackOvershoot * 1.525f;
    float u = t * 2;
    if (u < 1) return (u * u * ((s + 1) * u - s)) / 2;
    u -= 2;
    // The halves meet: at t = 0.5, u goes from 1 to -1 and the result is -1 / 2 + 1 = 0.5.
    return (u * u * ((s + 1) * u + s)) / 2 + 1;
}
EaseBackInOut* EaseBackInOut::reverse() const {
    return create(inner_->reverse());
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* e = new EaseIn();
    e->initWithAction(action);
    e->rate_ = rate;
    return autoreleased(e);
}
float EaseIn::ease(float t) const {
    return std::pow(t, rate_);
}
EaseIn* EaseIn::clone() const {
    return create(inner_->clone(), rate_);
}
ActionEase* EaseIn::reverse() const {
    return EaseOut::create(inner_->reverse(), rate_);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* e = new EaseOut();
    e->initWithAction(action);
    e->rate_ = rate;
    return autoreleased(e);
}
float EaseOut::ease(float t) const {
    // With rate 2, t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375, ahead of linear.
    return 1 - std::pow(1 - t, rate_);
}
EaseOut* EaseOut::clone() const {
    return create(inner_->clone(), rate_);
}
ActionEase* EaseOut::reverse() const {
    return EaseIn::create(inner_->reverse(), rate_);
}

}  // namespace eng
