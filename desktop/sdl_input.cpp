#include "desktop/sdl_input.h"

namespace desk {

void SdlInput::touch(std::vector<WindowInput>& out, WindowInput::Type type, float x, float y) {
    lastX_ = x;
    lastY_ = y;
    out.push_back({type, x, y});
}

void SdlInput::goBackground(std::vector<WindowInput>& out) {
    if (background_) return;
    // A touch cannot outlive the window going away: end it where it was.
    if (source_ != Source::None) {
        out.push_back({WindowInput::Type::TouchUp, lastX_, lastY_});
        source_ = Source::None;
    }
    background_ = true;
    out.push_back({WindowInput::Type::Background});
}

void SdlInput::goForeground(std::vector<WindowInput>& out) {
    if (!background_) return;
    background_ = false;
    out.push_back({WindowInput::Type::Foreground});
}

std::vector<WindowInput> SdlInput::convert(const SDL_Event& e, int windowW, int windowH) {
    using T = WindowInput::Type;
    std::vector<WindowInput> out;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as emulated mouse events; the finger events count.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (source_ != Source::None || background_) break;
            source_ = Source::Mouse;
            touch(out, T::TouchDown, float(e.button.x), float(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || source_ != Source::Mouse) break;
            touch(out, T::TouchMove, float(e.motion.x), float(e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (source_ != Source::Mouse) break;
            source_ = Source::None;
            touch(out, T::TouchUp, float(e.button.x), float(e.button.y));
            break;
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || source_ != Source::None || background_) break;
            source_ = Source::Finger;
            finger_ = e.tfinger.fingerId;
            touch(out, T::TouchDown, e.tfinger.x * float(windowW), e.tfinger.y * float(windowH));
            break;
        case SDL_FINGERMOTION:
            if (source_ != Source::Finger || e.tfinger.fingerId != finger_) break;
            touch(out, T::TouchMove, e.tfinger.x * float(windowW), e.tfinger.y * float(windowH));
            break;
        case SDL_FINGERUP:
            if (source_ != Source::Finger || e.tfinger.fingerId != finger_) break;
            source_ = Source::None;
            touch(out, T::TouchUp, e.tfinger.x * float(windowW), e.tfinger.y * float(windowH));
            break;
        case SDL_KEYUP:
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_BACKSPACE:
                case SDLK_AC_BACK:
                    if (!background_) out.push_back({T::KeyBack});
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11) out.push_back({T::ToggleFullscreen});
            if (e.key.keysym.sym == SDLK_F12) out.push_back({T::Screenshot});
            if (e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL) &&
                (e.key.keysym.mod & KMOD_SHIFT)) {
                out.push_back({T::ParentQuit});
            }
            break;
        case SDL_WINDOWEVENT:
            // X11 reports minimising and restoring as window events only.
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    goBackground(out);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    goForeground(out);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    out.push_back({T::Quit});
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            goBackground(out);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            goForeground(out);
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            out.push_back({T::Quit});
            break;
        default:
            break;
    }
    return out;
}

}  // namespace desk
