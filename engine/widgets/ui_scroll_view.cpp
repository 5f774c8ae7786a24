/*
 * Moves an inner container behind a fixed view. Drags on the view itself, drags taken over from
 * widgets inside it and timed glides all end in setting the container's position, and a target
 * outside the bounds is first clamped. A touch the view accepts, or one a child widget passes up,
 * stops a running glide, so the finger and the timer don't both move the container.
 */
#include "engine/widgets/ui_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/renderer.h"

namespace eng::ui {
namespace {
constexpr const char* kAutoScrollKey = "ScrollView.autoScroll";
}

ScrollView::ScrollView() {
    setAnchorPoint({0, 0});
    inner_ = Node::create();
    inner_->retain();
    inner_->setAnchorPoint({0, 0});
    // The base version is named because this class's own addChild would put the container into
    // itself.
    Node::addChild(inner_);
}

ScrollView::~ScrollView() {
    // Gives back the reference taken in the constructor.
    inner_->release();
}

ScrollView* ScrollView::create() {
    auto* s = new ScrollView();
    s->autorelease();
    s->setTouchEnabled(true);
    return s;
}

void ScrollView::setContentSize(Size view) {
    Widget::setContentSize(view);
    // Resizing the view also grows a container that has become too small and returns it to the
    // top-left corner, so the scroll position is lost. Growth stays when the view shrinks again.
    if (inner_) setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(Size size) {
    const Size view = getContentSize();
    // With a view of 150 x 445, a requested 130 x 880 becomes 150 x 880, and the container then
    // sits at y = 445 - 880 = -435.
    inner_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    inner_->setPosition(topPosition());
}

Size ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

Vec2 ScrollView::getInnerContainerPosition() const {
    return inner_->getPosition();
}

void ScrollView::setInnerContainerPosition(Vec2 p) {
    inner_->setPosition(clamp(p));
}

void ScrollView::addChild(Node* child) {
    inner_->addChild(child);
}
void ScrollView::addChild(Node* child, int localZ) {
    inner_->addChild(child, localZ);
}
void ScrollView::addChild(Node* child, int localZ, int tag) {
    inner_->addChild(child, localZ, tag);
}

void ScrollView::removeAllChildren() {
    inner_->removeAllChildren();
}

Vec2 ScrollView::topPosition() const {
    // Lines up the two top edges: y grows upwards, so a container taller than the view starts
    // below it, at a negative y.
    return {0, getContentSize().height - inner_->getContentSize().height};
}

Vec2 ScrollView::bottomPosition() const {
    return {0, 0};
}

Vec2 ScrollView::clamp(Vec2 p) const {
    // The container may slide left or down until its far edge meets the view's, and no further
    // than 0 the other way. For heights 445 and 880, y stays within -435 to 0. The min with 0
    // keeps the lower bound from passing the upper one, which std::clamp requires.
    const Size view = getContentSize(), in = inner_->getContentSize();
    return {std::clamp(p.x, std::min(0.0f, view.width - in.width), 0.0f),
            std::clamp(p.y, std::min(0.0f, view.height - in.height), 0.0f)};
}

void ScrollView::dragBy(Vec2 delta) {
    // The direction limits finger drags only; jumps, glides and setInnerContainerPosition ignore
    // it.
    if (direction_ == Direction::NONE) return;
    if (direction_ == Direction::VERTICAL) delta.x = 0;
    if (direction_ == Direction::HORIZONTAL) delta.y = 0;
    inner_->setPosition(clamp(inner_->getPosition() + delta));
}

void ScrollView::jumpToTop() {
    stopAutoScroll();
    inner_->setPosition(clamp({inner_->getPositionX(), topPosition().y}));
}

void ScrollView::jumpToBottom() {
    stopAutoScroll();
    inner_->setPosition(clamp({inner_->getPositionX(), bottomPosition().y}));
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    startAutoScroll({inner_->getPositionX(), topPosition().y}, seconds, attenuated);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    startAutoScroll({inner_->getPositionX(), bottomPosition().y}, seconds, attenuated);
}

void ScrollView::startAutoScroll(Vec2 target, float seconds, bool attenuated) {
    // An earlier glide must end first, or its steps would go on moving the container after an
    // immediate placement below.
    stopAutoScroll();
    target = clamp(target);
    if (seconds <= 0) {
        inner_->setPosition(target);
        return;
    }
    autoScrolling_ = true;
    attenuated_ = attenuated;
    autoFrom_ = inner_->getPosition();
    autoTo_ = target;
    autoDuration_ = seconds;
    autoElapsed_ = 0;
    schedule([this](float dt) { autoScrollStep(dt); }, 0, kAutoScrollKey);
}

void ScrollView::stopAutoScroll() {
    if (!autoScrolling_) return;
    autoScrolling_ = false;
    unschedule(kAutoScrollKey);
}

void ScrollView::autoScrollStep(float dt) {
    autoElapsed_ += dt;
    // Sixty steps of 1/60 s add up to a hair under one second in floats.
    float p = autoElapsed_ + 1e-4f >= autoDuration_ ? 1.0f : autoElapsed_ / autoDuration_;
    // Eases out: fast at first, settling gently on the target.
    float k = attenuated_ ? 1 - std::pow(1 - p, 5.0f) : p;
    // Each position is worked out from the fixed start, so errors don't build up from step to
    // step. Halfway through an attenuated glide p is 0.5 and k is 1 - 0.5^5, about 0.97.
    inner_->setPosition(autoFrom_ + (autoTo_ - autoFrom_) * k);
    if (p >= 1) stopAutoScroll();
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!Widget::onTouchBegan(touch)) return false;
    // Runs after the base has fired the began phase, so a glide started by that callback is
    // stopped too.
    stopAutoScroll();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    Widget::onTouchMoved(touch);
    // A drag on the view itself scrolls from the first move, with no kCancelDistance to cross.
    dragBy(touch->getDelta());
}

void ScrollView::interceptTouchEvent(TouchEventType phase, Widget* sender, Touch* touch) {
    switch (phase) {
        case TouchEventType::BEGAN:
            stopAutoScroll();
            childDragging_ = false;
            break;
        case TouchEventType::MOVED:
            // Distance is measured from where the finger came down: two moves of 3 units the same
            // way give 3, then 6, and the second starts the drag. It adds only its own 3 units,
            // and the drag lasts until the touch ends, even if the finger comes back.
            if (!childDragging_ &&
                (touch->getLocation() - touch->getStartLocation()).length() > kCancelDistance) {
                childDragging_ = true;
                sender->cancelPress();
            }
            if (childDragging_) dragBy(touch->getDelta());
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            childDragging_ = false;
            break;
    }
    // Passes the phase on, so widgets further up see it as well.
    Widget::interceptTouchEvent(phase, sender, touch);
}

void ScrollView::visit(Renderer& r, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    if (!clipping_) {
        Widget::visit(r, parentTransform);
        return;
    }
    const Size view = getContentSize();
    const AffineTransform t = parentTransform * getNodeToParentTransform();
    // The clip is the view's rectangle carried through its own transform. It must be popped after
    // the visit, or it would also cut what is drawn next.
    r.pushClip(t.applyToRect({0, 0, view.width, view.height}));
    Widget::visit(r, parentTransform);
    r.popClip();
}

}  // namespace eng::ui
