// Actions made of actions: one after another, all at once, n times, forever.
// A step that finishes gets update(1) and then stop() before the next one
// starts, so a custom action's stop hook runs when its time is up. Instant
// steps happen at their moment in the timeline.
#pragma once

#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/actions/action_interval.h"

namespace eng {

namespace detail {
// The cocos-style argument list: actions, ended by nullptr (which may be missing).
template <class... Ts>
std::vector<FiniteTimeAction*> actionList(Ts... actions) {
    std::vector<FiniteTimeAction*> all{static_cast<FiniteTimeAction*>(actions)...};
    std::vector<FiniteTimeAction*> out;
    for (FiniteTimeAction* a : all) {
        if (!a) break;
        out.push_back(a);
    }
    return out;
}
inline bool allLook(const std::vector<FiniteTimeAction*>& actions) {
    for (const FiniteTimeAction* a : actions) {
        if (!a->onlyLooks()) return false;
    }
    return true;
}
}  // namespace detail

class Sequence : public ActionInterval {
  public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions) {
        return create(std::vector<FiniteTimeAction*>(actions));
    }
    // Sequence::create(a, b, c, nullptr)
    template <class... Ts>
    requires(sizeof...(Ts) > 0 &&
             (std::is_convertible_v<Ts, FiniteTimeAction*> && ...)) static Sequence* create(Ts... actions) {
        return create(detail::actionList(actions...));
    }
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Sequence* clone() const override;
    Sequence* reverse() const override;
    bool onlyLooks() const override { return detail::allLook(actions_); }

  private:
    Sequence() = default;
    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<double> starts_;              // start time of each step
    size_t current_ = 0;
    bool currentStarted_ = false;
};

class Spawn : public ActionInterval {
  public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions) {
        return create(std::vector<FiniteTimeAction*>(actions));
    }
    template <class... Ts>
    requires(sizeof...(Ts) > 0 &&
             (std::is_convertible_v<Ts, FiniteTimeAction*> && ...)) static Spawn* create(Ts... actions) {
        return create(detail::actionList(actions...));
    }
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Spawn* clone() const override;
    Spawn* reverse() const override;
    bool onlyLooks() const override { return detail::allLook(actions_); }

  private:
    Spawn() = default;
    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<bool> finished_;
};

class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    bool onlyLooks() const override { return inner_ && inner_->onlyLooks(); }

  private:
    Repeat() = default;
    FiniteTimeAction* inner_ = nullptr;  // retained
    unsigned times_ = 1;
    unsigned round_ = 0;
    bool innerRunning_ = false;
};

// Never done. When the inner action ends, the time beyond its end is carried
// into the next round, so rounds do not drift.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool onlyLooks() const override { return inner_ && inner_->onlyLooks(); }
    ActionInterval* getInnerAction() const { return inner_; }

  private:
    RepeatForever() = default;
    ActionInterval* inner_ = nullptr;  // retained
};

}  // namespace eng
