// Level 5, decorating the pizza: the player picks one of seven topping kinds
// on the scrolling panel at the left and taps the pizza to lay toppings of
// that kind on it. Every topping also goes into the decorated pizza record
// that level 6 bakes. Exactly three kinds and seven toppings show Next.
#pragma once

#include <array>
#include <cstdint>

#include "GameLevel.h"
#include "engine/base/geometry.h"
#include "engine/widgets/ui_widget.h"

namespace eng {
class Sprite;
class Scene;
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace eng

class Level_5 : public GameLevel {
  public:
    static constexpr int kKinds = 7;
    // A thumbnail's tag is kThumbTag + its kind.
    static constexpr int kThumbTag = 100;
    // The opacity of the selected (dimmed) thumbnail; it cannot be chosen again.
    static constexpr uint8_t kSelectedThumb = 150;
    // Next_Btn's tag once shown; Hint_Hand's once it has been shown.
    static constexpr int kShownTag = 1;
    // The Next rule: exactly this many kinds, at least this many toppings.
    static constexpr int kKindsForNext = 3;
    static constexpr int kToppingsForNext = 7;
    // Where the pizza rests once slid in, and where it starts above the screen.
    static constexpr eng::Vec2 kPizzaRest{512, 419};
    static constexpr eng::Vec2 kPizzaStart{512, 1219};
    static constexpr eng::Vec2 kBoardRest{512, 464};
    static constexpr eng::Vec2 kBoardStart{512, 1264};
    static constexpr eng::Vec2 kHandPos{512, 414};

    static eng::Scene* createScene();
    bool init() override;

    // Scrolls the thumbnail panel to its top over a second, easing out.
    void Scroll_Up();
    // A thumbnail's touch callback: only the ended phase of an undimmed one chooses.
    void Select(eng::Ref* sender, eng::ui::Widget::TouchEventType phase);
    // Opens level 6, once.
    void SetLevel6();

    int selectedKind() const { return Sel_Topping; }
    int toppingCount() const { return Top_Count; }
    int kindsUsed() const;

    // Where SetLevel6 gets level 6 from; null (the default) means the level table.
    using SceneMaker = eng::Scene* (*)();
    static SceneMaker Level6_Maker;

  protected:
    bool touchBegan() override;
    void touchEnded() override;

  private:
    void buildPizza();
    void buildThumbs();
    void placeTopping();
    void checkNext();
    void pressNext();

    eng::Sprite* Deco_Board = nullptr;
    eng::Sprite* Deco_Pizza = nullptr;
    eng::Sprite* Hit_Pizza = nullptr;
    eng::Sprite* Side_Panel = nullptr;
    eng::ui::ScrollView* Thumb_Scroll = nullptr;
    std::array<eng::ui::Button*, kKinds> Thumb_Btn{};
    int32_t Sel_Topping = 0;
    std::array<bool, kKinds> Used_Kind{};
    int32_t Top_Count = 0;
    eng::Sprite* Next_Btn = nullptr;
    eng::Sprite* Hint_Hand = nullptr;
    eng::Sprite* White_Bg = nullptr;
    bool Level6_Called = false;
};
