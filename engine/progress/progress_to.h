// Runs a progress timer's percentage from where it is to a target value.
#pragma once

#include "engine/actions/action_interval.h"

namespace eng {

class ProgressTo : public ActionInterval {
  public:
    static ProgressTo* create(float duration, float percent);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override;
    ProgressTo* reverse() const override;  // a copy: a To action has no way back

  protected:
    ProgressTo() = default;

  private:
    float from_ = 0, to_ = 0;
};

// Runs it from one given value to another.
class ProgressFromTo : public ActionInterval {
  public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

  protected:
    ProgressFromTo() = default;

  private:
    float from_ = 0, to_ = 0;
};

}  // namespace eng
