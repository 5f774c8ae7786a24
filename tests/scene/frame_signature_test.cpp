// The frame signature: a scene recorded twice unchanged compares equal; any
// change to what it draws makes it differ.
#include "engine/scene/frame_signature.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/core-support/recording_renderer.h"

namespace eng {
namespace {

struct FrameSignatureTest : ::testing::Test {
    Node* root = nullptr;
    Sprite* a = nullptr;
    Sprite* b = nullptr;
    std::shared_ptr<Texture> canvas;
    void SetUp() override {
        root = Node::create();
        root->retain();
        a = Sprite::createWithTexture(test::solidTexture(4, 4, "a"));
        a->setPosition(10, 10);
        root->addChild(a);
        auto t = std::make_shared<Texture>(*test::solidTexture(8, 8, "canvas"));
        t->serial = nextTextureSerial();
        canvas = t;
        b = Sprite::createWithTexture(canvas);
        b->setPosition(12, 12);
        root->addChild(b);
    }
    void TearDown() override {
        root->release();
        AutoreleasePool::shared().drain();
    }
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
    EXPECT_EQ(first.size(), 2u);
    EXPECT_TRUE(first.sameAs(record()));
    EXPECT_TRUE(FrameSignature().sameAs(FrameSignature())) << "two empty frames";
}

TEST_F(FrameSignatureTest, EveryChangeToWhatIsDrawnMakesItDiffer) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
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
    clipped.pushClip({0, 0, 100, 100});
    root->visit(clipped);
    clipped.popClip();
    EXPECT_FALSE(clipped.sameAs(record()));

    bool ran = false;
    FrameSignature command;
    command.beginFrame();
    command.addCommand([&] { ran = true; });
    EXPECT_FALSE(ran) << "recorded, not run";
    EXPECT_FALSE(command.sameAs(command)) << "what a command draws is unknown";
    command.beginFrame();
    EXPECT_TRUE(command.sameAs(FrameSignature())) << "a new frame forgets it";
}

TEST_F(FrameSignatureTest, DamageHoldsTheChangedQuadsOldAndNewPlaces) {
    b->setPosition(200, 200);
    FrameSignature before = record();
    a->setPosition(40, 10);  // 4x4 at (8..12, 8..12) before, (38..42, 8..12) now
    Rect damage;
    ASSERT_TRUE(record().damageSince(before, damage));
    for (Vec2 p : {Vec2{8, 8}, Vec2{12, 12}, Vec2{38, 8}, Vec2{42, 12}}) EXPECT_TRUE(damage.containsPoint(p));
    EXPECT_LE(damage.getMinX(), 6) << "a margin for filtering";
    EXPECT_GE(damage.getMaxX(), 44);
    EXPECT_FALSE(damage.containsPoint({200, 200})) << "the sprite that stayed is not damage";

    ASSERT_TRUE(before.damageSince(before, damage));
    EXPECT_EQ(damage.size.width, 0) << "nothing changed, nothing damaged";
}

TEST_F(FrameSignatureTest, NoDamageIsToldWhenTheFramesCannotBeMatched) {
    FrameSignature before = record();
    Rect damage;
    a->addChild(Sprite::createWithTexture(test::solidTexture(2, 2)));
    EXPECT_FALSE(record().damageSince(before, damage)) << "a quad more";

    FrameSignature clipped, moved;
    for (auto [s, x] : {std::pair{&clipped, 0.0f}, std::pair{&moved, 1.0f}}) {
        s->beginFrame();
        s->pushClip({x, 0, 50, 50});
        root->visit(*s);
        s->popClip();
    }
    EXPECT_FALSE(moved.damageSince(clipped, damage)) << "a clip that moved";

    FrameSignature command = record();
    command.addCommand([] {});
    FrameSignature command2 = record();
    command2.addCommand([] {});
    EXPECT_FALSE(command2.damageSince(command, damage)) << "a command";
}

TEST_F(FrameSignatureTest, SwapExchangesTheRecordedFrames) {
    FrameSignature shown = record();
    a->setPosition(0, 0);
    FrameSignature wanted = record();
    FrameSignature moved = record();
    shown.swap(wanted);
    EXPECT_TRUE(shown.sameAs(moved));
    EXPECT_FALSE(wanted.sameAs(moved));
}

}  // namespace
}  // namespace eng
