// Placing toppings: where a tap places one and where not, what each topping
// looks like and what the record keeps of it.
#include <filesystem>
#include <set>

#include "HitDetectHelper.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "level5_fixture.h"

namespace level5test {
namespace {

namespace fs = std::filesystem;

TEST_F(Level5Test, ATapBeforeAnyKindIsChosenPlacesNothing) {
    Level_5* l = arrive();
    h().tap(onPizza(0));
    h().tap(onPizza(1));
    EXPECT_EQ(toppingsOnPizza(), 0u);
    EXPECT_EQ(l->toppingCount(), 0);
    EXPECT_TRUE(Topings.empty());
    EXPECT_EQ(plays("Pimple_Rem.mp3"), 0u);
}

struct MissCase {
    const char* what;
    Vec2 point;
};

TEST_F(Level5Test, TapsOnTransparentCornersOrBesideThePizzaPlaceNothing) {
    Level_5* l = arrive();
    choose(4);
    // The pizza picture is 460 square around (512, 419); its disc leaves the corners clear.
    const MissCase misses[] = {{"lower left corner", {290, 197}},
                               {"upper right corner", {735, 642}},
                               {"upper left corner", {292, 640}},
                               {"beside, right", {850, 419}},
                               {"above", {512, 700}},
                               {"on the empty panel", {75, 160}}};
    for (const MissCase& m : misses) {
        h().tap(m.point);
        EXPECT_EQ(toppingsOnPizza(), 0u) << m.what;
    }
    EXPECT_EQ(l->toppingCount(), 0);
    EXPECT_TRUE(Topings.empty());
    EXPECT_EQ(plays("Pimple_Rem.mp3"), 0u);
    EXPECT_TRUE(sprite("Hint_Hand")->isVisible());

    h().tap(onPizza(0));
    EXPECT_EQ(toppingsOnPizza(), 1u);
    EXPECT_EQ(plays("Pimple_Rem.mp3"), 1u);
    EXPECT_FALSE(sprite("Hint_Hand")->isVisible());
}

TEST_F(Level5Test, EachToppingIsAChildOfThePizzaAndAnEntryOfTheRecord) {
    arrive();
    decorate({1, 1, 3, 2, 2});
    ASSERT_EQ(toppingsOnPizza(), 5u);
    ASSERT_EQ(Topings.size(), 5u);
    ASSERT_EQ(Top_Rotation.size(), 5u);
    ASSERT_EQ(Top_Pos.size(), 5u);
    const int kinds[] = {1, 1, 3, 2, 2};
    // Children in placement order: later toppings are drawn over earlier ones.
    for (size_t i = 0; i < 5; ++i) {
        auto* top = dynamic_cast<Sprite*>(pizza()->getChildren()[i]);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(Topings[i], kinds[i]) << i;
        EXPECT_EQ(top->getPictureName(), "Dec_Use_" + std::to_string(kinds[i]) + ".png") << i;
        EXPECT_FLOAT_EQ(top->getRotation(), Top_Rotation[i]) << i;
        EXPECT_GE(Top_Rotation[i], 10.0f) << i;
        EXPECT_LE(Top_Rotation[i], 360.0f) << i;
        EXPECT_EQ(top->getPosition(), Top_Pos[i]) << i;
        // Local to the pizza picture: the topping sits where the finger was.
        const Vec2 onScreen = pizza()->convertToWorldSpace(Top_Pos[i]);
        EXPECT_NEAR(onScreen.x, onPizza(static_cast<int>(i)).x, 0.01f) << i;
        EXPECT_NEAR(onScreen.y, onPizza(static_cast<int>(i)).y, 0.01f) << i;
    }
}

TEST_F(Level5Test, TwoToppingsOnOneSpotAreTwoSpritesWithTheirOwnRotations) {
    arrive();
    choose(1);
    h().tap(onPizza(3));
    h().tap(onPizza(3));
    ASSERT_EQ(toppingsOnPizza(), 2u);
    EXPECT_NE(pizza()->getChildren()[0], pizza()->getChildren()[1]);
    EXPECT_EQ(Top_Pos[0], Top_Pos[1]);
    EXPECT_NE(Top_Rotation[0], Top_Rotation[1]);
    EXPECT_EQ(Topings, (std::vector<int32_t>{1, 1}));
}

TEST_F(Level5Test, RotationsSpreadOverTheirWholeRange) {
    arrive();
    choose(2);
    for (int i = 0; i < 60; ++i) h().tap(onPizza(i));
    ASSERT_EQ(Top_Rotation.size(), 60u);
    float lo = 360, hi = 0;
    std::set<float> distinct;
    for (float r : Top_Rotation) {
        lo = std::min(lo, r);
        hi = std::max(hi, r);
        distinct.insert(r);
    }
    EXPECT_GE(lo, 10.0f);
    EXPECT_LE(hi, 360.0f);
    EXPECT_LT(lo, 60.0f);
    EXPECT_GT(hi, 310.0f);
    EXPECT_EQ(distinct.size(), 60u);
}

TEST_F(Level5Test, ThePixelTestUsesTheRestingPizzaWhileTheOtherStillSlides) {
    start();
    choose(7);  // the panel still shows its lowest thumbnails
    const eng::Rect sliding = pizza()->getBoundingBox();
    const eng::Rect resting = sprite("Hit_Pizza")->getBoundingBox();
    ASSERT_GT(sliding.getMinY(), resting.getMinY() + 200) << "the pizza should still be high up";
    // On the sliding pizza but above the resting one: nothing.
    const Vec2 onSlidingOnly{512, resting.getMaxY() + 20};
    ASSERT_TRUE(sliding.containsPoint(onSlidingOnly));
    h().tap(onSlidingOnly);
    EXPECT_EQ(toppingsOnPizza(), 0u);
    // On the resting pizza, which the sliding one has not reached yet: a topping.
    const Vec2 onRestingOnly{512, 300};
    ASSERT_FALSE(pizza()->getBoundingBox().containsPoint(onRestingOnly));
    h().tap(onRestingOnly);
    ASSERT_EQ(toppingsOnPizza(), 1u);
    // Once the pizza rests the topping is on the spot that was tapped, as the record says.
    h().stepSeconds(1.0f);
    const Vec2 landed = pizza()->convertToWorldSpace(Top_Pos[0]);
    EXPECT_NEAR(landed.x, onRestingOnly.x, 0.01f);
    EXPECT_NEAR(landed.y, onRestingOnly.y, 0.01f);
    EXPECT_EQ(pizza()->getChildren()[0]->getPosition(), Top_Pos[0]);
}

TEST_F(Level5Test, AToppingOverhangingTheRimDoesNotWidenThePizza) {
    arrive();
    Sprite* bare = sprite("Hit_Pizza");
    // The last opaque pixel of the bare pizza along its middle row, found by the pixel test itself.
    float rim = Level_5::kPizzaRest.x;
    while (HitDetectHelper::hitTest(bare, bare->convertToNodeSpace({rim + 1, Level_5::kPizzaRest.y})))
        rim += 1;
    ASSERT_GT(rim, Level_5::kPizzaRest.x + 150);
    choose(2);
    h().tap({rim, Level_5::kPizzaRest.y});
    ASSERT_EQ(toppingsOnPizza(), 1u);
    // The topping reaches past the rim; a tap there is still beside the pizza.
    const Vec2 overhang{rim + 12, Level_5::kPizzaRest.y};
    ASSERT_TRUE(
        pizza()->getChildren()[0]->getBoundingBox().containsPoint(pizza()->convertToNodeSpace(overhang)));
    h().tap(overhang);
    EXPECT_EQ(toppingsOnPizza(), 1u);
    EXPECT_EQ(Topings.size(), 1u);
    EXPECT_TRUE(bare->getChildren().empty());
}

// An art folder like the real one, less one topping picture.
class Level5MissingArtTest : public Level5Test {
  protected:
    void SetUp() override {
        Level5Test::SetUp();
        const fs::path art = fs::path(dir_.path()) / "art";
        fs::create_directories(art);
        for (const auto& e : fs::directory_iterator(CRUSTLING_ASSETS_DIR))
            if (e.path().filename() != "Dec_Use_3.png")
                fs::create_symlink(e.path(), art / e.path().filename());
        eng::setAssetsPath(art.string());
    }
};

TEST_F(Level5MissingArtTest, AToppingWhosePictureIsMissingIsLoggedAndNotPlaced) {
    Level_5* l = arrive();
    choose(3);
    eng::LogCapture log;
    h().tap(onPizza(0));
    EXPECT_TRUE(log.contains("Dec_Use_3.png")) << "no log line about the missing picture";
    EXPECT_EQ(toppingsOnPizza(), 0u);
    EXPECT_TRUE(Topings.empty());
    EXPECT_TRUE(Top_Rotation.empty());
    EXPECT_TRUE(Top_Pos.empty());
    EXPECT_EQ(l->toppingCount(), 0);
    EXPECT_EQ(plays("Pimple_Rem.mp3"), 0u);
    // The other kinds still go on.
    choose(2);
    h().tap(onPizza(1));
    EXPECT_EQ(toppingsOnPizza(), 1u);
    EXPECT_EQ(Topings, (std::vector<int32_t>{2}));
}

}  // namespace
}  // namespace level5test
