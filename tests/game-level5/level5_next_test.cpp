// The Next rule (exactly three kinds, seven toppings or more), the way out
// to level 6 through white, and the back key.
#include <ostream>
#include <vector>

#include "LevelScreen.h"
#include "Screens.h"
#include "level5_fixture.h"

namespace level5test {
namespace {

// One row of the rule table: the kinds are tapped in order, and Next is expected hidden before tap
// shownAt and shown from that tap on.
struct RuleCase {
    const char* name;
    std::vector<int> kinds;  // one tap on the pizza each
    int shownAt;             // the tap that shows Next (1-based); 0 for never
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RuleCase; a failure then prints the row's name instead of raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class Level5RuleTest : public Level5Test, public ::testing::WithParamInterface<RuleCase> {};

// Checks after every single tap, so a button that shows too early or disappears again fails at the
// exact tap.
TEST_P(Level5RuleTest, NextShowsOnTheTapThatMeetsTheRuleAndStays) {
    const RuleCase& c = GetParam();
    arrive();
    for (size_t i = 0; i < c.kinds.size(); ++i) {
        ASSERT_NO_FATAL_FAILURE(decorate({c.kinds[i]}));
        // The index is zero-based: with shownAt 7 this turns true at i = 6 and stays true, while
        // shownAt 0 keeps it false for the whole row.
        const bool shown = c.shownAt > 0 && static_cast<int>(i) + 1 >= c.shownAt;
        EXPECT_EQ(nextShown(), shown) << "after tap " << i + 1;
        EXPECT_EQ(game::isLevelUnlocked(6), shown) << "after tap " << i + 1;
    }
    // Proves that every tap landed on the pizza; a missed one would shift the tap numbers the row
    // relies on.
    EXPECT_EQ(Topings.size(), c.kinds.size());
    // nextShown() reads the tag, which is already set on the tap, but the scale is animated and
    // needs time to reach 0.8.
    h().stepSeconds(0.25f);
    EXPECT_FLOAT_EQ(next()->getScaleX(), c.shownAt > 0 ? 0.8f : 0.0f);
}

// The kinds are counted at the moment of the seventh topping or later: in
// FourKindsBeforeTheSeventh kind 4 comes on tap 6, so no later tap can match, while in the last
// row it comes on tap 8, after Next has shown. The names become part of the test names, so they
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Level5RuleTest,
    ::testing::Values(RuleCase{"SevenOfTwoKindsThenAThird", {1, 1, 1, 1, 2, 2, 2, 3}, 8},
                      RuleCase{"ThirdKindOnTheSeventhTap", {1, 1, 1, 2, 2, 2, 3}, 7},
                      RuleCase{"ThreeKindsEarlySevenLater", {1, 2, 3, 1, 2, 3, 1, 1}, 7},
                      RuleCase{"SixOfThreeKinds", {1, 2, 3, 1, 2, 3}, 0},
                      RuleCase{"FourKindsBeforeTheSeventh", {1, 1, 2, 2, 3, 4, 3, 3, 3, 3}, 0},
                      RuleCase{"FourKindsFromTheStart", {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}, 0},
                      RuleCase{"AFourthKindAfterNextKeepsIt", {1, 1, 1, 2, 2, 2, 3, 4, 4}, 7}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST_F(Level5Test, ToppingsPlacedAfterNextKeepGoingIntoTheRecord) {
    arrive();
    decorate({1, 1, 2, 2, 3, 3, 3});
    ASSERT_TRUE(nextShown());
    decorate({1, 2, 3, 3});
    EXPECT_EQ(toppingsOnPizza(), 11u);
    EXPECT_EQ(Topings.size(), 11u);
    EXPECT_EQ(Top_Rotation.size(), 11u);
    EXPECT_EQ(Top_Pos.size(), 11u);
    EXPECT_EQ(Topings.back(), 3);
}

TEST_F(Level5Test, NextWhitensTheScreenThenOpensLevelSixOnce) {
    useStandInLevel6();
    arrive();
    decorate({1, 2, 3, 1, 2, 3, 1});
    h().stepSeconds(0.3f);
    const Vec2 nextAt = next()->getPosition();
    h().tap(nextAt);
    h().tap(nextAt);  // a second quick tap starts a second fade
    EXPECT_EQ(plays("click.mp3"), 2u);
    h().stepSeconds(0.2f);
    Sprite* white = sprite("White_Bg");
    EXPECT_GT(white->getOpacity(), 60);
    EXPECT_LT(white->getOpacity(), 255);
    EXPECT_EQ(madeLevel6(), 0);
    ASSERT_TRUE(h().stepUntil([&] { return madeLevel6() > 0; }, 1.0f));
    // Gives the second fade time to end as well; a second level 6 would raise the count to 2.
    h().stepSeconds(1.0f);
    EXPECT_EQ(madeLevel6(), 1);
    EXPECT_NE(h().findNode("Level_6_StandIn"), nullptr);
    EXPECT_EQ(level(), nullptr);
}

TEST_F(Level5Test, TheHiddenNextButtonCannotBeTapped) {
    useStandInLevel6();
    arrive();
    // Three kinds but only six toppings, one short of the rule.
    decorate({1, 2, 3, 1, 2, 3});
    h().tap(next()->getPosition());
    h().stepSeconds(1.0f);
    EXPECT_EQ(plays("click.mp3"), 0u);
    EXPECT_EQ(madeLevel6(), 0);
    EXPECT_EQ(sprite("White_Bg")->getOpacity(), 0);
}

TEST_F(Level5Test, TheBackKeyLeavesForTheLevelSelectFromAnyState) {
    arrive();
    // Seven toppings of four kinds, so the back key is tried with Next still hidden.
    decorate({1, 2, 3, 4, 1, 2, 3});
    ASSERT_FALSE(nextShown());
    h().keyRelease(game::kBackKeyCode);
    h().step();
    EXPECT_EQ(plays("tapbutton.mp3"), 1u);
    EXPECT_NE(h().find<LevelScreen>("LevelScreen"), nullptr);
    EXPECT_EQ(level(), nullptr);
}

TEST_F(Level5Test, DecoratedByTouchesFromTheLevelSelectToLevelSix) {
    for (int n = 1; n <= 5; ++n) game::setLevelUnlocked(n, true);
    h().run(LevelScreen::createScene());
    h().stepSeconds(3.0f);
    Sprite* icon = sprite("Level_Icon_5");
    ASSERT_NE(icon, nullptr);
    // The strip may need a drag to bring level 5 into view.
    for (int i = 0; i < 5 && centreOnScreen(icon).x > 900; ++i) {
        h().drag({800, 400}, {400, 400}, 10);
        h().stepSeconds(1.0f);
    }
    h().tap(centreOnScreen(icon));
    ASSERT_TRUE(h().stepUntil([&] { return level() != nullptr; }, 3.0f));
    ASSERT_TRUE(settle());
    h().stepSeconds(1.2f);

    // Three kinds, one of them from the lower part of the panel.
    choose(1);
    for (int i = 0; i < 3; ++i) h().tap(onPizza(i));
    choose(3);
    for (int i = 3; i < 5; ++i) h().tap(onPizza(i));
    // A drag that starts on a thumbnail scrolls without choosing it. The panel travels 435 in all,
    // so 420 upwards brings kind 7 into view, which choose() requires.
    const Vec2 from = centreOnScreen(thumb(3));
    h().drag(from, {from.x, from.y + 420}, 12);
    h().stepSeconds(0.5f);
    choose(7);
    // Choosing a third kind is not enough: the pizza still holds five toppings of two kinds.
    EXPECT_FALSE(nextShown());
    // The first of these taps brings the third kind, the second makes seven toppings, and the
    // third goes past the rule.
    for (int i = 5; i < 8; ++i) h().tap(onPizza(i));
    ASSERT_TRUE(nextShown());
    EXPECT_EQ(Topings, (std::vector<int32_t>{1, 1, 1, 3, 3, 7, 7, 7}));
    h().stepSeconds(0.3f);

    h().tap(centreOnScreen("Next_Btn"));
    EXPECT_EQ(plays("click.mp3"), 1u);
    // Level 6 replaces the scene at the end of the white fade.
    ASSERT_TRUE(h().stepUntil(
        [&] {
            // The fade's node goes away with the old scene, so a null result also counts as
            // finished and must be tested before the opacity is read.
            const eng::Node* white = h().findNode("White_Bg");
            return !white || white->getOpacity() == 255;
        },
        1.0f));
    h().stepSeconds(0.1f);
    EXPECT_NE(h().findNode("Level_6"), nullptr);
    EXPECT_EQ(level(), nullptr);
    // The record lives outside the level, so it can still be read after level() has become null.
    EXPECT_EQ(Topings.size(), 8u);  // handed over as decorated
}

}  // namespace
}  // namespace level5test
