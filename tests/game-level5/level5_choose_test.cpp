// Choosing a topping kind on the thumbnail panel.
#include "level5_fixture.h"

namespace level5test {
namespace {

TEST_F(Level5Test, ChoosingAKindDimsItsThumbnailAndShowsTheHandOverThePizza) {
    Level_5* l = arrive();
    choose(2);
    EXPECT_EQ(l->selectedKind(), 2);
    EXPECT_EQ(plays("selection.mp3"), 1u);
    EXPECT_EQ(thumb(2)->getOpacity(), Level_5::kSelectedThumb);
    Sprite* hand = sprite("Hint_Hand");
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getTag(), Level_5::kShownTag);
    EXPECT_EQ(hand->getPosition(), Level_5::kHandPos);
    // The press: down to 0.8 and back to 1.
    h().stepSeconds(0.2f);
    EXPECT_NEAR(thumb(2)->getScaleX(), 0.8f, 0.02f);
    h().stepSeconds(0.25f);
    EXPECT_FLOAT_EQ(thumb(2)->getScaleX(), 1.0f);
    // The hand pulses on its y axis only.
    h().stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(hand->getScaleX(), 1.0f);
    EXPECT_LT(hand->getScaleY(), 0.99f);
}

TEST_F(Level5Test, TheSelectedThumbnailCannotBeChosenAgainAndPlaysNothing) {
    Level_5* l = arrive();
    choose(1);
    h().stepSeconds(0.5f);
    choose(1);
    h().stepSeconds(0.5f);
    EXPECT_EQ(plays("selection.mp3"), 1u);
    EXPECT_EQ(l->selectedKind(), 1);
    EXPECT_FLOAT_EQ(thumb(1)->getScaleX(), 1.0f);
    EXPECT_EQ(thumb(1)->getOpacity(), Level_5::kSelectedThumb);
}

TEST_F(Level5Test, AnotherChoiceBrightensThePreviousThumbnail) {
    Level_5* l = arrive();
    choose(1);
    choose(3);
    EXPECT_EQ(l->selectedKind(), 3);
    EXPECT_EQ(plays("selection.mp3"), 2u);
    EXPECT_EQ(thumb(1)->getOpacity(), 255);
    EXPECT_EQ(thumb(3)->getOpacity(), Level_5::kSelectedThumb);
    // The first one can be chosen again now.
    choose(1);
    EXPECT_EQ(l->selectedKind(), 1);
    EXPECT_EQ(thumb(3)->getOpacity(), 255);
}

TEST_F(Level5Test, TheHandShowsOnlyAfterTheFirstChoiceOfTheVisit) {
    arrive();
    choose(1);
    h().tap(onPizza(0));
    Sprite* hand = sprite("Hint_Hand");
    EXPECT_FALSE(hand->isVisible());
    choose(2);
    EXPECT_FALSE(hand->isVisible());
}

TEST_F(Level5Test, ADragOnThePanelScrollsItAndChoosesNothing) {
    Level_5* l = arrive();
    const float top = panelY();
    // From the middle of thumbnail 2 a drag up by 300.
    const Vec2 from = centreOnScreen(thumb(2));
    h().drag(from, {from.x, from.y + 300}, 10);
    h().step();
    EXPECT_NEAR(panelY(), top + 300, 1.0f);
    EXPECT_EQ(l->selectedKind(), 0);
    EXPECT_EQ(plays("selection.mp3"), 0u);
    EXPECT_EQ(thumb(2)->getOpacity(), 255);
    EXPECT_FALSE(sprite("Hint_Hand")->isVisible());
    // The lower kinds are in reach now.
    ASSERT_TRUE(thumbShown(6));
    choose(6);
    EXPECT_EQ(l->selectedKind(), 6);
}

TEST_F(Level5Test, AThumbnailScrolledOutOfTheViewCannotBeTapped) {
    Level_5* l = arrive();
    // Kind 5 lies below the view, on screen but clipped away.
    const Vec2 hidden = centreOnScreen(thumb(5));
    ASSERT_LT(hidden.y, 175);
    ASSERT_GT(hidden.y, 0);
    h().tap(hidden);
    EXPECT_EQ(l->selectedKind(), 0);
    EXPECT_EQ(plays("selection.mp3"), 0u);
}

}  // namespace
}  // namespace level5test
