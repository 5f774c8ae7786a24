// Level 1 under the harness: picking, dragging and dropping items by touch,
// the hints, the pan to the right shelves and the end of the level.
#include <set>
#include <vector>

#include "Level_1.h"
#include "LevelScreen.h"
#include "Screens.h"
#include "tests/game-support/game_fixture.h"

namespace {

using eng::Sprite;
using eng::Vec2;

constexpr Vec2 kBasketCentre{479.22f, 227.92f};

class Level1Test : public gametest::GameTest {
protected:
    Level_1* start() {
        h().run(Level_1::createScene());
        h().step();
        return level();
    }
    Level_1* level() { return h().find<Level_1>("Level_1"); }
    int wantedKind() { return sprite("Hint_Thumb")->getTag() - 200; }
    std::string kindFile(int kind) { return sprite("Drag_Item_" + std::to_string(kind))->getPictureName(); }

    // A shelf item of `kind` as the player sees it: still on the shelf and on screen.
    Sprite* itemOnScreen(int kind, int skip = 0) {
        for (int slot = 1; slot <= Level_1::kShelfItems; ++slot) {
            Sprite* s = sprite("Shelf_Item_" + std::to_string(slot));
            if (s->getTag() != 100 + kind || s->getScaleX() == 0) continue;
            const Vec2 c = centreOnScreen(s);
            if (c.x < 0 || c.x > 1024) continue;
            if (skip-- == 0) return s;
        }
        return nullptr;
    }
    void dragTo(Sprite* item, Vec2 to) { h().drag(centreOnScreen(item), to); }
    // Drops the wanted kind in the basket and waits for the next hint.
    void dropWanted() {
        Sprite* item = itemOnScreen(wantedKind());
        ASSERT_NE(item, nullptr) << "kind " << wantedKind();
        dragTo(item, kBasketCentre);
        h().stepSeconds(1.0f);
    }
    bool unlocked2() { return game::isLevelUnlocked(2); }
};

TEST_F(Level1Test, AsksForTheLeftKindsInANewOrderEachVisit) {
    start();
    std::vector<int> first(level()->thumbIndex().begin() + 1, level()->thumbIndex().begin() + 7);
    EXPECT_EQ(std::set<int>(first.begin(), first.end()), (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(wantedKind(), first[0]);
    EXPECT_EQ(sprite("Hint_Thumb")->getPictureName(), kindFile(first[0]));

    start();  // a new visit draws a new order from the same source
    std::vector<int> second(level()->thumbIndex().begin() + 1, level()->thumbIndex().begin() + 7);
    EXPECT_EQ(std::set<int>(second.begin(), second.end()), (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_NE(first, second);
}

TEST_F(Level1Test, HandDemonstratesTheFirstKindAndLeavesWhenItIsPicked) {
    start();
    Sprite* hand = sprite("Hand");
    h().stepSeconds(0.05f);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getNumberOfRunningActions(), 1u);
    // The loop starts 30 right of and 30 below the demonstrated item of the wanted kind.
    const int kind = wantedKind();
    bool atAnItem = false;
    for (int skip = 0; Sprite* item = itemOnScreen(kind, skip); ++skip)
        atAnItem |= hand->getPosition().distance(item->getPosition() + Vec2{30, -30}) < 0.01f;
    EXPECT_TRUE(atAnItem);

    h().touchDown(centreOnScreen(itemOnScreen(kind)));
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
    h().touchUp(kBasketCentre);
    // Six drops and the pan later the hand is still gone.
    for (int i = 1; i < 6; ++i) dropWanted();
    h().stepSeconds(2.0f);
    EXPECT_FALSE(hand->isVisible());
}

TEST_F(Level1Test, DropJudgedByTheCopysBoxAgainstTheBasket) {
    start();
    const int kind = wantedKind();
    Sprite* copy = sprite("Drag_Item_" + std::to_string(kind));
    const eng::Size s = copy->getContentSize();
    const eng::Rect basket = Level_1::kBasketRect;
    // Only the copy's top-right corner reaches into the basket's bottom-left corner.
    const Vec2 corner{basket.getMinX() - s.width / 2 + 1, basket.getMinY() - s.height / 2 + 1};
    ASSERT_FALSE(basket.containsPoint(corner));
    Sprite* item = itemOnScreen(kind);
    dragTo(item, corner);
    EXPECT_EQ(plays("Pimple_Rem.mp3"), 1u);
    EXPECT_TRUE(sprite("Basket_Item_" + std::to_string(kind))->isVisible());
    EXPECT_EQ(item->getScaleX(), 0);  // used up
    EXPECT_EQ(copy->getPosition(), (Vec2{-500, -500}));
}

TEST_F(Level1Test, WrongOrLateDropsGoBackToTheShelf) {
    start();
    const int wanted = wantedKind();
    const int wrong = wanted == 1 ? 2 : 1;

    struct Case {
        const char* what;
        int kind;
        Vec2 to;
    };
    const Case cases[] = {
        {"wrong kind on the basket", wrong, kBasketCentre},
        {"wanted kind outside the basket", wanted, {800, 300}},
    };
    for (const Case& c : cases) {
        Sprite* item = itemOnScreen(c.kind);
        ASSERT_NE(item, nullptr) << c.what;
        dragTo(item, c.to);
        EXPECT_EQ(item->getScaleX(), 1) << c.what;
        EXPECT_EQ(plays("Pimple_Rem.mp3"), 0u) << c.what;
        EXPECT_FALSE(sprite("Basket_Item_" + std::to_string(c.kind))->isVisible()) << c.what;
    }

    // A kind already in the basket can be picked again but never matches.
    dropWanted();
    ASSERT_NE(wantedKind(), wanted);
    Sprite* again = itemOnScreen(wanted);
    ASSERT_NE(again, nullptr);
    dragTo(again, kBasketCentre);
    EXPECT_EQ(again->getScaleX(), 1);
    EXPECT_EQ(plays("Pimple_Rem.mp3"), 1u);
}

TEST_F(Level1Test, OverlappingItemsPickOnlyTheTopOne) {
    start();
    // Mushrooms overlap by one unit; after the pan they are on screen.
    for (int i = 0; i < 6; ++i) dropWanted();
    h().stepSeconds(2.0f);
    Sprite* a = nullptr;
    Sprite* b = nullptr;
    for (int slot = 1; slot < Level_1::kShelfItems; ++slot) {
        Sprite* s = sprite("Shelf_Item_" + std::to_string(slot));
        Sprite* n = sprite("Shelf_Item_" + std::to_string(slot + 1));
        if (s->getTag() == n->getTag() && s->getBoundingBox().intersectsRect(n->getBoundingBox()) &&
            s->getBoundingBox().getMaxX() > n->getBoundingBox().getMinX()) {
            a = s;
            b = n;
            break;
        }
    }
    ASSERT_NE(a, nullptr) << "no overlapping neighbours on the shelf";
    const float overlapX = (a->getBoundingBox().getMaxX() + b->getBoundingBox().getMinX()) / 2;
    const Vec2 onScreen = a->getParent()->convertToWorldSpace({overlapX, a->getPositionY()});
    h().touchDown(onScreen);
    EXPECT_EQ(a->getScaleX(), 1);
    EXPECT_EQ(b->getScaleX(), 0);
    EXPECT_EQ(plays("tapbutton.mp3"), 7u);  // six earlier picks and this one
    h().touchUp({800, 300});
    EXPECT_EQ(b->getScaleX(), 1);
}

TEST_F(Level1Test, PansAfterTheSixthDropAndAsksAgainASecondLater) {
    start();
    eng::Node* shelf = h().findNode("Shelf_Layer");
    for (int i = 0; i < 5; ++i) dropWanted();
    Sprite* item = itemOnScreen(wantedKind());
    dragTo(item, kBasketCentre);
    // The panel leaves (0.4 s), then the shelf starts its 1 s pan.
    h().stepSeconds(0.45f);
    EXPECT_EQ(shelf->getTag(), 1);
    EXPECT_GT(shelf->getPositionX(), -1104);
    EXPECT_LT(shelf->getPositionX(), 0);
    h().stepSeconds(1.1f);
    EXPECT_FLOAT_EQ(shelf->getPositionX(), -1104);
    EXPECT_GE(wantedKind(), 7);  // the seventh thumbnail is up
    const auto& order = level()->thumbIndex();
    EXPECT_EQ(std::set<int>(order.begin() + 7, order.end()), (std::set<int>{7, 8, 9, 10, 11, 12, 13}));
}

TEST_F(Level1Test, PlayedByTouchFromTheLevelSelectToTheNextButton) {
    game::setLevelUnlocked(1, true);  // as every launch does
    h().run(LevelScreen::createScene());
    h().stepSeconds(3.0f);
    h().tap(centreOnScreen("Level_Icon_1"));
    ASSERT_TRUE(h().stepUntil([&] { return h().findNode("Shelf_Layer") != nullptr; }, 2.0f));
    ASSERT_TRUE(settle());
    h().stepSeconds(0.5f);

    for (int n = 1; n <= Level_1::kKinds; ++n) {
        ASSERT_NE(h().findNode("Hint_Thumb"), nullptr);
        ASSERT_NO_FATAL_FAILURE(dropWanted()) << "drop " << n;
        if (n == 6) h().stepSeconds(1.5f);
        EXPECT_EQ(unlocked2(), n == Level_1::kKinds) << "after drop " << n;
    }
    for (int k = 1; k <= Level_1::kKinds; ++k)
        EXPECT_TRUE(sprite("Basket_Item_" + std::to_string(k))->isVisible()) << k;
    EXPECT_EQ(sprite("Hint_Panel")->getScaleX(), 0);
    EXPECT_EQ(plays("object_tap_sparkle.mp3"), 2u);  // the pick in the level select and the finish

    Sprite* next = sprite("Next_Btn");
    h().stepSeconds(0.3f);
    EXPECT_GT(next->getScaleX(), 0.5f);
    h().tap(centreOnScreen(next));
    EXPECT_EQ(plays("click.mp3"), 1u);
    if (game::hasLevelScene(2)) {
        EXPECT_TRUE(h().director().isInTransition());
        ASSERT_TRUE(settle());
        EXPECT_NE(h().findNode("Level_2"), nullptr);
    } else {
        // Until level 2 exists the button only plays its feedback.
        h().stepSeconds(0.5f);
        EXPECT_FLOAT_EQ(next->getScaleX(), 0.8f);
        EXPECT_FALSE(h().director().isInTransition());
    }
}

TEST_F(Level1Test, BackKeyKeepsTheUnlockAndSilencesTheLevel) {
    start();
    for (int i = 0; i < 6; ++i) dropWanted();
    h().stepSeconds(2.0f);
    for (int i = 0; i < 7; ++i) dropWanted();
    EXPECT_TRUE(unlocked2());
    h().touchDown(centreOnScreen(itemOnScreen(7)));  // a tap sound is playing
    h().keyRelease(eng::testing::Harness::kBackKey);
    h().step();
    EXPECT_NE(h().findNode("Level_Layer"), nullptr);
    EXPECT_FALSE(h().director().isInTransition());
    EXPECT_TRUE(unlocked2());
    EXPECT_FALSE(sound().events("stop").empty());
}

TEST_F(Level1Test, NextButtonCannotBeHitBeforeTheEnd) {
    start();
    h().tap({983, 723.94f});
    EXPECT_EQ(plays("click.mp3"), 0u);
    EXPECT_EQ(sprite("Next_Btn")->getNumberOfRunningActions(), 0u);
}

}  // namespace
