// The start-up clock's reading of the launcher's time.
#include "desktop/startup_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(StartupClock, TheLaunchersTimeIsReadOnlyWhenItIsOne) {
    const struct {
        const char* value;
        double now;
        std::optional<double> ms;
    } cases[] = {
        {"1766633000.250000", 1766633000.5, 250.0}, {"1766633000", 1766633001.125, 1125.0},
        {nullptr, 1766633000.0, std::nullopt},      {"", 1766633000.0, std::nullopt},
        {"1", 1766633000.0, std::nullopt},  // "on": the process's own start is used
        {"yes", 1766633000.0, std::nullopt},        {"1766633000.25ms", 1766633000.5, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<double> ms = desk::msSinceLaunchTime(c.value, c.now);
        ASSERT_EQ(ms.has_value(), c.ms.has_value()) << (c.value ? c.value : "(unset)");
        if (ms) {
            EXPECT_NEAR(*ms, *c.ms, 1e-3) << c.value;
        }
    }
}

TEST(StartupClock, WithoutTheLaunchersTimeTheProcessStartCounts) {
    setenv(desk::kStartupClockVariable, "1", 1);
    desk::StartupClock clock;
    unsetenv(desk::kStartupClockVariable);
    ASSERT_TRUE(clock.enabled());
    // This test process started a moment ago, not at boot and not in the future.
    EXPECT_GE(clock.elapsedMs(), 0.0);
    EXPECT_LT(clock.elapsedMs(), 600000.0);
    desk::StartupClock off;
    EXPECT_FALSE(off.enabled());
}

}  // namespace
