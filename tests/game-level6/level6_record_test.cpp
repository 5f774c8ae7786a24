// The pizza rebuilt from the record: one raw and one baked topping per entry,
// tagged 501 + i, and the entries that cannot be rebuilt skipped.
#include "engine/base/log.h"
#include "level6_fixture.h"

namespace level6test {
namespace {

// Each kind from 1 to 7 appears once, with its own place and turn, so a mixed-up entry shows.
// Tests take the first n entries, so the order matters.
const std::vector<Topping> kSeven = {
    {1, 10, {100, 200}},  {2, 45.5f, {210, 300}}, {3, 90, {300, 120}},  {4, 180, {205, 205}},
    {5, 270, {150, 320}}, {6, 300, {260, 90}},    {7, 360, {330, 240}},
};

// The parameter is the number of leading kSeven entries put in the record.
class RecordSize : public Level6Test, public ::testing::WithParamInterface<size_t> {};

TEST_P(RecordSize, BuildsOneRawAndOneBakedToppingPerEntry) {
    const size_t n = GetParam();
    // The record is filled before start(), since the toppings are expected as soon as the level
    // has started. A size of 0 leaves the record empty.
    fillRecord({kSeven.begin(), kSeven.begin() + static_cast<long>(n)});
    start();
    ASSERT_EQ(raw()->getChildren().size(), n);
    ASSERT_EQ(baked()->getChildren().size(), n);
    for (size_t i = 0; i < n; ++i) {
        // Tags follow the entry's index, not its kind: with three entries they are 501, 502 and
        // 503, and the check after the loop expects nothing at 504.
        const int tag = Level_6::kToppingTag + static_cast<int>(i);
        auto* r = dynamic_cast<Sprite*>(raw()->getChildByTag(tag));
        auto* b = dynamic_cast<Sprite*>(baked()->getChildByTag(tag));
        ASSERT_NE(r, nullptr) << tag;
        ASSERT_NE(b, nullptr) << tag;
        const std::string kind = std::to_string(kSeven[i].kind);
        EXPECT_EQ(r->getPictureName(), "Dec_Use_" + kind + ".png");
        EXPECT_EQ(b->getPictureName(), "Back_Use_" + kind + ".png");
        for (Sprite* s : {r, b}) {
            EXPECT_EQ(s->getPosition(), kSeven[i].pos) << tag;
            EXPECT_FLOAT_EQ(s->getRotation(), kSeven[i].rotation) << tag;
        }
        EXPECT_EQ(r->getOpacity(), 255);
        EXPECT_EQ(b->getOpacity(), 0);
    }
    EXPECT_EQ(raw()->getChildByTag(Level_6::kToppingTag + static_cast<int>(n)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Entries, RecordSize, ::testing::Values(0u, 1u, 3u, 7u));

// Both entries are kind 4, so only the index-based tags 501 and 502 tell them apart.
TEST_F(Level6Test, TheSameKindTwiceGivesTwoToppingsEachInItsOwnPlace) {
    fillRecord({{4, 30, {120, 150}}, {4, 200, {280, 260}}});
    start();
    const Sprite* a = dynamic_cast<Sprite*>(baked()->getChildByTag(501));
    const Sprite* b = dynamic_cast<Sprite*>(baked()->getChildByTag(502));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getPictureName(), b->getPictureName());
    EXPECT_EQ(a->getPosition(), (Vec2{120, 150}));
    EXPECT_EQ(b->getPosition(), (Vec2{280, 260}));
    EXPECT_FLOAT_EQ(b->getRotation(), 200);
}

// Kinds 0 and 9 are the entries to be skipped, each with one log line. The raw topping is left out
// along with the baked one, so the two pizzas keep matching.
TEST_F(Level6Test, AToppingWithoutABakedPictureIsLoggedAndSkipped) {
    fillRecord({{2, 20, {100, 100}}, {0, 30, {200, 200}}, {9, 40, {250, 250}}, {5, 50, {300, 300}}});
    eng::LogCapture log;
    start();
    size_t nulls = 0;
    for (const std::string& line : log.lines()) nulls += line == "Item Null";
    EXPECT_EQ(nulls, 2u);
    EXPECT_EQ(raw()->getChildren().size(), 2u);
    EXPECT_EQ(baked()->getChildren().size(), 2u);
    // The others keep the tags of their own entries.
    EXPECT_NE(baked()->getChildByTag(501), nullptr);
    // Kind 5 is the fourth entry and keeps 504, although only two toppings are built; skipped
    // entries leave gaps in the tags.
    EXPECT_NE(baked()->getChildByTag(504), nullptr);
    EXPECT_NE(raw()->getChildByTag(504), nullptr);
}

TEST_F(Level6Test, ARecordOfUnevenListsBuildsOnlyWholeEntries) {
    fillRecord({{1, 10, {100, 100}}, {2, 20, {200, 200}}});
    // The lists now hold three kinds but two turns and two places, so the third entry must be
    // dropped without reading past the shorter lists.
    Topings.push_back(3);  // a kind without rotation or place
    eng::LogCapture log;
    start();
    EXPECT_TRUE(log.contains("Item Null"));
    EXPECT_EQ(baked()->getChildren().size(), 2u);
    EXPECT_EQ(baked()->getChildByTag(503), nullptr);
    // The oven still bakes what was built.
    h().stepSeconds(0.6f);
    // The 0.6 s before this tap is needed because the switch ignores touches during the opening.
    tapOn();
    h().stepSeconds(7.0f);
    EXPECT_EQ(baked()->getChildByTag(502)->getOpacity(), 255);
}

TEST_F(Level6Test, BakingFadesInEveryBakedToppingAndThePizzaOverTheRawOne) {
    fillRecord({kSeven.begin(), kSeven.begin() + 3});
    ASSERT_NO_FATAL_FAILURE(toCold());
    tapOn();
    h().stepSeconds(0.1f);
    // The fade is not visible yet 0.1 s in; the next sample, at 3.1 s, falls in the middle of it.
    for (int tag = 501; tag <= 503; ++tag) EXPECT_EQ(baked()->getChildByTag(tag)->getOpacity(), 0) << tag;
    h().stepSeconds(3.0f);
    for (int tag = 501; tag <= 503; ++tag) {
        EXPECT_GT(baked()->getChildByTag(tag)->getOpacity(), 0) << tag;
        EXPECT_LT(baked()->getChildByTag(tag)->getOpacity(), 255) << tag;
    }
    h().stepSeconds(3.8f);  // 6.9 s in: all fully baked
    for (int tag = 501; tag <= 503; ++tag) EXPECT_EQ(baked()->getChildByTag(tag)->getOpacity(), 255) << tag;
    // Pizza and toppings are opaque by 6.9 s, ahead of the 8.5 s at which the switch-off button
    // reacts.
    EXPECT_EQ(baked()->getOpacity(), 255);
    // The raw pizza stays beneath, untouched.
    for (int tag = 501; tag <= 503; ++tag) EXPECT_EQ(raw()->getChildByTag(tag)->getOpacity(), 255) << tag;
}

}  // namespace
}  // namespace level6test
