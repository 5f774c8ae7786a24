// Actions that happen at one moment: inside a sequence, at their place in it.
#pragma once

#include <functional>

#include "engine/actions/action_interval.h"

namespace eng {

class Show : public ActionInstant {
  public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;  // a Hide

  private:
    Show() = default;
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;  // a Show

  private:
    Hide() = default;
};

class ToggleVisibility : public ActionInstant {
  public:
    static ToggleVisibility* create();
    void update(float t) override;
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;

  private:
    ToggleVisibility() = default;
};

class Place : public ActionInstant {
  public:
    static Place* create(Vec2 position);
    void update(float t) override;
    bool onlyLooks() const override { return true; }
    Place* clone() const override;
    Place* reverse() const override;

  private:
    Place() = default;
    Vec2 position_;
};

class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> fn);
    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

  private:
    CallFunc() = default;
    std::function<void()> fn_;
};

// Calls back with the node it runs on.
class CallFuncN : public ActionInstant {
  public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    void update(float t) override;
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;

  private:
    CallFuncN() = default;
    std::function<void(Node*)> fn_;
};

// Removes the node from its parent (with cleanup, so its actions end too).
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create();
    void update(float t) override;
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;

  private:
    RemoveSelf() = default;
};

}  // namespace eng
