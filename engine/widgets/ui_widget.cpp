/*
 * Turns the touches of one listener into a highlight, phases passed to the nearest widget above,
 * and phases fired at the callback. The widget above hears of each phase before the callback does,
 * which lets it cancel the press in time. The highlight and the cancelled flag carry the press
 * from one phase to the next and decide how it ends.
 */
#include "engine/widgets/ui_widget.h"

#include "engine/widgets/widget_touch.h"

namespace eng::ui {

Widget::Widget() {
    setAnchorPoint({0.5f, 0.5f});
}

Widget::~Widget() {
    if (listener_) listener_->release();
}

void Widget::setTouchEnabled(bool enabled) {
    // Turning touches off leaves the listener in place; canBeTouchedAt then refuses new touches by
    // this flag.
    touchEnabled_ = enabled;
    if (enabled) ensureListener();
}

void Widget::ensureListener() {
    if (listener_) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->retain();
    listener_->setSwallowTouches(true);
    // The handlers call virtual methods, so a subclass's overrides are reached without registering
    // anything more.
    listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
    widget_touch::listen(listener_, this);
}

void Widget::setSwallowTouches(bool swallow) {
    // Makes the listener even before touches are enabled, so that the setting has somewhere to
    // live.
    ensureListener();
    listener_->setSwallowTouches(swallow);
}

bool Widget::isSwallowTouches() const {
    return !listener_ || listener_->isSwallowTouches();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    onPressStateChanged();
}

bool Widget::hitTest(Vec2 world) const {
    return widget_touch::contains(this, world);
}

bool Widget::isClippingParentContainsPoint(Vec2 world) const {
    // Goes all the way up, because a point inside one clipping widget may still be cut off by
    // another around it.
    for (const Node* n = getParent(); n; n = n->getParent()) {
        auto* w = dynamic_cast<const Widget*>(n);
        if (w && w->isClippingEnabled() && !w->hitTest(world)) return false;
    }
    return true;
}

bool Widget::canBeTouchedAt(Vec2 world) const {
    if (!touchEnabled_ || !enabled_ || !widget_touch::isVisibleOnStage(this)) return false;
    for (const Node* n = getParent(); n; n = n->getParent()) {
        auto* w = dynamic_cast<const Widget*>(n);
        if (w && !w->isEnabled()) return false;
    }
    return hitTest(world) && isClippingParentContainsPoint(world);
}

void Widget::cancelPress() {
    // Clearing the highlight alone would not last, as the next move over the widget would set it
    // again. The flag holds until a new touch begins.
    pressCancelled_ = true;
    setHighlighted(false);
}

void Widget::interceptTouchEvent(TouchEventType phase, Widget* sender, Touch* touch) {
    (void)sender;
    propagate(phase, touch);
}

void Widget::propagate(TouchEventType phase, Touch* touch) {
    if (!propagate_) return;
    for (Node* n = getParent(); n; n = n->getParent()) {
        if (auto* w = dynamic_cast<Widget*>(n)) {
            // Only the nearest widget is told, and its interceptTouchEvent decides whether the
            // phase goes further.
            w->interceptTouchEvent(phase, this, touch);
            return;
        }
    }
}

void Widget::fire(TouchEventType phase) {
    if (!callback_) return;
    // The callback may remove this widget; keep it alive until it returns.
    retain();
    // A copy is called, so the callback can replace callback_ without destroying the function that
    // is running.
    ccWidgetTouchCallback cb = callback_;
    cb(this, phase);
    release();
}

bool Widget::onTouchBegan(Touch* touch) {
    if (!canBeTouchedAt(touch->getLocation())) return false;
    pressCancelled_ = false;
    setHighlighted(true);
    propagate(TouchEventType::BEGAN, touch);
    fire(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    const Vec2 p = touch->getLocation();
    // Sliding off the widget drops the highlight and sliding back restores it, unless the press
    // was cancelled.
    setHighlighted(!pressCancelled_ && hitTest(p) && isClippingParentContainsPoint(p));
    propagate(TouchEventType::MOVED, touch);
    fire(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch) {
    propagate(TouchEventType::ENDED, touch);
    // Read after the widget above has had its chance to cancel, and before the highlight is
    // cleared. The highlight left by the last move counts here; the point of release is not tested
    // again.
    const bool pressed = highlighted_ && !pressCancelled_;
    setHighlighted(false);
    fire(pressed ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch* touch) {
    propagate(TouchEventType::CANCELED, touch);
    setHighlighted(false);
    fire(TouchEventType::CANCELED);
}

}  // namespace eng::ui
