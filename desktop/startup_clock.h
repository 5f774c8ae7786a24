// Start-up timing for the start-up benchmark. With CRUSTLING_STARTUP_CLOCK
// in the environment the program logs how long after its start each step
// of start-up ended, and "first frame shown after N ms" when the title's
// first frame is on the screen. The start is the launcher's clock when the
// variable holds it (seconds since the epoch, as bash's $EPOCHREALTIME:
// exec and loading the libraries count too), else the process's start time
// from /proc/self/stat (to 10 ms).
#pragma once

#include <optional>
#include <string>

namespace desk {

inline constexpr const char* kStartupClockVariable = "CRUSTLING_STARTUP_CLOCK";

// Milliseconds from `value` (the variable's text, or null) to `nowRealtime`
// (seconds since the epoch); nullopt when `value` holds no time.
std::optional<double> msSinceLaunchTime(const char* value, double nowRealtime);

class StartupClock {
  public:
    // Reads the variable once.
    StartupClock();
    bool enabled() const { return enabled_; }
    // Milliseconds since the process started.
    double elapsedMs() const;
    // "start-up: WHAT at N ms", when enabled.
    void mark(const std::string& what) const;
    // "first frame shown after N ms", once, when enabled.
    void firstFrameShown();

  private:
    bool enabled_ = false;
    bool shown_ = false;
    std::optional<double> launchRealtime_;  // from the variable
    double processStartBoottime_ = 0;       // from /proc/self/stat, seconds
};

}  // namespace desk
