// The two kinds of finite action: interval actions, which spread update(t)
// over their duration, and instant actions, which happen in one step.
// Subclass ActionInterval for an action of your own: override
// startWithTarget (call the base first), update(t), stop (call the base),
// clone and reverse.
#pragma once

#include "engine/scene/action.h"
#include "engine/scene/node.h"

namespace eng {

class ActionInterval : public FiniteTimeAction {
  public:
    bool initWithDuration(float seconds);
    void startWithTarget(Node* target) override;
    // Adds dt to the elapsed time and applies update(elapsed / duration);
    // the step that reaches the duration applies update(1).
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return static_cast<float>(elapsed_); }

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

  protected:
    ActionInterval() = default;
    double elapsed_ = 0;
};

class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;  // update(1), then done
    bool isDone() const override { return done_; }

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

  protected:
    ActionInstant() = default;

  private:
    bool done_ = false;
};

// Hands a new action to the autorelease pool: `return autoreleased(new X(...));`
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

}  // namespace eng
