// A test helper for the real-window checks, for what xdotool cannot do:
//   x_window_probe close WINDOW   asks the window to close, as a window
//                                 manager's close button does (WM_DELETE_WINDOW)
//   x_window_probe cursor         prints "blank" if the pointer shows no
//                                 pixel, else "visible"
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int closeWindow(Display* d, Window w) {
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    if (!XSendEvent(d, w, False, NoEventMask, &e)) return 1;
    XSync(d, False);
    return 0;
}

int cursor(Display* d) {
    int event = 0, error = 0;
    if (!XFixesQueryExtension(d, &event, &error)) {
        std::fputs("x_window_probe: no XFixes\n", stderr);
        return 1;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(d);
    if (!image) return 1;
    unsigned long shown = 0;
    const size_t count = size_t(image->width) * size_t(image->height);
    for (size_t i = 0; i < count; ++i) {
        if (image->pixels[i] & 0xff000000ul) ++shown;
    }
    XFree(image);
    std::puts(shown ? "visible" : "blank");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fputs("x_window_probe: no display\n", stderr);
        return 1;
    }
    int code = 2;
    if (argc == 3 && std::strcmp(argv[1], "close") == 0) {
        code = closeWindow(d, Window(std::strtoul(argv[2], nullptr, 0)));
    } else if (argc == 2 && std::strcmp(argv[1], "cursor") == 0) {
        code = cursor(d);
    } else {
        std::fputs("usage: x_window_probe close WINDOW | cursor\n", stderr);
    }
    XCloseDisplay(d);
    return code;
}
