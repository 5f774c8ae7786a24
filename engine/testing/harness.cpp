/*
 * Drives the shared director by hand for tests, one fixed step at a time. The touch and key
 * helpers queue an event and then run one step, so a tap or drag costs one frame per event. Both
 * constructor and destructor reset that director, so two harnesses must not be alive at once.
 */
#include "engine/testing/harness.h"

#include <cmath>

namespace eng::testing {

Harness::Harness(Size design, Size frame, uint32_t seed) {
    Director* d = Director::getInstance();
    d->reset();
    View* view = View::createHeadless("Crustling test", frame);
    view->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::EXACT_FIT);
    d->setOpenGLView(view);
    d->seedRandom(seed);
    AutoreleasePool::shared().drain();
}

Harness::~Harness() {
    Director::getInstance()->reset();
}

void Harness::run(Scene* scene) {
    Director* d = Director::getInstance();
    if (d->getRunningScene()) {
        d->replaceScene(scene);
    } else {
        d->runWithScene(scene);
    }
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) Director::getInstance()->step(true);
}

void Harness::stepSeconds(float seconds) {
    // Rounds to the nearest step: at 60 steps a second, 0.5 s gives 30, 0.01 s gives one and 0.005
    // s gives none.
    step(static_cast<int>(std::lround(seconds / Director::kStep)));
}

bool Harness::stepUntil(const std::function<bool()>& done, float maxSeconds) {
    const long limit = std::lround(maxSeconds / Director::kStep);
    // The condition is tested before each step, so one that already holds costs no frame. The test
    // after the loop sees the last step's result and is the only one when the limit is 0.
    for (long i = 0; i < limit; ++i) {
        if (done()) return true;
        step();
    }
    return done();
}

void Harness::touch(EventTouch::EventCode phase, Vec2 design, int id) {
    Director::getInstance()->queueTouchInDesign(phase, id, design);
    step();
}

void Harness::touchDown(Vec2 p, int id) {
    touch(EventTouch::EventCode::BEGAN, p, id);
}
void Harness::touchMove(Vec2 p, int id) {
    touch(EventTouch::EventCode::MOVED, p, id);
}
void Harness::touchUp(Vec2 p, int id) {
    touch(EventTouch::EventCode::ENDED, p, id);
}
void Harness::touchCancel(Vec2 p, int id) {
    touch(EventTouch::EventCode::CANCELLED, p, id);
}

void Harness::tap(Vec2 p, int id) {
    touchDown(p, id);
    touchUp(p, id);
}

void Harness::drag(Vec2 from, Vec2 to, int moves, int id) {
    touchDown(from, id);
    for (int i = 1; i <= moves; ++i) {
        // With 4 moves t is 0.25, 0.5, 0.75 and 1, so the last move reaches `to` before the
        // release there. With 0 moves the loop, and this division, is skipped.
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        touchMove(from + (to - from) * t, id);
    }
    touchUp(to, id);
}

void Harness::keyRelease(int code) {
    Director::getInstance()->queueKey(static_cast<EventKeyboard::KeyCode>(code), false);
    step();
}

void Harness::keyPress(int code) {
    Director::getInstance()->queueKey(static_cast<EventKeyboard::KeyCode>(code), true);
    step();
}

Node* Harness::findNode(const std::string& name) const {
    Scene* s = scene();
    // Null while no scene runs; find() passes that null on.
    return s ? s->findByName(name) : nullptr;
}

}  // namespace eng::testing
