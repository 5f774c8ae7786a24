/*
 * Plays the game by itself, one touch per step at most. beforeStep() sends the next touch of the
 * gesture under way, lets a short rest run out, or calls look(), which asks the screen's strategy
 * for a Decision and turns it into a new gesture, a rest or an exit code. A screen change is
 * therefore noticed only once the current gesture has been sent in full. Views, wait clock and
 * strategy live across looks and start afresh when the screen's name changes.
 */
#include "desktop/autoplay/player.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "desktop/session.h"
#include "engine/base/log.h"

namespace desk::autoplay {

namespace {
using T = StepEvent::Type;
using K = Touch::Kind;

double seconds(int64_t ticks) {
    return double(ticks) / 60.0;
}

long peakKilobytes() {
    rusage u{};
    return getrusage(RUSAGE_SELF, &u) == 0 ? u.ru_maxrss : 0;
}
}  // namespace

// Only the variable's presence counts: even an empty value turns tracing on.
Autoplayer::Autoplayer(Course course) : course_(course), trace_(std::getenv("CRUSTLING_AUTOPLAY_TRACE")) {}
Autoplayer::~Autoplayer() = default;

void Autoplayer::trace(int64_t now, const Decision& d) const {
    if (d.kind == Decision::Kind::Wait) {
        if (d.what != waitingFor_) eng::log("autoplay: %.2f s: waits for %s", seconds(now), d.what.c_str());
        return;
    }
    if (d.kind != Decision::Kind::Act || d.gesture.empty()) return;
    // Indexed by Touch::Kind, so the order must match that enum.
    static const char* kinds[] = {"down", "move", "up", "back key", "rest"};
    const Touch& a = d.gesture.front();
    const Touch& b = d.gesture.back();
    eng::log("autoplay: %.2f s: %zu touches, %s %.0f %.0f .. %s %.0f %.0f", seconds(now), d.gesture.size(),
             kinds[int(a.kind)], double(a.pos.x), double(a.pos.y), kinds[int(b.kind)], double(b.pos.x),
             double(b.pos.y));
}

std::optional<int> Autoplayer::beforeStep(Session& session) {
    if (nextTouch_ < gesture_.size()) {
        send(session, gesture_[nextTouch_++]);
        // The last touch gets two full idle steps: sent at step 10, the next look comes at step
        // 13.
        if (nextTouch_ == gesture_.size()) rest_ = kLookEvery;
        return std::nullopt;
    }
    if (rest_ > 0) {
        --rest_;
        return std::nullopt;
    }
    return look(session);
}

void Autoplayer::send(Session& session, const Touch& t) {
    auto give = [&](const StepEvent& e) { hands_ ? hands_(session, e) : session.input(e); };
    switch (t.kind) {
        case K::Down:
            holding_ = true;
            fingerAt_ = t.pos;
            give({session.tick(), T::Down, t.pos, {}});
            break;
        case K::Move:
            fingerAt_ = t.pos;
            give({session.tick(), T::Move, t.pos, {}});
            break;
        case K::Up:
            holding_ = false;
            give({session.tick(), T::Up, t.pos, {}});
            break;
        case K::KeyBack:
            give({session.tick(), T::KeyBack, {}, {}});
            break;
        // Sends nothing but still uses up its step, so it works as a pause inside a gesture.
        case K::Rest:
            break;
    }
}

std::optional<int> Autoplayer::look(Session& session) {
    const int64_t now = session.tick();
    SceneView view = SceneView::current();
    if (view.screen() != screen_) {
        screen_ = view.screen();
        screenSince_ = now;
        before_ = SceneView();
        earlier_ = SceneView();
        waitingFor_.clear();
        play_ = playFor(screen_, course_);
        if (!play_) return stuck(session, "no way to play this screen");
        eng::log("autoplay: %.2f s: %s", seconds(now), screen_.c_str());
        const std::string& s = screen_;
        if (s.size() > 6 && s.rfind("Level_", 0) == 0) course_.lastEntered = std::atoi(s.c_str() + 6);
    }
    if (seconds(now - screenSince_) > kScreenLimit) return stuck(session, "the screen never came to an end");

    // During a fade the strategy is not asked, yet the wait still counts towards kPatience.
    Decision d = Decision::wait("the fade to end");
    if (!view.fading()) {
        Look l{view, before_, earlier_, holding_, fingerAt_, seconds(now - screenSince_), course_};
        d = play_->next(l);
    }
    // Shift only after next() has returned, since the Look refers to these views, and oldest
    // first, or before_ would be lost.
    earlier_ = std::move(before_);
    before_ = std::move(view);
    // Must come before the switch, which overwrites waitingFor_ and moves the gesture out.
    if (trace_) trace(now, d);
    switch (d.kind) {
        case Decision::Kind::Act:
            waitingFor_.clear();
            gesture_ = std::move(d.gesture);
            nextTouch_ = 0;
            // Without this check beforeStep() would find no touch and no rest, and call look()
            // again without end.
            if (gesture_.empty()) return stuck(session, "an empty gesture");
            return beforeStep(session);
        case Decision::Kind::Wait:
            // The clock restarts when the text changes or a gesture comes between. An unchanged
            // wait from tick 600 still holds at 2400, exactly 30 s, and fails at the next look.
            if (d.what != waitingFor_) {
                waitingFor_ = d.what;
                waitingSince_ = now;
            } else if (seconds(now - waitingSince_) > kPatience) {
                return stuck(session, "waited " + std::to_string(int(kPatience)) + " s for " + d.what);
            }
            // This look used a step itself, so one idle step keeps looks two apart.
            rest_ = kLookEvery - 1;
            return std::nullopt;
        case Decision::Kind::Finished:
            eng::log("autoplay: %.2f s: finished on %s after %lld steps, peak memory %ld KB", seconds(now),
                     screen_.c_str(), static_cast<long long>(now), peakKilobytes());
            return 0;
        case Decision::Kind::Fail:
            return stuck(session, d.what);
    }
    return std::nullopt;
}

std::optional<int> Autoplayer::stuck(Session& session, const std::string& why) {
    std::fprintf(stderr, "crustling: autoplay stopped on %s at %.2f s: %s\n",
                 screen_.empty() ? "a screen without a name" : screen_.c_str(), seconds(session.tick()),
                 why.c_str());
    return kStuck;
}

}  // namespace desk::autoplay
