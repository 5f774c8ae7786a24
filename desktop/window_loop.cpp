/*
 * Runs the game in a desktop window: each turn of the loop steps the frame loop, lets the
 * look-ahead see the running scene and then sleeps until an event or a time limit. The shell gives
 * the frame loop its clock and its input, and sends the shared renderer's framebuffer to the
 * window. The keyboard pointer touches several of these: its keys are converted and its look
 * handed to the window while polling, and its glide shortens the sleep.
 */
#include "desktop/window_loop.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "desktop/pictures_ahead.h"
#include "desktop/stop_signals.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/picture/texture.h"
#include "engine/render/pixman_renderer.h"

namespace desk {

namespace {

// The keyboard pointer's picture, if the art set has it.
void loadPointer(SdlWindow& window) {
    eng::TexturePtr hand = eng::loadPicture(kPointerPicture);
    if (!hand) {
        eng::log("window: no %s: the keyboard pointer still plays, unseen", kPointerPicture);
        return;
    }
    // The tip is a fraction of the picture's size, so a hand drawn at another size still points
    // with the matching pixel.
    window.setPointerPicture(*hand, int(std::lround(hand->width * kPointerTipX)),
                             int(std::lround(hand->height * kPointerTipY)));
}

}  // namespace

// Letterboxing and the X11 connection are read once here. The window is held by reference and must
// outlive the shell.
WindowShell::WindowShell(SdlWindow& window, eng::Size design)
    : window_(window),
      design_(design),
      input_(design, window.letterboxed()),
      keys_(design),
      x11_(window.sdlWindow()),
      start_(SDL_GetPerformanceCounter()),
      frequency_(double(SDL_GetPerformanceFrequency())) {
    loadPointer(window_);
}

double WindowShell::now() {
    // The ticks are subtracted as integers first, so a large counter value costs no precision in
    // the double.
    return double(SDL_GetPerformanceCounter() - start_) / frequency_;
}

void WindowShell::poll(FrameLoop& loop) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        int w = 0, h = 0;
        window_.size(w, h);
        for (const StepEvent& in : keys_.convert(e, now(), input_, input_.convert(e, w, h))) loop.input(in);
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            loop.redraw();
    }
    // Runs on each poll, even one without events, because the pointer also moves with time.
    for (const StepEvent& in : keys_.advance(now())) loop.input(in);
    if (keys_.takeLookChanged()) {
        // Design units to the frame's pixels, top-left origin.
        const auto& r = eng::PixmanRenderer::shared();
        const eng::Vec2 at = keys_.pointer().position();
        // Design y grows upwards, the frame's downwards: with a design height of 768 and a frame
        // height of 1536, y = 700 lands on row (768 - 700) * 2 = 136.
        window_.placePointer(keys_.pointer().visible(), at.x * float(r.width()) / design_.width,
                             (design_.height - at.y) * float(r.height()) / design_.height);
        loop.overlayChanged();
    }
    // Only caught under the child lock (main.cpp); otherwise SDL makes a close of it.
    if (stopSignalled()) loop.input({0, StepEvent::Type::ParentQuit, {}, {}});
}

void WindowShell::present(const FramePainter::Painted& p, const std::string& screenshotPath) {
    auto& r = eng::PixmanRenderer::shared();
    if (!p.drawn) {
        // Only the pointer moved.
        const std::vector<SDL_Rect> none;
        // An empty list says that no frame pixels changed; leaving the list out, as below, sends
        // the whole frame.
        window_.present(r.framebuffer(), screenshotPath, &none);
        return;
    }
    if (p.whole) {
        window_.present(r.framebuffer(), screenshotPath);
        return;
    }
    std::vector<SDL_Rect> rects;
    for (const eng::Rect& d : p.damage) {
        eng::PixmanRenderer::PixelRect px = r.framePixels(d);
        if (px.w > 0 && px.h > 0) rects.push_back({px.x, px.y, px.w, px.h});
    }
    window_.present(r.framebuffer(), screenshotPath, &rects);
}

void WindowShell::wait(double seconds) {
    if (keys_.pointer().gliding()) seconds = std::min(seconds, 1.0 / 60);
    // Whole milliseconds, rounded down: the glide's 1/60 s becomes 16, and 0.0004 s becomes 1
    // instead of a wait of zero that would spin.
    const int ms = std::max(1, int(seconds * 1000));
    // poll() pumps SDL's events right after; the wait itself need not. SDL
    // reads game controllers only when it pumps, so with one plugged in it
    // waits as SDL does.
    if (x11_.usable() && SDL_NumJoysticks() <= 0 && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
        // SDL's own queue must be empty here, as an event already in it would not wake a wait on
        // the connection.
        x11_.wait(ms);
    } else {
        // With a null event SDL leaves what arrived in the queue, for poll() to take.
        SDL_WaitEventTimeout(nullptr, ms);
    }
}

int runWindow(SdlWindow& window, Session& session, const HeadlessPlan& plan,
              const std::string& screenshotPath, FrameStats* stats) {
    WindowShell shell(window, eng::Director::getInstance()->getWinSize());
    FrameLoop loop(session, plan, shell, screenshotPath);
    loop.setFrameStats(stats);
    PicturesAhead ahead;
    loop.start();
    while (loop.step()) {
        ahead.look(eng::Director::getInstance()->getRunningScene());
        shell.wait(loop.sleepSeconds());
    }
    return loop.finish();
}

}  // namespace desk
