// The windowed run: SDL events become the session's input, real time is
// turned into fixed 1/60 s ticks, and each new frame is shown.
#pragma once

#include "desktop/headless.h"
#include "desktop/sdl_window.h"
#include "desktop/session.h"

namespace desk {

// Real time into fixed 1/60 s ticks. After a stall (a debugger, a dragged
// window) the game skips ahead at most a quarter of a second.
class FrameClock {
  public:
    static constexpr double kTick = 1.0 / 60.0;
    static constexpr double kMaxCatchUp = 0.25;

    // `speed` game seconds pass in a real second.
    explicit FrameClock(double speed = 1) : speed_(speed) {}

    // `seconds` more have passed; returns how many ticks are now due. After
    // a sleep the loop chose, `maxCatchUp` lets every tick of it count.
    int elapse(double seconds, double maxCatchUp = kMaxCatchUp);
    // How long to sleep before the next tick is due.
    double untilNextTick() const;
    // Real seconds for `ticks` game ticks.
    double secondsFor(double ticks) const { return ticks * kTick / speed_; }

  private:
    double speed_ = 1;
    double owed_ = 0;
};

// How long the loop may sleep: `untilTick` while the game changes every
// step, else until its next timed change or the script's next line, but
// never past kLongestSleep. Events wake it sooner.
inline constexpr double kLongestSleep = 0.5;
double sleepFor(double untilTick, double untilChange, double untilScript);

// `plan` may hold a script to replay in the window. `screenshotPath` is where
// F12 writes what the window shows. Returns the exit code.
int runWindow(SdlWindow& window, Session& session, const HeadlessPlan& plan,
              const std::string& screenshotPath);

// A window point (pixels, top-left origin) as the design point the game sees,
// on a grid of 1/64 unit so that a recording of it replays bit for bit.
eng::Vec2 windowToDesign(float x, float y, int windowW, int windowH);

}  // namespace desk
