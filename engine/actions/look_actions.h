// Interval actions on a node's appearance (opacity, tint) and the plain wait.
#pragma once

#include "engine/actions/action_interval.h"

namespace eng {

// From the opacity at start to `opacity`.
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool onlyLooks() const override { return true; }
    FadeTo* clone() const override;
    FadeTo* reverse() const override;  // a copy: a To action has no way back

  protected:
    FadeTo() = default;
    uint8_t to_ = 255, from_ = 255;
};

class FadeIn : public FadeTo {  // to 255
  public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;  // a FadeOut

  private:
    FadeIn() = default;
};

class FadeOut : public FadeTo {  // to 0
  public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;  // a FadeIn

  private:
    FadeOut() = default;
};

// From the tint at start to `color`.
class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, Color3B color);
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool onlyLooks() const override { return true; }
    TintTo* clone() const override;
    TintTo* reverse() const override;

  private:
    TintTo() = default;
    Color3B to_, from_;
};

// Adds signed amounts to each channel of the tint at start.
class TintBy : public ActionInterval {
  public:
    static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool onlyLooks() const override { return true; }
    TintBy* clone() const override;
    TintBy* reverse() const override;

  private:
    TintBy() = default;
    int16_t dr_ = 0, dg_ = 0, db_ = 0;
    Color3B from_;
};

class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    bool onlyLooks() const override { return true; }
    DelayTime* clone() const override;
    DelayTime* reverse() const override;

  private:
    DelayTime() = default;
};

}  // namespace eng
