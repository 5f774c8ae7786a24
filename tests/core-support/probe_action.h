// A custom interval action that logs "<frame> <name> start|stop" and keeps
// its last progress: the extension point the game's own actions use.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/action_interval.h"

namespace eng::test {

struct ProbeLog {
    int frame = 0;  // the test advances it with each step
    std::vector<std::string> lines;
    void add(const std::string& s) { lines.push_back(std::to_string(frame) + " " + s); }
};

class ProbeAction : public ActionInterval {
  public:
    static ProbeAction* create(float duration, std::string name, ProbeLog* log) {
        auto* a = new ProbeAction();
        a->initWithDuration(duration);
        a->name_ = std::move(name);
        a->log_ = log;
        return autoreleased(a);
    }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        log_->add(name_ + " start");
    }
    void update(float t) override { last_ = t; }
    void stop() override {
        log_->add(name_ + " stop");
        ActionInterval::stop();
    }
    ProbeAction* clone() const override { return create(duration_, name_, log_); }
    ProbeAction* reverse() const override { return create(duration_, name_ + "'", log_); }
    float last() const { return last_; }

  private:
    ProbeAction() = default;
    std::string name_;
    ProbeLog* log_ = nullptr;
    float last_ = -1;
};

}  // namespace eng::test
