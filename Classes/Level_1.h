// Level 1, gathering the ingredients: a hint panel asks for one kind after
// another and the player drags an item of that kind from the two-screen shelf
// into the basket. After the six kinds of the left shelves the view pans to
// the right ones; the thirteenth drop unlocks level 2 and shows Next.
#pragma once

#include <array>
#include <string>

#include "GameLevel.h"
#include "engine/base/geometry.h"
#include "engine/scene/sprite.h"

class Level_1 : public GameLevel {
  public:
    static constexpr int kKinds = 13;
    static constexpr int kShelfItems = 54;
    // Tags: a shelf item's is kShelfTag + its kind, the hint thumb's kHintTag +
    // the wanted kind, so a wanted item is one whose tag is kShelfTag below the thumb's.
    static constexpr int kShelfTag = 100;
    static constexpr int kHintTag = 200;
    // Shelf_Layer's tag once it has panned to the right shelves.
    static constexpr int kPannedTag = 1;
    // The drop target, in the level's coordinates.
    static constexpr eng::Rect kBasketRect{379.22f, 127.92f, 200, 200};

    static eng::Scene* createScene();
    bool init() override;

    // The hint step: asks for the next kind, pans after six, finishes after thirteen.
    void SetThumb();

    // The order the kinds are asked for: entries 1 to 13 (entry 0 unused).
    const std::array<int, kKinds + 1>& thumbIndex() const { return Thumb_Index; }

  protected:
    bool touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;

  private:
    void buildShelves();
    void buildBasket();
    void startHintHand();
    void shuffleKinds(int first, int last);
    void dropItem();
    void pressNext();

    eng::Layer* Shelf_Layer = nullptr;
    std::array<eng::Sprite*, kShelfItems> Shelf_Item{};
    std::array<std::string, kKinds> Item_Name;
    std::array<eng::Sprite*, kKinds> Drag_Item{};
    std::array<eng::Sprite*, kKinds> Basket_Item{};
    eng::Sprite* Shelf_Bg = nullptr;  // the first background, logged on touch end
    eng::Sprite* Basket_Down = nullptr;
    eng::Sprite* Basket_Up = nullptr;
    eng::Sprite* Hint_Panel = nullptr;
    eng::Sprite* Hint_Thumb = nullptr;
    eng::Sprite* Next_Btn = nullptr;
    eng::Sprite* Hand = nullptr;
    std::array<int, kKinds + 1> Thumb_Index{};
    int Thumb_cnt = 0;
    int MoveNo = 0;
    int Pick_Slot = 0;
};
