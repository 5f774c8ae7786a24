// Listeners: callbacks bound to a node. A listener is called only while its
// node is part of the running scene.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/input/event.h"
#include "engine/scene/ref.h"

namespace eng {

class EventListener : public Ref {
  public:
    enum class Type { TouchOneByOne, Keyboard };
    Type getType() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isRegistered() const { return registered_; }
    Node* getAssociatedNode() const { return node_; }

  protected:
    explicit EventListener(Type t) : type_(t) {}

  private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    std::weak_ptr<void> nodeAlive_;
    uint64_t order_ = 0;  // registration order
};

// One touch at a time per listener: began decides whether the listener
// claims the touch; only a claiming listener gets moved, ended, cancelled.
// With swallowing on, a claimed touch is not offered to listeners below.
class EventListenerTouchOneByOne : public EventListener {
  public:
    static EventListenerTouchOneByOne* create();
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

  private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
  public:
    static EventListenerKeyboard* create();
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

  private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace eng
