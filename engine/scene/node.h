// The scene graph's base node: transform, appearance, children, actions,
// timers. Nodes are reference counted; a parent retains its children.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/ref.h"

namespace eng {

class Action;
class Renderer;
class Scene;

class Node : public Ref {
  public:
    static Node* create();  // autoreleased
    ~Node() override;

    // Kind name used by state dumps ("Node", "Sprite", "Layer", ...).
    virtual const char* kind() const { return "Node"; }

    // --- transform -----------------------------------------------------
    void setPosition(Vec2 p) {
        position_ = p;
        dirty_ = true;
    }
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    void setAnchorPoint(Vec2 a) {
        anchor_ = a;
        dirty_ = true;
    }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s) {
        contentSize_ = s;
        dirty_ = true;
    }
    Size getContentSize() const { return contentSize_; }

    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
        dirty_ = true;
    }
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    float getScale() const { return scaleX_; }  // x scale
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, positive turns clockwise. setRotation sets both rotation skews.
    void setRotation(float deg) {
        rotX_ = rotY_ = deg;
        dirty_ = true;
    }
    float getRotation() const { return rotX_; }
    void setRotationSkewX(float deg) {
        rotX_ = deg;
        dirty_ = true;
    }
    void setRotationSkewY(float deg) {
        rotY_ = deg;
        dirty_ = true;
    }
    float getRotationSkewX() const { return rotX_; }
    float getRotationSkewY() const { return rotY_; }
    void setSkewX(float deg) {
        skewX_ = deg;
        dirty_ = true;
    }
    void setSkewY(float deg) {
        skewY_ = deg;
        dirty_ = true;
    }
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    // Maps node space (content rectangle at the origin) to the parent's space.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Same, with the anchor point in points as the node-space origin.
    Vec2 convertToNodeSpaceAR(Vec2 world) const;
    Vec2 convertToWorldSpaceAR(Vec2 local) const;
    // When set, the position places the bottom-left corner instead of the
    // anchor, which stays the pivot of rotation and scale (layers, scenes).
    void setIgnoreAnchorPointForPosition(bool ignore) {
        ignoreAnchor_ = ignore;
        dirty_ = true;
    }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    // Axis-aligned box of the content rectangle in the parent's space; a node
    // without content size has the box of the point at its position.
    Rect getBoundingBox() const;

    // --- appearance ----------------------------------------------------
    void setOpacity(uint8_t o) { opacity_ = o; }  // does not cascade
    uint8_t getOpacity() const { return opacity_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }

    // --- identity and tree -----------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& getName() const { return name_; }

    void addChild(Node* child);
    void addChild(Node* child, int localZ);
    void addChild(Node* child, int localZ, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent();
    virtual void removeAllChildren();
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Depth-first search of the whole subtree (this node included).
    Node* findByName(const std::string& name);
    const std::vector<Node*>& getChildren() const { return children_; }
    Node* getParent() const { return parent_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    // Children sorted by z, then insertion order (the draw order).
    std::vector<Node*> sortedChildren() const;

    // True while the node is part of the running scene.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and timers of this node and its subtree.
    void cleanup();

    // --- actions ---------------------------------------------------------
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    void stopAllActions();
    void pauseActions();  // pauses this node's actions and timers
    void resumeActions();
    // Counts every action the node holds, also while it is paused or off-stage.
    size_t getNumberOfRunningActions() const;
    bool isPaused() const;

    // --- timers ----------------------------------------------------------
    using TimerCallback = std::function<void(float dt)>;
    // One call after `delay` seconds.
    void scheduleOnce(TimerCallback cb, float delay, const std::string& key);
    // Calls every `interval` seconds; the first call comes after one interval.
    void schedule(TimerCallback cb, float interval, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // --- drawing ---------------------------------------------------------
    // Draws this node and its subtree: negative-z children, the node, the rest.
    virtual void visit(Renderer& r, const AffineTransform& parentTransform);
    void visit(Renderer& r) { visit(r, AffineTransform::identity()); }
    // Draws only this node; `transform` maps node space to target space.
    virtual void draw(Renderer& r, const AffineTransform& transform);

    // Expires when the node is destroyed: lets others hold a node weakly.
    std::weak_ptr<void> lifeToken() const;

    // Actions and timers of the node (defined in engine/scene/node_runtime.h).
    struct Runtime;

  protected:
    Node();
    // Layers and scenes keep a content size but box like a point.
    bool boxIsPoint_ = false;

  private:
    friend class ActionRunner;
    friend class Scheduler;
    Runtime& runtime();
    // Adds to the busy counts of this node and of every node above it.
    void countBusy(int actions, int timers);
    // Counts this node as holding actions or timers when its lists say so.
    void syncBusy();
    // The children in draw order, sorted again only after a change.
    const std::shared_ptr<const std::vector<Node*>>& drawOrder() const;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotX_ = 0, rotY_ = 0;
    float skewX_ = 0, skewY_ = 0;
    uint8_t opacity_ = 255;
    bool visible_ = true;
    Color3B color_;
    int tag_ = -1;
    std::string name_;
    int localZ_ = 0;
    uint64_t orderOfArrival_ = 0;
    bool running_ = false;
    bool ignoreAnchor_ = false;
    mutable bool dirty_ = true;
    mutable AffineTransform transform_;
    mutable std::shared_ptr<char> life_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    // Dropped when a child comes, goes or changes z; a visit holds its own reference.
    mutable std::shared_ptr<const std::vector<Node*>> drawOrder_;
    // Nodes of this subtree (this one too) holding actions, holding timers:
    // the per-step passes skip subtrees where both are zero.
    uint32_t actionNodes_ = 0;
    uint32_t timerNodes_ = 0;
    bool countedActions_ = false;
    bool countedTimers_ = false;
    // Actions and timers, created on first use (engine/scene/node_runtime.h).
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace eng
