/*
 * Runs the game in a window by mixing real time, SDL events and an optional script. Each pass of
 * the loop turns the time gone by into due ticks, runs the older ones, polls events, runs the last
 * tick, paints if something may have changed, then sleeps. Scripted and live input both go through
 * the session, stamped with or matched to its tick. The length of each sleep is remembered,
 * because the next pass must allow that much time to be caught up.
 */
#include "desktop/window_loop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "desktop/frame_painter.h"
#include "desktop/sdl_input.h"
#include "desktop/stop_signals.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/render/pixman_renderer.h"

namespace desk {

// owed_ holds game seconds not yet turned into ticks. At speed 1, 0.04 s gives 2 ticks and leaves
// about 0.0067 s for the next call. The cap is in real seconds, so both sides are scaled by
// speed_.
int FrameClock::elapse(double seconds, double maxCatchUp) {
    owed_ = std::min(owed_ + std::max(0.0, seconds) * speed_, std::max(kMaxCatchUp, maxCatchUp) * speed_);
    // A hair of slack so that exactly one tick's worth counts as one tick.
    int due = int((owed_ + 1e-9) / kTick);
    // The slack above can round a tick up, which would leave a tiny negative debt.
    owed_ = std::max(0.0, owed_ - due * kTick);
    return due;
}

// The debt is in game seconds; dividing by the speed gives real ones.
double FrameClock::untilNextTick() const {
    return std::max(0.0, kTick - owed_) / speed_;
}

// With a tick due in 0.01 s and a change due now the answer is 0.01; with nothing expected at all
// it is kLongestSleep.
double sleepFor(double untilTick, double untilChange, double untilScript) {
    double wait = std::min({untilChange, untilScript, kLongestSleep});
    return std::max(untilTick, wait);
}

eng::Vec2 windowToDesign(float x, float y, int windowW, int windowH) {
    auto* director = eng::Director::getInstance();
    eng::Size frame = director->getFrameSize();
    // A window reported with no width or height skips the scaling, which avoids a division by
    // zero.
    eng::Vec2 view{windowW > 0 ? x * frame.width / float(windowW) : x,
                   windowH > 0 ? y * frame.height / float(windowH) : y};
    eng::Vec2 d = director->convertToGL(view);
    // Multiples of 1/64 are exact in binary: 10.3 becomes 659/64, which is 10.296875.
    return {std::round(d.x * 64) / 64, std::round(d.y * 64) / 64};
}

int runWindow(SdlWindow& window, Session& session, const HeadlessPlan& plan,
              const std::string& screenshotPath) {
    using T = StepEvent::Type;
    using W = WindowInput::Type;
    int code = 0;
    SdlInput input;
    // Index of the first script line not yet applied. Lines are taken strictly in order, so one
    // with a late step holds back those listed after it.
    size_t next = 0;
    // A frame is drawn only when what it would show differs from the one on
    // screen; `redraw` forces one (first frame, exposure, back from hiding).
    bool redraw = true;
    bool changed = true;
    FramePainter painter;
    std::string pendingScreenshot;
    const double frequency = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    FrameClock clock(plan.speed);
    double slept = 0;
    // While the autoplayer plays, the mouse and the back key would only get in its way.
    const bool playerInput = !plan.driver;

    // One tick: first every script line due by now, then the checks that may end the run, then the
    // simulation step. A quit found on the way returns before advance(), so the game does not move
    // past the tick it was asked to stop at.
    auto runTick = [&] {
        while (next < plan.events.size() && plan.events[next].step <= session.tick()) {
            const StepEvent& s = plan.events[next++];
            if (s.type == T::Quit) {
                session.requestQuit();
            } else if (s.type == T::Shot) {
                // A failed shot or dump sets the exit code but lets the run go on.
                if (!session.saveShot(s.file)) code = 1;
                redraw = true;  // the shot drew over the framebuffer
            } else if (s.type == T::Dump) {
                if (!session.saveDump(s.file)) code = 1;
            } else {
                session.input(s);
            }
        }
        if (session.quitRequested()) return;
        if (plan.frames && session.tick() >= *plan.frames) {
            session.requestQuit();
            return;
        }
        if (plan.driver) {
            // An empty result means keep playing. A value ends the run, and a zero does not clear
            // an earlier failure.
            if (std::optional<int> end = plan.driver(session)) {
                if (*end != 0) code = *end;
                session.requestQuit();
                return;
            }
        }
        session.advance();
        changed = true;
    };
    auto pollEvents = [&] {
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
                    case W::Background:
                        session.input({session.tick(), T::Background, {}, {}});
                        break;
                    case W::Foreground:
                        session.input({session.tick(), T::Foreground, {}, {}});
                        break;
                    case W::ToggleFullscreen:
                        window.toggleFullscreen();
                        break;
                    case W::Screenshot:
                        // Held until a frame is next drawn, since the picture is written along
                        // with presenting it.
                        pendingScreenshot = screenshotPath;
                        break;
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
                // Back from hiding, or asked for a screenshot: show the frame again.
                if (in.type == W::Foreground || in.type == W::Screenshot) redraw = true;
                changed = true;
            }
            if (e.type == SDL_WINDOWEVENT &&
                (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
                redraw = true;
        }
        // Read once per poll, so a signal takes effect within one pass of the loop.
        if (session.childLock() && stopSignalled()) session.requestQuit();
    };

    while (!session.quitRequested()) {
        Uint64 now = SDL_GetPerformanceCounter();
        // Adding the last sleep keeps a chosen wait from being cut as a stall: after 0.5 s the
        // limit is 0.75 s.
        int due = clock.elapse(double(now - last) / frequency, FrameClock::kMaxCatchUp + slept);
        last = now;
        // Ticks owed from a long sleep run first, so input lands on the tick it came in.
        for (; due > 1 && !session.quitRequested(); --due) runTick();
        pollEvents();
        if (session.quitRequested()) break;
        // The last due tick waits until events are polled, so fresh input acts on it without a
        // tick's delay.
        if (due > 0) runTick();
        if (session.quitRequested()) break;

        // While in the background both flags stay set, so the change is painted on return.
        if (!session.inBackground() && (changed || redraw)) {
            // Only what changed is drawn and sent, when the frames allow telling.
            FramePainter::Painted p = painter.paint(session, redraw);
            auto& r = eng::PixmanRenderer::shared();
            if (p.whole) {
                window.present(r.framebuffer(), pendingScreenshot);
            } else if (p.drawn) {
                std::vector<SDL_Rect> rects;
                for (const eng::Rect& d : p.damage) {
                    eng::PixmanRenderer::PixelRect px = r.framePixels(d);
                    // Rectangles that cover no pixels of the frame are dropped.
                    if (px.w > 0 && px.h > 0) rects.push_back({px.x, px.y, px.w, px.h});
                }
                if (!rects.empty()) window.present(r.framebuffer(), pendingScreenshot, &rects);
            }
            if (p.drawn) pendingScreenshot.clear();
            redraw = false;
            changed = false;
        }
        // Sleep until the next tick is due, or longer while nothing would change.
        double untilScript = std::numeric_limits<double>::infinity();
        int64_t scriptStep = next < plan.events.size() ? plan.events[next].step : INT64_MAX;
        // The frame limit counts as a script step, so the loop wakes in time to end the run.
        if (plan.frames) scriptStep = std::min<int64_t>(scriptStep, *plan.frames);
        if (scriptStep != INT64_MAX)
            untilScript = clock.untilNextTick() +
                          clock.secondsFor(double(std::max<int64_t>(0, scriptStep - session.tick())));
        slept = session.inBackground()
                    ? 0.1
                    // The autoplayer looks at every tick, so its run never sleeps past one.
                    : sleepFor(clock.untilNextTick(), plan.driver ? 0 : session.secondsUntilChange(),
                               untilScript);
        // A null event only waits: what arrives stays queued for pollEvents. The minimum of 1 ms
        // keeps a due tick from turning the loop into a busy spin.
        SDL_WaitEventTimeout(nullptr, std::max(1, int(slept * 1000)));
    }
    return code;
}

}  // namespace desk
