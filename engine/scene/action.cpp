/*
 * Sets and clears an action's target; originalTarget_ survives stop().
 */
#include "engine/scene/action.h"

namespace eng {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

}  // namespace eng
