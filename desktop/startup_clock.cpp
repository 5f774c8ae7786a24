/*
 * Measures how long start-up has taken and logs it, but only while the environment variable is
 * set. The constructor picks the starting point once: the launcher's time if the variable's text
 * parses as one, else the process's own start time. Later calls subtract that start from the
 * current time on the matching clock.
 */
#include "desktop/startup_clock.h"

#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/base/log.h"

namespace desk {
namespace {

double clockSeconds(clockid_t id) {
    timespec t{};
    clock_gettime(id, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

std::optional<double> parseSeconds(const char* value) {
    if (!value || !*value) return std::nullopt;
    // The whole text must be a number; a short flag such as "1" is rejected here, yet its presence
    // still enables the clock.
    char* end = nullptr;
    const double s = std::strtod(value, &end);
    if (end == value || *end != '\0' || !(s > 1e9)) return std::nullopt;  // not a time since the epoch
    return s;
}

// Field 22 of /proc/self/stat: clock ticks from boot to the process's start.
double processStartBoottime() {
    std::ifstream in("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t paren = text.rfind(')');  // the command's name may hold spaces
    if (paren == std::string::npos) return 0;
    // Skips the parenthesis and the space after it, so the first word read is field 3 and the
    // loop's i matches the field number.
    std::istringstream fields(text.substr(paren + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 22) return std::strtod(field.c_str(), nullptr) / double(sysconf(_SC_CLK_TCK));
    }
    return 0;
}

}  // namespace

std::optional<double> msSinceLaunchTime(const char* value, double nowRealtime) {
    const std::optional<double> launch = parseSeconds(value);
    if (!launch) return std::nullopt;
    return (nowRealtime - *launch) * 1000;
}

StartupClock::StartupClock() {
    const char* value = std::getenv(kStartupClockVariable);
    enabled_ = value != nullptr;
    if (!enabled_) return;
    launchRealtime_ = parseSeconds(value);
    if (!launchRealtime_) processStartBoottime_ = processStartBoottime();
}

double StartupClock::elapsedMs() const {
    // A wall-clock start is compared with the wall clock, a start counted from boot with
    // CLOCK_BOOTTIME; mixing the two would give meaningless differences.
    if (launchRealtime_) return (clockSeconds(CLOCK_REALTIME) - *launchRealtime_) * 1000;
    return (clockSeconds(CLOCK_BOOTTIME) - processStartBoottime_) * 1000;
}

void StartupClock::mark(const std::string& what) const {
    if (enabled_) eng::log("start-up: %s at %.1f ms", what.c_str(), elapsedMs());
}

void StartupClock::firstFrameShown() {
    if (!enabled_ || shown_) return;
    shown_ = true;
    eng::log("crustling: first frame shown after %.1f ms", elapsedMs());
}

}  // namespace desk
