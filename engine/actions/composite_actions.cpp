/*
 * Combines actions into one: in turn, side by side, for a number of rounds or without end. The
 * composites retain their members and drive them through start, progress and stop. Those of finite
 * length turn their own progress into seconds, and those into each member's 0 to 1, and a single
 * step may finish several members or rounds. A member's call may stop the composite itself, which
 * clears target_, so target_ is tested again before the work goes on.
 */
#include "engine/actions/composite_actions.h"

#include <algorithm>
#include <cassert>

namespace eng {

namespace {
void retainAll(const std::vector<FiniteTimeAction*>& v) {
    for (auto* a : v) a->retain();
}
void releaseAll(const std::vector<FiniteTimeAction*>& v) {
    for (auto* a : v) a->release();
}
template <class F>
std::vector<FiniteTimeAction*> mapped(const std::vector<FiniteTimeAction*>& v, F f) {
    std::vector<FiniteTimeAction*> out;
    for (auto* a : v) out.push_back(f(a));
    return out;
}
}  // namespace

// --- sequence -----------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    double total = 0;
    for (auto* a : actions) {
        assert(a && "Sequence of a null action");
        if (!a) continue;
        s->actions_.push_back(a);
        // Members of 1, 0 and 2 seconds get the starts 0, 1 and 1, and a total of 3.
        s->starts_.push_back(total);
        total += a->getDuration();
    }
    retainAll(s->actions_);
    s->initWithDuration(static_cast<float>(total));
    return autoreleased(s);
}

Sequence::~Sequence() {
    releaseAll(actions_);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    // The end takes the exact duration, so rounding in t cannot leave the last member unfinished.
    const double now = t >= 1 ? duration_ : static_cast<double>(t) * duration_;
    // Each pass ends one member or returns. With members of 1 and 2 seconds, a first update at t =
    // 0.5 means 1.5 s: the first gets update(1) and stop, the second starts and gets 0.5 / 2 =
    // 0.25.
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_];
        if (!currentStarted_) {
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double d = a->getDuration();
        const double end = starts_[current_] + d;
        if (now + kTimeEpsilon < end) {
            // The member before may end up to kTimeEpsilon early, which puts now just ahead of
            // this start; max keeps the progress from going negative.
            if (d > 0) a->update(static_cast<float>(std::max(0.0, now - starts_[current_]) / d));
            return;
        }
        // This step's time is up: finish it, stop it, go on.
        a->update(1);
        if (!target_) return;  // a callback stopped us
        // The flag and index move on before the member's stop(), so a stop of the sequence from
        // inside that call does not stop the member twice.
        currentStarted_ = false;
        ++current_;
        a->stop();
    }
}

void Sequence::stop() {
    // Members before this one have had their stop, and those after it were never started.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

Sequence* Sequence::clone() const {
    return create(mapped(actions_, [](FiniteTimeAction* a) { return a->clone(); }));
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> rev;
    // The order is turned round and each member is reversed too, so the last effect is the first
    // to be undone.
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) rev.push_back((*it)->reverse());
    return create(rev);
}

// --- spawn --------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    float longest = 0;
    for (auto* a : actions) {
        assert(a && "Spawn of a null action");
        if (!a) continue;
        s->actions_.push_back(a);
        longest = std::max(longest, a->getDuration());
    }
    retainAll(s->actions_);
    s->initWithDuration(longest);
    return autoreleased(s);
}

Spawn::~Spawn() {
    releaseAll(actions_);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    // The members all start, in list order, before one of them gets an update.
    for (auto* a : actions_) {
        if (!target_) return;
        a->startWithTarget(target_);
    }
}

void Spawn::update(float t) {
    const double now = t >= 1 ? duration_ : static_cast<double>(t) * duration_;
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i];
        const double d = a->getDuration();
        if (now + kTimeEpsilon < d) {
            // Progress is measured against the member's own length: beside a member of 1 s, one of
            // 4 s gets 2 / 4 = 0.5 at t = 0.5, when the short one has already ended.
            a->update(static_cast<float>(now / d));
            continue;
        }
        // Shorter members end (and stop) at their own time.
        a->update(1);
        if (!target_) return;
        // Marked before the call, so that stop() run from inside it passes this member over.
        finished_[i] = true;
        a->stop();
    }
}

void Spawn::stop() {
    // finished_ is empty until the first start, so its size is tested too: a spawn that never
    // started stops no member.
    for (size_t i = 0; i < actions_.size() && i < finished_.size(); ++i) {
        if (!finished_[i]) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

Spawn* Spawn::clone() const {
    return create(mapped(actions_, [](FiniteTimeAction* a) { return a->clone(); }));
}

Spawn* Spawn::reverse() const {
    return create(mapped(actions_, [](FiniteTimeAction* a) { return a->reverse(); }));
}

// --- repeat -------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    assert(action && "Repeat of a null action");
    auto* r = new Repeat();
    r->inner_ = action;
    action->retain();
    r->times_ = times;
    r->initWithDuration(action->getDuration() * static_cast<float>(times));
    return autoreleased(r);
}

Repeat::~Repeat() {
    inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    round_ = 0;
    // With zero times the inner action is never started, and the loop in update() has no round to
    // run.
    innerRunning_ = times_ > 0;
    if (innerRunning_) inner_->startWithTarget(target);
}

void Repeat::update(float t) {
    const double d = inner_->getDuration();
    const double now = t >= 1 ? duration_ : static_cast<double>(t) * duration_;
    // Catches up on whole rounds: an inner action of 2 s repeated 3 times stands at 4.5 s when t =
    // 0.75, so two rounds are finished and the third gets 0.5 / 2 = 0.25. With an inner action of
    // zero length, one update runs all the rounds.
    while (target_ && round_ < times_) {
        const double roundStart = d * round_;
        if (now + kTimeEpsilon < roundStart + d) {
            inner_->update(static_cast<float>(std::max(0.0, now - roundStart) / d));
            return;
        }
        inner_->update(1);
        if (!target_) return;
        innerRunning_ = false;
        inner_->stop();
        if (!target_) return;
        // After the last round the inner action stays stopped, and innerRunning_ stays false, so
        // stop() leaves it alone.
        if (++round_ < times_) {
            inner_->startWithTarget(target_);
            innerRunning_ = true;
        }
    }
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}
Repeat* Repeat::reverse() const {
    return create(inner_->reverse(), times_);
}

// --- repeat forever -------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    assert(action && "RepeatForever of a null action");
    auto* r = new RepeatForever();
    r->inner_ = action;
    action->retain();
    return autoreleased(r);
}

RepeatForever::~RepeatForever() {
    inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    inner_->step(dt);
    // A long step may cover several short rounds; a round of zero length
    // repeats once per step.
    for (int guard = 0; target_ && inner_->isDone() && guard < 1000; ++guard) {
        // The time past the round's end goes into the next one: with a 0.5 s round, a first step
        // of 1.2 s leaves 0.7, then 0.2 for the third round. The guard limits one step to 1000
        // restarts.
        const double over = std::max(0.0, static_cast<double>(inner_->getElapsed()) - inner_->getDuration());
        inner_->stop();
        if (!target_) return;
        inner_->startWithTarget(target_);
        // Without this return a zero-length round would be done again at once and spin until the
        // guard ran out.
        if (inner_->getDuration() <= 0) return;
        inner_->step(static_cast<float>(over));
    }
}

void RepeatForever::stop() {
    // The inner action's target serves as the sign that it is running, where Repeat keeps a flag.
    if (inner_->getTarget()) inner_->stop();
    Action::stop();
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}
RepeatForever* RepeatForever::reverse() const {
    return create(inner_->reverse());
}

}  // namespace eng
