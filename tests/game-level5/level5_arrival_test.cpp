// Level 5 as it opens: the board and pizza slide in from above the screen,
// the panel shows its lowest thumbnails and scrolls to the top, and a second
// visit starts from a bare pizza and an empty record.
#include <algorithm>

#include "LevelScreen.h"
#include "Screens.h"
#include "level5_fixture.h"

namespace level5test {
namespace {

TEST_F(Level5Test, BoardAndPizzaLandFromAboveTheScreenOvershootingSlightly) {
    start();
    Sprite* board = sprite("Deco_Board");
    Sprite* pie = pizza();
    EXPECT_GE(board->getBoundingBox().getMinY(), 768);
    EXPECT_GE(pie->getBoundingBox().getMinY(), 768);
    float lowest = pie->getPositionY();
    for (int i = 0; i < 30; ++i) {
        h().step();
        lowest = std::min(lowest, pie->getPositionY());
    }
    // Back-out easing: it passed below its resting place before settling on it.
    EXPECT_LT(lowest, Level_5::kPizzaRest.y - 5);
    EXPECT_GT(lowest, Level_5::kPizzaRest.y - 120);
    h().step();
    EXPECT_EQ(pie->getPosition(), Level_5::kPizzaRest);
    EXPECT_EQ(board->getPosition(), Level_5::kBoardRest);
    // The resting copy for the pixel test never moved, and lies under the background.
    EXPECT_EQ(sprite("Hit_Pizza")->getPosition(), Level_5::kPizzaRest);
    EXPECT_LT(sprite("Hit_Pizza")->getLocalZOrder(), sprite("Background")->getLocalZOrder());
}

TEST_F(Level5Test, PanelFirstShowsItsLowestThumbnailsThenScrollsToTheTop) {
    start();
    h().stepSeconds(0.04f);
    EXPECT_FLOAT_EQ(panelY(), 0);  // the bottom of the container in view
    EXPECT_TRUE(thumbShown(7));
    EXPECT_FALSE(thumbShown(1));
    h().stepSeconds(0.5f);
    EXPECT_LT(panelY(), -10);  // on its way
    EXPECT_GT(panelY(), -435 + 10);
    h().stepSeconds(0.6f);
    EXPECT_FLOAT_EQ(panelY(), 445 - 880);  // the top of the container in view
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(thumbShown(k)) << k;
    EXPECT_FALSE(thumbShown(7));
}

TEST_F(Level5Test, NothingIsChosenShownOrWhitenedAtFirst) {
    Level_5* l = arrive();
    EXPECT_EQ(l->selectedKind(), 0);
    EXPECT_EQ(toppingsOnPizza(), 0u);
    EXPECT_FALSE(sprite("Hint_Hand")->isVisible());
    EXPECT_FLOAT_EQ(next()->getScaleX(), 0);
    EXPECT_EQ(sprite("White_Bg")->getOpacity(), 0);
    for (int k = 1; k <= Level_5::kKinds; ++k) {
        EXPECT_EQ(thumb(k)->getTag(), Level_5::kThumbTag + k);
        EXPECT_EQ(thumb(k)->getOpacity(), 255) << k;
    }
}

TEST_F(Level5Test, ASecondVisitStartsFromABarePizzaAndAnEmptyRecord) {
    arrive();
    decorate({1, 1, 2, 2, 3, 3, 3});
    ASSERT_TRUE(nextShown());
    ASSERT_EQ(Topings.size(), 7u);

    h().keyRelease(game::kBackKeyCode);
    h().step();
    ASSERT_NE(h().find<LevelScreen>("LevelScreen"), nullptr);
    h().run(game::createLevelScene(5));
    h().step();
    Level_5* again = level();
    ASSERT_NE(again, nullptr);
    h().stepSeconds(1.2f);
    EXPECT_TRUE(Topings.empty());
    EXPECT_TRUE(Top_Rotation.empty());
    EXPECT_TRUE(Top_Pos.empty());
    EXPECT_EQ(toppingsOnPizza(), 0u);
    EXPECT_EQ(again->selectedKind(), 0);
    EXPECT_EQ(again->toppingCount(), 0);
    EXPECT_FALSE(nextShown());
    EXPECT_FLOAT_EQ(next()->getScaleX(), 0);

    // Only this visit counts towards Next.
    decorate({1, 2, 3, 1, 2, 3});
    EXPECT_FALSE(nextShown());
    decorate({3});
    EXPECT_TRUE(nextShown());
    EXPECT_EQ(Topings.size(), 7u);
}

}  // namespace
}  // namespace level5test
