// The desktop's shell for the frame loop: SDL's events and clock in, the
// SdlWindow out, and the blocking loop that waits for events between frames.
#pragma once

#include <SDL.h>

#include <string>

#include "desktop/frame_loop.h"
#include "desktop/headless.h"
#include "desktop/sdl_input.h"
#include "desktop/sdl_key_pointer.h"
#include "desktop/sdl_window.h"
#include "desktop/session.h"
#include "desktop/x11_desktop.h"

namespace desk {

class WindowShell : public FrameShell {
  public:
    // `design` is the game's canvas, what touches are given in.
    explicit WindowShell(SdlWindow& window, eng::Size design = kDesignSize);

    // Seconds since the shell was made, on SDL's performance counter.
    double now() override;
    // SDL's events (the keyboard pointer's among them), and a stop signal
    // under the child lock as the parents' quit.
    void poll(FrameLoop& loop) override;
    // Only the damaged pixels are sent, when the frame tells them.
    void present(const FramePainter::Painted& painted, const std::string& screenshotPath) override;
    void toggleFullscreen() override { window_.toggleFullscreen(); }
    // Sleeps until an event comes, at most `seconds` (at least a millisecond;
    // a frame while the keyboard pointer glides).
    void wait(double seconds);

  private:
    SdlWindow& window_;
    const eng::Size design_;
    SdlInput input_;
    SdlKeyPointer keys_;
    X11Wait x11_;
    Uint64 start_;
    double frequency_;
};

// The windowed run, blocking until it ends: `plan` may hold a script to replay
// in the window; `screenshotPath` is where F12 writes what the window shows.
// Returns the exit code. With `stats`, each frame shown is logged there.
int runWindow(SdlWindow& window, Session& session, const HeadlessPlan& plan,
              const std::string& screenshotPath, FrameStats* stats = nullptr);

}  // namespace desk
