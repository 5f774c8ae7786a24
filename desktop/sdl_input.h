// Turns SDL events into the game's input: one touch at a time from the left
// mouse button or a finger, the back key, going to the background and back,
// and the program's own keys (F11 full screen, F12 window screenshot,
// Ctrl+Shift+Q the parent's way out of the child lock).
#pragma once

#include <SDL.h>

#include <vector>

namespace desk {

struct WindowInput {
    enum class Type {
        TouchDown,
        TouchMove,
        TouchUp,
        KeyBack,
        Background,
        Foreground,
        ToggleFullscreen,
        Screenshot,
        Quit,
        ParentQuit
    };
    Type type;
    float x = 0, y = 0;  // touches: window pixels, origin at the top left
};

class SdlInput {
  public:
    // `windowW` x `windowH` is the window's size in pixels (fingers come normalised).
    std::vector<WindowInput> convert(const SDL_Event& e, int windowW, int windowH);

    bool touching() const { return source_ != Source::None; }
    bool inBackground() const { return background_; }

  private:
    enum class Source { None, Mouse, Finger };
    void touch(std::vector<WindowInput>& out, WindowInput::Type type, float x, float y);
    void goBackground(std::vector<WindowInput>& out);
    void goForeground(std::vector<WindowInput>& out);

    Source source_ = Source::None;
    SDL_FingerID finger_ = 0;
    float lastX_ = 0, lastY_ = 0;
    bool background_ = false;
};

}  // namespace desk
