// Easing: wraps an interval action and bends its progress curve.
#pragma once

#include "engine/actions/action_interval.h"

namespace eng {

class ActionEase : public ActionInterval {
  public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ActionInterval* getInnerAction() const { return inner_; }
    bool onlyLooks() const override { return inner_ && inner_->onlyLooks(); }
    // The bent progress for t in [0, 1].
    virtual float ease(float t) const = 0;

  protected:
    ActionEase() = default;
    bool initWithAction(ActionInterval* action);
    ActionInterval* inner_ = nullptr;  // retained
};

constexpr float kBackOvershoot = 1.70158f;

// Pulls back first: t*t*((s+1)*t - s).
class EaseBackIn : public ActionEase {
  public:
    static EaseBackIn* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;  // back-out of the reversed action

  private:
    EaseBackIn() = default;
};

// Overshoots, then settles: u*u*((s+1)*u + s) + 1 with u = t - 1.
class EaseBackOut : public ActionEase {
  public:
    static EaseBackOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;  // back-in of the reversed action

  private:
    EaseBackOut() = default;
};

// Back-in for the first half, back-out for the second (overshoot s * 1.525).
class EaseBackInOut : public ActionEase {
  public:
    static EaseBackInOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBackInOut* clone() const override;
    EaseBackInOut* reverse() const override;

  private:
    EaseBackInOut() = default;
};

// Power curves: t^rate, 1 - (1-t)^rate.
class EaseIn : public ActionEase {
  public:
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseIn* clone() const override;
    ActionEase* reverse() const override;

  private:
    EaseIn() = default;
    float rate_ = 2;
};

class EaseOut : public ActionEase {
  public:
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseOut* clone() const override;
    ActionEase* reverse() const override;

  private:
    EaseOut() = default;
    float rate_ = 2;
};

}  // namespace eng
