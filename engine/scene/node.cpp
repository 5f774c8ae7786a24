/*
 * Builds the scene tree's behaviour: cached transforms, ownership and order of children, entering
 * and leaving the stage, and the walk that draws a subtree. A parent holds one reference to each
 * child, and the child's parent_ is a plain back pointer that is cleared when they part. Whatever
 * changes the child list or a child's z drops the cached draw order, which the next visit sorts
 * again. The counts of busy nodes travel up the parent_ chain, so adding and removing children
 * must link, count and call the hooks in the order used here.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/base/log.h"
#include "engine/scene/node_runtime.h"
#include "engine/scene/renderer.h"

namespace eng {

namespace {
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}
float radians(float deg) {
    return deg * std::numbers::pi_v<float> / 180.0f;
}
}  // namespace

Node::Node() = default;

Node* Node::create() {
    auto* n = new Node();
    n->autorelease();
    return n;
}

Node::~Node() {
    // Actions may point back at us; stop them before anything else goes.
    stopAllActions();
    unscheduleAllCallbacks();
    for (Node* c : children_) {
        // A child that someone else retains outlives this node, so its back pointer must be
        // cleared before the reference goes.
        c->parent_ = nullptr;
        c->release();
    }
    children_.clear();
}

std::weak_ptr<void> Node::lifeToken() const {
    // The node keeps the only strong reference, so the weak ones handed out expire once its
    // members are destroyed.
    if (!life_) life_ = std::make_shared<char>(0);
    return life_;
}

// --- transform -------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    if (!dirty_) return transform_;
    const Vec2 anchorPx{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    Vec2 pos = position_;
    // Cancels the anchor shift at the end. With size 1024x768, anchor 0.5 and position 0, pos
    // becomes (512, 384) and the last step takes it off again, so the unrotated corner lands at 0.
    if (ignoreAnchor_) pos += anchorPx;
    // Positive angles turn clockwise, so the y-up rotation uses their negatives.
    const float rx = -radians(rotX_), ry = -radians(rotY_);
    const float cx = std::cos(rx), sx = std::sin(rx), cy = std::cos(ry), sy = std::sin(ry);
    // The x axis turns by ry and the y axis by rx; unequal angles therefore shear the node. With
    // both at 90 degrees and scale 1, the point (1, 0) goes to (0, -1), a clockwise turn.
    AffineTransform m{cy * scaleX_, sy * scaleX_, -sx * scaleY_, cx * scaleY_, pos.x, pos.y};
    if (skewX_ != 0 || skewY_ != 0) {
        AffineTransform skew{1, std::tan(radians(skewY_)), std::tan(radians(skewX_)), 1, 0, 0};
        // As the right-hand factor, the skew acts on local points before scale and rotation.
        m = m * skew;
    }
    // The anchor is the pivot: move it to the origin first.
    m = m * AffineTransform{1, 0, 0, 1, -anchorPx.x, -anchorPx.y};
    transform_ = m;
    dirty_ = false;
    return m;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor's matrix goes on the left, so a point passes through the nearest parent first
    // and the root last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return getWorldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return getNodeToWorldTransform().apply(local);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 world) const {
    return convertToNodeSpace(world) - Vec2{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

Vec2 Node::convertToWorldSpaceAR(Vec2 local) const {
    return convertToWorldSpace(local + Vec2{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height});
}

Rect Node::getBoundingBox() const {
    if (boxIsPoint_) return {position_.x, position_.y, 0, 0};
    return getNodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

// --- tree --------------------------------------------------------------------

void Node::addChild(Node* child) {
    // A null child is passed on with a default z, so the three-argument overload is the one place
    // that handles it.
    addChild(child, child ? child->localZ_ : 0);
}

void Node::addChild(Node* child, int localZ) {
    addChild(child, localZ, child ? child->tag_ : -1);
}

void Node::addChild(Node* child, int localZ, int tag) {
    assert(child && "addChild(nullptr)");
    assert(child != this && "a node cannot be its own child");
    if (!child) return;
    if (child->parent_) {
        warn("addChild: node '%s' already has a parent", child->name_.c_str());
        return;
    }
    child->retain();
    child->parent_ = this;
    child->localZ_ = localZ;
    child->tag_ = tag;
    // A fresh number at each adding puts the child above siblings of the same z, even if it was
    // here before.
    child->orderOfArrival_ = nextArrival();
    children_.push_back(child);
    drawOrder_.reset();
    // Must come before onEnter(): actions started there already count upwards through parent_, and
    // adding the child's totals afterwards would count them twice.
    countBusy(static_cast<int>(child->actionNodes_), static_cast<int>(child->timerNodes_));
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool doCleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Taken off the list first, so the exit and stop hooks no longer find the child here.
    children_.erase(it);
    drawOrder_.reset();
    if (child->running_) child->onExit();
    if (doCleanup) child->cleanup();
    // Until here the hooks above still count through this node.
    countBusy(-static_cast<int>(child->actionNodes_), -static_cast<int>(child->timerNodes_));
    child->parent_ = nullptr;
    // Last, because this may destroy the child.
    child->release();
}

void Node::removeFromParent() {
    // The parent may hold the last reference, so this node may be gone when the call returns.
    if (parent_) parent_->removeChild(this, true);
}

void Node::removeAllChildren() {
    std::vector<Node*> old;
    // Emptying the list first means that children added by a hook land in the new list and stay.
    old.swap(children_);
    drawOrder_.reset();
    for (Node* c : old) {
        if (c->running_) c->onExit();
        c->cleanup();
        countBusy(-static_cast<int>(c->actionNodes_), -static_cast<int>(c->timerNodes_));
        c->parent_ = nullptr;
        c->release();
    }
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only, in insertion order; with duplicate tags the earliest one
    // added wins.
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

Node* Node::findByName(const std::string& name) {
    if (name_ == name) return this;
    for (Node* c : children_)
        if (Node* found = c->findByName(name)) return found;
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == localZ_) return;
    localZ_ = z;
    // A node that changes layer goes on top of the nodes already there.
    orderOfArrival_ = nextArrival();
    if (parent_) parent_->drawOrder_.reset();
}

const std::shared_ptr<const std::vector<Node*>>& Node::drawOrder() const {
    if (!drawOrder_) {
        auto sorted = std::make_shared<std::vector<Node*>>(children_);
        // Arrivals are unique, so the order is total.
        std::sort(sorted->begin(), sorted->end(), [](const Node* a, const Node* b) {
            return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_
                                            : a->orderOfArrival_ < b->orderOfArrival_;
        });
        drawOrder_ = std::move(sorted);
    }
    return drawOrder_;
}

std::vector<Node*> Node::sortedChildren() const {
    return *drawOrder();
}

void Node::countBusy(int actions, int timers) {
    if (actions == 0 && timers == 0) return;
    // The deltas may be negative, hence the detour through int. A child leaving with two action
    // nodes lowers the count here and in each ancestor by 2.
    for (Node* n = this; n; n = n->parent_) {
        n->actionNodes_ = static_cast<uint32_t>(static_cast<int>(n->actionNodes_) + actions);
        n->timerNodes_ = static_cast<uint32_t>(static_cast<int>(n->timerNodes_) + timers);
    }
}

void Node::onEnter() {
    // Set before the children enter, so a child added by a hook enters at once through addChild();
    // the running_ check below then skips it. The copy keeps the loop valid when hooks change
    // children_.
    running_ = true;
    std::vector<Node*> kids = children_;
    for (Node* c : kids)
        if (!c->running_) c->onEnter();
}

void Node::onExit() {
    running_ = false;
    std::vector<Node*> kids = children_;
    for (Node* c : kids)
        if (c->running_) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->cleanup();
}

// --- drawing -----------------------------------------------------------------

void Node::visit(Renderer& r, const AffineTransform& parentTransform) {
    if (!visible_) return;
    const AffineTransform t = parentTransform * getNodeToParentTransform();
    // A leaf needs no draw order, so none is built for it.
    if (children_.empty()) {
        draw(r, t);
        return;
    }
    // Our own reference: a draw that adds or removes children leaves this list as it was.
    const std::shared_ptr<const std::vector<Node*>> order = drawOrder();
    const std::vector<Node*>& kids = *order;
    size_t i = 0;
    // The list is sorted by z, so this stops at the first child that is not negative. With z of
    // -1, 0 and 2, the first is drawn below this node and the other two above it.
    for (; i < kids.size() && kids[i]->localZ_ < 0; ++i) kids[i]->visit(r, t);
    draw(r, t);
    for (; i < kids.size(); ++i) kids[i]->visit(r, t);
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace eng
