// The windowed run: SDL events become the session's input, real time is
// turned into fixed 1/60 s ticks, and each new frame is shown.
#pragma once

#include "desktop/headless.h"
#include "desktop/sdl_window.h"
#include "desktop/session.h"

namespace desk {

// `plan` may hold a script to replay in the window. `screenshotPath` is where
// F12 writes what the window shows. Returns the exit code.
int runWindow(SdlWindow& window, Session& session, const HeadlessPlan& plan, const std::string& screenshotPath);

// A window point (pixels, top-left origin) as the design point the game sees,
// on a grid of 1/64 unit so that a recording of it replays bit for bit.
eng::Vec2 windowToDesign(float x, float y, int windowW, int windowH);

}  // namespace desk
