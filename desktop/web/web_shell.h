// The browser's shell for the frame loop: the page's clock, SDL's events on
// the page's canvas in (as on the desktop, less the window's own keys and
// requests), the canvas out, with each upload counted for the page.
#pragma once

#include <SDL.h>

#include <string>

#include "desktop/frame_loop.h"
#include "desktop/sdl_input.h"
#include "desktop/sdl_window.h"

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
    SdlWindow& window_;
    SdlInput input_;
    double start_;
    long uploads_ = 0;
    bool hidden_ = false;
};

}  // namespace desk
