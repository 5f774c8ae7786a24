#include "desktop/frame_loop.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/base/log.h"
#include "engine/director/director.h"

namespace desk {

using T = StepEvent::Type;

int FrameClock::elapse(double seconds, double maxCatchUp) {
    owed_ = std::min(owed_ + std::max(0.0, seconds) * speed_, std::max(kMaxCatchUp, maxCatchUp) * speed_);
    // A hair of slack so that exactly one tick's worth counts as one tick.
    int due = int((owed_ + 1e-9) / kTick);
    owed_ = std::max(0.0, owed_ - due * kTick);
    return due;
}

double FrameClock::untilNextTick() const {
    return std::max(0.0, kTick - owed_) / speed_;
}

double sleepFor(double untilTick, double untilChange, double untilScript) {
    double wait = std::min({untilChange, untilScript, kLongestSleep});
    return std::max(untilTick, wait);
}

FrameLoop::FrameLoop(Session& session, const HeadlessPlan& plan, FrameShell& shell,
                     std::string screenshotPath)
    : session_(session),
      plan_(plan),
      shell_(shell),
      screenshotPath_(std::move(screenshotPath)),
      clock_(plan.speed),
      events_(plan.events) {}

void FrameLoop::start() {
    started_ = true;
    last_ = shell_.now();
}

bool FrameLoop::step() {
    if (!started_) start();
    if (session_.quitRequested()) return false;
    const double now = shell_.now();
    stepStart_ = now;
    int due = clock_.elapse(now - last_, FrameClock::kMaxCatchUp + slept_);
    last_ = now;
    // Ticks owed from a long sleep run first, so input lands on the tick it came in.
    for (; due > 1 && !session_.quitRequested(); --due) runTick();
    shell_.poll(*this);
    if (session_.quitRequested()) return false;
    if (due > 0) runTick();
    if (session_.quitRequested()) return false;
    if (!session_.inBackground() && (changed_ || redraw_ || overlay_)) paint();
    slept_ = nextSleep();
    return true;
}

void FrameLoop::input(const StepEvent& e) {
    // While the autoplayer plays, the mouse and the back key would only get in its way.
    const bool playerInput = !plan_.driver;
    switch (e.type) {
        case T::Down:
        case T::Move:
        case T::Up:
        case T::KeyBack:
            if (playerInput) session_.input(e);
            break;
        case T::Background:
        case T::Foreground:
            session_.input(e);
            break;
        case T::Close:
            if (!session_.childLock()) {
                session_.requestQuit();
            } else {
                eng::log("crustling: the child lock keeps the game open; Ctrl+Shift+Q quits");
            }
            break;
        case T::ParentQuit:
            if (session_.childLock()) session_.requestQuit();
            break;
        case T::FullScreen:
            // Under the child lock a child must not leave full screen.
            if (!session_.childLock()) {
                shell_.toggleFullscreen();
            } else {
                eng::log("crustling: the child lock keeps the window as it is; F11 does nothing");
            }
            break;
        case T::WindowShot:
            pendingScreenshot_ = screenshotPath_;
            break;
        case T::Shot:
        case T::Dump:
        case T::Quit:
            perform(e);
            break;
    }
    // Back from hiding, or asked for a screenshot: show the frame again.
    if (e.type == T::Foreground || e.type == T::WindowShot) redraw_ = true;
    changed_ = true;
}

void FrameLoop::perform(const StepEvent& e) {
    if (e.type == T::Quit) {
        session_.requestQuit();
    } else if (e.type == T::Shot) {
        if (!session_.saveShot(e.file)) code_ = 1;
        redraw_ = true;  // the shot drew over the framebuffer
    } else if (e.type == T::Dump) {
        if (!session_.saveDump(e.file)) code_ = 1;
    } else {
        session_.input(e);
    }
}

void FrameLoop::runTick() {
    while (!events_.done() && events_.peek().step <= session_.tick()) perform(events_.next());
    if (session_.quitRequested()) return;
    if (plan_.frames && session_.tick() >= *plan_.frames) {
        session_.requestQuit();
        return;
    }
    if (plan_.driver) {
        if (std::optional<int> end = plan_.driver(session_)) {
            if (*end != 0) code_ = *end;
            session_.requestQuit();
            return;
        }
    }
    session_.advance();
    changed_ = true;
}

void FrameLoop::paint() {
    // Only what changed is drawn and sent, when the frames allow telling.
    FramePainter::Painted p = painter_.paint(session_, redraw_);
    if (p.drawn || overlay_) {
        shell_.present(p, pendingScreenshot_);
        pendingScreenshot_.clear();
        if (stats_) {
            const std::string scene = sceneName(eng::Director::getInstance()->getRunningScene());
            stats_->frame(session_.now(), scene, (shell_.now() - stepStart_) * 1000);
        }
    }
    redraw_ = false;
    changed_ = false;
    overlay_ = false;
}

double FrameLoop::nextSleep() const {
    // Until the next tick is due, or longer while nothing would change.
    double untilScript = std::numeric_limits<double>::infinity();
    int64_t scriptStep = events_.done() ? INT64_MAX : events_.peek().step;
    if (plan_.frames) scriptStep = std::min<int64_t>(scriptStep, *plan_.frames);
    if (scriptStep != INT64_MAX)
        untilScript = clock_.untilNextTick() +
                      clock_.secondsFor(double(std::max<int64_t>(0, scriptStep - session_.tick())));
    if (session_.inBackground())
        return std::max(clock_.untilNextTick(), std::min(untilScript, kBackgroundSleep));
    // The autoplayer looks at every tick, so its run never sleeps past one.
    return sleepFor(clock_.untilNextTick(), plan_.driver ? 0 : session_.secondsUntilChange(), untilScript);
}

}  // namespace desk
