/*
 * Visibility is found by walking the parent chain up to the root, and containment by bringing the
 * world point into the node's own space, where its content rectangle starts at (0, 0).
 */
#include "engine/widgets/widget_touch.h"

#include "engine/director/director.h"
#include "engine/scene/node.h"

namespace eng::widget_touch {

void listen(EventListener* listener, Node* node) {
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

bool isVisibleOnStage(const Node* node) {
    for (const Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

bool contains(const Node* node, Vec2 world) {
    const Size s = node->getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(node->convertToNodeSpace(world));
}

}  // namespace eng::widget_touch
