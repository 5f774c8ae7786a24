// The browser's shell for the frame loop: the page's clock, SDL's events on
// the page's canvas in (as on the desktop, less the window's own keys and
// requests), the canvas out, with each upload counted for the page.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "desktop/frame_loop.h"
#include "desktop/sdl_input.h"
#include "desktop/sdl_window.h"
#include "engine/picture/texture.h"

namespace desk {

class WebShell : public FrameShell {
  public:
    explicit WebShell(SdlWindow& window, eng::Size design = kDesignSize);

    // Seconds on the page's clock (performance.now()).
    double now() override;
    // Touches, the mouse and the back key. The tab's visibility comes through
    // setHidden(): SDL only reports it once the tab shows again.
    void poll(FrameLoop& loop) override;
    // Sends the frame, or only its damage, to the canvas.
    void present(const FramePainter::Painted& painted, const std::string& screenshotPath) override;
    // The page's own key handler makes F11 full screen: only a key's own
    // handler may ask the browser for it.
    void toggleFullscreen() override {}

    // The tab was hidden or shown: the game goes to the background or comes back.
    void setHidden(FrameLoop& loop, bool hidden);

    // Frames sent to the canvas so far.
    long uploads() const { return uploads_; }

  private:
    // Sends the rectangles of the frame to the page's canvas itself, false
    // if it can't. SDL's framebuffer would convert and send the whole canvas.
    bool putOnCanvas(const eng::Texture& frame, const std::vector<SDL_Rect>& rects);

    SdlWindow& window_;
    SdlInput input_;
    double start_;
    long uploads_ = 0;
    bool hidden_ = false;
    std::vector<uint32_t> rgba_;  // one rectangle for the canvas
};

}  // namespace desk
