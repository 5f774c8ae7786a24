#include "desktop/x11_desktop.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(CRUSTLING_HAVE_X11)
#define CRUSTLING_X11 1
#include <poll.h>
#endif

namespace desk {

#ifdef CRUSTLING_X11
namespace {

bool x11Of(SDL_Window* window, Display*& display, Window& w) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    w = info.info.x11.window;
    return display != nullptr;
}

// The window a window's _NET_SUPPORTING_WM_CHECK names, or None.
Window supportingWindow(Display* d, Window on, Atom check) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window found = None;
    if (XGetWindowProperty(d, on, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data) {
        found = Window(*reinterpret_cast<unsigned long*>(data));
    }
    if (data) XFree(data);
    return found;
}

// A window manager that died leaves its check window's id behind: asking
// about a window that is gone is an X error, not a reason to stop.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

bool windowManagerRuns(SDL_Window* window) {
    Display* d = nullptr;
    Window w = None;
    if (!x11Of(window, d, w)) return true;
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    const Window child = supportingWindow(d, DefaultRootWindow(d), check);
    if (child == None) return false;
    XSync(d, False);
    XErrorHandler before = XSetErrorHandler(ignoreError);
    const bool alive = supportingWindow(d, child, check) == child;
    XSync(d, False);
    XSetErrorHandler(before);
    return alive;
}

void takeKeyboardFocus(SDL_Window* window) {
    Display* d = nullptr;
    Window w = None;
    if (!x11Of(window, d, w)) return;
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return;
    XSetInputFocus(d, w, RevertToPointerRoot, CurrentTime);
    XFlush(d);
}

X11Wait::X11Wait(SDL_Window* window) {
    Display* d = nullptr;
    Window w = None;
    if (!x11Of(window, d, w)) return;
    display_ = d;
    fd_ = ConnectionNumber(d);
}

void X11Wait::wait(int ms) const {
    if (fd_ < 0) return;
    auto* d = static_cast<Display*>(display_);
    // What is queued already would never wake the poll.
    XFlush(d);
    if (XEventsQueued(d, QueuedAlready) > 0) return;
    pollfd p{fd_, POLLIN, 0};
    poll(&p, 1, ms);  // a signal cuts it short, as it should
}

#else

bool windowManagerRuns(SDL_Window*) {
    return true;
}

void takeKeyboardFocus(SDL_Window*) {}

X11Wait::X11Wait(SDL_Window*) {}

void X11Wait::wait(int) const {}

#endif

}  // namespace desk
