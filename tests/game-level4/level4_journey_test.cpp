// Level 4 from start to end by touches alone: the seven toppings brought in
// turn, every line cut, the eleven pieces in the bowl, then level 5 unlocked
// and Next.
#include "GameState.h"
#include "Screens.h"
#include "engine/settings/settings_store.h"
#include "level4_fixture.h"

namespace level4test {
namespace {

// What each topping brings: its pieces, its lines and dashes, the first and
// last dash of its first and last line, the plate's height and its last slice.
struct ToppingCase {
    int topping;
    std::vector<int> pieces;
    int lines;
    int dashes;  // of line 1
    Vec2 firstDash, lastDashOfLineOne, firstDashOfLastLine;
    float plateY, bowlY;
    const char* lastSlice;
};
const ToppingCase kToppings[] = {
    {1, {1}, 7, 4, {435, 466.4f}, {435, 316.4f}, {285, 466.4f}, 384, 408, "Tomato8.png"},
    {2, {2, 8, 9}, 4, 4, {435, 466.4f}, {435, 316.4f}, {318, 466.4f}, 554, 238, "Muhsroom5.png"},
    {3, {3}, 6, 5, {435, 476.4f}, {435, 276.4f}, {310, 491.4f}, 384, 408, "Onion7.png"},
    {4, {4}, 6, 5, {435, 491.4f}, {435, 291.4f}, {290, 491.4f}, 384, 408, "Capsicum7.png"},
    {5, {5, 10, 11}, 4, 4, {420, 468.4f}, {420, 318.4f}, {345, 468.4f}, 554, 238, "Olive5.png"},
    {6, {6}, 8, 3, {470, 446.4f}, {470, 356.4f}, {295, 446.4f}, 384, 408, "Sausage9.png"},
    {7, {7}, 6, 5, {480, 486.4f}, {480, 306.4f}, {278, 353}, 384, 408, "Meat7.png"},
};

void expectNear(Vec2 a, Vec2 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 0.01f) << what;
    EXPECT_NEAR(a.y, b.y, 0.01f) << what;
}

TEST_F(Level4Test, AllElevenPiecesByTouchesReachNext) {
    start();
    for (const ToppingCase& c : kToppings) {
        SCOPED_TRACE("topping " + std::to_string(c.topping));
        ASSERT_TRUE(waitForThumb(c.pieces.front()));
        EXPECT_EQ(l()->putItem(), c.topping);
        EXPECT_FLOAT_EQ(sprite("Plate")->getPositionY(), c.plateY);
        EXPECT_FLOAT_EQ(sprite("Plate")->getPositionX(), 890);
        EXPECT_FLOAT_EQ(sprite("Bowl")->getPositionY(), c.bowlY);
        EXPECT_FLOAT_EQ(h().findNode("Ring_Bowl")->getPositionY(), c.bowlY);
        EXPECT_EQ(l()->piecesLeft(), static_cast<int>(c.pieces.size()));

        ASSERT_EQ(static_cast<int>(line(c.topping, c.lines).size()) > 0, true);
        EXPECT_TRUE(line(c.topping, c.lines + 1).empty());
        ASSERT_EQ(static_cast<int>(line(c.topping, 1).size()), c.dashes);
        expectNear(line(c.topping, 1).front()->getPosition(), c.firstDash, "first dash");
        expectNear(line(c.topping, 1).back()->getPosition(), c.lastDashOfLineOne, "last dash of line 1");
        expectNear(line(c.topping, c.lines).front()->getPosition(), c.firstDashOfLastLine,
                   "first dash, last line");

        for (int i : c.pieces) {
            playPiece(i);
            ASSERT_FALSE(HasFatalFailure()) << "piece " << i;
            EXPECT_EQ(picture("Topping_" + std::to_string(i)), c.lastSlice) << "piece " << i;
            EXPECT_TRUE(cut(i)->isVisible());
            EXPECT_FALSE(piece(i)->isVisible());
        }
        EXPECT_EQ(l()->cutFrame(), c.lines + 1);
    }
    EXPECT_EQ(plays("cutting.mp3"), 7u + 3 * 4 + 6 + 6 + 3 * 4 + 8 + 6);
    ASSERT_TRUE(h().stepUntil([&] { return sprite("Next_Btn")->getScale() > 0.5f; }, 3.0f));
    EXPECT_TRUE(eng::SettingsStore::getInstance().getBoolForKey("Level_Compelet_5", false));
    EXPECT_FALSE(game::isLevelUnlocked(6));

    // Next: its feedback and the request; level 5 through the fade once it exists.
    const size_t clicks = plays("click.mp3");
    h().tap(centreOnScreen("Next_Btn"));
    EXPECT_EQ(plays("click.mp3"), clicks + 1);
    EXPECT_EQ(host().count("showFullAd"), 1u);
    EXPECT_TRUE(h().director().isInTransition());
    EXPECT_NEAR(fadeSteps(), 30, 1);  // half a second through white
    ASSERT_TRUE(settle());
    EXPECT_NE(h().findNode("Level_5"), nullptr);
}

}  // namespace
}  // namespace level4test
