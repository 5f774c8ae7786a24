/*
 * Offers each touch and key to the listeners bound to nodes of the running scene, the topmost
 * drawn first. A touch's began settles who claims it; the claimers are kept under the touch id and
 * alone hear its later phases, until ended or cancelled clears the entry. Callbacks may remove
 * listeners or drop touches midway, so a dispatch walks a retained copy of the list and asks
 * eligible() again before each call. The registered list, a claim and a running dispatch each hold
 * their own retain on a listener and must release it once.
 */
#include "engine/input/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/node.h"

namespace eng {

namespace {
// Draw-order rank of every node under `root` (later means drawn on top).
void rankNodes(Node* n, std::unordered_map<const Node*, size_t>& rank) {
    const std::vector<Node*> kids = n->sortedChildren();
    size_t i = 0;
    // Needs the children in ascending z order. Leaf children at z -1, 0 and 2 under the root get
    // ranks 0, 2 and 3, with the root at 1 between them.
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) rankNodes(kids[i], rank);
    // The right side is evaluated before the left inserts the key (C++17), so the first node
    // ranked gets 0.
    rank[n] = rank.size();
    for (; i < kids.size(); ++i) rankNodes(kids[i], rank);
}

Node* rootOf(Node* n) {
    while (n->getParent()) n = n->getParent();
    return n;
}

// Keeps a listener and its node alive across a callback that may remove either.
struct CallGuard {
    EventListener* listener;
    Node* node;
    CallGuard(EventListener* l, Node* n) : listener(l), node(n) {
        listener->retain();
        node->retain();
    }
    ~CallGuard() {
        node->release();
        listener->release();
    }
    CallGuard(const CallGuard&) = delete;
    CallGuard& operator=(const CallGuard&) = delete;
};
}  // namespace

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_) return;
    listener->retain();
    listener->registered_ = true;
    listener->node_ = node;
    // The node is not retained; node_ may be followed only while this token has not expired.
    listener->nodeAlive_ = node->lifeToken();
    listener->order_ = nextOrder_++;
    listeners_.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    // Out of the list before the release, which may destroy the listener. A claim on it keeps its
    // own retain, but the cleared registered_ stops further calls.
    listeners_.erase(it);
    listener->registered_ = false;
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    // Collected first, since removing erases from the list being walked. The token check matters
    // when a new node has taken a dead one's address.
    std::vector<EventListener*> doomed;
    for (EventListener* l : listeners_)
        if (l->node_ == node && !l->nodeAlive_.expired()) doomed.push_back(l);
    for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    dropTouches();
    std::vector<EventListener*> old;
    old.swap(listeners_);
    for (EventListener* l : old) {
        l->registered_ = false;
        l->release();
    }
}

void EventDispatcher::dropTouches() {
    for (auto& [id, t] : touches_) releaseClaims(t);
    touches_.clear();
}

void EventDispatcher::releaseClaims(ActiveTouch& t) {
    for (auto* l : t.claimers) l->release();
    t.claimers.clear();
}

bool EventDispatcher::eligible(const EventListener* l, Node* scene) const {
    // The token is tested before node_ is followed, as the pointer dangles once the node is gone.
    if (!l->registered_ || !l->enabled_ || l->nodeAlive_.expired()) return false;
    return scene && l->node_->isRunning() && rootOf(l->node_) == scene;
}

void EventDispatcher::prune() {
    // Listeners whose node is gone can never fire again.
    std::vector<EventListener*> dead;
    for (EventListener* l : listeners_)
        if (l->nodeAlive_.expired()) dead.push_back(l);
    for (EventListener* l : dead) removeEventListener(l);
}

std::vector<EventListener*> EventDispatcher::ordered(EventListener::Type type, Node* scene) {
    prune();
    std::vector<EventListener*> out;
    for (EventListener* l : listeners_)
        if (l->getType() == type && eligible(l, scene)) out.push_back(l);
    if (out.empty()) return out;
    std::unordered_map<const Node*, size_t> rank;
    rankNodes(scene, rank);
    std::stable_sort(out.begin(), out.end(), [&](const EventListener* a, const EventListener* b) {
        const size_t ra = rank[a->node_], rb = rank[b->node_];
        // Higher rank comes first; of two listeners on one node, the one registered earlier.
        return ra != rb ? ra > rb : a->order_ < b->order_;
    });
    return out;
}

void EventDispatcher::dispatchTouch(EventTouch::EventCode phase, int id, Vec2 view, Vec2 location,
                                    Node* scene) {
    using Code = EventTouch::EventCode;
    EventTouch event(phase);
    if (phase == Code::BEGAN) {
        auto old = touches_.find(id);
        if (old != touches_.end()) {  // a began without an end: start over
            releaseClaims(old->second);
            touches_.erase(old);
        }
        ActiveTouch fresh;
        fresh.touch.setTouchInfo(id, view, location);
        std::vector<EventListener*> order = ordered(EventListener::Type::TouchOneByOne, scene);
        for (EventListener* l : order) l->retain();
        for (EventListener* base : order) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(base);
            if (!l->onTouchBegan || !eligible(l, scene)) continue;
            CallGuard guard(l, l->node_);
            event.setCurrentTarget(l->node_);
            const auto began = l->onTouchBegan;  // the handler may replace itself
            const bool claimed = began(&fresh.touch, &event);
            // A listener removed during its own callback claims nothing, even if it returned true,
            // and so cannot swallow the touch.
            if (claimed && l->registered_) {
                l->retain();
                fresh.claimers.push_back(l);
                if (l->isSwallowTouches()) break;
            }
            if (event.isStopped()) break;
        }
        for (EventListener* l : order) l->release();
        // An unclaimed touch is not stored, so its later phases find no entry and return at once.
        if (!fresh.claimers.empty()) touches_[id] = std::move(fresh);
        return;
    }

    auto it = touches_.find(id);
    if (it == touches_.end()) return;  // nobody claimed it
    it->second.touch.setTouchInfo(id, view, location);
    // Take the touch out first when it ends, so callbacks can start a new one.
    ActiveTouch active;
    ActiveTouch* cur = &it->second;
    if (phase != Code::MOVED) {
        // The claimers' retains move along with the vector, so erasing the entry releases nothing;
        // they are given back at the end.
        active = std::move(it->second);
        touches_.erase(it);
        cur = &active;
    }
    // Callbacks may drop every touch (a fade starting), so work on copies.
    const Touch touch = cur->touch;
    std::vector<EventListenerTouchOneByOne*> claimers = cur->claimers;
    // A second retain besides the claim's: dropTouches() called from a callback gives the claim's
    // back while this loop still runs.
    for (auto* l : claimers) l->retain();
    for (auto* l : claimers) {
        if (!eligible(l, scene)) continue;
        const auto fn = phase == Code::MOVED   ? l->onTouchMoved
                        : phase == Code::ENDED ? l->onTouchEnded
                                               : l->onTouchCancelled;
        if (!fn) continue;
        CallGuard guard(l, l->node_);
        event.setCurrentTarget(l->node_);
        Touch copy = touch;
        fn(&copy, &event);
        if (event.isStopped()) break;
    }
    for (auto* l : claimers) l->release();
    if (phase != Code::MOVED) releaseClaims(active);
}

void EventDispatcher::dispatchKey(EventKeyboard::KeyCode code, bool pressed, Node* scene) {
    EventKeyboard event(code, pressed);
    std::vector<EventListener*> order = ordered(EventListener::Type::Keyboard, scene);
    for (EventListener* l : order) l->retain();
    for (EventListener* base : order) {
        auto* l = static_cast<EventListenerKeyboard*>(base);
        // Copied so the handler may replace itself while it runs. Keys are not claimed: a press
        // and its release are each offered down a freshly built order until a listener stops the
        // event.
        const auto fn = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (!fn || !eligible(l, scene)) continue;
        CallGuard guard(l, l->node_);
        event.setCurrentTarget(l->node_);
        fn(code, &event);
        if (event.isStopped()) break;
    }
    for (EventListener* l : order) l->release();
}

}  // namespace eng
