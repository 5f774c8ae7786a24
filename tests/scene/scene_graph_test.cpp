// Tree operations, draw order, sprite quads and ownership.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/core-support/recording_renderer.h"

namespace eng {
namespace {

// Checks the node tree by drawing it into a recording renderer and by watching when nodes die.
// Sprites get textures named after themselves, so drawn() can turn the recorded quads back into a
// list of names in draw order. The quads stay in `r` until the next drawn(), which lets a test
// look at their colors and transforms afterwards. Nodes start with a reference held by the
// autorelease pool, and the lifetime tests drain it early to see what the tree alone keeps alive.
struct SceneGraph : ::testing::Test {
    test::RecordingRenderer r;
    Node* root = nullptr;
    void SetUp() override {
        root = Node::create();
        root->retain();
    }
    // Dropping the test's reference leaves root to the pool, and the drain then frees it with the
    // children it owns.
    void TearDown() override {
        root->release();
        AutoreleasePool::shared().drain();
    }
    Sprite* sprite(const char* name, Node* parent, int z = 0) {
        Sprite* s = Sprite::createWithTexture(test::solidTexture(4, 4, name));
        parent->addChild(s, z);
        return s;
    }
    std::vector<std::string> drawn() {
        // Starts an empty recording, so names from an earlier draw do not mix in.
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
    // With z 0, b comes first. The two at z 1 keep insertion order, a before c, and a's children
    // stay within a's turn: z -1 just before it, z 0 just after.
    EXPECT_EQ(drawn(), (Names{"b", "under-a", "a", "over-a", "c"}));
}

TEST_F(SceneGraph, ChangingZPutsTheNodeLastAmongItsNewPeers) {
    Sprite* a = sprite("a", root, 0);
    sprite("b", root, 1);
    sprite("c", root, 2);
    // Although a was added before b, it now follows it: a changed z counts as a new arrival at
    // that z.
    a->setLocalZOrder(1);
    EXPECT_EQ(drawn(), (Names{"b", "a", "c"}));
}

// The order kept between draws follows every kind of change made after one.
TEST_F(SceneGraph, DrawOrderFollowsChangesMadeAfterADraw) {
    Sprite* a = sprite("a", root, 0);
    Sprite* b = sprite("b", root, 1);
    Sprite* c = sprite("c", root, 2);
    sprite("a1", a, 1);
    Sprite* a2 = sprite("a2", a, 2);
    struct Change {
        const char* what;
        std::function<void()> make;
        Names expected;
    };
    // The steps build on each other, each starting from the tree the one before left, so their
    // order matters. Setting b to the z it already has must not move it behind d, its peer at z 1.
    // Setting it to 2 puts it behind a, which was already there.
    const Change changes[] = {
        {"nothing", [] {}, {"a", "a1", "a2", "b", "c"}},
        {"z raised", [&] { a->setLocalZOrder(2); }, {"b", "c", "a", "a1", "a2"}},
        {"grandchild z lowered", [&] { a2->setLocalZOrder(-1); }, {"b", "c", "a2", "a", "a1"}},
        {"child added", [&] { sprite("d", root, 1); }, {"b", "d", "c", "a2", "a", "a1"}},
        {"child removed", [&] { root->removeChild(c); }, {"b", "d", "a2", "a", "a1"}},
        {"z set to its own value", [&] { b->setLocalZOrder(1); }, {"b", "d", "a2", "a", "a1"}},
        {"z set to a peer's", [&] { b->setLocalZOrder(2); }, {"d", "a2", "a", "a1", "b"}},
        {"all removed, one added",
         [&] {
             a->removeAllChildren();
             sprite("a3", a, -5);
         },
         {"d", "a3", "a", "b"}},
    };
    for (const Change& change : changes) {
        change.make();
        EXPECT_EQ(drawn(), change.expected) << change.what;
        // sortedChildren() gives the root's own children in the order drawn.
        Names sorted, top;
        // The cast holds because the root's children in this test are all sprites.
        for (const Node* n : root->sortedChildren())
            sorted.push_back(static_cast<const Sprite*>(n)->getPictureName());
        // Keeps only the root's own children from the expected names: "b", "d", "a2", "a", "a1"
        // becomes "b", "d", "a".
        for (const std::string& name : change.expected)
            for (const Node* n : root->getChildren())
                if (static_cast<const Sprite*>(n)->getPictureName() == name) top.push_back(name);
        EXPECT_EQ(sorted, top) << change.what;
        // Nothing changed since the last draw, so this one checks that the kept order is still
        // right when used again.
        EXPECT_EQ(drawn(), change.expected) << change.what << ", drawn again";
    }
}

// A draw that changes its parent's children: the frame being drawn keeps the
// children it started with, the next frame shows the change.
TEST_F(SceneGraph, ChildrenChangedWhileDrawingShowInTheNextFrame) {
    struct Meddler : Sprite {
        std::function<void()> once;
        void draw(Renderer& r, const AffineTransform& t) override {
            Sprite::draw(r, t);
            // Empties `once` before running it, so the change happens in the first frame only and
            // the second frame shows its plain result.
            if (auto f = std::exchange(once, nullptr)) f();
        }
    };
    sprite("first", root, 0);
    auto* meddler = new Meddler();
    meddler->setTexture(test::solidTexture(4, 4, "meddler"));
    // Does by hand what create() does for other nodes: the pool takes over the reference from
    // `new`, and the parent adds its own.
    meddler->autorelease();
    root->addChild(meddler, 1);
    Sprite* gone = sprite("gone", root, 2);
    // Keeps the node valid past its removal in mid-draw, whatever the pool does. The release at
    // the end of the test pairs with it.
    gone->retain();
    meddler->once = [&] {
        root->removeChild(gone);
        sprite("new-top", root, 3);
        sprite("new-bottom", root, -1);
        meddler->setLocalZOrder(-2);
        EXPECT_EQ(root->sortedChildren().front(), meddler) << "asked for, the new order shows at once";
    };
    // By the time its turn comes "gone" has left the tree, yet it is drawn, and neither new sprite
    // is. The frame runs on the list it began with.
    EXPECT_EQ(drawn(), (Names{"first", "meddler", "gone"}));
    // The new order by z: meddler -2, new-bottom -1, first 0, new-top 3.
    EXPECT_EQ(drawn(), (Names{"meddler", "new-bottom", "first", "new-top"}));
    gone->release();
}

TEST_F(SceneGraph, HiddenNodeHidesItsSubtreeAndOpacityDoesNotCascade) {
    Sprite* a = sprite("a", root);
    Sprite* b = sprite("b", root);
    sprite("child-of-a", a);
    Sprite* cb = sprite("child-of-b", b);
    a->setVisible(false);
    b->setOpacity(100);
    b->setColor({10, 20, 30});
    EXPECT_EQ(drawn(), (Names{"b", "child-of-b"}));
    EXPECT_EQ(r.quads[0].color, (Color4B{10, 20, 30, 100}));
    // The child of b is still plain white and opaque: neither the color nor the opacity of b
    // reaches it.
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
    // Called for the quads it leaves in `r`; the names are not needed.
    drawn();
    ASSERT_EQ(r.quads.size(), 1u);
    const QuadDraw& q = r.quads[0];
    EXPECT_EQ(q.src, (Rect{0, 0, 20, 10}));
    EXPECT_EQ(q.dst, (Rect{0, 0, 20, 10}));
    EXPECT_EQ(q.blend, BlendFunc::additive());
    // The bottom-left corner lands at holder + position - anchor offset.
    const Vec2 corner = q.transform.apply({0, 0});
    EXPECT_FLOAT_EQ(corner.x, 100);
    EXPECT_FLOAT_EQ(corner.y, 5);
}

TEST_F(SceneGraph, FlippedSpriteMirrorsInPlace) {
    Sprite* s = sprite("f", root);
    s->setFlippedX(true);
    drawn();
    ASSERT_EQ(r.quads.size(), 1u);
    const Vec2 left = r.quads[0].transform.apply({0, 0});
    // The 4x4 sprite sits at the origin and spans -2..2. Unflipped, local x 0 would land at -2 and
    // 4 at 2. The flip swaps them and leaves the covered area the same.
    EXPECT_FLOAT_EQ(left.x, 2) << "texture's left edge drawn at the right";
    EXPECT_FLOAT_EQ(r.quads[0].transform.apply({4, 0}).x, -2);
}

TEST_F(SceneGraph, EmptySpriteHasNoSizeAndDrawsNothing) {
    Sprite* s = Sprite::create();
    root->addChild(s);
    EXPECT_EQ(s->getContentSize(), (Size{0, 0}));
    EXPECT_TRUE(drawn().empty());
    // The content size comes from the texture, so it follows when one is set late.
    s->setTexture(test::solidTexture(8, 6, "late"));
    EXPECT_EQ(s->getContentSize(), (Size{8, 6}));
    EXPECT_EQ(s->getPictureName(), "late");
}

TEST_F(SceneGraph, FindsByNameTagAndDepth) {
    Node* a = Node::create();
    a->setName("a");
    // The third argument is the tag, after z 0.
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
    // The token can be asked after the node is gone without touching the node itself.
    std::weak_ptr<void> alive = child->lifeToken();
    root->addChild(child);
    EXPECT_EQ(child->getReferenceCount(), 2u) << "creator's autorelease + parent";
    // Takes away the creator's reference, leaving the parent's as the last, so the removal below
    // must free the child at once.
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
    // Without this drain the pool would still hold b, and it would outlive the removal.
    AutoreleasePool::shared().drain();
    root->removeAllChildren();
    EXPECT_TRUE(aliveB.expired());
    EXPECT_TRUE(root->getChildren().empty());
}

TEST_F(SceneGraph, RunningStateFollowsTheTree) {
    Scene* scene = Scene::create();
    scene->retain();
    // No director runs here, so the test enters the scene itself, and leaves it again before the
    // release.
    scene->onEnter();
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    EXPECT_FALSE(b->isRunning());
    scene->addChild(a);
    EXPECT_TRUE(b->isRunning());
    // Holds a, and through it b, so b can still be asked after the removal.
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
    // Put back before the checks, which shows that a layer takes its size when created and keeps
    // it. It is also static state that later tests would see.
    Layer::setDefaultSize({1024, 768});
    EXPECT_EQ(l->getContentSize(), (Size{768, 1024}));
    EXPECT_EQ(s->getContentSize(), (Size{768, 1024}));
}

}  // namespace
}  // namespace eng
