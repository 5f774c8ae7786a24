/*
 * Copies a scene graph into a flat list once, so that questions about names, ancestry and
 * visibility are answered without going back to the scene. `read` fills the list through the
 * recursive `add`, each parent before its children, then picks the screen's name. Pointers
 * returned by the lookups aim into that list and last no longer than it does.
 */
#include "desktop/autoplay/view.h"

#include "engine/director/director.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace desk::autoplay {

SceneView SceneView::read(const eng::Node* scene, bool fading) {
    SceneView v;
    v.fading_ = fading;
    if (!scene) return v;
    v.nodes_.reserve(256);
    v.add(*scene, -1, true);
    for (const SeenNode& n : v.nodes_) {
        // The scene itself is entry 0, so parent 0 marks its direct children.
        if (n.parent == 0 && !n.name.empty()) {
            v.screen_ = n.name;
            break;
        }
    }
    return v;
}

SceneView SceneView::current() {
    auto* d = eng::Director::getInstance();
    return read(d->getRunningScene(), d->isInTransition());
}

void SceneView::add(const eng::Node& node, int parent, bool parentShown) {
    SeenNode s;
    s.name = node.getName();
    s.kind = node.kind();
    if (auto* sprite = dynamic_cast<const eng::Sprite*>(&node)) s.picture = sprite->getPictureName();
    // The same box as the dump: the parent-space box carried into world space.
    s.box = node.getBoundingBox();
    if (const eng::Node* p = node.getParent()) s.box = p->getNodeToWorldTransform().applyToRect(s.box);
    s.scale = {node.getScaleX(), node.getScaleY()};
    s.opacity = node.getOpacity();
    s.visible = node.isVisible();
    s.shown = parentShown && s.visible;
    s.parent = parent;
    // The recursion gets an index and a flag, not a reference: a child's push_back may move the
    // whole vector.
    const int self = int(nodes_.size());
    const bool shown = s.shown;
    nodes_.push_back(std::move(s));
    for (const eng::Node* child : node.sortedChildren()) add(*child, self, shown);
}

const SeenNode* SceneView::find(const std::string& name) const {
    for (const SeenNode& n : nodes_) {
        if (n.name == name) return &n;
    }
    return nullptr;
}

bool SceneView::isAncestor(const SeenNode& ancestor, const SeenNode& n) const {
    // `indexOf` subtracts addresses, so both nodes must come from this view. The walk starts at
    // the parent, so a node is not its own ancestor.
    const int a = indexOf(ancestor);
    for (int p = n.parent; p >= 0; p = nodes_[size_t(p)].parent) {
        if (p == a) return true;
    }
    return false;
}

const SeenNode* SceneView::findIn(const SeenNode& ancestor, const std::string& name) const {
    for (const SeenNode& n : nodes_) {
        if (n.name == name && isAncestor(ancestor, n)) return &n;
    }
    return nullptr;
}

bool SceneView::onScreen(const SeenNode* n) {
    return n && n->shown && n->opacity > 0 && n->box.size.width > 0 && n->box.size.height > 0 &&
           kScreen.containsPoint(centre(n->box));
}

}  // namespace desk::autoplay
