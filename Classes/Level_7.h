// Level 7, eating: the pizza baked in level 6 ("Pizza_Img.png" in the
// writable folder) is served on a plate and eaten tap by tap. Each tap erases
// a randomly turned and sized bite from the picture; once the probe at the
// taps has met all 130 hidden check points, the tasty popup rates the
// seconds taken. Replay serves the whole pizza again; the level button and
// the back key go to the level select.
#pragma once

#include <array>

#include "GameLevel.h"
#include "TimedLevel.h"
#include "engine/base/geometry.h"

namespace eng {
class RenderTexture;
class Sprite;
}  // namespace eng

class Level_7 : public GameLevel {
  public:
    static constexpr int kEatPoints = 130;
    // A check point's tag once the probe has met it.
    static constexpr int kEatenTag = 1;
    // Where the pizza lies: the fallback picture's place and Bite_Area's.
    static constexpr eng::Vec2 kPizzaCentre{512, 419};
    static constexpr const char* kSavedPizza = "Pizza_Img.png";
    static constexpr const char* kFallbackPizza = "pizza_baked.png";
    // The check points' centres, 1 to 130 at indices 0 to 129.
    static const std::array<eng::Vec2, kEatPoints> kPointCentres;

    static eng::Scene* createScene();
    bool init() override;

    // One count-up tick.
    void Star_Count();
    // Serves the whole pizza again, every point uneaten, the count stopped at 1.
    void ReTry();

    int eatenCount() const { return Eaten_Cnt; }
    int timeCount() const { return Time_Cnt; }
    int starCount() const { return Str_Cnt; }
    bool canEat() const { return Can_Eat; }
    // False when the saved picture could not be used and the art set's pizza is served.
    bool servesSavedPizza() const { return Saved_Pizza; }

  protected:
    bool touchBegan() override;
    void touchEnded() override;

  private:
    void buildTable();
    void buildEatPoints();
    void startTapSign();
    // Eat_Canvas, and Pizza_Pic from the saved picture, or from the art set's
    // pizza when that is missing, unreadable or not of the canvas's size.
    void loadPizzaPicture();
    // Clears Eat_Canvas and draws the whole pizza into it.
    void servePizza();
    void bite();
    int markEatenPoints();
    void finishEating();
    void pressPopup(eng::Sprite* button);

    eng::Sprite* Bite_Probe = nullptr;
    eng::Sprite* Plate = nullptr;
    eng::Sprite* Table_Knife = nullptr;
    eng::Sprite* Table_Spoon = nullptr;
    eng::Sprite* Tap_Sign = nullptr;
    std::array<eng::Sprite*, kEatPoints> Eat_Points{};
    game::ResultPopup Popup;
    eng::Sprite* Bite_Area = nullptr;
    eng::Sprite* Pizza_Pic = nullptr;
    eng::RenderTexture* Eat_Canvas = nullptr;

    int Eaten_Cnt = 1;
    int Time_Cnt = 1;
    int Str_Cnt = 1;
    bool Can_Eat = false;
    bool Saved_Pizza = false;
};
