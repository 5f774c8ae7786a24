#include "desktop/sdl_input.h"

#include <gtest/gtest.h>

#include <string>

namespace desk {
namespace {

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.touchId = device;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Each event as "down 10 20", "move ...", "up ...", "back", "bg", "fg", "full", "shot", "quit".
std::string feed(SdlInput& in, const std::vector<SDL_Event>& events) {
    std::string out;
    for (const auto& e : events) {
        for (const auto& w : in.convert(e, 1000, 500)) {
            using T = WindowInput::Type;
            if (!out.empty()) out += ", ";
            switch (w.type) {
                case T::TouchDown:
                    out += "down " + std::to_string(int(w.x)) + " " + std::to_string(int(w.y));
                    break;
                case T::TouchMove:
                    out += "move " + std::to_string(int(w.x)) + " " + std::to_string(int(w.y));
                    break;
                case T::TouchUp:
                    out += "up " + std::to_string(int(w.x)) + " " + std::to_string(int(w.y));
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
                case T::ToggleFullscreen:
                    out += "full";
                    break;
                case T::Screenshot:
                    out += "shot";
                    break;
                case T::Quit:
                    out += "quit";
                    break;
                case T::ParentQuit:
                    out += "parent quit";
                    break;
            }
        }
    }
    return out;
}

TEST(SdlInput, EventsBecomeTouchesKeysAndAppChanges) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        const char* expected;
    };
    const Case cases[] = {
        {"a left click",
         {mouseMotion(1, 1), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(30, 40),
          mouseButton(SDL_MOUSEBUTTONUP, 50, 60), mouseMotion(70, 80)},
         "down 10 20, move 30 40, up 50 60"},
        {"other buttons are no touches",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 1, 2, SDL_BUTTON_RIGHT), mouseMotion(3, 4),
          mouseButton(SDL_MOUSEBUTTONUP, 1, 2, SDL_BUTTON_RIGHT)},
         ""},
        {"a finger, in window pixels",
         {finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), finger(SDL_FINGERMOTION, 5, 0.25f, 0.1f),
          finger(SDL_FINGERUP, 5, 1.0f, 1.0f)},
         "down 500 250, move 250 50, up 1000 500"},
        {"a second finger is ignored while one is down",
         {finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f),
          finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f), finger(SDL_FINGERUP, 2, 0.8f, 0.8f),
          finger(SDL_FINGERUP, 1, 0.2f, 0.2f)},
         "down 100 50, up 200 100"},
        {"the mouse is ignored while a finger is down, and the other way round",
         {finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), mouseButton(SDL_MOUSEBUTTONDOWN, 9, 9),
          mouseButton(SDL_MOUSEBUTTONUP, 9, 9), finger(SDL_FINGERUP, 1, 0.1f, 0.1f),
          mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1), finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f),
          mouseButton(SDL_MOUSEBUTTONUP, 2, 2)},
         "down 100 50, up 100 50, down 1 1, up 2 2"},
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
         "down 10 10, move 12 14, up 12 14, bg, fg, down 6 6"},
        {"closing", {window(SDL_WINDOWEVENT_CLOSE), plain(SDL_QUIT)}, "quit, quit"},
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
        SdlInput in;
        EXPECT_EQ(feed(in, c.events), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace desk
