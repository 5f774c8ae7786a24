// Tree operations, draw order, sprite quads and ownership.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/core-support/recording_renderer.h"

namespace eng {
namespace {

// Builds small node trees and checks what they draw, how they are searched and who keeps them
// alive. Each helper sprite carries a named texture, so drawn() can visit the tree with a
// recording renderer and report the draw order as a list of names; the quads stay in r for closer
// checks. New nodes belong to the autorelease pool until it is drained, and adding one to a parent
// gives it a second owner. The ownership tests drain the pool partway and watch weak life tokens
// to see when a node dies.
struct SceneGraph : ::testing::Test {
    test::RecordingRenderer r;
    Node* root = nullptr;
    void SetUp() override {
        root = Node::create();
        root->retain();
    }
    void TearDown() override {
        root->release();
        AutoreleasePool::shared().drain();
    }
    // The returned pointer is borrowed: the parent owns the sprite, and it stays valid while it is
    // in the tree.
    Sprite* sprite(const char* name, Node* parent, int z = 0) {
        Sprite* s = Sprite::createWithTexture(test::solidTexture(4, 4, name));
        parent->addChild(s, z);
        return s;
    }
    std::vector<std::string> drawn() {
        r.beginFrame();
        root->visit(r);
        std::vector<std::string> names;
        for (const auto& q : r.quads) names.push_back(q.texture->name);
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(SceneGraph, DrawsByZThenInsertionWithNegativeChildrenUnderTheParent) {
    Sprite* a = sprite("a", root, 1);
    sprite("b", root, 0);
    sprite("c", root, 1);
    sprite("under-a", a, -1);
    sprite("over-a", a, 0);
    // b comes first with the lowest z. a and c share z 1, so a, added earlier, goes first, and its
    // whole subtree is finished before c: the child at -1, a itself, then the child at 0.
    EXPECT_EQ(drawn(), (Names{"b", "under-a", "a", "over-a", "c"}));
}

TEST_F(SceneGraph, ChangingZPutsTheNodeLastAmongItsNewPeers) {
    Sprite* a = sprite("a", root, 0);
    sprite("b", root, 1);
    sprite("c", root, 2);
    // a was added before b, yet lands after it: changing z counts as a new arrival among the nodes
    // at that z.
    a->setLocalZOrder(1);
    EXPECT_EQ(drawn(), (Names{"b", "a", "c"}));
}

TEST_F(SceneGraph, HiddenNodeHidesItsSubtreeAndOpacityDoesNotCascade) {
    Sprite* a = sprite("a", root);
    Sprite* b = sprite("b", root);
    sprite("child-of-a", a);
    Sprite* cb = sprite("child-of-b", b);
    a->setVisible(false);
    // Opacity and colour stay with b. They meet in its quad as {10, 20, 30, 100}, with opacity as
    // alpha, while its child's quad stays opaque white.
    b->setOpacity(100);
    b->setColor({10, 20, 30});
    EXPECT_EQ(drawn(), (Names{"b", "child-of-b"}));
    EXPECT_EQ(r.quads[0].color, (Color4B{10, 20, 30, 100}));
    EXPECT_EQ(r.quads[1].color, (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(cb->getOpacity(), 255);
}

TEST_F(SceneGraph, SpriteQuadCarriesTextureRectTransformAndBlend) {
    Node* holder = Node::create();
    holder->setPosition(100, 0);
    root->addChild(holder);
    Sprite* s = Sprite::createWithTexture(test::solidTexture(20, 10, "pic"));
    s->setPosition(10, 10);
    s->setBlendFunc(BlendFunc::additive());
    holder->addChild(s);
    drawn();
    ASSERT_EQ(r.quads.size(), 1u);
    const QuadDraw& q = r.quads[0];
    EXPECT_EQ(q.src, (Rect{0, 0, 20, 10}));
    // The quad's rectangle stays in the sprite's own space; position, parent and anchor are
    // carried by the transform alone.
    EXPECT_EQ(q.dst, (Rect{0, 0, 20, 10}));
    EXPECT_EQ(q.blend, BlendFunc::additive());
    // The bottom-left corner lands at holder + position - anchor offset.
    const Vec2 corner = q.transform.apply({0, 0});
    // x is 100 + 10 - 10 and y is 0 + 10 - 5, where 10 and 5 are half the 20 x 10 size, because a
    // sprite is anchored at its centre.
    EXPECT_FLOAT_EQ(corner.x, 100);
    EXPECT_FLOAT_EQ(corner.y, 5);
}

TEST_F(SceneGraph, FlippedSpriteMirrorsInPlace) {
    Sprite* s = sprite("f", root);
    s->setFlippedX(true);
    drawn();
    ASSERT_EQ(r.quads.size(), 1u);
    const Vec2 left = r.quads[0].transform.apply({0, 0});
    // The sprite is 4 wide and centred on x 0, so it covers -2..2 flipped or not. The flip sends
    // texture x 0 to 2 and x 4 to -2, mirroring about the centre.
    EXPECT_FLOAT_EQ(left.x, 2) << "texture's left edge drawn at the right";
    EXPECT_FLOAT_EQ(r.quads[0].transform.apply({4, 0}).x, -2);
}

TEST_F(SceneGraph, EmptySpriteHasNoSizeAndDrawsNothing) {
    Sprite* s = Sprite::create();
    root->addChild(s);
    EXPECT_EQ(s->getContentSize(), (Size{0, 0}));
    EXPECT_TRUE(drawn().empty());
    // A sprite takes its size and picture name from the texture, even one set after it joined the
    // tree.
    s->setTexture(test::solidTexture(8, 6, "late"));
    EXPECT_EQ(s->getContentSize(), (Size{8, 6}));
    EXPECT_EQ(s->getPictureName(), "late");
}

TEST_F(SceneGraph, FindsByNameTagAndDepth) {
    Node* a = Node::create();
    a->setName("a");
    // The second argument is z and the third the tag, here 7.
    root->addChild(a, 0, 7);
    Node* deep = Node::create();
    deep->setName("deep");
    a->addChild(deep);
    EXPECT_EQ(root->getChildByTag(7), a);
    EXPECT_EQ(root->getChildByName("a"), a);
    EXPECT_EQ(root->getChildByName("deep"), nullptr) << "children only";
    EXPECT_EQ(root->findByName("deep"), deep);
    EXPECT_EQ(deep->getParent(), a);
}

TEST_F(SceneGraph, ParentOwnsChildrenAndRemovalFreesThem) {
    Node* child = Node::create();
    // A weak token expires when the node is destroyed, so the test can check for that without
    // touching the dead pointer.
    std::weak_ptr<void> alive = child->lifeToken();
    root->addChild(child);
    EXPECT_EQ(child->getReferenceCount(), 2u) << "creator's autorelease + parent";
    // Takes away the creator's reference, leaving the parent as sole owner; the removal below then
    // frees the child at once.
    AutoreleasePool::shared().drain();
    EXPECT_EQ(child->getReferenceCount(), 1u);
    child->removeFromParent();
    EXPECT_TRUE(alive.expired());
}

TEST_F(SceneGraph, UnclaimedNodesDieWithThePool) {
    std::weak_ptr<void> alive = Sprite::create()->lifeToken();
    AutoreleasePool::shared().drain();
    EXPECT_TRUE(alive.expired());
}

TEST_F(SceneGraph, RemoveAllChildrenFreesTheWholeSubtree) {
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    root->addChild(a);
    std::weak_ptr<void> aliveB = b->lifeToken();
    // Without this the pool would still hold a and b, and removing them from the root would free
    // neither.
    AutoreleasePool::shared().drain();
    root->removeAllChildren();
    EXPECT_TRUE(aliveB.expired());
    EXPECT_TRUE(root->getChildren().empty());
}

TEST_F(SceneGraph, RunningStateFollowsTheTree) {
    Scene* scene = Scene::create();
    scene->retain();
    // Makes the scene itself running; a subtree added afterwards takes that state over, down to
    // the grandchild b.
    scene->onEnter();
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    EXPECT_FALSE(b->isRunning());
    scene->addChild(a);
    EXPECT_TRUE(b->isRunning());
    // Holds a, and through it b, so that b can still be asked for its state once the scene has let
    // go of them.
    a->retain();
    a->removeFromParent();
    EXPECT_FALSE(b->isRunning());
    a->release();
    scene->onExit();
    scene->release();
}

TEST_F(SceneGraph, LayersTakeTheDefaultSize) {
    Layer::setDefaultSize({768, 1024});
    Layer* l = Layer::create();
    Scene* s = Scene::create();
    // The default is shared by all layers in the process, so it is put back for later tests. Doing
    // it before the checks also shows that both objects took their size when created.
    Layer::setDefaultSize({1024, 768});
    EXPECT_EQ(l->getContentSize(), (Size{768, 1024}));
    EXPECT_EQ(s->getContentSize(), (Size{768, 1024}));
}

}  // namespace
}  // namespace eng
