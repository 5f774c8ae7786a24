// The program's window: an SDL window with a streaming texture that shows
// the engine's 1024x768 framebuffer stretched over the whole window on each
// axis, with linear filtering.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/picture/texture.h"

namespace desk {

// How the window starts: full screen at the display's own size, with or
// without the mouse pointer over it, and whether the screensaver may start.
struct WindowLook {
    bool fullscreen = false;
    bool hideCursor = false;
    bool allowScreensaver = false;
};

class SdlWindow {
  public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False (and a log line) if there is no display or no renderer.
    bool open(const std::string& title, int width, int height, WindowLook look = {});
    bool isOpen() const { return window_ != nullptr; }

    // Shows the frame. With `screenshotPath`, also writes what the window
    // shows (at its own size) to that PNG. With `changed`, only the pixels
    // under those rectangles are sent again.
    void present(const eng::Texture& frame, const std::string& screenshotPath = {},
                 const std::vector<SDL_Rect>* changed = nullptr);
    // `then` runs once, right after the next frame is on the screen.
    void afterNextPresent(std::function<void()> then) { afterPresent_ = std::move(then); }
    void toggleFullscreen();
    // Logical window size, the space mouse and finger events are in.
    void size(int& w, int& h) const;
    Uint32 id() const { return window_ ? SDL_GetWindowID(window_) : 0; }

  private:
    bool saveOutput(const std::string& path);
    // Copies the rectangles of `frame` into the window's framebuffer; false
    // (nothing copied) unless that holds pixels the way the frame does.
    bool copyToWindow(const eng::Texture& frame, const std::vector<SDL_Rect>& rects);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureW_ = 0, textureH_ = 0;
    bool textureStale_ = false;          // frames went straight to the window, not through it
    bool software_ = false;              // SDL's software renderer, drawing into the window's framebuffer
    int windowedW_ = 0, windowedH_ = 0;  // the size before going full screen
    bool ownsVideo_ = false;
    std::function<void()> afterPresent_;
};

}  // namespace desk
