// Touches and key events as listeners receive them.
#pragma once

#include "engine/base/geometry.h"

namespace eng {

class Node;

// One finger. Locations are in design units with the origin at the bottom
// left; the "InView" forms are window pixels with the origin at the top left.
class Touch {
  public:
    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    Vec2 getLocationInView() const { return view_; }
    Vec2 getPreviousLocationInView() const { return previousView_; }
    Vec2 getStartLocationInView() const { return startView_; }

    // Used by the dispatcher: the first call sets the start point too.
    void setTouchInfo(int id, Vec2 view, Vec2 location);

  private:
    int id_ = 0;
    bool started_ = false;
    Vec2 location_, previous_, start_;
    Vec2 view_, previousView_, startView_;
};

class Event {
  public:
    enum class Type { Touch, Keyboard };
    explicit Event(Type t) : type_(t) {}
    virtual ~Event() = default;
    Type getType() const { return type_; }
    // Listeners below this one are not called for this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the listener being called.
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* n) { currentTarget_ = n; }

  private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
  public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };
    explicit EventTouch(EventCode c) : Event(Type::Touch), code_(c) {}
    EventCode getEventCode() const { return code_; }

  private:
    EventCode code_;
};

class EventKeyboard : public Event {
  public:
    // The first codes of the usual engine numbering; the back key is 6.
    enum class KeyCode : int {
        KEY_NONE = 0,
        KEY_PAUSE = 1,
        KEY_SCROLL_LOCK = 2,
        KEY_PRINT = 3,
        KEY_SYSREQ = 4,
        KEY_BREAK = 5,
        KEY_ESCAPE = 6,
        KEY_BACK = 6,
        KEY_BACKSPACE = 7,
        KEY_TAB = 8,
    };
    EventKeyboard(KeyCode code, bool pressed) : Event(Type::Keyboard), code_(code), pressed_(pressed) {}
    KeyCode getKeyCode() const { return code_; }
    bool isPressed() const { return pressed_; }

  private:
    KeyCode code_;
    bool pressed_;
};

}  // namespace eng
