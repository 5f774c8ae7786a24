// The log of what each revision of a texture changed: the union of the
// boxes between two revisions, and no answer once a revision is missing.
#include "engine/scene/texture_damage.h"

#include <gtest/gtest.h>

#include <array>

namespace eng {
namespace {

// Checks the log that turns a span of texture revisions into one box of changed texels. Drawing
// raises the texture's revision and then notes a box under its serial, and between() joins the
// boxes after `from` up to and including `to`. It returns false when a revision in that span has
// no note.
std::array<int, 4> corners(const TexelBox& b) {
    return {b.x0, b.y0, b.x1, b.y1};
}

struct TextureDamageTest : ::testing::Test {
    TextureDamage log;
    Texture canvas;
    void SetUp() override {
        canvas.width = 64;
        canvas.height = 32;
        canvas.pixels().assign(64 * 32, 0);
    }
    // Raises the revision first, since note() files the box under the current one.
    void draw(TexelBox b) {
        ++canvas.revision;
        log.note(canvas, b);
    }
};

TEST_F(TextureDamageTest, TheBoxesBetweenTwoRevisionsAreJoined) {
    draw({0, 0, 4, 4});      // revision 1
    draw({10, 20, 12, 30});  // 2
    draw({50, 5, 90, 8});    // 3, clipped to the texture
    struct Case {
        uint64_t from, to;
        std::array<int, 4> box;
    };
    // From 0 to 3 the union reaches x 64, where the third box was cut, and y 30 from the second.
    // From 1 to 2 only revision 2's box counts, and 3 to 3 is known and empty.
    const Case cases[] = {
        {0, 1, {0, 0, 4, 4}},   {0, 3, {0, 0, 64, 30}}, {1, 2, {10, 20, 12, 30}},
        {2, 3, {50, 5, 64, 8}}, {3, 3, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TexelBox b;
        ASSERT_TRUE(log.between(canvas.serial, c.from, c.to, b)) << c.from << ".." << c.to;
        EXPECT_EQ(corners(b), c.box) << c.from << ".." << c.to;
    }
}

TEST_F(TextureDamageTest, AnyRevisionNotNotedMakesItUnknown) {
    draw({0, 0, 4, 4});
    ++canvas.revision;  // changed by someone who said nothing
    draw({8, 8, 9, 9});
    TexelBox b;
    EXPECT_TRUE(log.between(canvas.serial, 0, 1, b));
    // Both this span and 1 to 3 cross the silent revision 2. From 2 to 3 only revision 3's note is
    // needed, so that one is answered.
    EXPECT_FALSE(log.between(canvas.serial, 0, 3, b));
    EXPECT_FALSE(log.between(canvas.serial, 1, 3, b));
    EXPECT_TRUE(log.between(canvas.serial, 2, 3, b));
    EXPECT_FALSE(log.between(canvas.serial, 3, 4, b)) << "not drawn yet";
    EXPECT_FALSE(log.between(canvas.serial, 3, 2, b)) << "backwards";
    EXPECT_FALSE(log.between(canvas.serial + 1000, 0, 1, b)) << "another texture";

    // Pushes revision 3 out of the log. The silent revision 2 is not part of the span asked for
    // next, so only age can make it fail.
    for (size_t i = 0; i < TextureDamage::kKeptRevisions + 10; ++i) draw({1, 1, 2, 2});
    EXPECT_FALSE(log.between(canvas.serial, 2, canvas.revision, b)) << "too old to be kept";
    EXPECT_TRUE(log.between(canvas.serial, canvas.revision - 10, canvas.revision, b));
}

TEST_F(TextureDamageTest, ACopySharingTheSerialAddsItsBoxes) {
    draw({0, 0, 4, 4});
    Texture copy = canvas;
    // Both reach revision 2 under one serial, so the second note must widen the first, not replace
    // it.
    ++canvas.revision, ++copy.revision;
    log.note(canvas, {0, 0, 1, 1});
    log.note(copy, {30, 20, 31, 21});
    TexelBox b;
    ASSERT_TRUE(log.between(canvas.serial, 1, 2, b));
    EXPECT_EQ(corners(b), (std::array{0, 0, 31, 21}));
}

}  // namespace
}  // namespace eng
