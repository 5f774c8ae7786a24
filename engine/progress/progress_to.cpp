/*
 * Moves a ProgressTimer's percentage in a straight line between two values while an action runs.
 * ProgressTo reads its start value from the target in startWithTarget(), so that must come before
 * update(); ProgressFromTo has both values from creation. On any other kind of node they leave the
 * target's progress alone.
 */
#include "engine/progress/progress_to.h"

#include "engine/progress/progress_timer.h"

namespace eng {
namespace {

// The target as a progress timer, or null if it is some other node.
ProgressTimer* timerOf(Node* n) {
    return dynamic_cast<ProgressTimer*>(n);
}

}  // namespace

ProgressTo* ProgressTo::create(float duration, float percent) {
    auto* a = new ProgressTo();
    a->initWithDuration(duration);
    a->to_ = percent;
    return autoreleased(a);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (ProgressTimer* t = timerOf(target)) from_ = t->getPercentage();
}

void ProgressTo::update(float t) {
    // From 20 to 80, t = 0.25 sets 35. The timer clamps whatever falls outside 0 to 100.
    if (ProgressTimer* timer = timerOf(target_)) timer->setPercentage(from_ + (to_ - from_) * t);
}

ProgressTo* ProgressTo::clone() const {
    // from_ is not passed on, since the copy reads its own when it starts.
    return create(duration_, to_);
}
ProgressTo* ProgressTo::reverse() const {
    return clone();
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    auto* a = new ProgressFromTo();
    a->initWithDuration(duration);
    a->from_ = fromPercent;
    a->to_ = toPercent;
    return autoreleased(a);
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
}

void ProgressFromTo::update(float t) {
    if (ProgressTimer* timer = timerOf(target_)) timer->setPercentage(from_ + (to_ - from_) * t);
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(duration_, from_, to_);
}
ProgressFromTo* ProgressFromTo::reverse() const {
    return create(duration_, to_, from_);
}

}  // namespace eng
