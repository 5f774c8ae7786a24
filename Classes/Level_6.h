// Level 6, baking: the decorated pizza comes back from its record, the player
// switches the oven on, the pizza bakes over eight seconds while the flames
// burn and the bar fills, and switching the oven off unlocks level 7, saves
// the baked pizza as "Pizza_Img.png" in the writable folder and shows Next.
#pragma once

#include <array>
#include <cstdint>

#include "GameLevel.h"
#include "engine/base/geometry.h"

namespace eng {
class ProgressTimer;
class RenderTexture;
class Sprite;
}  // namespace eng

class Level_6 : public GameLevel {
  public:
    static constexpr int kFlames = 4;
    // Topping i of the record carries tag kToppingTag + i on both pizzas.
    static constexpr int kToppingTag = 501;
    static constexpr const char* kPictureFile = "Pizza_Img.png";
    static constexpr eng::Vec2 kPizzaPos{512, 419};
    // Seconds from switching on until the pizza is baked and Off reacts.
    static constexpr float kBakeSeconds = 8.5f;

    static eng::Scene* createScene();
    bool init() override;
    ~Level_6() override;

    // The two oven switches' steps.
    void SwitchOn();
    void SwitchOff();
    // Renders the baked pizza alone into the window-sized picture and writes it.
    bool SavePizzaImg();

  protected:
    void touchEnded() override;
    // A cancelled touch presses nothing: there is nothing held to let go of.
    void touchCancelled() override {}

  private:
    void buildFlames();
    void rebuildPizza();
    void startOpening();
    void pressNext();

    eng::Sprite* Deco_Board = nullptr;
    eng::Sprite* Deco_Pizza = nullptr;
    eng::Sprite* Baked_Pizza = nullptr;
    eng::Sprite* Oven_Pipes = nullptr;
    std::array<eng::Sprite*, kFlames> Oven_Fire{};
    eng::Sprite* Oven_Meter = nullptr;
    eng::Sprite* Oven_On = nullptr;
    eng::Sprite* Oven_Off = nullptr;
    eng::Sprite* Progress_Bg = nullptr;
    eng::ProgressTimer* Progress_Bar = nullptr;
    eng::Sprite* Hint_Hand = nullptr;
    eng::Sprite* Next_Btn = nullptr;
    // The picture's render target, made at the first switch-off and reused.
    eng::RenderTexture* Pizza_Canvas = nullptr;
    uint32_t Sound_Id = 0;
    int Topping_Count = 0;  // record entries walked (some may have been skipped)
};
