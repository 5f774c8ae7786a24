// A run shown frame by frame, whichever shell shows it. Each step() takes the
// shell's input, runs the fixed 1/60 s ticks the elapsed time owes, draws
// what changed and has the shell present it. The desktop calls it in a
// blocking loop (window_loop.h); a browser calls it once per animation frame.
// Everything here runs on the caller's thread.
#pragma once

#include <string>

#include "desktop/frame_painter.h"
#include "desktop/frame_stats.h"
#include "desktop/headless.h"
#include "desktop/session.h"
#include "desktop/step_event.h"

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
// In the background the loop only looks for the way back (an event wakes it)
// and for the script's next line.
inline constexpr double kBackgroundSleep = 0.5;
double sleepFor(double untilTick, double untilChange, double untilScript);

class FrameLoop;

// What a shell does for the loop: the time, the input, the screen.
class FrameShell {
  public:
    virtual ~FrameShell() = default;
    // Seconds on a clock that never goes back.
    virtual double now() = 0;
    // Hands what came in since the last call to loop.input() (and calls
    // loop.redraw() when the screen lost what it showed).
    virtual void poll(FrameLoop& loop) = 0;
    // Shows the shared renderer's framebuffer: all of it if `painted.whole`,
    // else only under `painted.damage` (design units). With `screenshotPath`,
    // also writes what the shell shows to that PNG.
    virtual void present(const FramePainter::Painted& painted, const std::string& screenshotPath) = 0;
    virtual void toggleFullscreen() {}
};

class FrameLoop {
  public:
    // `plan` may hold a script, a frame limit and the autoplayer.
    // `screenshotPath` is where a WindowShot request writes what is shown.
    FrameLoop(Session& session, const HeadlessPlan& plan, FrameShell& shell, std::string screenshotPath);

    // Takes the clock's first reading; step() does it if not called.
    void start();
    // One frame: input, the ticks due, paint, present. False once the run
    // is over (nothing was shown then); call finish().
    bool step();
    // How long the shell may wait for input before the next step.
    double sleepSeconds() const { return slept_; }
    // The run's exit code: 0, 1 if a scripted shot or dump failed, or the
    // autoplayer's.
    int finish() const { return code_; }

    // From the shell's poll(), at the current tick. Touches and the back key
    // are ignored while the autoplayer plays.
    void input(const StepEvent& e);
    // The screen lost what it showed (exposed, resized): show all of it again.
    void redraw() { redraw_ = true; }
    // What the shell draws over the frame (the keyboard pointer) changed:
    // present again, even if the frame did not.
    void overlayChanged() { overlay_ = true; }

    Session& session() { return session_; }
    // Each frame shown from now on is logged there (null: none are).
    void setFrameStats(FrameStats* stats) { stats_ = stats; }

  private:
    void runTick();
    // A script's event, or a shell's shot, dump or quit.
    void perform(const StepEvent& e);
    void paint();
    double nextSleep() const;

    Session& session_;
    const HeadlessPlan& plan_;
    FrameShell& shell_;
    const std::string screenshotPath_;
    FrameClock clock_;
    FramePainter painter_;
    ScriptEvents events_;  // the plan's events still to come
    int code_ = 0;
    bool started_ = false;
    double last_ = 0;   // the clock at the last step
    double slept_ = 0;  // the sleep the last step asked for
    // A frame is drawn only when what it would show differs from the one on
    // screen; `redraw_` forces one (first frame, exposure, back from hiding).
    bool redraw_ = true;
    bool changed_ = true;
    bool overlay_ = false;
    std::string pendingScreenshot_;
    FrameStats* stats_ = nullptr;
    double stepStart_ = 0;  // the clock when this step began
};

}  // namespace desk
