// Short names for the action pieces level 2's steps and pours are written in.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/actions.h"

namespace level2 {

// Makes an item touchable: a fade to exactly 255 that takes no time.
inline eng::FiniteTimeAction* enable() { return eng::FadeTo::create(0, 255); }

inline eng::FiniteTimeAction* wait(float seconds) { return eng::DelayTime::create(seconds); }

inline eng::FiniteTimeAction* call(std::function<void()> fn) { return eng::CallFunc::create(std::move(fn)); }

// `pictures`, `seconds` per frame, played `loops` times.
inline eng::Animate* frames(const std::vector<std::string>& pictures, float seconds, unsigned loops = 1) {
    return eng::Animate::create(eng::Animation::create(pictures, seconds, loops));
}

// Numbered pictures `pattern` % first..last.
inline eng::Animate* frames(const char* pattern, int first, int last, float seconds, unsigned loops = 1) {
    return eng::Animate::create(eng::Animation::createWithPattern(pattern, first, last, seconds, loops));
}

}  // namespace level2
