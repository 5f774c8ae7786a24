/*
 * Turns held keys, a stick and held buttons into one moving point and one touch. The input methods
 * change the state and append events; while gliding() is true, advance() pays out the distance
 * that the passing time owes. Movement goes through moveBy(), which keeps the point on the canvas
 * and the grid and reports a Move only while a finger is down.
 */
#include "desktop/key_pointer.h"

#include <algorithm>
#include <cmath>

namespace desk {
namespace {

using T = StepEvent::Type;

unsigned bit(KeyPointer::Finger f) {
    return 1u << unsigned(f);
}

size_t index(KeyPointer::Dir d) {
    return size_t(d);
}

// The recording keeps points on a grid of 1/64 unit, so its replay is exact.
float onGrid(double v) {
    return float(std::round(v * 64) / 64);
}

}  // namespace

KeyPointer::KeyPointer(eng::Size canvas)
    : canvas_(canvas), pos_(onGrid(canvas.width / 2), onGrid(canvas.height / 2)) {}

void KeyPointer::show() {
    visible_ = true;
}

// The speed tops out after (960 - 240) / 900 = 0.8 seconds of gliding. Held for 1.3 seconds, t is
// 1.0: 192 + 288 units while speeding up, then 192 in the last 0.2, 672 in all.
double KeyPointer::glideDistance(double held) {
    const double t = held - kHoldDelay;
    if (t <= 0) return 0;
    // The speed rises in a straight line, then stays at its top.
    const double rise = (kGlideMax - kGlideStart) / kGlideSpeedUp;
    const double r = std::min(t, rise);
    return kGlideStart * r + kGlideSpeedUp * r * r / 2 + kGlideMax * std::max(0.0, t - rise);
}

bool KeyPointer::gliding() const {
    return std::any_of(held_.begin(), held_.end(), [](bool h) { return h; }) || stickX_ != 0 || stickY_ != 0;
}

void KeyPointer::moveBy(double dx, double dy, std::vector<StepEvent>& out) {
    const eng::Vec2 to{onGrid(std::clamp(pos_.x + dx, 0.0, double(canvas_.width))),
                       onGrid(std::clamp(pos_.y + dy, 0.0, double(canvas_.height)))};
    if (to == pos_) return;
    pos_ = to;
    if (fingerIsDown()) out.push_back({0, T::Move, pos_, {}});
}

void KeyPointer::press(Dir d, double now, std::vector<StepEvent>& out) {
    show();
    // A repeated press of a held key makes no second step.
    if (held_[index(d)]) return;
    // The hold clock starts with the first key; one added later joins the glide without a new
    // delay.
    if (std::none_of(held_.begin(), held_.end(), [](bool h) { return h; })) {
        heldSince_ = now;
        glidedAt_ = 0;
    }
    held_[index(d)] = true;
    const double dx = d == Dir::Left ? -kStep : d == Dir::Right ? kStep : 0;
    const double dy = d == Dir::Down ? -kStep : d == Dir::Up ? kStep : 0;
    moveBy(dx, dy, out);
}

void KeyPointer::release(Dir d, double now, std::vector<StepEvent>& out) {
    // What the hold owes up to the release still counts.
    if (held_[index(d)]) advance(now, out);
    held_[index(d)] = false;
}

void KeyPointer::stick(double x, double y, double now, std::vector<StepEvent>& out) {
    const double push = std::hypot(x, y);
    const bool wasAtRest = stickX_ == 0 && stickY_ == 0;
    // Pays for the time so far at the old push, before the new one replaces it.
    if (!wasAtRest) advance(now, out);
    if (push < kDeadZone) {
        stickX_ = stickY_ = 0;
        return;
    }
    // From the dead zone's edge the speed starts at 0; past full push it stays full.
    const double scale = std::min(1.0, (push - kDeadZone) / (1 - kDeadZone)) / push;
    // A push of 0.625 straight right has scale 0.5 / 0.625 = 0.8, so stickX_ is 0.5, half speed.
    stickX_ = x * scale;
    stickY_ = y * scale;
    // Otherwise the time at rest would count as travel.
    if (wasAtRest) lastAdvance_ = now;
    show();
}

void KeyPointer::fingerDown(Finger f, std::vector<StepEvent>& out) {
    show();
    const bool wasUp = !fingerIsDown();
    fingers_ |= bit(f);
    // Several fingers share one touch: the first down starts it, the last up ends it.
    if (wasUp) out.push_back({0, T::Down, pos_, {}});
}

void KeyPointer::fingerUp(Finger f, std::vector<StepEvent>& out) {
    if (!(fingers_ & bit(f))) return;
    fingers_ &= ~bit(f);
    if (!fingerIsDown()) out.push_back({0, T::Up, pos_, {}});
}

void KeyPointer::advance(double now, std::vector<StepEvent>& out) {
    double dx = 0, dy = 0;
    const int across = int(held_[index(Dir::Right)]) - int(held_[index(Dir::Left)]);
    const int up = int(held_[index(Dir::Up)]) - int(held_[index(Dir::Down)]);
    if (std::any_of(held_.begin(), held_.end(), [](bool h) { return h; })) {
        const double held = std::max(0.0, now - heldSince_);
        const double d = glideDistance(held) - glideDistance(glidedAt_);
        // Moves on even when opposite keys cancel, so letting one go doesn't pay out that time in
        // a jump.
        glidedAt_ = held;
        // Left and right together cancel out.
        if (across || up) {
            // Keeps a diagonal as fast as a straight line: right and up each get about 0.707 of d.
            const double length = std::hypot(double(across), double(up));
            dx += d * across / length;
            dy += d * up / length;
        }
    }
    const double dt = std::max(0.0, now - lastAdvance_);
    dx += stickX_ * kStickSpeed * dt;
    dy += stickY_ * kStickSpeed * dt;
    lastAdvance_ = now;
    if (dx != 0 || dy != 0) moveBy(dx, dy, out);
}

void KeyPointer::letGo(std::vector<StepEvent>& out) {
    // Comes before fingers_ is cleared, which would hide that a touch is on.
    if (fingerIsDown()) out.push_back({0, T::Up, pos_, {}});
    fingers_ = 0;
    held_ = {};
    stickX_ = stickY_ = 0;
}

void KeyPointer::realTouch(std::vector<StepEvent>& out) {
    letGo(out);
    visible_ = false;
}

}  // namespace desk
