#include "desktop/window_loop.h"

#include <algorithm>
#include <cmath>

#include "desktop/sdl_input.h"
#include "desktop/stop_signals.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/render/pixman_renderer.h"

namespace desk {

int FrameClock::elapse(double seconds) {
    owed_ = std::min(owed_ + std::max(0.0, seconds) * speed_, kMaxCatchUp * speed_);
    // A hair of slack so that exactly one tick's worth counts as one tick.
    int due = int((owed_ + 1e-9) / kTick);
    owed_ = std::max(0.0, owed_ - due * kTick);
    return due;
}

double FrameClock::untilNextTick() const { return std::max(0.0, kTick - owed_) / speed_; }

eng::Vec2 windowToDesign(float x, float y, int windowW, int windowH) {
    auto* director = eng::Director::getInstance();
    eng::Size frame = director->getFrameSize();
    eng::Vec2 view{windowW > 0 ? x * frame.width / float(windowW) : x,
                   windowH > 0 ? y * frame.height / float(windowH) : y};
    eng::Vec2 d = director->convertToGL(view);
    return {std::round(d.x * 64) / 64, std::round(d.y * 64) / 64};
}

int runWindow(SdlWindow& window, Session& session, const HeadlessPlan& plan, const std::string& screenshotPath) {
    using T = StepEvent::Type;
    using W = WindowInput::Type;
    int code = 0;
    SdlInput input;
    size_t next = 0;
    bool dirty = true;
    std::string pendingScreenshot;
    const double frequency = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    FrameClock clock(plan.speed);
    // While the autoplayer plays, the mouse and the back key would only get in its way.
    const bool playerInput = !plan.driver;

    while (!session.quitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            int w = 0, h = 0;
            window.size(w, h);
            for (const WindowInput& in : input.convert(e, w, h)) {
                switch (in.type) {
                    case W::TouchDown:
                    case W::TouchMove:
                    case W::TouchUp: {
                        if (!playerInput) break;
                        T t = in.type == W::TouchDown ? T::Down : in.type == W::TouchMove ? T::Move : T::Up;
                        session.input({session.tick(), t, windowToDesign(in.x, in.y, w, h), {}});
                        break;
                    }
                    case W::KeyBack:
                        if (playerInput) session.input({session.tick(), T::KeyBack, {}, {}});
                        break;
                    case W::Background: session.input({session.tick(), T::Background, {}, {}}); break;
                    case W::Foreground: session.input({session.tick(), T::Foreground, {}, {}}); break;
                    case W::ToggleFullscreen: window.toggleFullscreen(); break;
                    case W::Screenshot: pendingScreenshot = screenshotPath; break;
                    case W::Quit:
                        if (!session.childLock()) {
                            session.requestQuit();
                        } else {
                            eng::log("crustling: the child lock keeps the game open; Ctrl+Shift+Q quits");
                        }
                        break;
                    case W::ParentQuit:
                        if (session.childLock()) session.requestQuit();
                        break;
                }
                dirty = true;
            }
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) dirty = true;
        }
        if (session.childLock() && stopSignalled()) session.requestQuit();
        if (session.quitRequested()) break;

        Uint64 now = SDL_GetPerformanceCounter();
        int due = clock.elapse(double(now - last) / frequency);
        last = now;
        for (; due > 0 && !session.quitRequested(); --due) {
            while (next < plan.events.size() && plan.events[next].step <= session.tick()) {
                const StepEvent& s = plan.events[next++];
                if (s.type == T::Quit) {
                    session.requestQuit();
                } else if (s.type == T::Shot) {
                    if (!session.saveShot(s.file)) code = 1;
                } else if (s.type == T::Dump) {
                    if (!session.saveDump(s.file)) code = 1;
                } else {
                    session.input(s);
                }
            }
            if (session.quitRequested()) break;
            if (plan.frames && session.tick() >= *plan.frames) {
                session.requestQuit();
                break;
            }
            if (plan.driver) {
                if (std::optional<int> end = plan.driver(session)) {
                    if (*end != 0) code = *end;
                    session.requestQuit();
                    break;
                }
            }
            session.advance();
            dirty = true;
        }
        if (dirty && !session.inBackground()) {
            session.drawFrame();
            window.present(eng::PixmanRenderer::shared().framebuffer(), pendingScreenshot);
            pendingScreenshot.clear();
            dirty = false;
        }
        // Sleep until the next tick is due; renderers without vsync would spin.
        double wait = session.inBackground() ? 0.1 : clock.untilNextTick();
        SDL_WaitEventTimeout(nullptr, std::max(1, int(wait * 1000)));
    }
    return code;
}

}  // namespace desk
