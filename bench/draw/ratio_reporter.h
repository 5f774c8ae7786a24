// A console reporter that keeps each benchmark's time per iteration (the
// median when repeated), on the main thread's CPU clock and on the wall
// clock, so main() can print ratios measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.error_occurred) continue;
            double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            Times t{run.GetAdjustedCPUTime() / unit, run.GetAdjustedRealTime() / unit};
            std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                median_[name] = t;
            } else if (run.run_type == Run::RT_Iteration) {
                last_[name] = t;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Seconds per iteration of the named run ("BM_X" or "BM_X/4/real_time"), 0 if it did not run.
    double seconds(const std::string& name) const { return find(name).cpu; }
    double wallSeconds(const std::string& name) const { return find(name).wall; }

  private:
    struct Times {
        double cpu = 0, wall = 0;
    };
    Times find(const std::string& name) const {
        if (auto it = median_.find(name); it != median_.end()) return it->second;
        auto it = last_.find(name);
        return it == last_.end() ? Times{} : it->second;
    }
    std::map<std::string, Times> median_, last_;
};

}  // namespace bench
