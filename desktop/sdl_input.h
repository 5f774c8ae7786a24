// Turns SDL events into the program's input, in design units: one touch at
// a time from the left mouse button or a finger, the back key, going to the
// background and back, and the shell's own keys (F11 full screen, F12 window
// screenshot, Ctrl+Shift+Q the parent's way out of the child lock).
#pragma once

#include <SDL.h>

#include <vector>

#include "desktop/canvas_fit.h"
#include "desktop/step_event.h"
#include "engine/base/geometry.h"

namespace desk {

// The 1024x768 canvas the game is drawn on, stretched over the window (or
// letterboxed in it).
inline constexpr eng::Size kDesignSize{1024, 768};

// A window point (pixels, top-left origin) as the design point the game sees
// (bottom-left origin), on a grid of 1/64 unit so that a recording of it
// replays bit for bit.
eng::Vec2 windowToDesign(float x, float y, int windowW, int windowH, eng::Size design = kDesignSize);

class SdlInput {
  public:
    explicit SdlInput(eng::Size design = kDesignSize, bool letterbox = false)
        : design_(design), letterbox_(letterbox) {}

    // `windowW` x `windowH` is the window's size in pixels, the space of
    // mouse events (fingers come normalised). The events' step is left 0.
    // Letterboxed, a touch that starts on a bar is ignored, and one that
    // moves onto a bar is held at the canvas's edge.
    std::vector<StepEvent> convert(const SDL_Event& e, int windowW, int windowH);

    bool touching() const { return source_ != Source::None; }
    bool inBackground() const { return background_; }

  private:
    enum class Source { None, Mouse, Finger };
    void touch(std::vector<StepEvent>& out, StepEvent::Type type, eng::Vec2 at);
    void goBackground(std::vector<StepEvent>& out);
    void goForeground(std::vector<StepEvent>& out);

    eng::Size design_;
    bool letterbox_ = false;
    Source source_ = Source::None;
    SDL_FingerID finger_ = 0;
    eng::Vec2 last_;  // the touch's last point, design units
    bool background_ = false;
};

}  // namespace desk
