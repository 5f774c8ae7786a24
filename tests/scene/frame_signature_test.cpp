// The frame signature: a scene recorded twice unchanged compares equal; any
// change to what it draws makes it differ.
#include "engine/scene/frame_signature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/scene/texture_damage.h"
#include "tests/core-support/recording_renderer.h"

namespace eng {
namespace {

// Checks a recorder that takes a renderer's place in a scene visit and keeps what would have been
// drawn. The fixture builds a root with two overlapping sprites, and record() walks that tree into
// a new signature, so a test records, changes a node or texture, records again and compares the
// two. sameAs() answers whether the frames match, while damageSince() answers where they differ,
// as one box or as several rectangles, and returns false when it cannot tell. Tests that loop over
// cases rebuild the fixture by hand, so one case's change cannot leak into the next.
struct FrameSignatureTest : ::testing::Test {
    Node* root = nullptr;
    Sprite* a = nullptr;
    Sprite* b = nullptr;
    std::shared_ptr<Texture> canvas;
    void SetUp() override {
        root = Node::create();
        // create() leaves its reference to the autorelease pool, so the test takes its own and
        // gives it back in TearDown(). The sprites need none, because their parent owns them.
        root->retain();
        a = Sprite::createWithTexture(test::solidTexture(4, 4, "a"));
        a->setPosition(10, 10);
        root->addChild(a);
        // A private copy, since tests raise its revision. The copy would carry its source's
        // serial, and TextureDamage files its notes by serial, so a new one keeps this canvas's
        // notes apart from other textures'.
        auto t = std::make_shared<Texture>(*test::solidTexture(8, 8, "canvas"));
        t->serial = nextTextureSerial();
        canvas = t;
        b = Sprite::createWithTexture(canvas);
        b->setPosition(12, 12);
        root->addChild(b);
    }
    // Root loses the test's reference first and the pool's at the drain, which frees the tree
    // before the next SetUp().
    void TearDown() override {
        root->release();
        AutoreleasePool::shared().drain();
    }
    // Returned by value, so a test can hold several recordings side by side while the tree goes on
    // changing.
    FrameSignature record() {
        FrameSignature s;
        s.beginFrame();
        root->visit(s);
        s.endFrame();
        return s;
    }
};

TEST_F(FrameSignatureTest, AnUnchangedSceneRecordsTheSameFrame) {
    FrameSignature first = record();
    // One entry per sprite: the plain root node draws nothing.
    EXPECT_EQ(first.size(), 2u);
    EXPECT_TRUE(first.sameAs(record()));
    EXPECT_TRUE(FrameSignature().sameAs(FrameSignature())) << "two empty frames";
}

TEST_F(FrameSignatureTest, EveryChangeToWhatIsDrawnMakesItDiffer) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // The lambdas reach a, b, canvas and root through the fixture, not through copied pointers.
    // They therefore act on the nodes of the latest SetUp(), even though the table is built before
    // the loop rebuilds the tree.
    const std::vector<Case> cases = {
        {"moved", [&] { a->setPosition(10.5f, 10); }},
        {"scaled", [&] { a->setScale(1.01f); }},
        {"turned", [&] { a->setRotation(3); }},
        {"faded", [&] { a->setOpacity(254); }},
        {"tinted",
         [&] {
             a->setColor({255, 0, 0});
         }},
        {"hidden", [&] { a->setVisible(false); }},
        {"reordered", [&] { a->setLocalZOrder(5); }},
        {"flipped", [&] { a->setFlippedX(true); }},
        {"blend", [&] { a->setBlendFunc(BlendFunc::additive()); }},
        {"re-pictured", [&] { a->setTexture(test::solidTexture(4, 4, "other")); }},
        {"drawn into", [&] { ++canvas->revision; }},
        {"child added", [&] { a->addChild(Sprite::createWithTexture(test::solidTexture(2, 2))); }},
        {"child removed", [&] { b->removeFromParent(); }},
        {"parent moved", [&] { root->setPosition(1, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Frees the tree built for the previous case, or by the framework for the first one. The
        // framework's own TearDown() then frees the last.
        TearDown();
        SetUp();
        FrameSignature before = record();
        c.change();
        EXPECT_FALSE(before.sameAs(record()));
    }
}

TEST_F(FrameSignatureTest, ClipsCountAndCommandsNeverCompareEqual) {
    FrameSignature clipped;
    clipped.beginFrame();
    // The clip covers both sprites and the quads are the same as in record(), so the clip alone
    // has to make the frames differ.
    clipped.pushClip({0, 0, 100, 100});
    root->visit(clipped);
    clipped.popClip();
    EXPECT_FALSE(clipped.sameAs(record()));

    bool ran = false;
    FrameSignature command;
    command.beginFrame();
    command.addCommand([&] { ran = true; });
    EXPECT_FALSE(ran) << "recorded, not run";
    // Even compared with itself the frame counts as changed, so a frame holding a command is never
    // taken for an unchanged one.
    EXPECT_FALSE(command.sameAs(command)) << "what a command draws is unknown";
    command.beginFrame();
    EXPECT_TRUE(command.sameAs(FrameSignature())) << "a new frame forgets it";
}

TEST_F(FrameSignatureTest, DamageHoldsTheChangedQuadsOldAndNewPlaces) {
    // Moves b out of the way: at (12, 12) it overlaps a, and the box around a's change would cover
    // part of it.
    b->setPosition(200, 200);
    FrameSignature before = record();
    a->setPosition(40, 10);  // 4x4 at (8..12, 8..12) before, (38..42, 8..12) now
    Rect damage;
    ASSERT_TRUE(record().damageSince(before, damage));
    for (Vec2 p : {Vec2{8, 8}, Vec2{12, 12}, Vec2{38, 8}, Vec2{42, 12}}) EXPECT_TRUE(damage.containsPoint(p));
    // The old quad starts at 8 and the new one ends at 42, so 6 and 44 ask for at least two units
    // of margin on each side.
    EXPECT_LE(damage.getMinX(), 6) << "a margin for filtering";
    EXPECT_GE(damage.getMaxX(), 44);
    EXPECT_FALSE(damage.containsPoint({200, 200})) << "the sprite that stayed is not damage";

    // True with an empty box means the frames were compared and match. False is kept for frames
    // that cannot be compared, as in the next test.
    ASSERT_TRUE(before.damageSince(before, damage));
    EXPECT_EQ(damage.size.width, 0) << "nothing changed, nothing damaged";
}

TEST_F(FrameSignatureTest, NoDamageIsToldWhenTheFramesCannotBeMatched) {
    FrameSignature before = record();
    Rect damage;
    FrameSignature clip;
    clip.beginFrame();
    root->visit(clip);
    // Pushed after the quads and popped at once, this clip encloses nothing, yet the sequence of
    // clips no longer matches and the comparison is given up.
    clip.pushClip({0, 0, 50, 50});
    clip.popClip();
    EXPECT_FALSE(clip.damageSince(before, damage)) << "a clip more";

    FrameSignature clipped, moved;
    // The pairs hold pointers, so the loop records into the two signatures themselves. Both get
    // the same quads and differ only in the clip's x, 0 against 1.
    for (auto [s, x] : {std::pair{&clipped, 0.0f}, std::pair{&moved, 1.0f}}) {
        s->beginFrame();
        s->pushClip({x, 0, 50, 50});
        root->visit(*s);
        s->popClip();
    }
    EXPECT_FALSE(moved.damageSince(clipped, damage)) << "a clip that moved";

    // Both frames have the same quads and one command in the same place. That is still no match,
    // since two commands cannot be compared.
    FrameSignature command = record();
    command.addCommand([] {});
    FrameSignature command2 = record();
    command2.addCommand([] {});
    EXPECT_FALSE(command2.damageSince(command, damage)) << "a command";
}

TEST_F(FrameSignatureTest, AddedAndRemovedQuadsAreDamageAlone) {
    b->setPosition(200, 200);
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<Vec2> damaged, kept;
    };
    // Declared ahead of the table because the lambdas capture it by reference.
    Sprite* extra = nullptr;
    const std::vector<Case> cases = {
        {"added on top",
         [&] {
             extra = Sprite::createWithTexture(test::solidTexture(4, 4, "extra"));
             extra->setPosition(100, 100);
             root->addChild(extra);
         },
         {{98, 98}, {102, 102}},
         {{10, 10}, {200, 200}}},
        {"added under the others",
         [&] {
             extra = Sprite::createWithTexture(test::solidTexture(4, 4, "extra"));
             extra->setPosition(100, 100);
             // At z -1 the new quad is drawn first and moves a and b one place down the list.
             // Neither may count as damage, so quads cannot be matched by their index alone.
             root->addChild(extra, -1);
         },
         {{98, 98}, {102, 102}},
         {{10, 10}, {200, 200}}},
        {"removed", [&] { b->removeFromParent(); }, {{196, 196}, {204, 204}}, {{10, 10}}},
        {"one removed, another moved",
         [&] {
             // Here a leaves (10, 10) while b goes from (200, 200) to (300, 300). The point (250,
             // 250) lies between b's two places and must stay clean, so those cannot be merged
             // into one box.
             a->removeFromParent();
             b->setPosition(300, 300);
         },
         {{10, 10}, {200, 200}, {300, 300}},
         {{100, 100}, {250, 250}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // SetUp() has put b back at (12, 12), on top of a, where damage to one would touch the
        // other.
        b->setPosition(200, 200);
        FrameSignature before = record();
        c.change();
        std::vector<Rect> damage;
        // This overload clips to the given frame and fills a list of rectangles, where the other
        // one gives a single box.
        ASSERT_TRUE(record().damageSince(before, Rect(0, 0, 1024, 768), damage));
        auto inDamage = [&](Vec2 p) {
            return std::any_of(damage.begin(), damage.end(),
                               [&](const Rect& r) { return r.containsPoint(p); });
        };
        for (Vec2 p : c.damaged) EXPECT_TRUE(inDamage(p)) << p.x << "," << p.y;
        for (Vec2 p : c.kept) EXPECT_FALSE(inDamage(p)) << p.x << "," << p.y;
    }
}

TEST_F(FrameSignatureTest, DistantChangesAreSeparateRectangles) {
    b->setPosition(700, 500);
    FrameSignature before = record();
    // The sprite a covers x 8..12 and then 18..22, and b covers y 496..504 and then 516..524. Each
    // sprite's old and new places are near enough to share a box, but the two sprites are not,
    // which gives two rectangles.
    a->setPosition(20, 10);
    b->setPosition(700, 520);
    std::vector<Rect> damage;
    ASSERT_TRUE(record().damageSince(before, Rect(0, 0, 1024, 768), damage));
    ASSERT_EQ(damage.size(), 2u);
    // Either rectangle may hold the point, so the test does not depend on their order.
    for (Vec2 p : {Vec2{8, 8}, Vec2{22, 12}, Vec2{696, 496}, Vec2{704, 524}})
        EXPECT_TRUE(damage[0].containsPoint(p) || damage[1].containsPoint(p)) << p.x << "," << p.y;
    for (const Rect& r : damage) EXPECT_FALSE(r.containsPoint({350, 250})) << "nothing between them";

    Rect box;
    ASSERT_TRUE(record().damageSince(before, box));
    EXPECT_TRUE(box.containsPoint({8, 8}) && box.containsPoint({704, 524})) << "the one box holds both";
}

TEST_F(FrameSignatureTest, ACanvasDrawnIntoIsDamagedWhereTheDrawingWent) {
    // The canvas: 8x8 texels shown at (8..16, 8..16), its top-left texels at the top left.
    FrameSignature before = record();
    // The revision goes up before the note, because a note is filed under the revision the texture
    // has at that moment.
    ++canvas->revision;
    // Texel rows count from the top while the scene's y points up, so texels (0..2, 0..2) land at
    // x 8..10 and y 14..16.
    TextureDamage::shared().note(*canvas, {0, 0, 2, 2});
    std::vector<Rect> damage;
    ASSERT_TRUE(record().damageSince(before, Rect(0, 0, 1024, 768), damage));
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_TRUE(damage[0].containsPoint({8.5f, 15.5f})) << "the drawn texels";
    EXPECT_FALSE(damage[0].containsPoint({15, 9})) << "the far corner of the canvas";
    EXPECT_LE(damage[0].getMinX(), 8 - 2);

    // Drawn into without saying where: all of it.
    FrameSignature noted = record();
    // With no note for this revision the log cannot say what changed, so the sprite's whole quad
    // is damaged.
    ++canvas->revision;
    ASSERT_TRUE(record().damageSince(noted, Rect(0, 0, 1024, 768), damage));
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_TRUE(damage[0].containsPoint({15, 9}) && damage[0].containsPoint({8.5f, 15.5f}));

    // Moved while drawn into: the old and new places, whole.
    FrameSignature still = record();
    ++canvas->revision;
    TextureDamage::shared().note(*canvas, {0, 0, 1, 1});
    // The quad goes from x 8..16 to 36..44. The one noted texel no longer limits the damage: (15,
    // 9) and (43, 9) are far from it in the old and new places.
    b->setPosition(40, 12);
    ASSERT_TRUE(record().damageSince(still, Rect(0, 0, 1024, 768), damage));
    for (Vec2 p : {Vec2{15, 9}, Vec2{43, 9}}) {
        EXPECT_TRUE(std::any_of(damage.begin(), damage.end(), [&](const Rect& r) {
            return r.containsPoint(p);
        })) << p.x;
    }
}

TEST_F(FrameSignatureTest, SwapExchangesTheRecordedFrames) {
    FrameSignature shown = record();
    a->setPosition(0, 0);
    FrameSignature wanted = record();
    // A second recording of the moved scene serves as the reference, since swap() changes both of
    // the others.
    FrameSignature moved = record();
    shown.swap(wanted);
    EXPECT_TRUE(shown.sameAs(moved));
    EXPECT_FALSE(wanted.sameAs(moved));
}

}  // namespace
}  // namespace eng
