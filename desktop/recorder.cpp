/*
 * Builds a recording in memory as script text: the constructor writes a header with the seed,
 * add() appends a line per event, and save() writes out the text gathered so far. Nothing is
 * cleared by saving, so it can be called early and again at the end.
 */
#include "desktop/recorder.h"

#include <charconv>
#include <cstdio>

#include "engine/base/decimal.h"
#include "engine/files/file_utils.h"

namespace desk {
namespace {

std::string shortest(float v) {
    char buf[32];
    auto [end, ec] = eng::toChars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

std::string point(eng::Vec2 p) {
    return shortest(p.x) + " " + shortest(p.y);
}

}  // namespace

std::string formatEvent(const StepEvent& e) {
    char time[32];
    // Four decimals are enough to find the step again, since stepAt() rounds to the nearest one:
    // step 100 is written as 1.6667, and 1.6667 * 60 = 100.002 gives 100.
    std::snprintf(time, sizeof time, "%.4f ", double(e.step) / 60.0);
    using T = StepEvent::Type;
    switch (e.type) {
        case T::Down:
            return time + ("down " + point(e.pos));
        case T::Move:
            return time + ("move " + point(e.pos));
        case T::Up:
            return time + ("up " + point(e.pos));
        case T::KeyBack:
            return time + std::string("key back");
        case T::Background:
            return time + std::string("background");
        case T::Foreground:
            return time + std::string("foreground");
        case T::Shot:
            return time + ("shot " + e.file);
        case T::Dump:
            return time + ("dump " + e.file);
        case T::Quit:
            return time + std::string("quit");
        case T::Close:
        case T::ParentQuit:
        case T::FullScreen:
        case T::WindowShot:
            break;  // the shell's own requests have no script line
    }
    return {};
}

Recorder::Recorder(uint32_t seed) {
    // Both lines are comments to parseScript(), which takes the seed from the one holding just
    // "seed" and a number.
    text_ = "# Crustling input recording; replay with: crustling --script FILE\n# seed " +
            std::to_string(seed) + "\n";
}

void Recorder::add(const StepEvent& e) {
    // An event without a script line leaves a blank line here, which parseScript() skips.
    text_ += formatEvent(e) + "\n";
}

bool Recorder::save(const std::string& path) const {
    return eng::writeFileAtomically(path, text_.data(), text_.size());
}

}  // namespace desk
