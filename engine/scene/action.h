// The base of every timed action. A node owns the actions it runs and steps
// them once per frame; the concrete actions live in engine/actions.
#pragma once

#include "engine/scene/ref.h"

namespace eng {

class Node;

class Action : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    // Called when the action starts on `target` (by Node::runAction, or by a
    // sequence/spawn/repeat when its turn comes).
    virtual void startWithTarget(Node* target);
    // Called once when the action ends or is stopped; clears the target.
    virtual void stop();
    // Advances by `dt` seconds.
    virtual void step(float dt) = 0;
    // Applies progress `t` (0 at the start, 1 at the end; easing may overshoot).
    virtual void update(float t) { (void)t; }
    virtual bool isDone() const = 0;
    // Fresh, unstarted copies (autoreleased).
    virtual Action* clone() const = 0;
    virtual Action* reverse() const = 0;
    // True when stepping it changes nothing but how its target looks (where it
    // is, its size, turn, skew, opacity, colour or frame): no callbacks, no
    // sound, no visibility, no other node. Such an action on a hidden node
    // cannot change what is shown, so the loop need not wake for it.
    virtual bool onlyLooks() const { return false; }

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Action() = default;
    Node* target_ = nullptr;          // null when not running
    Node* originalTarget_ = nullptr;  // the last target, kept after stop()

  private:
    int tag_ = INVALID_TAG;
};

// An action with a known duration: the only kind a sequence, spawn or repeat takes.
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

  protected:
    float duration_ = 0;
};

// Time comparisons are made with this slack (seconds), so that a sum of
// 1/60 s steps reaches a duration written in decimals.
constexpr double kTimeEpsilon = 1e-5;

}  // namespace eng
