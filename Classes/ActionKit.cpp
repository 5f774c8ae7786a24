/*
 * Thin factories over the engine's sprites and actions. An action built here does nothing until
 * the caller runs it or places it in a sequence, and after is itself built from wait. The two
 * frames overloads differ only in how the animation gets its pictures.
 */
#include "ActionKit.h"

#include <utility>

#include "engine/scene/sprite.h"

namespace game {

eng::Sprite* addSprite(eng::Node* parent, const std::string& picture, eng::Vec2 pos, const std::string& name,
                       int z) {
    eng::Sprite* s = eng::Sprite::create(picture);
    s->setPosition(pos);
    s->setName(name);
    // With a null parent the sprite comes back unattached and z goes unused.
    if (parent) parent->addChild(s, z);
    return s;
}

eng::FiniteTimeAction* wait(float seconds) {
    return eng::DelayTime::create(seconds);
}

eng::FiniteTimeAction* call(std::function<void()> fn) {
    return eng::CallFunc::create(std::move(fn));
}

eng::FiniteTimeAction* after(float delay, eng::FiniteTimeAction* action) {
    // A wait of 0 would still cost a step inside a sequence.
    if (delay <= 0) return action;
    return eng::Sequence::create(wait(delay), action, nullptr);
}

eng::FiniteTimeAction* enable() {
    return eng::FadeTo::create(0, 255);
}

eng::FiniteTimeAction* moveX(const eng::Node* n, float seconds, float x) {
    // The y is read when the action is built, not when it starts: built at y 50, it ends at y 50
    // even if an earlier step has moved the node since.
    return eng::MoveTo::create(seconds, {x, n->getPositionY()});
}

eng::FiniteTimeAction* moveY(const eng::Node* n, float seconds, float y) {
    return eng::MoveTo::create(seconds, {n->getPositionX(), y});
}

eng::Animate* frames(const std::vector<std::string>& pictures, float seconds, unsigned loops) {
    return eng::Animate::create(eng::Animation::create(pictures, seconds, loops));
}

eng::Animate* frames(const char* pattern, int first, int last, float seconds, unsigned loops) {
    return eng::Animate::create(eng::Animation::createWithPattern(pattern, first, last, seconds, loops));
}

eng::Action* pulseForever(float a, float b, float seconds) {
    // One round takes twice `seconds`, so 0.4 s at the default.
    return eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(seconds, a), eng::ScaleTo::create(seconds, b), nullptr));
}

}  // namespace game
