/*
 * Runs a shopping game: the panel shows one wanted kind, the player drags an item of that kind
 * from the shelves to the basket, and the next kind follows. SetThumb() drives the progress
 * through Thumb_cnt and the shuffled Thumb_Index; dropItem() calls it again after each correct
 * drop. The first six kinds stand on the first stretch of shelf, and the shelf then pans to the
 * other seven. Touches pick a shelf item, move a separate copy of it and settle the result on
 * release, with MoveNo naming the held kind, or 0 for none.
 */
#include "Level_1.h"

#include <algorithm>

#include "GameState.h"
#include "SceneKit.h"
#include "Screens.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/sound/sound_engine.h"

using namespace eng;

namespace {

// One row of a kind on the shelves. An item's step to the next one is its own
// width plus `gap`; a kind that continues the row of the previous kind starts
// at that kind's last item + its width + `joinGap`.
struct ShelfKind {
    const char* file;
    int count;
    float y;
    float firstX;  // < 0: continue the previous kind's row
    float joinGap;
    float gap;
};

// The order here fixes the numbering used everywhere else: kind n is row n - 1, and kinds 1 to 6
// must be the ones seen before the pan. The counts add up to 54, the number of slots that
// buildShelves() fills, so a changed count needs a Shelf_Item array to match.
constexpr ShelfKind kShelf[Level_1::kKinds] = {
    {"waterbottle.png", 8, 635, 172, 0, 0},   {"floor.png", 5, 626, -1, 12, 0},
    {"baking_powder.png", 5, 505, 175, 0, 5}, {"salt.png", 4, 505, -1, 5 + 13, 2},
    {"sugar.png", 4, 383, 178, 0, 5},         {"olive_oil.png", 7, 388, -1, 5, 5},
    {"mushroom.png", 4, 630, 1369, 0, -1},    {"capsicum.png", 4, 633, -1, -1, -3},
    {"tomato.png", 3, 490, 1369, 0, -1},      {"onion.png", 3, 490, -1, -1, -1},
    {"sausage.png", 2, 361, 1377, 0, 5},      {"olive.png", 3, 383, -1, 5, 8},
    {"meat.png", 2, 361, -1, 8 + 25, 5},
};

// Where each kind's copy sits inside the basket front.
constexpr Vec2 kBasketSpot[Level_1::kKinds] = {
    {60, 60},  {120, 60}, {180, 60}, {60, 90},   {120, 90},  {180, 90}, {60, 90},
    {120, 90}, {180, 90}, {90, 120}, {120, 120}, {180, 120}, {90, 110},
};

// The hand's demonstration for the first wanted kind: which item of that kind
// it starts from (1-based) and how long it takes to the basket.
struct HandDemo {
    int item;
    float seconds;
};
constexpr HandDemo kHandDemo[6] = {{3, 0.85f}, {2, 0.85f}, {3, 0.85f}, {2, 0.85f}, {2, 0.7f}, {2, 0.7f}};

constexpr Vec2 kHandTarget{469.22f, 217.92f};
constexpr Vec2 kParked{-500, -500};
// Brings the second stretch into view: its first items, at x 1369, end up at 1369 - 1104 = 265.
constexpr float kPanDistance = 1104;

// "salt.png" gives "salt_shadow.png". A name without ".png" is kept whole and gets the ending
// added.
std::string shadowName(const std::string& file) {
    const auto dot = file.rfind(".png");
    return file.substr(0, dot) + "_shadow.png";
}

}  // namespace

Scene* Level_1::createScene() {
    return game::sceneWithLayer<Level_1>("Level_1");
}

bool Level_1::init() {
    if (!initLevel()) return false;
    log("New.....");

    const Size win = Director::getInstance()->getWinSize();

    Shelf_Layer = Layer::create();
    Shelf_Layer->setName("Shelf_Layer");
    addChild(Shelf_Layer);
    const float bgX[3] = {-92.79f, 2182.57f, win.width + 60};
    for (int i = 0; i < 3; ++i) {
        Sprite* bg = Sprite::create("level1_bg.png");
        bg->setPosition(bgX[i], 384);
        Shelf_Layer->addChild(bg, 0);
        if (i == 0) Shelf_Bg = bg;
    }

    Sprite* table = Sprite::create("level1_table.png");
    table->setPosition(512, 120);
    addChild(table, 0);

    Next_Btn = game::createNextButton(this, 0);
    buildShelves();
    buildBasket();

    Hint_Panel = Sprite::create("hint_panel.png");
    Hint_Panel->setName("Hint_Panel");
    Hint_Panel->setPosition(1300, 210);
    addChild(Hint_Panel, 0);

    for (int k = 0; k < kKinds; ++k) Item_Name[k] = kShelf[k].file;
    for (int k = 0; k < kKinds; ++k) {
        Drag_Item[k] = Sprite::create(Item_Name[k]);
        Drag_Item[k]->setName("Drag_Item_" + std::to_string(k + 1));
        Drag_Item[k]->setVisible(false);
        addChild(Drag_Item[k], 0);

        Basket_Item[k] = Sprite::create(Item_Name[k]);
        Basket_Item[k]->setName("Basket_Item_" + std::to_string(k + 1));
        Basket_Item[k]->setVisible(false);
        Basket_Item[k]->setPosition(kBasketSpot[k]);
        // Drawn behind the basket's front, and in front of its back, which was added to the level
        // earlier; that makes the items look as if they lie inside.
        Basket_Up->addChild(Basket_Item[k], -1);
    }

    // Entry 0 stays out of use, so that Thumb_cnt can count from 1 and 0 can mean that nothing has
    // been asked for yet.
    for (int i = 1; i <= 6; ++i) Thumb_Index[i] = i;
    shuffleKinds(1, 6);

    Hint_Thumb = Sprite::create("waterbottle.png");
    Hint_Thumb->setPosition(85, Hint_Panel->getContentSize().height / 2);
    Hint_Panel->addChild(Hint_Thumb);
    Thumb_cnt = 0;
    SetThumb();
    log("Thumb_Index[Thumb_cnt] %d", Thumb_Index[Thumb_cnt]);

    Hand = game::createHintHand(this, 0, "Hand");
    startHintHand();
    return true;
}

void Level_1::buildShelves() {
    int slot = 0;
    float x = 0, lastWidth = 0;
    for (int k = 0; k < kKinds; ++k) {
        const ShelfKind& kind = kShelf[k];
        // Here x and lastWidth still belong to the previous kind's last item. If bottles were 60
        // wide, the eighth would stand at 172 + 7 * 60 = 592 and the next kind would start at 592
        // + 60 + 12 = 664.
        x = kind.firstX >= 0 ? kind.firstX : x + lastWidth + kind.joinGap;
        for (int i = 0; i < kind.count; ++i, ++slot) {
            if (i > 0) x += lastWidth + kind.gap;
            Sprite* item = Sprite::create(kind.file);
            item->setName("Shelf_Item_" + std::to_string(slot + 1));
            // Carries the kind from 1 up, so touchBegan() gets it back by subtracting kShelfTag,
            // and a match with the hint is a plain difference of tags.
            item->setTag(kShelfTag + k + 1);
            item->setPosition(x, kind.y);
            Shelf_Layer->addChild(item);
            const Size s = item->getContentSize();
            Sprite* shadow = Sprite::create(shadowName(kind.file));
            shadow->setPosition(s.width / 2, s.height / 2);
            item->addChild(shadow, -1);
            Shelf_Item[slot] = item;
            lastWidth = s.width;
        }
    }
}

void Level_1::buildBasket() {
    Basket_Down = Sprite::create("basket_down.png");
    Basket_Down->setName("Basket_Down");
    Basket_Down->setPosition(512, 187);
    addChild(Basket_Down, 0);
    Basket_Up = Sprite::create("basket_up.png");
    Basket_Up->setName("Basket_Up");
    Basket_Up->setPosition(512, 187);
    addChild(Basket_Up, 0);
}

void Level_1::startHintHand() {
    // The first wanted kind is already known here, because init() shuffles before it starts the
    // hand.
    const int kind = Thumb_Index[1];
    if (kind < 1 || kind > 6) return;
    int first = 0;  // slot of the kind's first item
    // For kind 3 this gives 8 + 5 = 13; the demo uses its third item, so the index is 13 + 3 - 1 =
    // 15, which is "Shelf_Item_16".
    for (int k = 0; k < kind - 1; ++k) first += kShelf[k].count;
    const HandDemo& demo = kHandDemo[kind - 1];
    const Vec2 item = Shelf_Item[first + demo.item - 1]->getPosition();
    // The item's place on the shelf can serve as a place in the level only because the shelf has
    // not panned yet.
    loopHintHand(Hand, {item.x + 30, item.y - 30}, kHandTarget, demo.seconds, 0.1f);
}

// A uniform shuffle of entries first..last from the engine's random source.
void Level_1::shuffleKinds(int first, int last) {
    for (int i = last; i > first; --i) {
        // The entry may also stay where it is, which a uniform shuffle needs. With first 1 and i
        // 6, the remainder is 0 to 5 and j is 1 to 6.
        const int j = first + static_cast<int>(random32() % static_cast<uint32_t>(i - first + 1));
        std::swap(Thumb_Index[i], Thumb_Index[j]);
    }
}

void Level_1::SetThumb() {
    log("Thumb_cnt %d", Thumb_cnt);
    // After the sixth kind the shelf pans and this method calls itself again a second later.
    // Thumb_cnt is still 6 then, and only the tag keeps the shelf from panning twice and lets the
    // seventh kind appear.
    if (Thumb_cnt == 6 && Shelf_Layer->getTag() != kPannedTag) {
        Shelf_Layer->setTag(kPannedTag);
        Shelf_Layer->runAction(MoveBy::create(1.0f, {-kPanDistance, 0}));
        for (int i = 7; i <= kKinds; ++i) Thumb_Index[i] = i;
        shuffleKinds(7, kKinds);
        scheduleOnce([this](float) { SetThumb(); }, 1.0f, "SetThumb");
        return;
    }
    // Returning before the increment keeps Thumb_cnt from running past the last kind.
    if (Thumb_cnt == kKinds) {
        unlockAndPulseNext(2, Next_Btn);
        game::toolCompleteSparkle(this, Basket_Up->getPosition(), 10);
        Hint_Panel->setScale(0);
        return;
    }
    if (Hint_Thumb) Hint_Thumb->removeFromParent();
    ++Thumb_cnt;
    const int kind = Thumb_Index[Thumb_cnt];
    Hint_Thumb = Sprite::create(Item_Name[kind - 1]);
    Hint_Thumb->setName("Hint_Thumb");
    // Same scheme as the shelf tags: base plus kind. Equal kinds always differ by kHintTag -
    // kShelfTag, whatever the kind.
    Hint_Thumb->setTag(kind + kHintTag);
    Hint_Thumb->setPosition(85, Hint_Panel->getContentSize().height / 2);
    Hint_Panel->addChild(Hint_Thumb);
    Hint_Panel->runAction(MoveTo::create(0.3f, {950, Hint_Panel->getPositionY()}));
}

bool Level_1::touchBegan() {
    // The shelf moves, the level does not: after the pan, a touch at x 265 in the level lies at
    // 1369 on the shelf.
    const Vec2 shelfPoint = touchIn(Shelf_Layer);
    // One item at a time: a second finger picks nothing, so the first one's item cannot get lost.
    if (MoveNo >= 1) return true;
    // Only the item drawn on top is picked; one already off the shelf (scale 0) is not there.
    for (int slot = kShelfItems - 1; slot >= 0; --slot) {
        Sprite* item = Shelf_Item[slot];
        if (item->getScaleX() == 0 || !item->getBoundingBox().containsPoint(shelfPoint)) continue;
        game::playTap();
        // Shrunk to nothing instead of removed, so dropItem() can put the same item back.
        item->setScale(0);
        MoveNo = item->getTag() - kShelfTag;
        Pick_Slot = slot + 1;
        log("MoveNo =%d", MoveNo);
        Sprite* copy = Drag_Item[MoveNo - 1];
        copy->setVisible(true);
        copy->setPosition(Touch_Pos);
        // The hand goes away only when the picked kind is the wanted one; after a wrong pick it
        // goes on showing the way.
        if (Hint_Thumb->getTag() - item->getTag() == kHintTag - kShelfTag && Hand->isVisible())
            stopHintHand(Hand);
        break;
    }
    return true;
}

void Level_1::touchMoved() {
    if (MoveNo >= 1) Drag_Item[MoveNo - 1]->setPosition(Touch_Pos);
}

void Level_1::touchEnded() {
    if (MoveNo >= 1) dropItem();
    if (nextButtonHit(Next_Btn, Touch_Pos)) pressNext();
    log("Vec2(%0.2f,%0.2f)", Shelf_Bg->getPositionX(), Shelf_Bg->getPositionY());
}

// Ends a drag. It needs both MoveNo and Pick_Slot from touchBegan(), so it may run only while an
// item is held.
void Level_1::dropItem() {
    Sprite* item = Shelf_Item[Pick_Slot - 1];
    Sprite* copy = Drag_Item[MoveNo - 1];
    const int tg = Hint_Thumb->getTag() - item->getTag();
    log("tg =%d ", tg);
    // Both must hold: the kind is the wanted one, and the copy overlaps the basket, if only by an
    // edge of its box. The item then stays at scale 0 and cannot be picked again.
    if (tg == kHintTag - kShelfTag && copy->getBoundingBox().intersectsRect(kBasketRect)) {
        SoundEngine::getInstance().playEffect("Pimple_Rem.mp3");
        Sprite* inBasket = Basket_Item[MoveNo - 1];
        inBasket->setVisible(true);
        // A hop of 80 that ends where it began, so the item keeps its place in the basket.
        inBasket->runAction(JumpBy::create(0.3f, {0, 0}, 80, 1));
        // Clears the wanted kind at once, so a second item of it dropped before the panel changes
        // goes back to the shelf.
        Hint_Thumb->setTag(0);
        Hint_Thumb->runAction(ScaleTo::create(0.2f, 0));
        // The wait matches the 0.2 s in which the thumb shrinks; the next kind is set only when
        // the panel is off to the right, so the swap is not seen.
        Hint_Panel->runAction(Sequence::create(DelayTime::create(0.2f),
                                               MoveTo::create(0.2f, {1380, Hint_Panel->getPositionY()}),
                                               CallFunc::create([this] { SetThumb(); }), nullptr));
    } else {
        item->setScale(1, 1);
    }
    copy->setPosition(kParked);
    // Cleared last, since the lines above use it as an index; from here on a new item can be
    // picked.
    MoveNo = 0;
}

void Level_1::pressNext() {
    pressNextButton(Next_Btn);
    openLevel(2, 0.5f);
}
