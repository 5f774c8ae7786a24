// What SDL does not tell about the X11 desktop under a window: whether a
// window manager runs, and taking the keyboard focus when none does. On any
// other video driver there is a window manager (or its like) to do both.
#pragma once

#include <SDL.h>

namespace desk {

// True unless the window is on X11 and no window manager answers the
// EWMH check (_NET_SUPPORTING_WM_CHECK on the root and on its own window).
bool windowManagerRuns(SDL_Window* window);

// Gives the (mapped) window the keyboard focus, on X11 with no window
// manager to give it; does nothing otherwise.
void takeKeyboardFocus(SDL_Window* window);

}  // namespace desk
