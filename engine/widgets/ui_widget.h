// The base of the UI widgets: one touch listener per widget, a touch
// callback with the phases began, moved, ended and cancelled, and hit tests
// that respect clipping ancestors (a scroll view hides what lies outside
// it, and those parts cannot be touched either).
//
// A widget passes the phases of its touch up to the nearest widget above it
// (interceptTouchEvent), so a scroll view can take a drag over from a button
// inside it: the button then ends in the cancelled phase.
#pragma once

#include <functional>

#include "engine/input/event_listener.h"
#include "engine/scene/node.h"

namespace eng::ui {

class Widget : public Node {
  public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using ccWidgetTouchCallback = std::function<void(Ref* sender, TouchEventType phase)>;

    ~Widget() override;
    const char* kind() const override { return "Widget"; }

    void addTouchEventListener(ccWidgetTouchCallback callback) { callback_ = std::move(callback); }

    // Touch handling on or off (the listener stays registered once made).
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // On by default: a claimed touch is not offered to listeners below.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    // Whether this widget passes its touches up to the widget above it.
    void setPropagateTouchEvents(bool propagate) { propagate_ = propagate; }

    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);

    // The world point is inside the content rectangle.
    virtual bool hitTest(Vec2 world) const;
    // No clipping ancestor hides the world point.
    bool isClippingParentContainsPoint(Vec2 world) const;
    virtual bool isClippingEnabled() const { return false; }

    // Ends the current press in the cancelled phase, whatever the finger does next.
    void cancelPress();

    // A child widget's touch phase; the default passes it further up.
    virtual void interceptTouchEvent(TouchEventType phase, Widget* sender, Touch* touch);

  protected:
    Widget();
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    virtual void onPressStateChanged() {}
    void propagate(TouchEventType phase, Touch* touch);
    void fire(TouchEventType phase);
    // Visible, enabled (with every widget above), under the point and not clipped away.
    bool canBeTouchedAt(Vec2 world) const;

  private:
    void ensureListener();

    EventListenerTouchOneByOne* listener_ = nullptr;  // retained
    ccWidgetTouchCallback callback_;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool propagate_ = true;
    bool highlighted_ = false;
    bool pressCancelled_ = false;
};

}  // namespace eng::ui
