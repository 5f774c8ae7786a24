/*
 * Turns a DumpInputs into JSON text and hands it to a sink in pieces. Small helpers build a Json
 * value for a node, the host calls or a sound event, and writeStateDump() writes the outer
 * object's braces, commas and indents by hand around them. That hand-written layout has to match
 * what Json::write() produces. stateDumpText() runs the same writer with a sink that joins the
 * pieces.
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
    // A node that is not a sprite still gets the key, with an empty text, so each node has the
    // same set of keys.
    auto* sprite = dynamic_cast<const eng::Sprite*>(&node);
    j.set("picture", sprite ? sprite->getPictureName() : std::string());
    j.set("position", pair(node.getPositionX(), node.getPositionY()));
    // The box in the parent's space, carried into world space.
    eng::Rect box = node.getBoundingBox();
    // Under an unscaled parent placed at (100, 50) in the world, a box at (10, 20) of 30x40
    // becomes (110, 70) with the same size. A root has no parent, so its box is left as it is.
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

namespace {

Json hostJson(const std::vector<HostCallRecord>& calls) {
    Json host = Json::array();
    for (const auto& h : calls) {
        Json e = Json::object();
        e.set("t", h.t).set("call", h.call);
        host.push(e);
    }
    return host;
}

Json soundJson(const eng::SoundEvent& s) {
    Json e = Json::object();
    e.set("t", s.t).set("event", s.event).set("file", s.file).set("id", s.id);
    return e;
}

}  // namespace

// The same text as one Json object holding the sections would dump.
bool writeStateDump(const DumpInputs& in, const DumpSink& sink) {
    std::string out = "{";
    bool first = true;
    // Appends one key and value, sends the text and empties the buffer. The sink's answer is
    // returned, so the chain of || below stops at the first refusal.
    auto section = [&](const char* key, const Json& value) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += jsonQuote(key) + ": ";
        value.write(out, 1);
        const bool ok = sink(out);
        out.clear();
        return ok;
    };
    if (!section("scene", in.scene ? nodeJson(*in.scene) : Json()) || !section("state", in.state) ||
        !section("settings", in.settings) || !section("host", hostJson(in.host)))
        return false;
    // The leading comma is fixed because the four sections above have already been written.
    out = ",\n  \"sounds\": [";
    for (size_t i = 0; i < in.sounds.size(); ++i) {
        out += i ? ",\n    " : "\n    ";
        soundJson(in.sounds[i]).write(out, 2);
        // Tested after each whole event, so a piece can run a little over the size. What remains
        // at the end goes out with the closing brackets.
        if (out.size() >= kDumpPieceBytes) {
            if (!sink(out)) return false;
            out.clear();
        }
    }
    out += in.sounds.empty() ? "]" : "\n  ]";
    if (!in.soundsDropped.empty()) {
        Json dropped = Json::object();
        uint64_t all = 0;
        // The total is written ahead of the kinds: 3 of one and 4 of another give "all" as 7.
        for (const auto& [kind, n] : in.soundsDropped) all += n;
        dropped.set("all", int64_t(all));
        for (const auto& [kind, n] : in.soundsDropped) dropped.set(kind, int64_t(n));
        out += ",\n  \"sounds_dropped\": ";
        dropped.write(out, 1);
    }
    out += "\n}\n";
    return sink(out);
}

std::string stateDumpText(const DumpInputs& in) {
    std::string text;
    // This sink never refuses, so the result needs no check.
    writeStateDump(in, [&text](std::string_view piece) {
        text += piece;
        return true;
    });
    return text;
}

}  // namespace desk
