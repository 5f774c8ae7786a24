// Node's action and timer API, and the per-frame passes that advance them.
#include <algorithm>
#include <limits>

#include "engine/base/log.h"
#include "engine/scene/node_runtime.h"

namespace eng {

bool ActionRunner::updating_ = false;
// The first update raises this to 1, so entries stamped 0, added outside a pass, never match a
// running pass and are stepped by the next one.
uint64_t ActionRunner::pass_ = 0;
bool Scheduler::updating_ = false;
uint64_t Scheduler::pass_ = 0;

Node::Runtime& Node::runtime() {
    if (!runtime_) runtime_ = std::make_unique<Runtime>();
    return *runtime_;
}

void Node::syncBusy() {
    // From the lists themselves, so a hook that changes them meanwhile is counted too.
    const bool actions = runtime_ && !runtime_->actions.empty();
    const bool timers = runtime_ && !runtime_->timers.empty();
    // Reports only the change since the last call: the first action gives +1, a second gives 0,
    // and emptying the list gives -1. However many actions it holds, the node counts once.
    countBusy(int{actions} - int{countedActions_}, int{timers} - int{countedTimers_});
    countedActions_ = actions;
    countedTimers_ = timers;
}

// --- actions -----------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    if (action->getTarget()) {
        warn("runAction: the action is already running on a node");
        return action;
    }
    // This reference belongs to the list entry; stopAction(), stopAllActions() give it back.
    action->retain();
    auto& list = runtime().actions;
    // The stamp makes a running update leave the new action alone until the next pass, so it
    // doesn't receive a dt that began before it did.
    list.push_back({action, ActionRunner::updating() ? ActionRunner::pass() : 0});
    syncBusy();
    action->startWithTarget(this);
    return action;
}

void Node::stopAction(Action* action) {
    if (!runtime_ || !action) return;
    auto& list = runtime_->actions;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.action == action; });
    if (it == list.end()) return;
    // The entry goes before stop() is called, so a hook that stops the same action again finds
    // nothing. The list's reference is released last and keeps the action alive through the hook.
    list.erase(it);
    syncBusy();
    if (action->getTarget()) action->stop();
    action->release();
}

void Node::stopActionByTag(int tag) {
    if (Action* a = getActionByTag(tag)) stopAction(a);
}

Action* Node::getActionByTag(int tag) const {
    if (!runtime_) return nullptr;
    for (const auto& e : runtime_->actions)
        if (e.action->getTag() == tag) return e.action;
    return nullptr;
}

void Node::stopAllActions() {
    if (!runtime_) return;
    // A stop hook may run or stop actions; take the list first.
    std::vector<Runtime::ActionEntry> old;
    // Actions started by a stop hook go into the now empty list and are not stopped here, so the
    // node may hold actions again afterwards.
    old.swap(runtime_->actions);
    syncBusy();
    for (auto& e : old) {
        if (e.action->getTarget()) e.action->stop();
        e.action->release();
    }
}

void Node::pauseActions() {
    // Creates the runtime if needed, so a pause set before the first action or timer still holds
    // for them.
    runtime().paused = true;
}

void Node::resumeActions() {
    if (runtime_) runtime_->paused = false;
}

bool Node::isPaused() const {
    return runtime_ && runtime_->paused;
}

size_t Node::getNumberOfRunningActions() const {
    return runtime_ ? runtime_->actions.size() : 0;
}

// --- timers ------------------------------------------------------------------

namespace {
void addTimer(Node::Runtime& rt, Node::TimerCallback cb, float seconds, const std::string& key, bool once) {
    for (const auto& t : rt.timers) {
        if (!t->dead && t->key == key) {
            // Like a second request for a pending alarm: the first one stands.
            warn("schedule: '%s' is already scheduled", key.c_str());
            return;
        }
    }
    auto t = std::make_shared<Node::Runtime::Timer>();
    t->key = key;
    t->callback = std::move(cb);
    // A negative time becomes 0, which means the next pass for a one-shot timer and once per pass
    // for a repeating one.
    t->interval = std::max(0.0f, seconds);
    t->once = once;
    // As with actions, a timer added during a pass first counts time in the next one.
    t->addedPass = Scheduler::updating() ? Scheduler::pass() : 0;
    rt.timers.push_back(std::move(t));
}
}  // namespace

void Node::scheduleOnce(TimerCallback cb, float delay, const std::string& key) {
    addTimer(runtime(), std::move(cb), delay, key, true);
    syncBusy();
}

void Node::schedule(TimerCallback cb, float interval, const std::string& key) {
    addTimer(runtime(), std::move(cb), interval, key, false);
    syncBusy();
}

void Node::unschedule(const std::string& key) {
    if (!runtime_) return;
    auto& list = runtime_->timers;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->key == key && !(*it)->dead) {
            (*it)->dead = true;
            // Live keys are unique, so the first match is the only one, and returning at once
            // avoids using the iterator that erase() invalidates.
            list.erase(it);
            syncBusy();
            return;
        }
    }
}

void Node::unscheduleAllCallbacks() {
    if (!runtime_) return;
    // Callbacks still executing keep their timer alive through the pass's copy.
    for (auto& t : runtime_->timers) t->dead = true;
    runtime_->timers.clear();
    syncBusy();
}

bool Node::isScheduled(const std::string& key) const {
    if (!runtime_) return false;
    for (const auto& t : runtime_->timers)
        if (!t->dead && t->key == key) return true;
    return false;
}

// --- per-frame passes --------------------------------------------------------

namespace {
// Appends, retained and in tree order, the nodes under `n` that `pick`
// takes; `below(c)` counts the nodes `pick` would take in c's subtree.
template <class Pick, class Below>
void collectNodes(Node* n, std::vector<Node*>& out, Pick pick, Below below) {
    if (pick(n)) {
        n->retain();
        out.push_back(n);
    }
    // No hooks run while collecting, so children_ can be walked without a copy. Parents come
    // before their children, and siblings in insertion order.
    for (Node* c : n->getChildren())
        if (below(c) != 0) collectNodes(c, out, pick, below);
}

// A vector lent from `spare` for one pass and given back empty, so a pass
// does not allocate; a pass nested in another finds `spare` empty and
// makes its own.
template <class T>
class Lent {
  public:
    explicit Lent(std::vector<T>& spare) : spare_(spare) { items.swap(spare); }
    ~Lent() {
        items.clear();
        // Keeps whichever buffer is larger: one with room for 64 items replaces a spare with room
        // for 8, but not the reverse.
        if (items.capacity() > spare_.capacity()) items.swap(spare_);
    }
    Lent(const Lent&) = delete;
    Lent& operator=(const Lent&) = delete;
    std::vector<T> items;

  private:
    std::vector<T>& spare_;
};

std::vector<Node*> spareActionNodes, spareTimerNodes;
std::vector<Action*> spareActions;
std::vector<std::shared_ptr<Node::Runtime::Timer>> spareTimers;

void releaseAll(std::vector<Node*>& nodes) {
    for (Node* n : nodes) n->release();
    nodes.clear();
}
}  // namespace

void ActionRunner::update(Node* root, float dt) {
    // An update called from within an action's step returns here, so a pass never nests in itself.
    if (!root || updating_) return;
    // Collect first, then act: callbacks may add, remove or replace nodes.
    Lent<Node*> lentNodes(spareActionNodes);
    std::vector<Node*>& nodes = lentNodes.items;
    if (root->actionNodes_ != 0)
        collectNodes(
            root, nodes, [](Node* n) { return n->runtime_ && !n->runtime_->actions.empty(); },
            [](Node* n) { return n->actionNodes_; });
    updating_ = true;
    ++pass_;
    Lent<Action*> lentBatch(spareActions);
    std::vector<Action*>& batch = lentBatch.items;
    for (Node* node : nodes) {
        // A callback of an earlier node may have taken this one off the stage or paused it since
        // it was collected.
        if (!node->running_ || node->runtime_->paused) continue;
        batch.clear();
        for (const auto& e : node->runtime_->actions) {
            if (e.addedPass == pass_) continue;
            // Another action's step may stop this one; the extra reference keeps the pointer valid
            // until the batch is released.
            e.action->retain();
            batch.push_back(e.action);
        }
        for (Action* a : batch) {
            // Checked again before each step, since the previous one may have removed or paused
            // the node. Leaving the loop still reaches the release below.
            if (!node->running_ || node->runtime_->paused) break;
            auto& list = node->runtime_->actions;
            auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.action == a; });
            // The second test catches an action that was stopped and run again during this pass;
            // it waits for the next.
            if (it == list.end() || it->addedPass == pass_) continue;  // stopped meanwhile
            a->step(dt);
            // If the step already stopped the action, stopAction() doesn't find it and does
            // nothing.
            if (a->isDone()) node->stopAction(a);
        }
        for (Action* a : batch) a->release();
    }
    updating_ = false;
    // Released only after the pass, because this may be the last reference to a node that a
    // callback removed.
    releaseAll(nodes);
}

void Scheduler::update(Node* root, float dt) {
    if (!root || updating_) return;
    Lent<Node*> lentNodes(spareTimerNodes);
    std::vector<Node*>& nodes = lentNodes.items;
    if (root->timerNodes_ != 0)
        collectNodes(
            root, nodes, [](Node* n) { return n->runtime_ && !n->runtime_->timers.empty(); },
            [](Node* n) { return n->timerNodes_; });
    updating_ = true;
    ++pass_;
    Lent<std::shared_ptr<Node::Runtime::Timer>> lentBatch(spareTimers);
    std::vector<std::shared_ptr<Node::Runtime::Timer>>& batch = lentBatch.items;
    for (Node* node : nodes) {
        if (!node->running_ || node->runtime_->paused) continue;
        batch.clear();
        // The copies share ownership, so a timer that unschedules itself stays alive while its
        // callback runs.
        for (const auto& t : node->runtime_->timers)
            if (t->addedPass != pass_) batch.push_back(t);
        for (const auto& t : batch) {
            if (!node->running_ || node->runtime_->paused) break;
            if (t->dead) continue;
            t->elapsed += dt;
            if (t->once) {
                // The tolerance absorbs rounding: steps that add up to just under the interval
                // still fire now instead of one frame late.
                if (t->elapsed + kTimeEpsilon < t->interval) continue;
                // Gone before the call, so the callback may schedule the same key again.
                node->unschedule(t->key);
                // Passes the whole time waited, which may exceed the delay: a delay of 0.5 with
                // steps of 0.2 fires at about 0.6.
                t->callback(static_cast<float>(t->elapsed));
            } else if (t->interval <= 0) {
                t->callback(dt);
            } else {
                // Catches up after a long step: an interval of 0.1 and a dt of 0.25 give two calls
                // of 0.1 and leave about 0.05 for the next pass. The dead check ends the loop when
                // the callback unschedules its own timer.
                while (!t->dead && t->elapsed + kTimeEpsilon >= t->interval) {
                    t->elapsed -= t->interval;
                    t->callback(static_cast<float>(t->interval));
                }
            }
        }
    }
    batch.clear();
    updating_ = false;
    releaseAll(nodes);
}

namespace {
// `hidden`: the node or one above it is not visible, so actions that only
// change how it looks cannot change the frame.
double dueIn(const Node::Runtime& rt, bool hidden) {
    for (const auto& entry : rt.actions) {
        // An action must be stepped every frame, so it is due now, unless it only changes looks
        // that nobody can see.
        if (!hidden || !entry.action->onlyLooks()) return 0;
    }
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& t : rt.timers) {
        if (t->dead) continue;
        if (!t->once && t->interval <= 0) return 0;
        // Uses the same tolerance as update(), so the wait ends when the timer would fire. An
        // interval of 2 with 0.5 elapsed gives about 1.5; an overdue timer gives 0.
        soonest = std::min(soonest, std::max(0.0, t->interval - t->elapsed - kTimeEpsilon));
    }
    return soonest;
}

}  // namespace

double Scheduler::dueUnder(Node* node, bool hidden) {
    hidden = hidden || !node->isVisible();
    double soonest = std::numeric_limits<double>::infinity();
    // A pause or being off the stage silences only this node's own entries; the children are still
    // asked below.
    if (node->runtime_ && node->running_ && !node->runtime_->paused) soonest = dueIn(*node->runtime_, hidden);
    for (Node* c : node->getChildren()) {
        // Nothing can be due sooner than 0, so the remaining children need no look.
        if (soonest == 0) break;
        // A subtree without actions or timers has nothing due.
        if (c->actionNodes_ == 0 && c->timerNodes_ == 0) continue;
        soonest = std::min(soonest, dueUnder(c, hidden));
    }
    return soonest;
}

double Scheduler::secondsUntilDue(Node* root) {
    // Infinity means that no action or timer calls for another update.
    if (!root || (root->actionNodes_ == 0 && root->timerNodes_ == 0))
        return std::numeric_limits<double>::infinity();
    return dueUnder(root, false);
}

}  // namespace eng
