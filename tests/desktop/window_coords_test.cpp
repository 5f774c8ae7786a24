#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "desktop/frame_loop.h"
#include "desktop/recorder.h"
#include "desktop/script.h"
#include "desktop/sdl_input.h"

namespace desk {
namespace {

TEST(WindowCoords, WindowPixelsBecomeDesignUnitsOnAnyWindowShape) {
    struct Case {
        float x, y;
        int w, h;
        eng::Vec2 design;
    };
    const Case cases[] = {
        {0, 0, 1024, 768, {0, 768}},         // top left
        {512, 468, 1024, 768, {512, 300}},   // the title's play button
        {1024, 768, 1024, 768, {1024, 0}},   // bottom right
        {320, 300, 640, 600, {512, 384}},    // a smaller, squarer window: the middle is the middle
        {2048, 0, 2048, 1536, {1024, 768}},  // twice the size
        {100, 100, 1000, 700, {102.40625f, 658.28125f}},  // rounded to 1/64
        {7, 9, 0, 0, {7, 759}},                           // a window of no size yet: pixels as units
    };
    for (const auto& c : cases) {
        eng::Vec2 d = windowToDesign(c.x, c.y, c.w, c.h);
        EXPECT_FLOAT_EQ(d.x, c.design.x) << c.x << "," << c.y << " in " << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(d.y, c.design.y) << c.x << "," << c.y << " in " << c.w << "x" << c.h;
    }
    // A portrait canvas maps the same way.
    EXPECT_EQ(windowToDesign(384, 0, 768, 1024, {768, 1024}), (eng::Vec2{384, 1024}));
}

TEST(WindowCoords, AWindowPointRecordedReplaysAsTheSameFloat) {
    // What a recording holds must reach the game as the same float on replay.
    for (int i = 0; i < 2000; ++i) {
        float x = float(i) * 0.517f, y = float(i % 768) * 0.733f;
        eng::Vec2 p = windowToDesign(x, y, 1280, 720);
        EXPECT_EQ(p.x * 64, std::round(p.x * 64));
        EXPECT_EQ(p.y * 64, std::round(p.y * 64));
        const std::string line = formatEvent({30, StepEvent::Type::Down, p, {}}) + "\n";
        ParsedScript parsed = parseScript(line);
        ASSERT_FALSE(parsed.error) << line;
        std::vector<StepEvent> back = expandScript(parsed.script);
        ASSERT_EQ(back.size(), 1u) << line;
        ASSERT_EQ(back[0].pos, p) << line;
    }
}

TEST(FrameClock, RealTimeBecomesWholeTicksAndTheRestCarriesOver) {
    struct Case {
        std::vector<double> elapsed;  // seconds between two looks at the clock
        std::vector<int> due;
    };
    const double tick = FrameClock::kTick;
    const Case cases[] = {
        {{tick}, {1}},
        {{tick / 2, tick / 2}, {0, 1}},
        {{0.05}, {3}},
        {{tick * 0.4, tick * 0.4, tick * 0.4, tick * 0.4, tick * 0.4}, {0, 0, 1, 0, 1}},
        {{2.5 * tick, 0.5 * tick}, {2, 1}},
        {{10.0, tick}, {15, 1}},  // a stall skips ahead a quarter of a second at most
        {{-1.0, tick}, {0, 1}},   // a clock going back owes nothing
    };
    for (const Case& c : cases) {
        FrameClock clock;
        std::vector<int> due;
        for (double s : c.elapsed) due.push_back(clock.elapse(s));
        EXPECT_EQ(due, c.due) << c.elapsed.size() << " looks, first " << c.elapsed[0];
    }
}

TEST(FrameClock, TheLoopSleepsUntilTheNextTickIsDue) {
    const double tick = FrameClock::kTick;
    FrameClock clock;
    EXPECT_DOUBLE_EQ(clock.untilNextTick(), tick);
    clock.elapse(tick * 0.25);
    EXPECT_NEAR(clock.untilNextTick(), tick * 0.75, 1e-12);
    clock.elapse(tick);
    EXPECT_NEAR(clock.untilNextTick(), tick * 0.75, 1e-12) << "the quarter left over still counts";
    clock.elapse(tick * 0.75);
    EXPECT_NEAR(clock.untilNextTick(), tick, 1e-9);
}

TEST(FrameClock, ASleepTheLoopChoseCountsInFull) {
    FrameClock clock;
    EXPECT_EQ(clock.elapse(0.5, FrameClock::kMaxCatchUp + 0.5), 30) << "half a second asleep: 30 ticks";
    EXPECT_EQ(clock.elapse(2.0, FrameClock::kMaxCatchUp + 0.5), 45) << "a stall beyond it is still cut short";
    EXPECT_EQ(clock.elapse(2.0, 0.01), 15) << "never less than the usual catch-up";
}

TEST(SleepFor, TheLoopSleepsUntilTheNextChangeButNotForLong) {
    const double tick = FrameClock::kTick, inf = std::numeric_limits<double>::infinity();
    struct Case {
        double untilTick, untilChange, untilScript, sleep;
    };
    const Case cases[] = {
        {tick, 0, inf, tick},             // something moves every step
        {tick / 2, 0, inf, tick / 2},     // part of a tick already gone
        {tick, 0.3, inf, 0.3},            // a timer in 0.3 s
        {tick, inf, inf, kLongestSleep},  // nothing pending
        {tick, inf, 0.2, 0.2},            // the script's next line
        {tick, 0.001, inf, tick},         // never before the next tick
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(sleepFor(c.untilTick, c.untilChange, c.untilScript), c.sleep)
            << c.untilTick << " " << c.untilChange << " " << c.untilScript;
    }
}

}  // namespace
}  // namespace desk
