// What SDL does not tell about the X11 desktop under a window: whether a
// window manager runs, and taking the keyboard focus when none does. On any
// other video driver there is a window manager (or its like) to do both.
// And a wait on the X connection that costs one poll, not SDL's pumps.
#pragma once

#include <SDL.h>

namespace desk {

// True unless the window is on X11 and no window manager answers the
// EWMH check (_NET_SUPPORTING_WM_CHECK on the root and on its own window).
bool windowManagerRuns(SDL_Window* window);

// Gives the (mapped) window the keyboard focus, on X11 with no window
// manager to give it; does nothing otherwise.
void takeKeyboardFocus(SDL_Window* window);

// Sleeps on the window's X connection. SDL_WaitEventTimeout pumps every
// event source on the way in and on the way out (each pump a dozen system
// calls); a loop that pumps right after waking needs only the sleep.
class X11Wait {
  public:
    // Inert unless the window is on X11.
    explicit X11Wait(SDL_Window* window);
    bool usable() const { return fd_ >= 0; }
    // Until the X server sends something or `ms` pass; at once if Xlib
    // already holds events read off the connection.
    void wait(int ms) const;

  private:
    void* display_ = nullptr;
    int fd_ = -1;
};

}  // namespace desk
