/*
 * Feeds hand-made SDL events to SdlInput and compares what comes out, written as a short line of
 * text, with the expected line. Small builders fill in the event fields a case needs, feed()
 * passes the events one by one through convert() and joins the results, and a table holds the
 * cases. SdlInput remembers things between events, such as which touch is down and whether the
 * window is minimised, so the order of events within a case is part of what is tested.
 */
#include "desktop/sdl_input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace desk {
namespace {

// Coordinates are window pixels counted from the top left. A which of SDL_TOUCH_MOUSEID marks a
// mouse event that SDL made up from a touch; the default 0 stands for a real mouse.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

// Carries no button, so whether a motion counts as a drag depends on the button events fed before
// it.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// Here x and y are fractions of the window from 0 to 1, not pixels. The default device differs
// from SDL_MOUSE_TOUCHID, which marks touches that SDL made up from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.touchId = device;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A nonzero repeat is the keyboard repeating a key that is held down, as opposed to a new press.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// Window changes share one event type, and the kind of change travels in window.event.
SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// For events whose type says everything, such as quitting or the app going to the background.
SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

std::string point(eng::Vec2 p) {
    char buf[64];
    // %g keeps six significant digits and drops trailing zeros, so 102.40625 is written "102.406"
    // and 512 stays "512".
    std::snprintf(buf, sizeof buf, "%g %g", double(p.x), double(p.y));
    return buf;
}

// Each event as "down 5 758" (design units), "move ...", "up ...", "back", "bg",
// "fg", "full", "shot", "close", "parent quit". The window is twice the
// design size, so a mouse pixel is half a unit.
std::string feed(SdlInput& in, const std::vector<SDL_Event>& events) {
    std::string out;
    for (const auto& e : events) {
        // One SDL event can give no step event, one or several: minimising with a touch held gives
        // both an up and a background. The y axis turns over on the way, so a mouse at (10, 20)
        // becomes x = 10 / 2 = 5 and y = 768 - 20 / 2 = 758.
        for (const StepEvent& w : in.convert(e, 2048, 1536)) {
            using T = StepEvent::Type;
            if (!out.empty()) out += ", ";
            switch (w.type) {
                case T::Down:
                    out += "down " + point(w.pos);
                    break;
                case T::Move:
                    out += "move " + point(w.pos);
                    break;
                case T::Up:
                    out += "up " + point(w.pos);
                    break;
                case T::KeyBack:
                    out += "back";
                    break;
                case T::Background:
                    out += "bg";
                    break;
                case T::Foreground:
                    out += "fg";
                    break;
                case T::FullScreen:
                    out += "full";
                    break;
                case T::WindowShot:
                    out += "shot";
                    break;
                case T::Close:
                    out += "close";
                    break;
                case T::ParentQuit:
                    out += "parent quit";
                    break;
                // These belong to scripts and should not come from live input. No expected text
                // contains this wording, so one turning up fails its case.
                case T::Shot:
                case T::Dump:
                case T::Quit:
                    out += "a script's event";
                    break;
            }
        }
    }
    return out;
}

// One touch is followed at a time, whether finger or mouse button, and others are ignored until it
// ends. Going to the background ends it at its last known position, and input is dropped until the
// return.
TEST(SdlInput, EventsBecomeTouchesKeysAndAppChanges) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        const char* expected;
    };
    // On the 1/64 grid, 0.1 of the width is 102.4, or 6553.6 grid units, which rounds to 6554 / 64
    // = 102.40625. In the minimise case the last motion was at (12, 14), so the touch ends at 6,
    // 768 - 7 = 761, and the real button release afterwards gives nothing. Paired notices such as
    // minimised and hidden give a single "bg", while each closing event gives its own "close".
    const Case cases[] = {
        {"a left click",
         {mouseMotion(1, 1), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(30, 40),
          mouseButton(SDL_MOUSEBUTTONUP, 50, 60), mouseMotion(70, 80)},
         "down 5 758, move 15 748, up 25 738"},
        {"other buttons are no touches",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 1, 2, SDL_BUTTON_RIGHT), mouseMotion(3, 4),
          mouseButton(SDL_MOUSEBUTTONUP, 1, 2, SDL_BUTTON_RIGHT)},
         ""},
        {"a finger, as a fraction of the window",
         {finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), finger(SDL_FINGERMOTION, 5, 0.25f, 0.125f),
          finger(SDL_FINGERUP, 5, 1.0f, 1.0f)},
         "down 512 384, move 256 672, up 1024 0"},
        {"a finger between grid points lands on the 1/64 grid",
         {finger(SDL_FINGERDOWN, 5, 0.1f, 0.3f), finger(SDL_FINGERUP, 5, 0.1f, 0.3f)},
         "down 102.406 537.594, up 102.406 537.594"},
        {"a second finger is ignored while one is down",
         {finger(SDL_FINGERDOWN, 1, 0.125f, 0.125f), finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f),
          finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f), finger(SDL_FINGERUP, 2, 0.8f, 0.8f),
          finger(SDL_FINGERUP, 1, 0.25f, 0.25f)},
         "down 128 672, up 256 576"},
        {"the mouse is ignored while a finger is down, and the other way round",
         {finger(SDL_FINGERDOWN, 1, 0.125f, 0.125f), mouseButton(SDL_MOUSEBUTTONDOWN, 9, 9),
          mouseButton(SDL_MOUSEBUTTONUP, 9, 9), finger(SDL_FINGERUP, 1, 0.125f, 0.125f),
          mouseButton(SDL_MOUSEBUTTONDOWN, 2, 2), finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f),
          mouseButton(SDL_MOUSEBUTTONUP, 4, 4)},
         "down 128 672, up 128 672, down 1 767, up 2 766"},
        {"mouse events made up from touches do not count twice",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
         ""},
        {"back keys are released, not pressed",
         {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_BACKSPACE),
          key(SDL_KEYUP, SDLK_AC_BACK), key(SDL_KEYUP, SDLK_a)},
         "back, back, back"},
        {"F11 and F12 once per press",
         {key(SDL_KEYDOWN, SDLK_F11), key(SDL_KEYDOWN, SDLK_F11, 1), key(SDL_KEYUP, SDLK_F11),
          key(SDL_KEYDOWN, SDLK_F12)},
         "full, shot"},
        {"minimised and restored (X11 window events)",
         {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_HIDDEN), window(SDL_WINDOWEVENT_RESTORED),
          window(SDL_WINDOWEVENT_SHOWN)},
         "bg, fg"},
        {"app events",
         {plain(SDL_APP_WILLENTERBACKGROUND), plain(SDL_APP_DIDENTERBACKGROUND),
          plain(SDL_APP_WILLENTERFOREGROUND), plain(SDL_APP_DIDENTERFOREGROUND)},
         "bg, fg"},
        {"a restore without a minimise is nothing",
         {window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_LOST)},
         ""},
        {"a touch held while minimised ends there, and nothing starts until restored",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), mouseMotion(12, 14), window(SDL_WINDOWEVENT_MINIMIZED),
          mouseButton(SDL_MOUSEBUTTONUP, 20, 20), mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5),
          key(SDL_KEYUP, SDLK_ESCAPE), window(SDL_WINDOWEVENT_RESTORED),
          mouseButton(SDL_MOUSEBUTTONDOWN, 6, 6)},
         "down 5 763, move 6 761, up 6 761, bg, fg, down 3 765"},
        {"closing",
         {window(SDL_WINDOWEVENT_CLOSE), plain(SDL_QUIT), plain(SDL_APP_TERMINATING)},
         "close, close, close"},
        {"Ctrl+Shift+Q, either Ctrl and either Shift, once per press",
         {key(SDL_KEYDOWN, SDLK_q, 0, KMOD_LCTRL | KMOD_LSHIFT),
          key(SDL_KEYDOWN, SDLK_q, 1, KMOD_LCTRL | KMOD_LSHIFT),
          key(SDL_KEYUP, SDLK_q, 0, KMOD_LCTRL | KMOD_LSHIFT),
          key(SDL_KEYDOWN, SDLK_q, 0, KMOD_RCTRL | KMOD_RSHIFT)},
         "parent quit, parent quit"},
        {"Q without both Ctrl and Shift is no way out",
         {key(SDL_KEYDOWN, SDLK_q), key(SDL_KEYDOWN, SDLK_q, 0, KMOD_LCTRL),
          key(SDL_KEYDOWN, SDLK_q, 0, KMOD_LSHIFT), key(SDL_KEYDOWN, SDLK_w, 0, KMOD_LCTRL | KMOD_LSHIFT),
          key(SDL_KEYUP, SDLK_q, 0, KMOD_LCTRL | KMOD_LSHIFT)},
         ""},
    };
    for (const auto& c : cases) {
        // A new converter for each case, because state would carry over: the minimise case ends
        // with the mouse button still down.
        SdlInput in;
        EXPECT_EQ(feed(in, c.events), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace desk
