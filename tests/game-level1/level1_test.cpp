// Level 1 under the harness: picking, dragging and dropping items by touch,
// the hints, the pan to the right shelves and the end of the level.
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "LevelScreen.h"
#include "Level_1.h"
#include "Screens.h"
#include "engine/base/log.h"
#include "tests/game-support/level_fixture.h"

namespace {

using eng::Sprite;
using eng::Vec2;

// Plays level 1 through simulated touches and timed steps, then compares the node tree, the sounds
// played, the saved settings and the log with values worked out by hand. Tests read the wanted
// kind from the hint thumbnail, drag a matching shelf item to the basket and look at what changed.
// The six kinds on the left shelves have to be dropped before the shelf pans and the seven on the
// right can be reached. Waits matter throughout, because a new hint comes up only some time after
// a matching drop.
constexpr Vec2 kBasketCentre{479.22f, 227.92f};

// The shelves as laid out by hand: per kind its picture, count, row y, the
// first item's x (or, when `join` is set, the previous kind's last item + its
// width + `join`) and the gap after each item's own width.
struct ShelfRow {
    const char* file;
    int count;
    float y;
    // Read only for rows that are not chained; chained rows hold 0 here.
    float firstX;
    // Decides between firstX and join. The value of join could not decide it alone in a readable
    // way, since a chained row may have a negative one, such as capsicum with -1.
    bool chained;
    float join;
    // Applied from the second item of the row on. A negative gap makes neighbours overlap, so -3
    // means three units of overlap.
    float gap;
};
// A kind's row is at index kind - 1. Order matters, because slots are numbered straight through
// the table: the first six rows fill slots 1 to 33 and the other seven fill 34 to 54.
constexpr ShelfRow kRows[13] = {
    {"waterbottle.png", 8, 635, 172, false, 0, 0},
    {"floor.png", 5, 626, 0, true, 12, 0},
    {"baking_powder.png", 5, 505, 175, false, 0, 5},
    {"salt.png", 4, 505, 0, true, 18, 2},
    {"sugar.png", 4, 383, 178, false, 0, 5},
    {"olive_oil.png", 7, 388, 0, true, 5, 5},
    {"mushroom.png", 4, 630, 1369, false, 0, -1},
    {"capsicum.png", 4, 633, 0, true, -1, -3},
    {"tomato.png", 3, 490, 1369, false, 0, -1},
    {"onion.png", 3, 490, 0, true, -1, -1},
    {"sausage.png", 2, 361, 1377, false, 0, 5},
    {"olive.png", 3, 383, 0, true, 5, 8},
    {"meat.png", 2, 361, 0, true, 33, 5},
};

// 1-based slot in Shelf_Item of the n-th item (1-based) of a kind.
int slotOf(int kind, int n) {
    // Adds up the counts of the kinds before this one. For kind 3, item 2 that is 8 + 5 = 13, plus
    // 2, so slot 15. For kind 1 nothing is added and the slot is n itself.
    int slot = 0;
    for (int k = 1; k < kind; ++k) slot += kRows[k - 1].count;
    return slot + n;
}

// Helpers shared by the tests. They look nodes up by name on every call and keep no state of their
// own, so they follow the hint and the shelf as these change, and go on working after a new start.
class Level1Test : public gametest::LevelTest<Level_1> {
  protected:
    // The thumbnail's tag is the kind plus kHintTag. Between a matching drop and the next
    // thumbnail the tag is 0, so the result is a kind only while a hint is up.
    int wantedKind() { return sprite("Hint_Thumb")->getTag() - Level_1::kHintTag; }
    std::string kindFile(int kind) { return sprite("Drag_Item_" + std::to_string(kind))->getPictureName(); }

    // A shelf item of `kind` as the player sees it: still on the shelf and on screen.
    Sprite* itemOnScreen(int kind, int skip = 0) {
        for (int slot = 1; slot <= Level_1::kShelfItems; ++slot) {
            Sprite* s = sprite("Shelf_Item_" + std::to_string(slot));
            // Scale 0 marks an item that is being dragged or has been used up, so it is passed
            // over even though its node is still on the shelf.
            if (s->getTag() != Level_1::kShelfTag + kind || s->getScaleX() == 0) continue;
            const Vec2 c = centreOnScreen(s);
            // Only the centre has to be on screen, as that is the point the tests touch.
            if (c.x < 0 || c.x > 1024) continue;
            // Passes over `skip` matches before returning one: with skip 2 the first two are let
            // go and the third is returned. When fewer match the result is nullptr, which ends the
            // loops that count skip upwards.
            if (skip-- == 0) return s;
        }
        return nullptr;
    }
    void dragTo(Sprite* item, Vec2 to) { h().drag(centreOnScreen(item), to); }
    // Drops the wanted kind in the basket and waits for the next hint.
    void dropWanted() {
        Sprite* item = itemOnScreen(wantedKind());
        // A fatal failure leaves only this helper, not the test that called it; a caller that must
        // stop as well wraps the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(item, nullptr) << "kind " << wantedKind();
        dragTo(item, kBasketCentre);
        // The panel needs 0.2 s of waiting, 0.2 s to leave and 0.3 s to return, 0.7 s in all, so
        // one second is enough. After the sixth drop the pan comes in between and callers wait
        // longer.
        h().stepSeconds(1.0f);
    }
    bool unlocked2() { return game::isLevelUnlocked(2); }
};

TEST_F(Level1Test, AsksForTheLeftKindsInANewOrderEachVisit) {
    start();
    // Places are counted from 1, so element 0 is skipped. The range ends before element 7 and thus
    // covers the six places of the left half.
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
    // The hand rests for 0.1 s before it moves, so after 0.05 s it is shown but still at its
    // starting point.
    h().stepSeconds(0.05f);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getNumberOfRunningActions(), 1u);
    // The loop starts 30 right of and 30 below the demonstrated item of the wanted kind.
    const int kind = wantedKind();
    bool atAnItem = false;
    // Which item of the kind the hand starts from depends on the kind, so each one on screen is
    // tried. Hand and item have different parents, but their positions compare directly as long as
    // the shelf layer is still at x 0.
    for (int skip = 0; Sprite* item = itemOnScreen(kind, skip); ++skip)
        atAnItem |= hand->getPosition().distance(item->getPosition() + Vec2{30, -30}) < 0.01f;
    EXPECT_TRUE(atAnItem);

    h().touchDown(centreOnScreen(itemOnScreen(kind)));
    // The touch alone has to send the hand away; the finger has not been lifted yet.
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
    // Makes the case tell the two rules apart: with its centre outside, the copy can only count
    // through its box, which reaches one unit into the basket on both axes.
    ASSERT_FALSE(basket.containsPoint(corner));
    Sprite* item = itemOnScreen(kind);
    dragTo(item, corner);
    EXPECT_EQ(plays("Pimple_Rem.mp3"), 1u);
    EXPECT_TRUE(sprite("Basket_Item_" + std::to_string(kind))->isVisible());
    EXPECT_EQ(item->getScaleX(), 0);  // used up
    // After the drop the drag copy is parked off screen; the picture seen in the basket is a
    // separate sprite.
    EXPECT_EQ(copy->getPosition(), (Vec2{-500, -500}));
}

TEST_F(Level1Test, WrongOrLateDropsGoBackToTheShelf) {
    start();
    const int wanted = wantedKind();
    // Kinds 1 and 2 both stand on the left shelves, so the wrong item is on screen from the start
    // whichever kind is wanted.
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
    // Neither case is a match, so the hint stays as it is and `wanted` holds for both rounds, with
    // the sound count still at 0.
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
    // Only one item of the kind was used up, and each row of kRows has at least two, so another is
    // still there to pick.
    Sprite* again = itemOnScreen(wanted);
    ASSERT_NE(again, nullptr);
    dragTo(again, kBasketCentre);
    EXPECT_EQ(again->getScaleX(), 1);
    // The one play is from the matching drop above; the second drop of the same kind adds none.
    EXPECT_EQ(plays("Pimple_Rem.mp3"), 1u);
}

TEST_F(Level1Test, OverlappingItemsPickOnlyTheTopOne) {
    start();
    // Mushrooms overlap by one unit; after the pan they are on screen.
    for (int i = 0; i < 6; ++i) dropWanted();
    h().stepSeconds(2.0f);
    Sprite* a = nullptr;
    Sprite* b = nullptr;
    // Stops one short of the last slot so that slot + 1 exists.
    for (int slot = 1; slot < Level_1::kShelfItems; ++slot) {
        Sprite* s = sprite("Shelf_Item_" + std::to_string(slot));
        Sprite* n = sprite("Shelf_Item_" + std::to_string(slot + 1));
        // Equal tags keep the pair within one kind. The strict comparison of the edges rules out
        // items that merely touch, as in a row with gap 0.
        if (s->getTag() == n->getTag() && s->getBoundingBox().intersectsRect(n->getBoundingBox()) &&
            s->getBoundingBox().getMaxX() > n->getBoundingBox().getMinX()) {
            a = s;
            b = n;
            break;
        }
    }
    ASSERT_NE(a, nullptr) << "no overlapping neighbours on the shelf";
    // The middle of the strip both boxes share. With an overlap of one unit this is half a unit
    // inside each, so a box test finds both items and only the stacking order can decide.
    const float overlapX = (a->getBoundingBox().getMaxX() + b->getBoundingBox().getMinX()) / 2;
    const Vec2 onScreen = a->getParent()->convertToWorldSpace({overlapX, a->getPositionY()});
    h().touchDown(onScreen);
    EXPECT_EQ(a->getScaleX(), 1);
    // The item in the later slot lies on top and takes the touch; the one beneath keeps its scale.
    EXPECT_EQ(b->getScaleX(), 0);
    EXPECT_EQ(plays("tapbutton.mp3"), 7u);  // six earlier picks and this one
    h().touchUp({800, 300});
    EXPECT_EQ(b->getScaleX(), 1);
}

TEST_F(Level1Test, PansAfterTheSixthDropAndAsksAgainASecondLater) {
    start();
    eng::Node* shelf = h().findNode("Shelf_Layer");
    // The sixth drop is made by hand below, because the one second wait in dropWanted would run
    // past the start of the pan.
    for (int i = 0; i < 5; ++i) dropWanted();
    Sprite* item = itemOnScreen(wantedKind());
    dragTo(item, kBasketCentre);
    // The panel leaves (0.4 s), then the shelf starts its 1 s pan.
    h().stepSeconds(0.45f);
    EXPECT_EQ(shelf->getTag(), 1);
    // Strictly between the two ends means the pan is under way, neither waiting nor finished.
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
    // Waits for the level's shelf to exist, for at most two seconds, and then lets the transition
    // settle before any touch is sent.
    ASSERT_TRUE(h().stepUntil([&] { return h().findNode("Shelf_Layer") != nullptr; }, 2.0f));
    ASSERT_TRUE(settle());
    h().stepSeconds(0.5f);

    for (int n = 1; n <= Level_1::kKinds; ++n) {
        ASSERT_NE(h().findNode("Hint_Thumb"), nullptr);
        ASSERT_NO_FATAL_FAILURE(dropWanted()) << "drop " << n;
        // Together with the second inside dropWanted this gives 2.5 s after the sixth drop, enough
        // for the panel to leave (0.4 s), the pan (1 s) and the seventh hint to slide in (0.3 s).
        if (n == 6) h().stepSeconds(1.5f);
        // Checked after every drop, so an unlock that comes too early fails as surely as one that
        // never comes.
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
    EXPECT_TRUE(h().director().isInTransition());
    // At 60 steps a second the half second is 30 steps; one step either way is allowed for where
    // the fade starts and ends.
    EXPECT_NEAR(fadeSteps(), 30, 1);  // half a second through white
    ASSERT_TRUE(settle());
    EXPECT_NE(h().findNode("Level_2"), nullptr);
}

TEST_F(Level1Test, BackKeyKeepsTheUnlockAndSilencesTheLevel) {
    start();
    for (int i = 0; i < 6; ++i) dropWanted();
    h().stepSeconds(2.0f);
    for (int i = 0; i < 7; ++i) dropWanted();
    EXPECT_TRUE(unlocked2());
    // The finger is left down on purpose, so the key arrives in the middle of a drag.
    h().touchDown(centreOnScreen(itemOnScreen(7)));  // a tap sound is playing
    const size_t taps = plays("tapbutton.mp3");
    h().keyRelease(eng::testing::Harness::kBackKey);
    h().step();
    // One step after the key the change is already done, with no fade running.
    EXPECT_NE(h().findNode("Level_Layer"), nullptr);
    EXPECT_FALSE(h().director().isInTransition());
    EXPECT_TRUE(unlocked2());
    EXPECT_FALSE(sound().events("stop").empty());
    // The key itself plays the tap sound once more.
    EXPECT_EQ(plays("tapbutton.mp3"), taps + 1);
}

TEST_F(Level1Test, NextButtonCannotBeHitBeforeTheEnd) {
    start();
    // This is where the button is laid out. It stands there at scale 0 until the level is
    // finished, so a tap on the spot must do nothing.
    h().tap({983, 723.94f});
    EXPECT_EQ(plays("click.mp3"), 0u);
    EXPECT_EQ(sprite("Next_Btn")->getNumberOfRunningActions(), 0u);
}

TEST_F(Level1Test, ShelvesFollowTheKindTable) {
    start();
    eng::Node* shelf = h().findNode("Shelf_Layer");
    ASSERT_NE(shelf, nullptr);
    int slot = 0;
    // Both carry over from one kind to the next, because a chained row starts from the previous
    // row's last item. The first salt, for example, is expected at the last baking powder's x plus
    // that picture's width plus 18.
    float x = 0, width = 0;
    for (int k = 1; k <= Level_1::kKinds; ++k) {
        const ShelfRow& row = kRows[k - 1];
        for (int n = 1; n <= row.count; ++n) {
            ++slot;
            SCOPED_TRACE("kind " + std::to_string(k) + " item " + std::to_string(n));
            // "width" is the width of the item placed just before.
            if (n == 1)
                x = row.chained ? x + width + row.join : row.firstX;
            else
                x += width + row.gap;
            Sprite* item = sprite("Shelf_Item_" + std::to_string(slot));
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->getPictureName(), row.file);
            EXPECT_EQ(item->getTag(), Level_1::kShelfTag + k);
            EXPECT_EQ(item->getParent(), shelf);
            EXPECT_NEAR(item->getPositionX(), x, 1e-3);
            EXPECT_FLOAT_EQ(item->getPositionY(), row.y);
            // Ties the two halves to the screen edge: kinds 1 to 6 start left of x 1024, and the
            // others lie beyond it until the pan.
            EXPECT_EQ(k <= 6, item->getPositionX() < 1024);
            const eng::Size size = item->getContentSize();
            ASSERT_EQ(item->getChildren().size(), 1u);
            auto* shadow = dynamic_cast<Sprite*>(item->getChildren()[0]);
            ASSERT_NE(shadow, nullptr);
            const std::string file = row.file;
            // Cuts the four characters of ".png" before adding the ending, so salt.png becomes
            // salt_shadow.png.
            EXPECT_EQ(shadow->getPictureName(), file.substr(0, file.size() - 4) + "_shadow.png");
            // A negative order draws the shadow behind its own parent.
            EXPECT_EQ(shadow->getLocalZOrder(), -1);
            EXPECT_EQ(shadow->getPosition(), (Vec2{size.width / 2, size.height / 2}));
            width = size.width;
        }
    }
    EXPECT_EQ(slot, Level_1::kShelfItems);
    // The counts in kRows add up to 54, so slot 55 is the first that must not exist.
    EXPECT_EQ(h().findNode("Shelf_Item_55"), nullptr);

    // Negative gaps: neighbours of one row overlap by that much.
    const std::pair<int, float> overlaps[] = {{7, 1}, {8, 3}, {9, 1}, {10, 1}};
    for (const auto& [kind, by] : overlaps) {
        // Ends before the last item of the row, so that item n + 1 is still of the same kind.
        for (int n = 1; n < kRows[kind - 1].count; ++n) {
            const eng::Rect a = sprite("Shelf_Item_" + std::to_string(slotOf(kind, n)))->getBoundingBox();
            const eng::Rect b = sprite("Shelf_Item_" + std::to_string(slotOf(kind, n + 1)))->getBoundingBox();
            EXPECT_NEAR(a.getMaxX() - b.getMinX(), by, 1e-3) << "kind " << kind << " item " << n;
        }
    }
}

TEST_F(Level1Test, StageStandsInPlaceInEveryWindowShape) {
    // The basket copies' spots inside the basket front.
    const Vec2 spots[13] = {{60, 60},  {120, 60}, {180, 60}, {60, 90},   {120, 90},  {180, 90}, {60, 90},
                            {120, 90}, {180, 90}, {90, 120}, {120, 120}, {180, 120}, {90, 110}};
    // One landscape and one portrait window. Each round builds a new harness, so all nodes are
    // looked up again inside the loop.
    for (const eng::Size frame : {eng::Size{1024, 768}, eng::Size{768, 1024}}) {
        SCOPED_TRACE(std::to_string(frame.width) + "x" + std::to_string(frame.height));
        makeHarness(frame);
        Level_1* l = start();
        ASSERT_NE(l, nullptr);
        eng::Node* shelf = h().findNode("Shelf_Layer");
        ASSERT_NE(shelf, nullptr);
        std::vector<Sprite*> backgrounds;
        for (eng::Node* c : shelf->getChildren()) {
            auto* s = dynamic_cast<Sprite*>(c);
            if (s && s->getPictureName() == "level1_bg.png") backgrounds.push_back(s);
        }
        ASSERT_EQ(backgrounds.size(), 3u);
        // Window size over design size is 1 on both axes, whatever the shape.
        const float xs[3] = {-92.79f, 2182.57f, frame.width + 60};
        // Only the third background depends on the window: its x is 1024 + 60 = 1084 in the first
        // round and 768 + 60 = 828 in the second.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(backgrounds[i]->getPosition(), (Vec2{xs[i], 384})) << i;
            EXPECT_FLOAT_EQ(backgrounds[i]->getScaleX(), 1) << i;
            EXPECT_FLOAT_EQ(backgrounds[i]->getScaleY(), 1) << i;
            EXPECT_EQ(backgrounds[i]->getLocalZOrder(), 0) << i;
        }
        Sprite* table = nullptr;
        // The table has no name to look up, so it is found by its picture among the level's direct
        // children.
        for (eng::Node* c : l->getChildren()) {
            auto* s = dynamic_cast<Sprite*>(c);
            if (s && s->getPictureName() == "level1_table.png") table = s;
        }
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->getPosition(), (Vec2{512, 120}));
        EXPECT_FLOAT_EQ(table->getScaleX(), 1);
        EXPECT_FLOAT_EQ(table->getScaleY(), 1);

        Sprite* up = sprite("Basket_Up");
        EXPECT_EQ(sprite("Basket_Down")->getPosition(), (Vec2{512, 187}));
        EXPECT_EQ(up->getPosition(), (Vec2{512, 187}));
        EXPECT_EQ(sprite("Next_Btn")->getPosition(), (Vec2{983, 723.94f}));
        EXPECT_EQ(sprite("Next_Btn")->getScaleX(), 0);
        for (int k = 1; k <= Level_1::kKinds; ++k) {
            Sprite* in = sprite("Basket_Item_" + std::to_string(k));
            Sprite* drag = sprite("Drag_Item_" + std::to_string(k));
            EXPECT_EQ(in->getParent(), up) << k;
            EXPECT_EQ(in->getLocalZOrder(), -1) << k;
            EXPECT_EQ(in->getPosition(), spots[k - 1]) << k;
            EXPECT_FALSE(in->isVisible()) << k;
            EXPECT_EQ(in->getPictureName(), kRows[k - 1].file) << k;
            EXPECT_EQ(drag->getParent(), l) << k;
            EXPECT_FALSE(drag->isVisible()) << k;
            EXPECT_EQ(drag->getPictureName(), kRows[k - 1].file) << k;
        }
    }
}

TEST_F(Level1Test, DrawnInCreationOrderUnderTheSettingsPanel) {
    Level_1* l = start();
    std::vector<std::string> order;
    for (eng::Node* c : l->sortedChildren()) {
        auto* s = dynamic_cast<Sprite*>(c);
        // Nameless sprites are listed by their picture file and everything else by name, so the
        // table can appear in the expected order.
        order.push_back(c->getName().empty() && s ? s->getPictureName() : c->getName());
    }
    std::vector<std::string> expected = {"Shelf_Layer", "level1_table.png", "Next_Btn",
                                         "Basket_Down", "Basket_Up",        "Hint_Panel"};
    for (int k = 1; k <= Level_1::kKinds; ++k) expected.push_back("Drag_Item_" + std::to_string(k));
    expected.push_back("Hand");
    expected.push_back("Setting_Panel");
    EXPECT_EQ(order, expected);
    EXPECT_EQ(h().findNode("Setting_Panel")->getLocalZOrder(), 100);
}

TEST_F(Level1Test, HandDemonstrationFollowsTheFirstWantedKind) {
    struct Demo {
        int item;  // which item of the kind the hand starts from
        float seconds;
    };
    // Indexed by kind - 1, for the six kinds that can be asked for first.
    const Demo demos[6] = {{3, 0.85f}, {2, 0.85f}, {3, 0.85f}, {2, 0.85f}, {2, 0.7f}, {2, 0.7f}};
    // Ten units left of and below kBasketCentre.
    const Vec2 target{469.22f, 217.92f};
    std::set<int> seen;
    // The seed decides the first kind, so seeds are tried until each of the six has come first
    // once. The check after the loop fails if 199 seeds were not enough.
    for (uint32_t seed = 1; seed < 200 && seen.size() < 6; ++seed) {
        makeHarness({1024, 768}, seed);
        start();
        const int kind = level()->thumbIndex()[1];
        // A kind that was already examined is skipped, and the next seed is tried.
        if (!seen.insert(kind).second) continue;
        SCOPED_TRACE("first kind " + std::to_string(kind));
        const Demo& d = demos[kind - 1];
        const Vec2 from =
            sprite("Shelf_Item_" + std::to_string(slotOf(kind, d.item)))->getPosition() + Vec2{30, -30};
        Sprite* hand = sprite("Hand");
        EXPECT_EQ(hand->getPosition(), from);
        // Frames until it reaches the basket, then until the loop puts it back at the start.
        int arrive = 0, back = 0;
        // 120 steps are two seconds, more than the longest round: 0.1 s of rest, 0.85 s of travel
        // and 0.2 s until the restart.
        for (int f = 1; f <= 120 && !back; ++f) {
            h().step();
            if (!arrive && hand->getPosition().distance(target) < 0.01f) arrive = f;
            // Counted only after the arrival, because the hand also stands at `from` during its
            // first rest.
            if (arrive && hand->getPosition().distance(from) < 0.01f) back = f;
        }
        // For 0.85 s of travel this is 0.95 * 60 = 57 steps, and for 0.7 s it is 48. The loop then
        // restarts 12 steps, or 0.2 s, later.
        EXPECT_NEAR(arrive, (0.1f + d.seconds) * 60, 2);
        EXPECT_NEAR(back - arrive, 12, 2);
        EXPECT_TRUE(hand->isVisible());
        EXPECT_EQ(hand->getNumberOfRunningActions(), 1u);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(Level1Test, OnlyThePickOfTheWantedKindSendsTheHandAway) {
    start();
    Sprite* hand = sprite("Hand");
    h().stepSeconds(0.05f);
    const int wanted = wantedKind();
    // Runs through the right half too, whose items still lie beyond the screen's right edge; the
    // touches are sent to their centres there.
    for (int kind = 1; kind <= Level_1::kKinds; ++kind) {
        if (kind == wanted) continue;
        Sprite* item = sprite("Shelf_Item_" + std::to_string(slotOf(kind, 1)));
        h().touchDown(centreOnScreen(item));
        // Lifting away from the basket returns whatever was picked, so the hint stays the same for
        // the next kind.
        h().touchUp({800, 300});
        EXPECT_EQ(hand->getNumberOfRunningActions(), 1u) << "kind " << kind;
    }
    h().touchDown(centreOnScreen(itemOnScreen(wanted)));
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(hand->isVisible());
}

TEST_F(Level1Test, HintPanelSlidesInAndOutAroundEachThumbnail) {
    start();
    Sprite* panel = sprite("Hint_Panel");
    Sprite* thumb = sprite("Hint_Thumb");
    const int kind = wantedKind();
    EXPECT_EQ(thumb->getTag(), kind + Level_1::kHintTag);
    EXPECT_EQ(thumb->getParent(), panel);
    EXPECT_EQ(thumb->getPosition(), (Vec2{85, panel->getContentSize().height / 2}));
    EXPECT_EQ(panel->getChildren().size(), 1u);  // the first water bottle is gone again
    // The panel comes in from the right and is still on its way just after the start.
    EXPECT_GT(panel->getPositionX(), 950);
    h().stepSeconds(0.3f);
    EXPECT_EQ(panel->getPosition(), (Vec2{950, 210}));

    dragTo(itemOnScreen(kind), kBasketCentre);
    // The tag is cleared at the drop itself, before the panel moves, so no kind is wanted in the
    // meantime.
    EXPECT_EQ(thumb->getTag(), 0);
    struct Moment {
        float after;  // seconds since the drop
        float minX, maxX;
    };
    // Waits 0.2 s, leaves to 1380 in 0.2 s, and the next thumbnail comes in over 0.3 s.
    const Moment moments[] = {
        {0.15f, 950, 950}, {0.3f, 1100, 1240}, {0.4f, 1340, 1380}, {0.55f, 1100, 1300}, {0.75f, 950, 950}};
    float at = 0;
    for (const Moment& m : moments) {
        // Moments are counted from the drop, so each round steps only the difference to the one
        // before. At 0.3 s the panel is halfway out, near 950 + 215 = 1165 at even speed, and at
        // 0.55 s it is halfway back in.
        h().stepSeconds(m.after - at);
        at = m.after;
        EXPECT_GE(panel->getPositionX(), m.minX - 0.01f) << m.after;
        EXPECT_LE(panel->getPositionX(), m.maxX + 0.01f) << m.after;
        EXPECT_FLOAT_EQ(panel->getPositionY(), 210) << m.after;
    }
    Sprite* next = sprite("Hint_Thumb");
    EXPECT_NE(next->getTag(), kind + Level_1::kHintTag);
    // Place 2 of the order, since places count from 1 and the first has just been served.
    EXPECT_EQ(next->getTag(), level()->thumbIndex()[2] + Level_1::kHintTag);
    EXPECT_EQ(panel->getChildren().size(), 1u);
}

TEST_F(Level1Test, BasketCopyJumpsEightyInThreeTenths) {
    start();
    const int kind = wantedKind();
    Sprite* in = sprite("Basket_Item_" + std::to_string(kind));
    const Vec2 spot = in->getPosition();
    dragTo(itemOnScreen(kind), kBasketCentre);
    EXPECT_TRUE(in->isVisible());
    // Half of the 0.3 s jump, so the copy is at its highest point. The further 0.17 s go just past
    // the landing.
    h().stepSeconds(0.15f);
    EXPECT_NEAR(in->getPositionY() - spot.y, 80, 3);
    EXPECT_FLOAT_EQ(in->getPositionX(), spot.x);
    h().stepSeconds(0.17f);
    EXPECT_EQ(in->getPosition(), spot);
    EXPECT_EQ(in->getNumberOfRunningActions(), 0u);
}

TEST_F(Level1Test, DropCountsWheneverTheCopysBoxTouchesTheBasketRect) {
    const eng::Rect basket = Level_1::kBasketRect;
    struct Case {
        const char* what;
        float dx, dy;  // from the copy's box just clear of the rect's corner (-1 past, +1 in)
        bool counts;
    };
    // The copy's box reaches into (or stops short of) each corner by one unit.
    const Case cases[] = {
        {"bottom left, in", 1, 1, true},      {"bottom left, short", -1, -1, false},
        {"top right, in", -1, -1, true},      {"top right, short", 1, 1, false},
        {"top left, in", 1, -1, true},        {"bottom right, in", -1, 1, true},
        {"left of the middle", -1, 0, false}, {"below the middle", 0, -1, false},
    };
    // Each case starts a new visit, so the basket is empty and a hint is up whatever the case
    // before did.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        const int kind = wantedKind();
        const eng::Size s = sprite("Drag_Item_" + std::to_string(kind))->getContentSize();
        const std::string w = c.what;
        // Centre of a copy whose box just touches the named corner or side.
        float x = basket.getMidX(), y = basket.getMidY();
        // The words in the case's name choose the geometry. "bottom left" moves both axes to the
        // corner, while "left of the middle" changes only x and leaves y at the middle of the
        // basket.
        if (w.find("left") != std::string::npos) x = basket.getMinX() - s.width / 2;
        if (w.find("right") != std::string::npos) x = basket.getMaxX() + s.width / 2;
        if (w.find("bottom") != std::string::npos || w.find("below") != std::string::npos)
            y = basket.getMinY() - s.height / 2;
        if (w.find("top") != std::string::npos) y = basket.getMaxY() + s.height / 2;
        // Plays add up across the visits of this test, so each case compares with the count before
        // its own drop.
        const size_t before = plays("Pimple_Rem.mp3");
        dragTo(itemOnScreen(kind), {x + c.dx, y + c.dy});
        EXPECT_EQ(plays("Pimple_Rem.mp3") - before, c.counts ? 1u : 0u);
        EXPECT_EQ(sprite("Basket_Item_" + std::to_string(kind))->isVisible(), c.counts);
    }
}

TEST_F(Level1Test, EveryVisitShufflesAllOfEachHalf) {
    // Over many visits every kind of a half turns up at every place of that half.
    std::map<int, std::set<int>> left, right;
    // With an even shuffle a given kind would come up at a given place about 40 / 6, or 6.7 times,
    // on the left and 40 / 7, or 5.7 times, on the right.
    for (int visit = 0; visit < 40; ++visit) {
        start();
        for (int i = 0; i < 6; ++i) dropWanted();
        h().stepSeconds(1.5f);
        const auto& order = level()->thumbIndex();
        for (int n = 1; n <= 6; ++n) left[n].insert(order[n]);
        for (int n = 7; n <= 13; ++n) right[n].insert(order[n]);
    }
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(left[n], (std::set<int>{1, 2, 3, 4, 5, 6})) << n;
    for (int n = 7; n <= 13; ++n) EXPECT_EQ(right[n], (std::set<int>{7, 8, 9, 10, 11, 12, 13})) << n;
}

TEST_F(Level1Test, PanTakesASecondAndTheSeventhAsksASecondAfterItStarts) {
    start();
    eng::Node* shelf = h().findNode("Shelf_Layer");
    for (int i = 0; i < 5; ++i) dropWanted();
    dragTo(itemOnScreen(wantedKind()), kBasketCentre);
    // Stops at the step in which the pan begins, so the times below count from there.
    ASSERT_TRUE(h().stepUntil([&] { return shelf->getTag() == 1; }, 1.0f));
    const Vec2 hintAway = sprite("Hint_Panel")->getPosition();
    EXPECT_EQ(hintAway, (Vec2{1380, 210}));
    h().stepSeconds(0.5f);
    // Halfway through, the shelf is at half of -1104. At this speed one step moves it 18.4 units,
    // so the tolerance is about one step.
    EXPECT_NEAR(shelf->getPositionX(), -552, 20);
    h().stepSeconds(0.45f);
    // At 0.95 s the seventh hint must not be up yet; at 1.05 s it must be, which brackets the one
    // second.
    EXPECT_EQ(sprite("Hint_Thumb")->getTag(), 0);  // not yet
    EXPECT_EQ(sprite("Hint_Panel")->getPosition(), hintAway);
    h().stepSeconds(0.1f);
    EXPECT_FLOAT_EQ(shelf->getPositionX(), -1104);
    EXPECT_EQ(sprite("Hint_Thumb")->getTag(), level()->thumbIndex()[7] + Level_1::kHintTag);
}

TEST_F(Level1Test, WritesItsLogLines) {
    // Created before the level starts, because the first lines are written during the start.
    eng::LogCapture log;
    start();
    const int kind = wantedKind();
    EXPECT_TRUE(log.contains("New....."));
    EXPECT_TRUE(log.contains("Thumb_cnt 0"));
    EXPECT_TRUE(log.contains("Thumb_Index[Thumb_cnt] " + std::to_string(kind)));
    // Drops the lines of the start so that the checks below can only be met by what the drop
    // writes.
    log.clear();
    dragTo(itemOnScreen(kind), kBasketCentre);
    EXPECT_TRUE(log.contains("MoveNo =" + std::to_string(kind)));
    EXPECT_TRUE(log.contains("tg =100 "));
    EXPECT_TRUE(log.contains("Vec2(-92.79,384.00)"));
    // The next thumbnail is set once the panel has left, 0.4 s after the drop.
    h().stepSeconds(0.5f);
    EXPECT_TRUE(log.contains("Thumb_cnt 1"));
}

TEST_F(Level1Test, TheFinishIsOnDiskBeforeNext) {
    start();
    for (int i = 0; i < 6; ++i) dropWanted();
    h().stepSeconds(1.5f);
    for (int i = 0; i < 6; ++i) dropWanted();
    Sprite* panel = sprite("Hint_Panel");
    // The thirteenth drop is made without the wait in dropWanted, so the file is read as soon as
    // the panel has gone and before the button is touched.
    dragTo(itemOnScreen(wantedKind()), kBasketCentre);
    ASSERT_TRUE(h().stepUntil([&] { return panel->getScaleX() == 0; }, 1.0f));
    // Reads the file itself and not the settings in memory, which would show the new value even if
    // nothing had been written.
    std::ifstream file(dir_.file("settings.xml"));
    std::stringstream text;
    text << file.rdbuf();
    const std::string saved = text.str();
    const auto at = saved.find("Level_Compelet_2");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(saved.find("true", at), std::string::npos);
    eng::Node* sparkle = nullptr;
    // The sparkle is recognised by its drawing order of 10 among the level's children.
    for (eng::Node* c : level()->getChildren())
        if (c->getLocalZOrder() == 10) sparkle = c;
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->getPosition(), sprite("Basket_Up")->getPosition());
    // The button pulses between 0.7 and 0.8.
    Sprite* next = sprite("Next_Btn");
    // Each swing takes 0.2 s, so the checks fall on its turning points: 0.7, then 0.8, then 0.7
    // again.
    h().stepSeconds(0.2f);
    EXPECT_NEAR(next->getScaleX(), 0.7f, 0.02f);
    h().stepSeconds(0.2f);
    EXPECT_NEAR(next->getScaleX(), 0.8f, 0.02f);
    h().stepSeconds(0.2f);
    EXPECT_NEAR(next->getScaleX(), 0.7f, 0.02f);
}

TEST_F(Level1Test, AUsedUpItemCannotBePickedAgain) {
    start();
    const int kind = wantedKind();
    Sprite* item = itemOnScreen(kind);
    dragTo(item, kBasketCentre);
    ASSERT_EQ(item->getScaleX(), 0);
    h().stepSeconds(1.0f);
    // At scale 0 its box is the single point where it stood.
    const Vec2 where = item->getParent()->convertToWorldSpace(item->getPosition());
    // Confirms that the touch below does fall in the item's box, so only a check for used-up items
    // can keep it from being picked.
    ASSERT_TRUE(item->getBoundingBox().containsPoint(item->getPosition()));
    const size_t taps = plays("tapbutton.mp3");
    h().touchDown(where);
    EXPECT_EQ(plays("tapbutton.mp3"), taps);
    // The copy must not have come to the finger either.
    EXPECT_FALSE(sprite("Drag_Item_" + std::to_string(kind))->getPosition() == where);
    h().touchUp(kBasketCentre);
    EXPECT_EQ(item->getScaleX(), 0);
    EXPECT_EQ(plays("Pimple_Rem.mp3"), 1u);
}

TEST_F(Level1Test, ASecondFingerLeavesTheShelfAlone) {
    start();
    const int wanted = wantedKind();
    const int other = wanted == 1 ? 2 : 1;
    Sprite* first = itemOnScreen(wanted);
    Sprite* second = itemOnScreen(other);
    struct Case {
        const char* what;
        int liftsFirst;  // the finger that comes off first
        Vec2 at;         // where it comes off
    };
    // The first item's copy stays where the first finger went down, off the basket.
    const Case cases[] = {
        {"second finger lifts first", 1, {800, 300}},
        {"second finger lifts first, over the basket", 1, kBasketCentre},
        {"first finger lifts first", 0, {800, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t taps = plays("tapbutton.mp3");
        // The last argument is the finger's number: 0 picks the first item and 1 then touches
        // another while the first is held.
        h().touchDown(centreOnScreen(first), 0);
        h().touchDown(centreOnScreen(second), 1);
        EXPECT_EQ(plays("tapbutton.mp3") - taps, 1u);
        EXPECT_EQ(second->getScaleX(), 1);
        EXPECT_FALSE(sprite("Drag_Item_" + std::to_string(other))->isVisible());
        h().touchUp(c.at, c.liftsFirst);
        // 1 - liftsFirst is the other finger, so both are up at the end of each case. Nothing is
        // used up, and the same two items serve all three cases.
        h().touchUp({800, 300}, 1 - c.liftsFirst);
        EXPECT_EQ(plays("Pimple_Rem.mp3"), 0u);
        EXPECT_EQ(first->getScaleX(), 1);
        EXPECT_EQ(second->getScaleX(), 1);
        EXPECT_EQ(sprite("Drag_Item_" + std::to_string(wanted))->getPosition(), (Vec2{-500, -500}));
    }
}

TEST_F(Level1Test, ACancelledDragEndsAsALiftedOne) {
    // A cancel is handled as the finger's end: nothing stays held.
    const struct {
        Vec2 at;
        bool dropped;
    } cases[] = {{kBasketCentre, true}, {{800, 600}, false}};
    for (const auto& c : cases) {
        // A new harness gives each case full shelves and an empty basket.
        makeHarness();
        start();
        const int wanted = wantedKind();
        Sprite* item = itemOnScreen(wanted);
        h().touchDown(centreOnScreen(item));
        // The drop is judged by where the copy is, so it has to be moved there before the cancel.
        h().touchMove(c.at);
        h().touchCancel(c.at);
        EXPECT_EQ(plays("Pimple_Rem.mp3"), c.dropped ? 1u : 0u);
        EXPECT_EQ(item->getScaleX(), c.dropped ? 0 : 1);
        EXPECT_EQ(sprite("Basket_Item_" + std::to_string(wanted))->isVisible(), c.dropped);
        EXPECT_FALSE(sprite("Drag_Item_" + std::to_string(wanted))->getBoundingBox().containsPoint(c.at));
        // The next touch picks as usual.
        Sprite* other = itemOnScreen(wanted == 1 ? 2 : 1);
        // Shows that the cancel released the first item; if it were still held, this touch would
        // be ignored like a second finger's.
        h().touchDown(centreOnScreen(other));
        EXPECT_EQ(other->getScaleX(), 0);
        h().touchUp({800, 600});
        EXPECT_EQ(other->getScaleX(), 1);
        // Empties the sound record so that the next case counts from 0.
        sound().clearTimeline();
    }
}

TEST_F(Level1Test, OtherKeysAreIgnored) {
    start();
    // Each code is released on its own and followed by a step, so a scene change it caused would
    // have shown by the time of the checks.
    for (const int code : {0, 5, 7, 14, 59}) {
        h().keyRelease(code);
        h().step();
        EXPECT_NE(level(), nullptr) << code;
        EXPECT_FALSE(h().director().isInTransition()) << code;
    }
    // The Back key plays this sound, so its absence shows that none of these codes was taken for
    // it.
    EXPECT_EQ(plays("tapbutton.mp3"), 0u);
}

}  // namespace
