// The program's window: an SDL window with a streaming texture that shows
// the engine's 1024x768 framebuffer stretched over the whole window on each
// axis (or letterboxed), with linear filtering, and the keyboard pointer
// over it.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "desktop/canvas_fit.h"
#include "engine/picture/texture.h"

namespace desk {

// How the window starts: full screen at the display's own size, with or
// without the mouse pointer over it, whether the screensaver may start, and
// whether the canvas keeps its shape between bars.
struct WindowLook {
    bool fullscreen = false;
    bool hideCursor = false;
    bool allowScreensaver = false;
    bool letterbox = false;
};

// The bars beside a letterboxed canvas: the dark brown of the title
// background's counter edge (main_screenbg.png's pixel (512, 470) from the
// top left), the art's ink.
inline constexpr SDL_Color kBarColour{0x4a, 0x2a, 0x1a, 0xff};

class SdlWindow {
  public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False (and a log line) if there is no display or no renderer.
    bool open(const std::string& title, int width, int height, WindowLook look = {});
    bool isOpen() const { return window_ != nullptr; }
    SDL_Window* sdlWindow() const { return window_; }

    // Shows the frame. With `screenshotPath`, also writes what the window
    // shows (at its own size) to that PNG. With `changed`, only the pixels
    // under those rectangles are sent again.
    void present(const eng::Texture& frame, const std::string& screenshotPath = {},
                 const std::vector<SDL_Rect>* changed = nullptr);
    // `then` runs once, right after the next frame is on the screen.
    void afterNextPresent(std::function<void()> then) { afterPresent_ = std::move(then); }
    // Full screen keeps the keyboard to the window (the desktop's shortcuts
    // reach the game). With no window manager to make it full screen, the
    // window covers the display itself.
    void toggleFullscreen();
    bool isFullscreen() const;
    // Logical window size, the space mouse and finger events are in.
    void size(int& w, int& h) const;
    bool letterboxed() const { return letterbox_; }

    // The keyboard pointer's picture; (tipX, tipY) is its pixel that touches.
    void setPointerPicture(const eng::Texture& picture, int tipX, int tipY);
    // Shows the pointer from the next present() with its tip at (x, y),
    // frame pixels from the top left, or hides it.
    void placePointer(bool shown, float x, float y);
    Uint32 id() const { return window_ ? SDL_GetWindowID(window_) : 0; }

  private:
    bool saveOutput(const std::string& path);
    // False (and a log line) if it did not happen.
    bool enterFullscreen();
    bool leaveFullscreen();
    // Where the frame goes in the renderer's output.
    CanvasFit outputCanvas(int outW, int outH) const;
    // The pointer's rectangle in the output, or an empty one.
    SDL_Rect pointerRect(const CanvasFit& canvas) const;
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
    bool covering_ = false;              // full screen by covering the display, with no window manager
    bool letterbox_ = false;
    bool ownsVideo_ = false;
    SDL_Texture* pointer_ = nullptr;
    int pointerW_ = 0, pointerH_ = 0, tipX_ = 0, tipY_ = 0;
    bool pointerShown_ = false;
    float pointerX_ = 0, pointerY_ = 0;
    SDL_Rect pointerDrawn_{};  // where the last present() drew it (output pixels)
    std::function<void()> afterPresent_;
};

}  // namespace desk
