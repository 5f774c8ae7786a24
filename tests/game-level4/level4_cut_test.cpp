// Cutting a piece: where a cut may begin, what a skipped dash or a lifted
// finger does, the knife's strokes, the refused touches and the slices.
#include "engine/base/log.h"
#include "level4_fixture.h"

namespace level4test {
namespace {

constexpr eng::Color3B kWhite{255, 255, 255};
constexpr eng::Color3B kRed{255, 0, 0};

class Level4CutTest : public Level4Test {
  protected:
    // The tomato laid on the board and its first line shown.
    void tomatoOnBoard() {
        start();
        dragThumb(1, kBoardRing);
        ASSERT_TRUE(waitForLine(1, 1));
    }
    Vec2 at(int line, int k) { return dash(1, line, k)->getPosition(); }
};

TEST_F(Level4CutTest, ACutBeginsOnlyOnTheShownFirstDash) {
    struct Case {
        const char* what;
        Vec2 offset;  // from the first dash
        int dash;     // touched dash (1-based)
        float wait;   // after laying the tomato
        bool begins;
    };
    const Case cases[] = {
        {"first dash, centre", {0, 0}, 1, 0.4f, true},
        {"first dash, near its edge", {17, 17}, 1, 0.4f, true},
        {"just outside the first dash", {19, 0}, 1, 0.4f, false},
        {"second dash", {0, 0}, 2, 0.4f, false},
        {"first dash before the line shows", {0, 0}, 1, 0.2f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        const size_t cuts = plays("cutting.mp3");
        dragThumb(1, kBoardRing);
        h().stepSeconds(c.wait);
        h().touchDown(at(1, c.dash) + c.offset);
        EXPECT_EQ(l()->isCutting(), c.begins);
        EXPECT_EQ(l()->cutDash(), c.begins ? 1 : 0);
        EXPECT_EQ(dash(1, 1, 1)->getColor() == kRed, c.begins);
        // The rest of the line: only a begun cut goes through.
        for (int k = 2; k <= 4; ++k) h().touchMove(at(1, k));
        h().touchUp(at(1, 4));
        EXPECT_EQ(l()->cutPath(), c.begins ? 2 : 1);
        EXPECT_EQ(plays("cutting.mp3") - cuts, c.begins ? 1u : 0u);
    }
}

TEST_F(Level4CutTest, ASkippedDashStopsThePassUntilTheFingerCrossesIt) {
    tomatoOnBoard();
    eng::LogCapture logs;
    h().touchDown(at(1, 1));
    EXPECT_TRUE(logs.contains("Tap Cut..."));
    h().touchMove(at(1, 3));  // over the gap and past dash 2
    h().touchMove(at(1, 4));
    EXPECT_EQ(l()->cutDash(), 1);
    EXPECT_EQ(dash(1, 1, 3)->getColor() == kRed, false);
    EXPECT_EQ(plays("cutting.mp3"), 0u);
    h().touchMove(at(1, 2));  // back over the skipped dash
    EXPECT_TRUE(logs.contains(" Path =4 move 1"));
    EXPECT_EQ(l()->cutDash(), 2);
    EXPECT_EQ(dash(1, 1, 2)->getColor(), kRed);
    h().touchMove(at(1, 3));
    h().touchMove(at(1, 4));
    EXPECT_EQ(plays("cutting.mp3"), 1u);
    EXPECT_EQ(l()->cutPath(), 2);
    EXPECT_EQ(l()->cutDash(), 0);
    EXPECT_FALSE(l()->isCutting());
    for (Sprite* d : line(1, 1)) EXPECT_FALSE(d->isVisible());
    h().touchUp(at(1, 4));
}

TEST_F(Level4CutTest, LiftingResetsTheLineAndTheNextPassMaySlideOntoTheFirstDash) {
    tomatoOnBoard();
    h().touchDown(at(1, 1));
    h().touchMove(at(1, 2));
    h().touchMove(at(1, 3));
    h().touchUp(at(1, 3));
    EXPECT_EQ(l()->cutDash(), 0);
    EXPECT_TRUE(l()->isCutting());
    for (Sprite* d : line(1, 1)) EXPECT_EQ(d->getColor(), kWhite);
    // The first dash pulses green again (once, however often the finger lifts).
    EXPECT_EQ(dash(1, 1, 1)->getNumberOfRunningActions(), 1u);
    h().stepSeconds(0.6f + 0.25f);
    EXPECT_LT(dash(1, 1, 1)->getColor().r, 255);

    // A new pass from beside the line: the third dash alone does nothing...
    h().touchDown({600, 200});
    h().touchMove(at(1, 3));
    EXPECT_EQ(l()->cutDash(), 0);
    // ...sliding onto the first dash carries on.
    for (int k = 1; k <= 4; ++k) h().touchMove(at(1, k));
    EXPECT_EQ(l()->cutPath(), 2);
    EXPECT_EQ(plays("cutting.mp3"), 1u);
    h().touchUp(at(1, 4));
}

TEST_F(Level4CutTest, EachLineGivesTheKnifeStrokeAndTheNextSliceAfterIt) {
    tomatoOnBoard();
    Sprite* knife = sprite("Knife");
    Sprite* tomato = piece(1);
    cutLine(1, 1);
    EXPECT_TRUE(knife->isVisible());
    EXPECT_EQ(knife->getPosition(), at(1, 1));
    EXPECT_EQ(knife->getRotation(), 0);
    EXPECT_EQ(knife->getAnchorPoint(), (Vec2{0.5f, 1}));
    EXPECT_EQ(l()->cutFrame(), 2);
    EXPECT_EQ(tomato->getPictureName(), "Tomato1.png");
    h().stepSeconds(0.3f);
    EXPECT_EQ(tomato->getPictureName(), "Tomato1.png");
    EXPECT_LT(knife->getPositionY(), at(1, 1).y);
    h().stepSeconds(0.1f);
    EXPECT_EQ(tomato->getPictureName(), "Tomato2.png");
    EXPECT_NEAR(knife->getPositionY(), at(1, 1).y - 80, 0.01f);
    EXPECT_TRUE(knife->isVisible());
    h().stepSeconds(0.1f);
    EXPECT_FALSE(knife->isVisible());
    EXPECT_FALSE(knifeBusy());
    EXPECT_FALSE(dash(1, 2, 1)->isVisible());
    // Line 2 shows 0.6 s after the cut and its first dash starts to pulse.
    h().stepSeconds(0.1f);
    EXPECT_TRUE(dash(1, 2, 1)->isVisible());
    for (int n = 2; n <= 7; ++n) cutLine(1, n);
    h().stepSeconds(0.5f);
    EXPECT_EQ(tomato->getPictureName(), "Tomato8.png");
    EXPECT_EQ(tomato->getTag(), Level_4::kCutTag);
    EXPECT_FALSE(l()->knifeReady());
}

TEST_F(Level4CutTest, TouchesAreRefusedForAMomentAfterThePiecesLastLine) {
    tomatoOnBoard();
    for (int n = 1; n <= 7; ++n) cutLine(1, n);
    const Vec2 onPiece = centreOnScreen(piece(1));
    h().stepSeconds(0.7f);
    ASSERT_TRUE(knifeBusy());
    h().touchDown(onPiece);
    EXPECT_EQ(l()->thumbNo(), 0);
    EXPECT_FALSE(cut(1)->isVisible());
    h().stepSeconds(0.2f);
    h().touchMove(bowlRing());  // the refused touch carries nothing
    h().touchUp(bowlRing());
    EXPECT_FALSE(cut(1)->isVisible());
    EXPECT_TRUE(piece(1)->isVisible());

    ASSERT_FALSE(knifeBusy());
    h().touchDown(onPiece);
    EXPECT_EQ(l()->thumbNo(), Level_4::kMainCut);
    EXPECT_TRUE(cut(1)->isVisible());
    EXPECT_FALSE(piece(1)->isVisible());
    EXPECT_TRUE(h().findNode("Ring_Bowl")->isVisible());
}

// A refused touch never reaches the level: none of its moves is logged.
TEST_F(Level4CutTest, WhileTheKnifeStrokesTouchesAreRefused) {
    tomatoOnBoard();
    cutLine(1, 1);
    h().stepSeconds(0.2f);
    ASSERT_TRUE(knifeBusy());
    eng::LogCapture logs;
    h().touchDown({600, 200});
    h().stepSeconds(0.6f);  // line 2 shows, the knife is gone, the finger still down
    for (int k = 1; k <= 4; ++k) h().touchMove(at(2, k));
    h().touchUp(at(2, 4));
    EXPECT_FALSE(logs.contains("Thumb_No"));
    EXPECT_EQ(l()->cutPath(), 2);
    EXPECT_EQ(plays("cutting.mp3"), 1u);

    h().touchDown({600, 200});
    h().touchMove({600, 210});
    EXPECT_TRUE(logs.contains("Thumb_No 0"));
    h().touchUp({600, 210});
}

TEST_F(Level4CutTest, TheMeatsCrossCutsAreMadeWithTheKnifeTurned) {
    start();
    playPieces(piecesBefore(7));
    ASSERT_FALSE(HasFatalFailure());
    dragThumb(7, kBoardRing);
    Sprite* knife = sprite("Knife");
    for (int n = 1; n <= 3; ++n) {
        cutLine(7, n);
        EXPECT_EQ(knife->getRotation(), 0) << n;
    }
    for (int n = 4; n <= 6; ++n) {
        SCOPED_TRACE("line " + std::to_string(n));
        auto d = line(7, n);
        ASSERT_EQ(d.size(), 7u);
        for (Sprite* s : d) EXPECT_EQ(s->getRotation(), 90);
        EXPECT_EQ(d.front()->getPositionX(), 278);
        EXPECT_EQ(d.back()->getPositionX(), 548);
        cutLine(7, n);
        EXPECT_EQ(knife->getRotation(), -90);
        EXPECT_EQ(knife->getPosition(), d.front()->getPosition());
        h().stepSeconds(0.5f);
        EXPECT_NEAR(knife->getPositionX(), d.front()->getPositionX() + 130, 0.01f);
        EXPECT_NEAR(knife->getPositionY(), d.front()->getPositionY(), 0.01f);
    }
    h().stepSeconds(0.5f);
    EXPECT_EQ(picture("Topping_7"), "Meat7.png");
    EXPECT_EQ(piece(7)->getTag(), Level_4::kCutTag);
}

}  // namespace
}  // namespace level4test
