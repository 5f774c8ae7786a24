// Laying thumbs on the board and carrying cut pieces into the bowl: the two
// distances, letting go elsewhere, when a thumb may be taken, how the pieces
// lie in the bowl and the plate and bowl for the mushroom and the olive.
#include <cmath>

#include "engine/base/log.h"
#include "level4_fixture.h"

namespace level4test {
namespace {

class Level4BowlTest : public Level4Test {
  protected:
    // Right after a drop: the hint hand sets off from `from` after `seconds`.
    void hintSetsOff(Vec2 from, float seconds) {
        Sprite* hand = sprite("Hint_Hand");
        const uint64_t dropped = h().frames();
        ASSERT_TRUE(h().stepUntil([&] { return hand->isVisible(); }, 1.0f));
        EXPECT_NEAR(static_cast<float>(h().frames() - dropped) / 60.0f, seconds, 0.04f);
        EXPECT_LT(hand->getPosition().distance(from), 8.0f);  // one step of its move
    }
    // The tomato cut and the bowl in.
    void tomatoCut() {
        start();
        dragThumb(1, kBoardRing);
        cutAllLines(1);
        ASSERT_TRUE(waitForBowl());
    }
};

TEST_F(Level4BowlTest, AThumbThirtyFromTheBoardRingIsLaid) {
    struct Case {
        Vec2 to;
        bool laid;
    };
    const Case cases[] = {
        {{440, 384}, true},     {{410, 414}, true},     {{380, 384}, true},
        {{440.1f, 384}, false}, {{410, 353.9f}, false}, {{500, 500}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << ", " << c.to.y);
        start();
        ASSERT_TRUE(waitForThumb(1));
        const Vec2 home = thumb(1)->getPosition();
        h().touchDown(centreOnScreen(thumb(1)));
        h().touchMove(c.to);
        EXPECT_EQ(l()->knifeReady(), c.laid);
        EXPECT_EQ(piece(1)->isVisible(), c.laid);
        EXPECT_EQ(thumb(1)->isVisible(), !c.laid);
        h().touchUp(c.to);
        EXPECT_EQ(l()->thumbNo(), 0);
        EXPECT_FALSE(h().findNode("Ring_Board")->isVisible());
        if (c.laid) {
            EXPECT_EQ(thumb(1)->getPosition(), kBoardRing);
            EXPECT_TRUE(game::isWaiting(thumb(1)));
            EXPECT_FALSE(l()->canPick());
            EXPECT_TRUE(game::isWaiting(sprite("Plate")));  // the tomato was its only piece
        } else {
            // Let go elsewhere: back on the plate with its shadow.
            EXPECT_EQ(thumb(1)->getPosition(), home);
            EXPECT_TRUE(thumb(1)->getChildByTag(Level_4::kShadowTag)->isVisible());
            EXPECT_TRUE(game::isEnabled(thumb(1)));
            EXPECT_TRUE(l()->canPick());
        }
    }
}

TEST_F(Level4BowlTest, ACutPieceExactlyThirtyFromTheBowlRingIsNotDropped) {
    tomatoCut();
    const Vec2 ring = bowlRing();
    h().touchDown(centreOnScreen(piece(1)));
    h().touchMove(ring + Vec2{30, 0});
    EXPECT_EQ(l()->thumbNo(), Level_4::kMainCut);
    h().touchMove(ring + Vec2{0, -30});
    EXPECT_EQ(l()->thumbNo(), Level_4::kMainCut);
    EXPECT_EQ(plays("Pimple_Rem.mp3"), 1u);  // the laying only
    h().touchMove(ring + Vec2{29.9f, 0});
    EXPECT_EQ(l()->thumbNo(), 0);
    EXPECT_EQ(plays("Pimple_Rem.mp3"), 2u);
    EXPECT_FALSE(h().findNode("Ring_Bowl")->isVisible());
    h().touchUp(ring);
    EXPECT_TRUE(cut(1)->isVisible());
    EXPECT_FALSE(piece(1)->isVisible());
}

TEST_F(Level4BowlTest, ACutPieceLetGoElsewhereGoesBackToTheBoard) {
    tomatoCut();
    h().drag(centreOnScreen(piece(1)), {700, 600});
    EXPECT_EQ(l()->thumbNo(), 0);
    EXPECT_FALSE(cut(1)->isVisible());
    EXPECT_TRUE(piece(1)->isVisible());
    EXPECT_FALSE(h().findNode("Ring_Bowl")->isVisible());
    // And it can be taken again.
    carryToBowl(1);
    EXPECT_TRUE(cut(1)->isVisible());
    EXPECT_EQ(cut(1)->getScale(), 0.7f);
}

// The tomato done, the bowl leaves with it and the mushroom's three come.
TEST_F(Level4BowlTest, TheLastPieceSendsBowlAndPiecesAwayAndBringsTheNextTopping) {
    tomatoCut();
    eng::LogCapture logs;
    carryToBowl(1);
    EXPECT_TRUE(logs.contains("Put...........Put_item 1"));
    const Vec2 inBowl = cut(1)->getPosition();
    h().stepSeconds(0.55f);
    EXPECT_NEAR(sprite("Bowl")->getPositionX(), 876.4f + 600, 0.01f);
    EXPECT_NEAR(cut(1)->getPositionX(), inBowl.x + 600, 0.01f);
    EXPECT_EQ(l()->putItem(), 2);
    EXPECT_EQ(l()->piecesLeft(), 3);
    ASSERT_TRUE(waitForThumb(8));
    h().stepSeconds(0.2f);
    EXPECT_EQ(sprite("Knife_Thumb")->getPosition(), (Vec2{512, 684}));
    EXPECT_EQ(sprite("Knife_Thumb")->getRotation(), 0);
    EXPECT_EQ(thumb(2)->getPosition(), (Vec2{920, 554}));
    EXPECT_EQ(thumb(9)->getPosition(), (Vec2{845, 554}));
    EXPECT_EQ(thumb(8)->getPosition(), (Vec2{890, 554}));
}

TEST_F(Level4BowlTest, AThumbCanBeTakenOnlyWhilePickingIsAllowed) {
    start();
    playPieces({1});
    ASSERT_FALSE(HasFatalFailure());
    dragThumb(2, kBoardRing);  // one mushroom on the board
    ASSERT_FALSE(l()->canPick());
    auto tryThumb8 = [&] {
        h().touchDown(pickPoint(8));
        const int held = l()->thumbNo();
        h().touchUp(pickPoint(8));
        return held;
    };
    EXPECT_EQ(tryThumb8(), 0);
    cutAllLines(2);
    ASSERT_TRUE(waitForBowl());
    EXPECT_EQ(tryThumb8(), 0);  // cut, still on the board
    // Carried: a second finger takes nothing and moves nothing.
    h().touchDown(centreOnScreen(piece(2)));
    ASSERT_EQ(l()->thumbNo(), Level_4::kMainCut);
    h().touchDown(pickPoint(8), 1);
    h().touchMove(kBoardRing, 1);
    EXPECT_EQ(l()->thumbNo(), Level_4::kMainCut);
    EXPECT_EQ(cut(2)->getPosition(), kBoardRing);
    h().touchUp(kBoardRing, 1);
    h().touchMove(bowlRing());
    h().touchUp(bowlRing());
    ASSERT_TRUE(l()->canPick());
    EXPECT_EQ(tryThumb8(), 8);
}

// Mushrooms in the order 9, 2, 8: each cut and dropped, the extra ones beside the first.
TEST_F(Level4BowlTest, ThreeMushroomsInAnyOrderLieInTheBowlAtRandomAngles) {
    start();
    playPieces({1});
    ASSERT_FALSE(HasFatalFailure());
    eng::LogCapture logs;
    playPiece(9);
    EXPECT_TRUE(logs.contains("Send_Cnt 9"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(l()->sendCnt(), 0);
    playPiece(2);
    ASSERT_FALSE(HasFatalFailure());
    logs.clear();
    playPiece(8);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(logs.contains("LEft_Pos........"));
    const Vec2 bowl{876.4f, 238};
    struct Lies {
        int index;
        Vec2 offset;
    };
    for (const Lies& c : {Lies{2, {0, 0}}, Lies{8, {-20, 0}}, Lies{9, {20, 20}}}) {
        SCOPED_TRACE(c.index);
        Sprite* s = cut(c.index);
        EXPECT_NEAR(s->getPositionX(), bowl.x + c.offset.x, 0.01f);
        EXPECT_NEAR(s->getPositionY(), bowl.y + c.offset.y, 0.01f);
        EXPECT_EQ(s->getScale(), 0.7f);
        EXPECT_EQ(s->getLocalZOrder(), 2);
        EXPECT_EQ(picture("Bowl_Cut_" + std::to_string(c.index)), "Bowle_Cut_2.png");
        EXPECT_EQ(picture("Topping_" + std::to_string(c.index)), "Muhsroom5.png");
    }
    // All eleven pieces: whole degrees from 0 to 29.
    playPieces({3, 4, 5, 10, 11, 6, 7});
    ASSERT_FALSE(HasFatalFailure());
    for (int i = 1; i <= Level_4::kPieces; ++i) {
        const float r = cut(i)->getRotation();
        EXPECT_EQ(r, std::floor(r)) << i;
        EXPECT_GE(r, 0) << i;
        EXPECT_LT(r, 30) << i;
    }
}

TEST_F(Level4BowlTest, PlateAndBowlRiseAndFallForTheMushroomAndTheOlive) {
    start();
    struct Height {
        int topping;
        float plateY, bowlY;
    };
    const Height heights[] = {{1, 384, 408}, {2, 554, 238}, {3, 384, 408}, {4, 384, 408},
                              {5, 554, 238}, {6, 384, 408}, {7, 384, 408}};
    for (const Height& c : heights) {
        SCOPED_TRACE(c.topping);
        ASSERT_TRUE(h().stepUntil([&] { return l()->putItem() == c.topping; }, 3.0f));
        EXPECT_EQ(sprite("Plate")->getPositionY(), c.plateY);
        EXPECT_EQ(sprite("Bowl")->getPositionY(), c.bowlY);
        EXPECT_EQ(h().findNode("Ring_Bowl")->getPositionY(), c.bowlY);
        const std::vector<int> all = piecesBefore(c.topping + 1);
        playPieces(
            std::vector<int>(all.begin() + static_cast<long>(piecesBefore(c.topping).size()), all.end()));
        ASSERT_FALSE(HasFatalFailure());
    }
}

// After a piece that leaves more on the plate the hand points at the plate
// again: soon after an extra mushroom, a little later after the first.
TEST_F(Level4BowlTest, HintReturnsToThePlateAfterAllButTheLastPiece) {
    start();
    playPieces({1});
    ASSERT_FALSE(HasFatalFailure());
    playPiece(2);
    ASSERT_FALSE(HasFatalFailure());
    hintSetsOff({890, 554}, 0.5f);
    playPiece(8);
    ASSERT_FALSE(HasFatalFailure());
    hintSetsOff({890, 554}, 0.1f);
    playPiece(9);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(h().stepUntil([&] { return sprite("Hint_Hand")->isVisible(); }, 0.4f));
}

// The olive's hint starts at the first olive still on the plate.
TEST_F(Level4BowlTest, OliveHintPointsAtTheNextUncutOlive) {
    start();
    playPieces(piecesBefore(5));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitForThumb(5));
    playPiece(10);
    ASSERT_FALSE(HasFatalFailure());
    hintSetsOff(thumb(5)->getPosition() + Vec2{10, -20}, 0.55f);
    playPiece(5);
    ASSERT_FALSE(HasFatalFailure());
    hintSetsOff(thumb(11)->getPosition() + Vec2{10, -20}, 0.55f);
}

// A quick finger may reach the ring while the bowl still slides in: the piece lies where the bowl stops.
TEST_F(Level4BowlTest, APieceDroppedWhileTheBowlArrivesLiesInItsRestingPlace) {
    start();
    dragThumb(1, kBoardRing);
    cutAllLines(1);
    ASSERT_TRUE(h().stepUntil([&] { return sprite("Bowl")->getPositionX() < 1476; }, 2.0f));
    ASSERT_GT(sprite("Bowl")->getNumberOfRunningActions(), 0u);
    h().drag(centreOnScreen(piece(1)), bowlRing(), 4);
    EXPECT_EQ(cut(1)->getPosition(), (Vec2{876.4f, 408}));
    h().stepSeconds(0.6f);
    EXPECT_NEAR(sprite("Bowl")->getPositionX(), 876.4f + 600, 0.01f);
    EXPECT_NEAR(cut(1)->getPositionX(), 876.4f + 600, 0.01f);
}

}  // namespace
}  // namespace level4test
