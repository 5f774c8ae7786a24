/*
 * Turns one SDL event at a time into zero or more step events, keeping a single touch alive across
 * calls. The recorded source of that touch decides which later motion and release events count, so
 * events must be fed in the order SDL gave them. Mouse and finger points go through the same
 * canvas fit, worked out afresh for each event from the window size passed in. Going to the
 * background ends the touch and blocks new ones until the window comes back.
 */
#include "desktop/sdl_input.h"

namespace desk {

// Always uses the stretched fit, so its result matches `SdlInput` only when that is not
// letterboxed.
eng::Vec2 windowToDesign(float x, float y, int windowW, int windowH, eng::Size design) {
    return canvasToDesign(x, y, fitCanvas(windowW, windowH, design, false), design);
}

// Keeps the point as well as sending it, because `goBackground` has no position of its own for the
// Up it makes.
void SdlInput::touch(std::vector<StepEvent>& out, StepEvent::Type type, eng::Vec2 at) {
    last_ = at;
    out.push_back({0, type, at, {}});
}

// SDL can report one trip twice, such as minimised then hidden, so only the first report has an
// effect. Up goes out before Background, so the touch is over by the time the background begins.
void SdlInput::goBackground(std::vector<StepEvent>& out) {
    if (background_) return;
    // A touch cannot outlive the window going away: end it where it was.
    if (source_ != Source::None) {
        out.push_back({0, StepEvent::Type::Up, last_, {}});
        source_ = Source::None;
    }
    background_ = true;
    out.push_back({0, StepEvent::Type::Background, {}, {}});
}

// The ended touch is not resumed: a button still held gives nothing until it is pressed again.
void SdlInput::goForeground(std::vector<StepEvent>& out) {
    if (!background_) return;
    background_ = false;
    out.push_back({0, StepEvent::Type::Foreground, {}, {}});
}

std::vector<StepEvent> SdlInput::convert(const SDL_Event& e, int windowW, int windowH) {
    using T = StepEvent::Type;
    std::vector<StepEvent> out;
    const CanvasFit fit = fitCanvas(windowW, windowH, design_, letterbox_);
    // Letterboxed, a touch starts only on the canvas, and one that goes on
    // over a bar stays at the canvas's edge.
    auto pixel = [&](float x, float y) {
        eng::Vec2 p = canvasToDesign(x, y, fit, design_);
        return letterbox_ ? clampToCanvas(p, design_) : p;
    };
    auto onCanvas = [&](float x, float y) { return !letterbox_ || fit.contains(x, y); };
    // Fingers come as fractions of the window.
    auto fraction = [&](float x, float y) { return pixel(x * float(windowW), y * float(windowH)); };
    auto fractionOnCanvas = [&](float x, float y) {
        return onCanvas(x * float(windowW), y * float(windowH));
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as emulated mouse events; the finger events count.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // Whichever of mouse or finger starts first owns the touch; presses from the other are
            // dropped until it ends.
            if (source_ != Source::None || background_) break;
            if (!onCanvas(float(e.button.x), float(e.button.y))) break;
            // Set only once every test has passed, since motion and release trust it to mean that
            // a Down was sent.
            source_ = Source::Mouse;
            touch(out, T::Down, pixel(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || source_ != Source::Mouse) break;
            touch(out, T::Move, pixel(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (source_ != Source::Mouse) break;
            // There is no canvas test here: a touch released over a bar must still end.
            source_ = Source::None;
            touch(out, T::Up, pixel(float(e.button.x), float(e.button.y)));
            break;
        case SDL_FINGERDOWN:
            // `SDL_MOUSE_TOUCHID` marks fingers that SDL makes from the mouse, which would repeat
            // the mouse's own press.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || source_ != Source::None || background_) break;
            if (!fractionOnCanvas(e.tfinger.x, e.tfinger.y)) break;
            source_ = Source::Finger;
            finger_ = e.tfinger.fingerId;
            touch(out, T::Down, fraction(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            // A second finger has another id, so it can neither move nor end the first one's
            // touch.
            if (source_ != Source::Finger || e.tfinger.fingerId != finger_) break;
            touch(out, T::Move, fraction(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (source_ != Source::Finger || e.tfinger.fingerId != finger_) break;
            source_ = Source::None;
            touch(out, T::Up, fraction(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_KEYUP:
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_BACKSPACE:
                case SDLK_AC_BACK:
                    if (!background_) out.push_back({0, T::KeyBack, {}, {}});
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            // Holding F11 must switch once, not at every key repeat.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11) out.push_back({0, T::FullScreen, {}, {}});
            if (e.key.keysym.sym == SDLK_F12) out.push_back({0, T::WindowShot, {}, {}});
            // `KMOD_CTRL` and `KMOD_SHIFT` each cover the left and right keys, so either side will
            // do.
            if (e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL) &&
                (e.key.keysym.mod & KMOD_SHIFT)) {
                out.push_back({0, T::ParentQuit, {}, {}});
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
                    out.push_back({0, T::Close, {}, {}});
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
            // Closing the last window makes SDL send both a window close and `SDL_QUIT`, so Close
            // can come out twice.
            out.push_back({0, T::Close, {}, {}});
            break;
        default:
            break;
    }
    return out;
}

}  // namespace desk
