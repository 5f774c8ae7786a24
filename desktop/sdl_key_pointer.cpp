/*
 * Drives one on-screen pointer from the keyboard and every open game controller. Each SDL event
 * goes through `SdlInput` first; its result comes in here and leaves with the pointer's own events
 * added. A real touch or a trip to the background takes precedence and ends what the pointer was
 * doing; otherwise keys, buttons and stick are passed to the shared `KeyPointer`. Between events,
 * `advance` moves a glide on, and `takeLookChanged` tells whether the pointer must be drawn again.
 */
#include "desktop/sdl_key_pointer.h"

#include <algorithm>

#include "engine/base/log.h"

namespace desk {
namespace {

using Dir = KeyPointer::Dir;
using Finger = KeyPointer::Finger;

// `d` is written only when the result is true; callers leave it unset, so they may read it only
// then.
bool arrow(SDL_Keycode k, Dir& d) {
    switch (k) {
        case SDLK_LEFT:
            d = Dir::Left;
            return true;
        case SDLK_RIGHT:
            d = Dir::Right;
            return true;
        case SDLK_UP:
            d = Dir::Up;
            return true;
        case SDLK_DOWN:
            d = Dir::Down;
            return true;
        default:
            return false;
    }
}

bool dpad(Uint8 b, Dir& d) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            d = Dir::Left;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            d = Dir::Right;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            d = Dir::Up;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            d = Dir::Down;
            return true;
        default:
            return false;
    }
}

// The negative side reaches one step further than the positive: -32768 / 32767 is just below -1,
// so it is clamped to -1.
double axis(Sint16 v) {
    return std::clamp(double(v) / 32767.0, -1.0, 1.0);
}

}  // namespace

SdlKeyPointer::SdlKeyPointer(eng::Size design) : pointer_(design) {
    // Controllers already plugged in arrive as SDL_CONTROLLERDEVICEADDED.
    controllerSystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Not fatal: the keyboard still drives the pointer.
    if (!controllerSystem_) eng::log("window: no game controllers: %s", SDL_GetError());
}

SdlKeyPointer::~SdlKeyPointer() {
    // Controllers are closed while their subsystem is still running.
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    if (controllerSystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::vector<StepEvent> SdlKeyPointer::convert(const SDL_Event& e, double now, const SdlInput& mouse,
                                              std::vector<StepEvent> touches) {
    using T = StepEvent::Type;
    // A real touch hides the pointer, and the window going away ends its
    // touch, as each does the mouse's: before the event itself.
    auto real = std::find_if(touches.begin(), touches.end(),
                             [](const StepEvent& t) { return t.type == T::Down || t.type == T::Background; });
    // When a mouse touch is cut off, `touches` is Up, Background. The search passes over the Up,
    // so the pointer's ending lands between the two. Returning early loses nothing, as the switch
    // below handles only key and controller events.
    if (real != touches.end()) {
        std::vector<StepEvent> ended;
        if (real->type == T::Down) {
            pointer_.realTouch(ended);
        } else {
            pointer_.letGo(ended);
        }
        touches.insert(real, ended.begin(), ended.end());
        return touches;
    }
    // `mouse` has already taken in this event, so this is the state after it.
    const bool canTouch = !mouse.touching() && !mouse.inBackground();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(e.key, now, canTouch, touches);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            button(e.cbutton, now, canTouch, touches);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // An axis event carries one axis only, so the other's last value is kept to give the
            // full direction.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = axis(e.caxis.value);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = axis(e.caxis.value);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                pointer_.stick(stickX_, -stickY_, now, touches);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // `which` is a device index here but an instance id on removal, so the two handlers
            // take different types.
            addController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            removeController(e.cdevice.which, now, touches);
            break;
        default:
            break;
    }
    return touches;
}

void SdlKeyPointer::key(const SDL_KeyboardEvent& k, double now, bool canTouch, std::vector<StepEvent>& out) {
    if (k.repeat) return;  // holding is timed here
    const bool down = k.type == SDL_KEYDOWN;
    Dir d;
    if (arrow(k.keysym.sym, d)) {
        if (down) {
            // Arrows steer even while a real touch is down; `canTouch` holds back only the
            // pointer's own presses.
            pointer_.press(d, now, out);
        } else {
            pointer_.release(d, now, out);
        }
        return;
    }
    Finger f;
    if (k.keysym.sym == SDLK_SPACE) {
        f = Finger::Space;
    } else if (k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER) {
        // Both Enter keys count as the same finger.
        f = Finger::Enter;
    } else {
        return;
    }
    // A release goes through whatever `canTouch` says, or a press made earlier could stay down. It
    // can therefore arrive for a press that was held back.
    if (!down) {
        pointer_.fingerUp(f, out);
    } else if (canTouch) {
        pointer_.fingerDown(f, out);
    }
}

void SdlKeyPointer::button(const SDL_ControllerButtonEvent& b, double now, bool canTouch,
                           std::vector<StepEvent>& out) {
    const bool down = b.type == SDL_CONTROLLERBUTTONDOWN;
    Dir d;
    if (dpad(b.button, d)) {
        if (down) {
            pointer_.press(d, now, out);
        } else {
            pointer_.release(d, now, out);
        }
    } else if (b.button == SDL_CONTROLLER_BUTTON_A) {
        if (!down) {
            pointer_.fingerUp(Finger::Button, out);
        } else if (canTouch) {
            pointer_.fingerDown(Finger::Button, out);
        }
    }
}

void SdlKeyPointer::addController(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        eng::warn("window: cannot open game controller %d: %s", deviceIndex, SDL_GetError());
        return;
    }
    // The instance id stays with the controller while it is connected, unlike the device index, so
    // it is what duplicates and removals are matched by.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    for (SDL_GameController* known : controllers_) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(known)) == id) {
            SDL_GameControllerClose(c);  // opened twice; SDL counts the opens
            return;
        }
    }
    const char* name = SDL_GameControllerName(c);
    eng::log("window: game controller %s", name ? name : "(no name)");
    controllers_.push_back(c);
}

void SdlKeyPointer::removeController(SDL_JoystickID id, double now, std::vector<StepEvent>& out) {
    auto gone = std::find_if(controllers_.begin(), controllers_.end(), [id](SDL_GameController* c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id;
    });
    // A controller that failed to open was not stored, so its removal ends here.
    if (gone == controllers_.end()) return;
    SDL_GameControllerClose(*gone);
    controllers_.erase(gone);
    // A controller pulled out mid-press lets go.
    pointer_.fingerUp(Finger::Button, out);
    // The stick values are shared too, so they are centred even if another controller remains; its
    // next axis event sets them again.
    stickX_ = stickY_ = 0;
    pointer_.stick(0, 0, now, out);
}

std::vector<StepEvent> SdlKeyPointer::advance(double now) {
    std::vector<StepEvent> out;
    if (pointer_.gliding()) pointer_.advance(now, out);
    return out;
}

// Reading the change also clears it, so there should be one caller. Moves while hidden do not
// count: going from (10, 10) to (20, 20) unseen returns false, and showing the pointer afterwards
// returns true.
bool SdlKeyPointer::takeLookChanged() {
    const bool visible = pointer_.visible();
    const eng::Vec2 at = pointer_.position();
    if (visible == shownVisible_ && (!visible || at == shownAt_)) return false;
    shownVisible_ = visible;
    shownAt_ = at;
    return true;
}

}  // namespace desk
