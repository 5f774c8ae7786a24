/*
 * Owns the running scene and moves it forward one fixed step at a time. Scene changes all end in
 * swapTo(), which retires the old scene and enters the new one; a fade adds a second reference to
 * the old scene so that it can still be drawn. Input is queued and handed out at the start of a
 * step, or dropped while a fade runs. Scenes are let go through the autorelease pool, so they
 * outlive the handlers that replaced them, and picture caches are trimmed only after the pool has
 * drained.
 */
#include "engine/director/director.h"

#include <algorithm>
#include <limits>

#include "engine/base/log.h"
#include "engine/picture/picture.h"
#include "engine/scene/node_runtime.h"

namespace eng {

Director* Director::getInstance() {
    // Never destroyed: reset() frees what it holds.
    static Director* instance = new Director();
    return instance;
}

Director::Director() {
    auto white = std::make_shared<Texture>();
    white->name = "<fade>";
    white->width = white->height = 1;
    white->pixels() = {0xFFFFFFFFu};
    white->setOpaque(true);
    white_ = std::move(white);
}

// --- view ----------------------------------------------------------------------

void Director::setOpenGLView(View* view) {
    if (view == view_) return;
    if (view) view->retain();
    if (view_) view_->release();
    view_ = view;
    // Layers take their default size from the view, so the two have to change together.
    if (view_) Layer::setDefaultSize(view_->getDesignResolutionSize());
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Layer::getDefaultSize();
}

Size Director::getFrameSize() const {
    return view_ ? view_->getFrameSize() : getWinSize();
}

Vec2 Director::convertToGL(Vec2 p) const {
    const float sx = view_ ? view_->getScaleX() : 1, sy = view_ ? view_->getScaleY() : 1;
    // With a 2048x1536 frame over a 1024x768 design both scales are 2, so view point (200, 100)
    // becomes (100, 768 - 50) = (100, 718).
    return {p.x / sx, getWinSize().height - p.y / sy};
}

Vec2 Director::convertToUI(Vec2 p) const {
    const float sx = view_ ? view_->getScaleX() : 1, sy = view_ ? view_->getScaleY() : 1;
    return {p.x * sx, (getWinSize().height - p.y) * sy};
}

// --- scenes --------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (running_) {
        replaceScene(scene);
        return;
    }
    // A first scene may also arrive by fade: with no outgoing scene, the first half draws just the
    // colour overlay.
    if (auto* t = dynamic_cast<TransitionFade*>(scene)) {
        replaceScene(t);
        return;
    }
    swapTo(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (auto* t = dynamic_cast<TransitionFade*>(scene)) {
        replaceScene(t->getInScene(), t->getDuration(), t->getFadeColor());
        return;
    }
    swapTo(scene);
}

void Director::replaceScene(Scene* scene, float fadeSeconds, Color3B color) {
    if (!scene || scene == running_) return;
    if (fadeSeconds <= 0) {
        swapTo(scene);
        return;
    }
    // Only one fade is tracked, so a running one is cut short and its outgoing scene let go before
    // the next begins.
    finishFade();
    // Keep the old scene for drawing the first half; it is already off stage.
    Scene* old = running_;
    // swapTo() gives up the director's own reference to the old scene, so the fade takes a second
    // one, which finishFade() hands back.
    if (old) old->retain();
    swapTo(scene);
    // Marked active only after swapTo(), because swapTo() calls finishFade() and would end the
    // fade at once.
    fade_.active = true;
    fade_.outgoing = old;
    fade_.elapsed = 0;
    fade_.duration = fadeSeconds;
    fade_.color = color;
    // Touches that began before the fade end nowhere.
    dispatcher_.dropTouches();
}

void Director::swapTo(Scene* next) {
    if (!next || next == running_) return;
    finishFade();
    next->retain();
    Scene* old = running_;
    // Set before the old scene is retired, so code run by its onExit() or cleanup() already sees
    // the new scene as the running one.
    running_ = next;
    retire(old);
    next->onEnter();
}

void Director::retire(Scene* scene) {
    if (!scene) return;
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
    sceneLeft_ = true;
    // Freed when the step ends: a handler of the old scene may still be running.
    scene->autorelease();
}

void Director::finishFade() {
    if (!fade_.active) return;
    fade_.active = false;
    if (fade_.outgoing) {
        fade_.outgoing->autorelease();
        // The outgoing scene held on to its pictures during the fade, so the caches need another
        // trim once it is let go.
        sceneLeft_ = true;
    }
    fade_.outgoing = nullptr;
}

// --- frame loop --------------------------------------------------------------------

void Director::queueTouch(EventTouch::EventCode phase, int id, Vec2 viewPoint) {
    queue_.push_back({false, phase, id, viewPoint, false, EventKeyboard::KeyCode::KEY_NONE, false});
}

void Director::queueTouchInDesign(EventTouch::EventCode phase, int id, Vec2 designPoint) {
    queue_.push_back({false, phase, id, designPoint, true, EventKeyboard::KeyCode::KEY_NONE, false});
}

void Director::queueKey(EventKeyboard::KeyCode code, bool pressed) {
    queue_.push_back({true, EventTouch::EventCode::BEGAN, 0, {}, false, code, pressed});
}

void Director::deliver(const InputEvent& e) {
    // Events met here are lost, not postponed, since step() has already emptied the queue.
    if (!running_ || fade_.active) return;  // ignored while a fade runs
    if (e.isKey) {
        dispatcher_.dispatchKey(e.key, e.pressed, running_);
    } else if (e.inDesign) {
        // The design point goes through as given; only the view location is derived.
        dispatcher_.dispatchTouch(e.phase, e.id, convertToUI(e.point), e.point, running_);
    } else {
        dispatcher_.dispatchTouch(e.phase, e.id, e.point, convertToGL(e.point), running_);
    }
}

void Director::step(bool draw) {
    if (!animating_) return;
    ++frames_;
    std::vector<InputEvent> events;
    // Swapping the queue out first means input queued by a handler waits for the next step and
    // cannot disturb this loop.
    events.swap(queue_);
    for (const InputEvent& e : events) deliver(e);
    // running_ is read afresh for each phase, because a handler or action may have replaced the
    // scene; the timers then run on the new one.
    if (running_) ActionRunner::update(running_, kStep);
    if (running_) Scheduler::update(running_, kStep);
    if (fade_.active) {
        fade_.elapsed += kStep;
        // The tolerance keeps rounding in the summed steps from stretching the fade by an extra
        // step.
        if (fade_.elapsed + kTimeEpsilon >= fade_.duration) finishFade();
    }
    if (draw && renderer_) drawScene();
    // Must come before the trim below: until the drain, a retired scene may still hold its
    // pictures.
    AutoreleasePool::shared().drain();
    if (sceneLeft_) {
        // The pictures only the old scene showed are free now.
        sceneLeft_ = false;
        trimPictureCache();
        if (renderer_) renderer_->trimCaches();
    }
}

double Director::secondsUntilChange() const {
    if (!animating_) return std::numeric_limits<double>::infinity();
    // Waiting input or a running fade needs the very next step, whatever the timers say.
    if (!queue_.empty() || fade_.active) return 0;
    return Scheduler::secondsUntilDue(running_);
}

void Director::drawScene() {
    if (renderer_) drawScene(*renderer_);
}

void Director::drawScene(Renderer& r) {
    r.beginFrame();
    if (fade_.active) {
        const double half = fade_.duration / 2;
        const bool firstHalf = fade_.elapsed < half;
        // The incoming scene has been running since the swap, so its actions and timers are
        // already under way when it first appears at the midpoint.
        Scene* shown = firstHalf ? fade_.outgoing : running_;
        if (shown) shown->visit(r);
        // Opaque at the midpoint, clear at both ends.
        const double t = firstHalf ? fade_.elapsed / half : 1.0 - (fade_.elapsed - half) / half;
        const Size win = getWinSize();
        QuadDraw q;
        q.texture = white_.get();
        q.src = {0, 0, 1, 1};
        q.dst = {0, 0, win.width, win.height};
        q.color = {fade_.color.r, fade_.color.g, fade_.color.b,
                   static_cast<uint8_t>(std::clamp(t, 0.0, 1.0) * 255 + 0.5)};
        q.blend = BlendFunc::normal();
        r.drawQuad(q);
    } else if (running_) {
        running_->visit(r);
    }
    r.endFrame();
}

// --- lifetime ----------------------------------------------------------------------

void Director::reset() {
    // Ending the fade first hands its outgoing scene to the pool; with the running scene retired
    // as well, the drain at the end releases both references.
    finishFade();
    Scene* old = running_;
    running_ = nullptr;
    retire(old);
    dispatcher_.removeAllEventListeners();
    queue_.clear();
    renderer_ = nullptr;
    setOpenGLView(nullptr);
    // Needed after the view is dropped, as getWinSize() falls back to this default when there is
    // none.
    Layer::setDefaultSize({1024, 768});
    animating_ = true;
    stats_ = false;
    interval_ = 1.0 / 60;
    frames_ = 0;
    AutoreleasePool::shared().drain();
}

}  // namespace eng
