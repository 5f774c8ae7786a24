/*
 * Tracks a touch's start, previous and current points, and creates autoreleased listeners.
 */
#include "engine/input/event_listener.h"

namespace eng {

// Calls at x = 10, 14 and 20 leave start 10, previous 14 and a delta of 6.
void Touch::setTouchInfo(int id, Vec2 view, Vec2 location) {
    id_ = id;
    if (!started_) {
        started_ = true;
        start_ = previous_ = location;
        startView_ = previousView_ = view;
    } else {
        previous_ = location_;
        previousView_ = view_;
    }
    location_ = location;
    view_ = view;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    // Callers must retain or register it before the pool drains.
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

}  // namespace eng
