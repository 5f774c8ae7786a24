// Step markers kept in the sprites themselves. An opacity of exactly 255
// marks an item that may be touched; 254 looks the same but marks one that
// waits for its step or is used up. Levels name any further marks they use
// (a tag that counts steps, another opacity) beside their own members.
#pragma once

#include <cstdint>

#include "engine/scene/node.h"

namespace game {

constexpr uint8_t kEnabled = 255;
constexpr uint8_t kWaiting = 254;

inline bool hasMark(const eng::Node* n, uint8_t mark) {
    return n && n->getOpacity() == mark;
}
inline bool isEnabled(const eng::Node* n) {
    return hasMark(n, kEnabled);
}
inline bool isWaiting(const eng::Node* n) {
    return hasMark(n, kWaiting);
}

inline void markEnabled(eng::Node* n) {
    n->setOpacity(kEnabled);
}
// Waiting and done are the same mark: the item cannot be picked.
inline void markWaiting(eng::Node* n) {
    n->setOpacity(kWaiting);
}
inline void markDone(eng::Node* n) {
    markWaiting(n);
}

}  // namespace game
