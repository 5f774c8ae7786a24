// Small helpers the widgets share: the dispatcher they register with, and
// hit tests in world (design) coordinates.
#pragma once

#include "engine/base/geometry.h"
#include "engine/input/event_listener.h"

namespace eng {

class Node;

namespace widget_touch {

// Registers `listener` for `node` with the director's dispatcher.
void listen(EventListener* listener, Node* node);
// The node and every ancestor are visible.
bool isVisibleOnStage(const Node* node);
// `world` falls inside the node's content rectangle (edges included).
bool contains(const Node* node, Vec2 world);

}  // namespace widget_touch
}  // namespace eng
