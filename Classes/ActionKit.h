// Short names for the action pieces the levels' timelines are written in.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/base/geometry.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

namespace game {

// `picture` at `pos` in `parent` at `z`, named `name` for state dumps.
eng::Sprite* addSprite(eng::Node* parent, const std::string& picture, eng::Vec2 pos, const std::string& name,
                       int z = 0);

eng::FiniteTimeAction* wait(float seconds);
eng::FiniteTimeAction* call(std::function<void()> fn);
// `action` after `delay` seconds; a delay of 0 (or less) adds no step.
eng::FiniteTimeAction* after(float delay, eng::FiniteTimeAction* action);
// Marks an item touchable: a fade to exactly 255 that takes no time.
eng::FiniteTimeAction* enable();
// To `x` (or `y`) in `seconds`, the other coordinate kept as it is now.
eng::FiniteTimeAction* moveX(const eng::Node* n, float seconds, float x);
eng::FiniteTimeAction* moveY(const eng::Node* n, float seconds, float y);

// `pictures`, `seconds` per frame, played `loops` times.
eng::Animate* frames(const std::vector<std::string>& pictures, float seconds, unsigned loops = 1);
// Numbered pictures `pattern` % first..last.
eng::Animate* frames(const char* pattern, int first, int last, float seconds, unsigned loops = 1);

// Scale to `a`, then to `b`, `seconds` each, for ever.
eng::Action* pulseForever(float a, float b, float seconds = 0.2f);

}  // namespace game
