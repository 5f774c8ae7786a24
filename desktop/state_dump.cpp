/*
 * Builds the JSON dump in two parts. One walks a node tree recursively, turning each node into an
 * object that nests its children; the other puts that tree beside the given state, settings, host
 * calls and sound events. Nothing here gathers the inputs or writes a file.
 */
#include "desktop/state_dump.h"

#include "engine/scene/sprite.h"

namespace desk {
namespace {

Json pair(float a, float b) {
    Json j = Json::array();
    j.push(a).push(b);
    return j;
}

}  // namespace

Json nodeJson(const eng::Node& node) {
    Json j = Json::object();
    j.set("name", node.getName());
    j.set("kind", node.kind());
    // A node that is not a sprite gets an empty picture name, so the key is present on every node.
    auto* sprite = dynamic_cast<const eng::Sprite*>(&node);
    j.set("picture", sprite ? sprite->getPictureName() : std::string());
    j.set("position", pair(node.getPositionX(), node.getPositionY()));
    // The box in the parent's space, carried into world space.
    eng::Rect box = node.getBoundingBox();
    // The bounding box already includes the node's own transform, so the parent's matrix is the
    // one to apply; using the node's own would count its transform twice. A root has no parent and
    // keeps its box as it is.
    if (const eng::Node* parent = node.getParent()) box = parent->getNodeToWorldTransform().applyToRect(box);
    Json b = Json::array();
    b.push(box.origin.x).push(box.origin.y).push(box.size.width).push(box.size.height);
    j.set("box", b);
    j.set("scale", pair(node.getScaleX(), node.getScaleY()));
    j.set("rotation", node.getRotation());
    j.set("opacity", int(node.getOpacity()));
    j.set("visible", node.isVisible());
    j.set("tag", node.getTag());
    j.set("z", node.getLocalZOrder());
    j.set("actions", int64_t(node.getNumberOfRunningActions()));
    Json children = Json::array();
    for (const eng::Node* child : node.sortedChildren()) children.push(nodeJson(*child));
    j.set("children", children);
    return j;
}

Json stateDump(const DumpInputs& in) {
    Json root = Json::object();
    root.set("scene", in.scene ? nodeJson(*in.scene) : Json());
    root.set("state", in.state);
    root.set("settings", in.settings);
    Json host = Json::array();
    for (const auto& h : in.host) {
        Json e = Json::object();
        e.set("t", h.t).set("call", h.call);
        host.push(e);
    }
    root.set("host", host);
    Json sounds = Json::array();
    for (const auto& s : in.sounds) {
        Json e = Json::object();
        e.set("t", s.t).set("event", s.event).set("file", s.file).set("id", s.id);
        sounds.push(e);
    }
    root.set("sounds", sounds);
    return root;
}

}  // namespace desk
