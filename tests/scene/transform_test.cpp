// Node transforms: bounding boxes under scale, rotation (clockwise), skew and
// anchors, and point conversions through nested nodes.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/core-support/recording_renderer.h"

namespace eng {
namespace {

// The tolerance of 1e-3 absorbs float rounding and the expected values that are written to three
// decimals, such as 53.033 for 75 / sqrt(2).
void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.getMinX(), want.getMinX(), 1e-3);
    EXPECT_NEAR(got.getMinY(), want.getMinY(), 1e-3);
    EXPECT_NEAR(got.size.width, want.size.width, 1e-3);
    EXPECT_NEAR(got.size.height, want.size.height, 1e-3);
}

struct BoxCase {
    const char* name;
    std::function<Node*()> make;
    Rect box;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BoxCase.
// A failing case then prints its name instead of raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

// A 100 x 50 sprite, anchored at its centre, at (200, 100).
Sprite* card() {
    Sprite* s = Sprite::createWithTexture(test::solidTexture(100, 50));
    // The position places the anchor, so the plain box starts half a size away from it: 200 - 50 =
    // 150 and 100 - 25 = 75.
    s->setPosition(200, 100);
    return s;
}

// Each entry holds a function instead of a node, because the table is filled before main runs
// while nodes are meant to live within one test, up to its drain.
const BoxCase kBoxes[] = {
    {"Plain", [] { return card(); }, {150, 75, 100, 50}},
    {"Scaled",
     [] {
         auto* s = card();
         // The anchor stays put while the box grows both ways: 200 wide from 200 - 100 = 100, and
         // 100 high from 100 - 50 = 50.
         s->setScale(2);
         return s;
     },
     {100, 50, 200, 100}},
    {"ScaledPerAxis",
     [] {
         auto* s = card();
         s->setScale(0.5f, 3);
         return s;
     },
     {175, 25, 50, 150}},
    {"MirroredByNegativeScale",
     [] {
         auto* s = card();
         // Left and right corners swap, yet the box must still start at the smaller x and have a
         // positive width.
         s->setScaleX(-1);
         return s;
     },
     {150, 75, 100, 50}},
    {"ScaleZeroIsAPoint",
     [] {
         auto* s = card();
         s->setScale(0);
         return s;
     },
     {200, 100, 0, 0}},
    {"Rotated90",
     [] {
         auto* s = card();
         s->setRotation(90);
         return s;
     },
     {175, 50, 50, 100}},
    {"Rotated45",
     [] {
         auto* s = card();
         // Half the extent is (50 + 25) * cos 45 = 53.033 on both axes, hence a square box around
         // the anchor.
         s->setRotation(45);
         return s;
     },
     {200 - 53.033f, 100 - 53.033f, 106.066f, 106.066f}},
    {"AnchorBottomLeft",
     [] {
         auto* s = card();
         s->setAnchorPoint({0, 0});
         return s;
     },
     {200, 100, 100, 50}},
    {"AnchorBottomMiddle",
     [] {
         auto* s = card();
         s->setAnchorPoint({0.5f, 0});
         return s;
     },
     {150, 100, 100, 50}},
    {"SkewX45AboutTheCentre",
     [] {
         auto* s = card();
         // Skew shifts x by y * tan 45. With y running from -25 to 25 about the anchor, each side
         // gains 25, so the width is 150 from x = 125.
         s->setSkewX(45);
         return s;
     },
     {125, 75, 150, 50}},
    {"SkewY45FromTheCorner",
     [] {
         auto* s = card();
         s->setAnchorPoint({0, 0});
         // The right edge, 100 from the anchor, rises by 100 * tan 45 = 100, which makes the
         // height 50 + 100 while the lower left corner stays.
         s->setSkewY(45);
         return s;
     },
     {200, 100, 100, 150}},
    // A rotation skew on one axis turns only that axis: x turns the y axis, y the x axis.
    {"RotationSkewXOnly",
     [] {
         auto* s = card();
         // The y axis lands on the x axis, so x spans 50 + 25 = 75 either side of the anchor and
         // the height collapses to 0.
         s->setRotationSkewX(90);
         return s;
     },
     {125, 100, 150, 0}},
    {"RotationSkewYOnly",
     [] {
         auto* s = card();
         s->setRotationSkewY(90);
         return s;
     },
     {200, 25, 0, 150}},
    {"RotationSkewsEqualAreARotation",
     [] {
         auto* s = card();
         s->setRotationSkewX(90);
         s->setRotationSkewY(90);
         return s;
     },
     {175, 50, 50, 100}},
    {"ParticleLikeSizelessNodeTurnedAndScaled",
     [] {
         auto* n = Node::create();
         n->setPosition(-4, 9);
         n->setRotation(33);
         n->setSkewX(20);
         n->setScale(2, 5);
         // Half of a zero size is still zero, so all corners coincide with the anchor and no turn,
         // skew or scale can move them off the position.
         n->setAnchorPoint({0.5f, 0.5f});
         return n;
     },
     {-4, 9, 0, 0}},
    {"PlainNodeIsItsPosition",
     [] {
         auto* n = Node::create();
         n->setPosition(30, 40);
         n->setScale(3);
         return n;
     },
     {30, 40, 0, 0}},
    {"LayerIsItsPosition",
     [] {
         auto* l = Layer::create();
         l->setPosition(5, 6);
         return l;
     },
     {5, 6, 0, 0}},
};

class BoundingBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoundingBox, InParentSpace) {
    Node* n = GetParam().make();
    expectRect(n->getBoundingBox(), GetParam().box);
    AutoreleasePool::shared().drain();
}

INSTANTIATE_TEST_SUITE_P(Shapes, BoundingBox, ::testing::ValuesIn(kBoxes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoundingBoxNesting, BoxStaysInTheParentsSpace) {
    Node* grand = Node::create();
    grand->setScale(5);
    // Neither the scale nor the offset of the parent may leak into the box, which would otherwise
    // start near 1750.
    grand->setPosition(1000, 1000);
    Sprite* s = card();
    grand->addChild(s);
    expectRect(s->getBoundingBox(), {150, 75, 100, 50});
    AutoreleasePool::shared().drain();
}

struct HitCase {
    Vec2 point;
    bool inside;
};

TEST(BoundingBoxHits, EdgesAndCornersCount) {
    const Rect box = card()->getBoundingBox();
    // The box spans x 150 to 250 and y 75 to 125, with both limits included, so the misses lie
    // just 0.1 outside.
    const HitCase hits[] = {{{150, 75}, true},  {{250, 125}, true},     {{150, 100}, true},
                            {{200, 125}, true}, {{149.9f, 100}, false}, {{200, 125.1f}, false}};
    for (const auto& h : hits)
        EXPECT_EQ(box.containsPoint(h.point), h.inside) << h.point.x << "," << h.point.y;
    EXPECT_TRUE(box.intersectsRect({250, 125, 10, 10})) << "touching corners overlap";
    EXPECT_TRUE(box.intersectsRect({0, 0, 150, 75}));
    EXPECT_FALSE(box.intersectsRect({250.5f, 0, 10, 200}));
    AutoreleasePool::shared().drain();
}

struct ConvertCase {
    const char* name;
    std::function<Node*(Node* root)> build;  // returns the inner node
    // A point in the inner node's own space. Its counterpart below is in world space, which equals
    // the root's space because the root is never moved.
    Vec2 local;
    Vec2 world;
};

void PrintTo(const ConvertCase& c, std::ostream* os) {
    *os << c.name;
}

Node* nodeAt(Node* parent, Vec2 p) {
    Node* n = Node::create();
    n->setPosition(p);
    parent->addChild(n);
    return n;
}

const ConvertCase kConversions[] = {
    {"Translated",
     [](Node* r) {
         return nodeAt(nodeAt(r, {100, 100}), {10, 5});
     },
     {1, 1},
     {111, 106}},
    {"ParentScaled",
     [](Node* r) {
         Node* p = nodeAt(r, {100, 100});
         // The child's offset and the local point are both scaled: 100 + 2 * (10 + 1) = 122 and
         // 100 + 2 * (5 + 1) = 112.
         p->setScale(2);
         return nodeAt(p, {10, 5});
     },
     {1, 1},
     {122, 112}},
    {"ParentTurnedClockwise",
     [](Node* r) {
         Node* p = nodeAt(r, {100, 100});
         // A clockwise quarter turn carries (10, 0) to (0, -10), hence y = 100 - 10.
         p->setRotation(90);
         return nodeAt(p, {10, 0});
     },
     {0, 0},
     {100, 90}},
    {"ParentSkewed",
     [](Node* r) {
         Node* p = nodeAt(r, {100, 100});
         p->setSkewX(45);
         return nodeAt(p, {0, 10});
     },
     {0, 0},
     {110, 110}},
    {"ParentAnchoredAtItsCentre",
     [](Node* r) {
         Node* p = nodeAt(r, {100, 100});
         p->setContentSize({100, 100});
         // Children are placed from the parent's lower left corner, not from its anchor, so the
         // child's origin is at 100 - 50 = 50.
         p->setAnchorPoint({0.5f, 0.5f});
         return nodeAt(p, {0, 0});
     },
     {0, 0},
     {50, 50}},
    {"LayerScalesAboutTheWindowCentre",
     [](Node* r) {
         Layer* l = Layer::create();
         // With the window centre at (512, 384), the child goes to 512 + 2 * (10 - 512) = -492 and
         // 384 + 2 * (10 - 384) = -364.
         l->setScale(2);
         r->addChild(l);
         return nodeAt(l, {10, 10});
     },
     {0, 0},
     {-492, -364}},
    {"ThreeLevels",
     [](Node* r) {
         Node* a = nodeAt(r, {100, 0});
         // From the inside out: 1 + 1 = 2, times 3 is 6, plus 10 is 16. The turn then carries (16,
         // 0) to (0, 16), and the offset gives (100, 16).
         a->setRotation(-90);  // counter-clockwise
         Node* b = nodeAt(a, {10, 0});
         b->setScale(3);
         return nodeAt(b, {1, 0});
     },
     {1, 0},
     {100, 16}},
};

class Conversion : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(Conversion, WorldAndBack) {
    const ConvertCase& c = GetParam();
    Node* root = Node::create();
    Node* inner = c.build(root);
    const Vec2 w = inner->convertToWorldSpace(c.local);
    EXPECT_NEAR(w.x, c.world.x, 1e-3);
    EXPECT_NEAR(w.y, c.world.y, 1e-3);
    // Converting the expected world point instead of w keeps the two directions independent, so
    // matching errors cannot cancel out.
    const Vec2 back = inner->convertToNodeSpace(c.world);
    EXPECT_NEAR(back.x, c.local.x, 1e-3);
    EXPECT_NEAR(back.y, c.local.y, 1e-3);
    AutoreleasePool::shared().drain();
}

INSTANTIATE_TEST_SUITE_P(Trees, Conversion, ::testing::ValuesIn(kConversions),
                         [](const auto& info) { return std::string(info.param.name); });

// A zero scale on the node or on its parent leaves a transform without an inverse. The conversion
// must still give a point that fails a hit test.
TEST(ConversionFlat, ANodeScaledToNothingContainsNoPoint) {
    struct Case {
        const char* name;
        float sx, sy, parentScale;
    };
    const Case cases[] = {
        {"both axes", 0, 0, 1}, {"x only", 0, 1, 1}, {"y only", 1, 0, 1}, {"parent", 1, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        parent->setScale(c.parentScale);
        Sprite* s = card();
        s->setScale(c.sx, c.sy);
        parent->addChild(s);
        const Rect content{0, 0, 100, 50};
        // Falling back to the origin or to the unchanged input would be caught here: (0, 0) and
        // (10, 10) both lie within the content rectangle, whose edges count as inside.
        for (Vec2 world : {Vec2{10, 10}, Vec2{200, 100}, Vec2{0, 0}})
            EXPECT_FALSE(content.containsPoint(s->convertToNodeSpace(world))) << world.x << "," << world.y;
        AutoreleasePool::shared().drain();
    }
}

TEST(ConversionAR, MeasuresFromTheAnchor) {
    Sprite* s = card();
    // The point is (60, 25) from the sprite's lower left corner; taking off the anchor at (50, 25)
    // leaves (10, 0).
    const Vec2 p = s->convertToNodeSpaceAR({210, 100});
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
    AutoreleasePool::shared().drain();
}

}  // namespace
}  // namespace eng
