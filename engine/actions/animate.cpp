/*
 * Plays a list of pictures on a sprite by turning an action's progress into a frame index. The
 * action retains its animation and fixes its own length when created, but reads the frames and the
 * loop count again at each update. A delay changed later therefore does not alter the length of an
 * action already made.
 */
#include "engine/actions/animate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/scene/sprite.h"

namespace eng {

Animation* Animation::create(const std::vector<std::string>& pictures, float delayPerUnit, unsigned loops) {
    auto* a = new Animation();
    a->pictures_ = pictures;
    a->delay_ = delayPerUnit;
    a->setLoops(loops);
    a->autorelease();
    return a;
}

Animation* Animation::createWithPattern(const std::string& pattern, int first, int last, float delayPerUnit,
                                        unsigned loops) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) {
        char buf[256];
        std::snprintf(buf, sizeof buf, pattern.c_str(), i);
        names.emplace_back(buf);
    }
    return create(names, delayPerUnit, loops);
}

Animate* Animate::create(Animation* animation) {
    auto* a = new Animate();
    a->animation_ = animation;
    animation->retain();
    a->initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    return autoreleased(a);
}

Animate::~Animate() {
    animation_->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shown_ = -1;
    // Noted before the first frame replaces it, so that stop() can put it back.
    if (auto* s = dynamic_cast<Sprite*>(target)) original_ = s->getPictureName();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    const int n = static_cast<int>(frames.size());
    int index = n - 1;
    // At t = 1 the fmod below would wrap to 0 and show the first frame again.
    if (t < 1) {
        // Position inside the current loop, in frames.
        const double loops = animation_->getLoops();
        // With 4 frames, 2 loops and t = 0.625, 1.25 loops have passed, so inLoop is 0.25 and the
        // index 1.
        const double inLoop = std::fmod(std::max(0.0, static_cast<double>(t)) * loops, 1.0);
        // The small addend keeps a product rounded to just under a frame's start from showing the
        // frame before.
        index = std::min(n - 1, static_cast<int>(inLoop * n + 1e-6));
    }
    if (index != shown_) {
        shown_ = index;
        sprite->setTexture(frames[static_cast<size_t>(index)]);
    }
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (sprite && animation_->getRestoreOriginalFrame() && !original_.empty()) sprite->setTexture(original_);
    ActionInterval::stop();
}

Animate* Animate::clone() const {
    // The clone shares this animation, while reverse() builds a new one.
    return create(animation_);
}

Animate* Animate::reverse() const {
    std::vector<std::string> rev(animation_->getFrames().rbegin(), animation_->getFrames().rend());
    Animation* back = Animation::create(rev, animation_->getDelayPerUnit(), animation_->getLoops());
    back->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(back);
}

}  // namespace eng
