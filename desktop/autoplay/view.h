// What the autoplayer sees of the running scene: the nodes a state dump
// shows (name, kind, picture, box in world design units, scale, opacity,
// visibility), flattened in drawing order, and whether a fade covers the
// screen. Nothing else of the game is read.
#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace eng {
class Node;
}

namespace desk::autoplay {

struct SeenNode {
    std::string name;
    std::string kind;
    std::string picture;
    eng::Rect box;  // as the dump's "box": world design units
    eng::Vec2 scale{1, 1};
    int opacity = 255;
    bool visible = true;  // the node's own flag
    bool shown = true;    // visible, and so are all its ancestors
    int parent = -1;      // index into SceneView::nodes, -1 for the scene
};

class SceneView {
  public:
    // The design canvas a player sees.
    static constexpr eng::Rect kScreen{0, 0, 1024, 768};

    // Reads `scene` (may be null); `fading` says a fade covers the screen.
    static SceneView read(const eng::Node* scene, bool fading);
    // The running scene of the director.
    static SceneView current();

    // The screen's name: the scene's first named child ("MainScreen", "Level_3"), or "".
    const std::string& screen() const { return screen_; }
    bool fading() const { return fading_; }
    const std::vector<SeenNode>& nodes() const { return nodes_; }

    // The first node of that name, or null.
    const SeenNode* find(const std::string& name) const;
    // The first node of that name inside the subtree of `ancestor`.
    const SeenNode* findIn(const SeenNode& ancestor, const std::string& name) const;
    // Shown, with some opacity, a box with area, its centre on the screen.
    static bool onScreen(const SeenNode* n);
    bool isAncestor(const SeenNode& ancestor, const SeenNode& n) const;
    int indexOf(const SeenNode& n) const { return int(&n - nodes_.data()); }

  private:
    void add(const eng::Node& node, int parent, bool parentShown);

    std::string screen_;
    bool fading_ = false;
    std::vector<SeenNode> nodes_;
};

inline eng::Vec2 centre(const eng::Rect& r) {
    return {r.getMidX(), r.getMidY()};
}

}  // namespace desk::autoplay
