/*
 * Builds an autoreleased holder for a scene change, which keeps the incoming scene retained until
 * destroyed and raises a negative duration to 0, meaning an immediate swap.
 */
#include "engine/director/transition.h"

#include <algorithm>

namespace eng {

TransitionFade* TransitionFade::create(float duration, Scene* scene, Color3B color) {
    auto* t = new TransitionFade();
    t->in_ = scene;
    if (scene) scene->retain();
    t->duration_ = std::max(0.0f, duration);
    t->fadeColor_ = color;
    t->autorelease();
    return t;
}

TransitionFade::~TransitionFade() {
    if (in_) in_->release();
}

}  // namespace eng
