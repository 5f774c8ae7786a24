// A host that answers nothing and writes down every request with the
// simulation time it came at. Time moves by update(dt), once per fixed
// step, or, after setClock(), follows a clock function.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/host/host.h"

namespace eng {

class RecordingHost : public HostBackend {
  public:
    struct Call {
        double t = 0;
        std::string name;
        bool operator==(const Call&) const = default;
    };

    void call(const std::string& name) override { calls_.push_back({now(), name}); }
    void update(float dt) override { advance(dt); }

    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
    double now() const { return clock_ ? clock_() : time_; }
    void advance(double dt) {
        if (dt > 0) time_ += dt;
    }

    const std::vector<Call>& calls() const { return calls_; }
    size_t count(const std::string& name) const;
    void clear() { calls_.clear(); }

  private:
    std::function<double()> clock_;
    double time_ = 0;
    std::vector<Call> calls_;
};

}  // namespace eng
