// Node's action and timer API, and the per-frame passes that advance them.
#include <algorithm>
#include <limits>

#include "engine/base/log.h"
#include "engine/scene/node_runtime.h"

namespace eng {

bool ActionRunner::updating_ = false;
uint64_t ActionRunner::pass_ = 0;
bool Scheduler::updating_ = false;
uint64_t Scheduler::pass_ = 0;

Node::Runtime& Node::runtime() {
    if (!runtime_) runtime_ = std::make_unique<Runtime>();
    return *runtime_;
}

// --- actions -----------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    if (action->getTarget()) {
        warn("runAction: the action is already running on a node");
        return action;
    }
    action->retain();
    runtime().actions.push_back({action, ActionRunner::updating() ? ActionRunner::pass() : 0});
    action->startWithTarget(this);
    return action;
}

void Node::stopAction(Action* action) {
    if (!runtime_ || !action) return;
    auto& list = runtime_->actions;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.action == action; });
    if (it == list.end()) return;
    list.erase(it);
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
    old.swap(runtime_->actions);
    for (auto& e : old) {
        if (e.action->getTarget()) e.action->stop();
        e.action->release();
    }
}

void Node::pauseActions() {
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
    t->interval = std::max(0.0f, seconds);
    t->once = once;
    t->addedPass = Scheduler::updating() ? Scheduler::pass() : 0;
    rt.timers.push_back(std::move(t));
}
}  // namespace

void Node::scheduleOnce(TimerCallback cb, float delay, const std::string& key) {
    addTimer(runtime(), std::move(cb), delay, key, true);
}

void Node::schedule(TimerCallback cb, float interval, const std::string& key) {
    addTimer(runtime(), std::move(cb), interval, key, false);
}

void Node::unschedule(const std::string& key) {
    if (!runtime_) return;
    auto& list = runtime_->timers;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->key == key && !(*it)->dead) {
            (*it)->dead = true;
            list.erase(it);
            return;
        }
    }
}

void Node::unscheduleAllCallbacks() {
    if (!runtime_) return;
    // Callbacks still executing keep their timer alive through the pass's copy.
    for (auto& t : runtime_->timers) t->dead = true;
    runtime_->timers.clear();
}

bool Node::isScheduled(const std::string& key) const {
    if (!runtime_) return false;
    for (const auto& t : runtime_->timers)
        if (!t->dead && t->key == key) return true;
    return false;
}

// --- per-frame passes --------------------------------------------------------

namespace {
template <class Pick>
void collectNodes(Node* n, std::vector<Node*>& out, Pick pick) {
    if (pick(n)) {
        n->retain();
        out.push_back(n);
    }
    for (Node* c : n->getChildren()) collectNodes(c, out, pick);
}

void releaseAll(std::vector<Node*>& nodes) {
    std::vector<Node*> old;
    old.swap(nodes);
    for (Node* n : old) n->release();
}
}  // namespace

void ActionRunner::update(Node* root, float dt) {
    if (!root || updating_) return;
    // Collect first, then act: callbacks may add, remove or replace nodes.
    std::vector<Node*> nodes;
    collectNodes(root, nodes, [](Node* n) { return n->runtime_ && !n->runtime_->actions.empty(); });
    updating_ = true;
    ++pass_;
    std::vector<Action*> batch;
    for (Node* node : nodes) {
        if (!node->running_ || node->runtime_->paused) continue;
        batch.clear();
        for (const auto& e : node->runtime_->actions) {
            if (e.addedPass == pass_) continue;
            e.action->retain();
            batch.push_back(e.action);
        }
        for (Action* a : batch) {
            if (!node->running_ || node->runtime_->paused) break;
            auto& list = node->runtime_->actions;
            auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.action == a; });
            if (it == list.end() || it->addedPass == pass_) continue;  // stopped meanwhile
            a->step(dt);
            if (a->isDone()) node->stopAction(a);
        }
        for (Action* a : batch) a->release();
    }
    updating_ = false;
    releaseAll(nodes);
}

void Scheduler::update(Node* root, float dt) {
    if (!root || updating_) return;
    std::vector<Node*> nodes;
    collectNodes(root, nodes, [](Node* n) { return n->runtime_ && !n->runtime_->timers.empty(); });
    updating_ = true;
    ++pass_;
    std::vector<std::shared_ptr<Node::Runtime::Timer>> batch;
    for (Node* node : nodes) {
        if (!node->running_ || node->runtime_->paused) continue;
        batch.clear();
        for (const auto& t : node->runtime_->timers)
            if (t->addedPass != pass_) batch.push_back(t);
        for (const auto& t : batch) {
            if (!node->running_ || node->runtime_->paused) break;
            if (t->dead) continue;
            t->elapsed += dt;
            if (t->once) {
                if (t->elapsed + kTimeEpsilon < t->interval) continue;
                // Gone before the call, so the callback may schedule the same key again.
                node->unschedule(t->key);
                t->callback(static_cast<float>(t->elapsed));
            } else if (t->interval <= 0) {
                t->callback(dt);
            } else {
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
        if (!hidden || !entry.action->onlyLooks()) return 0;
    }
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& t : rt.timers) {
        if (t->dead) continue;
        if (!t->once && t->interval <= 0) return 0;
        soonest = std::min(soonest, std::max(0.0, t->interval - t->elapsed - kTimeEpsilon));
    }
    return soonest;
}

}  // namespace

double Scheduler::dueUnder(Node* node, bool hidden) {
    hidden = hidden || !node->isVisible();
    double soonest = std::numeric_limits<double>::infinity();
    if (node->runtime_ && node->running_ && !node->runtime_->paused) soonest = dueIn(*node->runtime_, hidden);
    for (Node* c : node->getChildren()) {
        if (soonest == 0) break;
        soonest = std::min(soonest, dueUnder(c, hidden));
    }
    return soonest;
}

double Scheduler::secondsUntilDue(Node* root) {
    return root ? dueUnder(root, false) : std::numeric_limits<double>::infinity();
}

}  // namespace eng
