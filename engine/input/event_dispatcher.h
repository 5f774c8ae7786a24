// Routes touches and keys to listeners in scene-graph order: the node drawn
// on top is asked first. The director owns one and feeds it the queued
// input of each step together with the running scene.
#pragma once

#include <map>
#include <vector>

#include "engine/input/event_listener.h"

namespace eng {

class EventDispatcher {
  public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Retains the listener; it hears events while `node` is in the running scene.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    size_t getListenerCount() const { return listeners_.size(); }

    // Delivery. `view` is in window pixels (top-left origin), `location` in
    // design units; `scene` is the running scene.
    void dispatchTouch(EventTouch::EventCode phase, int id, Vec2 view, Vec2 location, Node* scene);
    void dispatchKey(EventKeyboard::KeyCode code, bool pressed, Node* scene);
    // Forgets every touch in progress without calling anyone.
    void dropTouches();

  private:
    struct ActiveTouch {
        Touch touch;
        std::vector<EventListenerTouchOneByOne*> claimers;  // retained, in priority order
    };
    bool eligible(const EventListener* l, Node* scene) const;
    std::vector<EventListener*> ordered(EventListener::Type type, Node* scene);
    void prune();
    void releaseClaims(ActiveTouch& t);

    std::vector<EventListener*> listeners_;  // retained
    std::map<int, ActiveTouch> touches_;
    uint64_t nextOrder_ = 0;
};

}  // namespace eng
