// Feeds the keyboard pointer (key_pointer.h) from SDL: the arrow keys, Space
// and Enter, and any game controller (d-pad or left stick, the A button),
// opened as it is plugged in through SDL's game controller API.
#pragma once

#include <SDL.h>

#include <vector>

#include "desktop/key_pointer.h"
#include "desktop/sdl_input.h"

namespace desk {

// The pointer's picture, and its point that touches (the fingertip) as a
// share of its width and height.
inline constexpr const char* kPointerPicture = "pointer_hand.png";
inline constexpr float kPointerTipX = 0.2f, kPointerTipY = 0.16f;

class SdlKeyPointer {
  public:
    explicit SdlKeyPointer(eng::Size design = kDesignSize);
    ~SdlKeyPointer();
    SdlKeyPointer(const SdlKeyPointer&) = delete;
    SdlKeyPointer& operator=(const SdlKeyPointer&) = delete;

    // `touches` is what `mouse` made of `e`; returns them with the pointer's
    // own: its touch ended before a real one starts or the window goes
    // away, and what its keys and buttons do. `now` is in seconds.
    std::vector<StepEvent> convert(const SDL_Event& e, double now, const SdlInput& mouse,
                                   std::vector<StepEvent> touches);
    // The glide since the last call, while keys are held or the stick pushed.
    std::vector<StepEvent> advance(double now);

    const KeyPointer& pointer() const { return pointer_; }
    // True once after each change of what the pointer looks like on screen.
    bool takeLookChanged();

  private:
    void key(const SDL_KeyboardEvent& k, double now, bool canTouch, std::vector<StepEvent>& out);
    void button(const SDL_ControllerButtonEvent& b, double now, bool canTouch, std::vector<StepEvent>& out);
    void addController(int deviceIndex);
    void removeController(SDL_JoystickID id, double now, std::vector<StepEvent>& out);

    KeyPointer pointer_;
    std::vector<SDL_GameController*> controllers_;
    bool controllerSystem_ = false;
    double stickX_ = 0, stickY_ = 0;  // SDL's axes, -1 to 1, y downwards
    bool shownVisible_ = false;
    eng::Vec2 shownAt_;
};

}  // namespace desk
