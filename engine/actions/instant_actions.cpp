/*
 * Does one thing to the target node in a single update call: show, hide, toggle, place, call back
 * or remove. The progress value is ignored, so a repeated update acts again, and without a target
 * nothing happens. Show and Hide reverse into each other; the others reverse into a fresh action
 * of their own kind, as they keep no record of the state before.
 */
#include "engine/actions/instant_actions.h"

namespace eng {

Show* Show::create() {
    return autoreleased(new Show());
}
void Show::update(float) {
    if (target_) target_->setVisible(true);
}
Show* Show::clone() const {
    return create();
}
ActionInstant* Show::reverse() const {
    return Hide::create();
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}
Hide* Hide::clone() const {
    return create();
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}

ToggleVisibility* ToggleVisibility::create() {
    return autoreleased(new ToggleVisibility());
}
void ToggleVisibility::update(float) {
    if (target_) target_->setVisible(!target_->isVisible());
}
ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}
// Toggling is its own way back: a second flip restores the first state.
ToggleVisibility* ToggleVisibility::reverse() const {
    return create();
}

Place* Place::create(Vec2 position) {
    auto* a = new Place();
    a->position_ = position;
    return autoreleased(a);
}
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}
Place* Place::clone() const {
    return create(position_);
}
Place* Place::reverse() const {
    return create(position_);
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc();
    a->fn_ = std::move(fn);
    return autoreleased(a);
}
void CallFunc::update(float) {
    // An empty function is skipped, because calling an empty std::function throws.
    if (target_ && fn_) fn_();
}
CallFunc* CallFunc::clone() const {
    // The clone gets its own copy of the callable, but pointers captured in it still lead to the
    // same objects.
    return create(fn_);
}
CallFunc* CallFunc::reverse() const {
    return create(fn_);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    auto* a = new CallFuncN();
    a->fn_ = std::move(fn);
    return autoreleased(a);
}
void CallFuncN::update(float) {
    if (target_ && fn_) fn_(target_);
}
CallFuncN* CallFuncN::clone() const {
    return create(fn_);
}
CallFuncN* CallFuncN::reverse() const {
    return create(fn_);
}

RemoveSelf* RemoveSelf::create() {
    return autoreleased(new RemoveSelf());
}
void RemoveSelf::update(float) {
    // Keep this the last step: the removal can end this action too, so target_ should not be used
    // after it.
    if (target_) target_->removeFromParent();
}
RemoveSelf* RemoveSelf::clone() const {
    return create();
}
RemoveSelf* RemoveSelf::reverse() const {
    return create();
}

}  // namespace eng
