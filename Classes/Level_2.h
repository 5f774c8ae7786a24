// Level 2, mixing the dough: six ingredients come on stage two at a time and
// are dragged to the bowl, each pouring with its own animation and sound, in
// the one order their enabling allows. Then the spoon stirs six cycles of 100
// moves against a 60-second clock; the result popup rates the time left,
// unlocks level 3 and offers replay and Next, or after a lost clock replay
// and the level select.
#pragma once

#include <array>

#include "DoughStir.h"
#include "GameLevel.h"
#include "TimedLevel.h"
#include "engine/base/geometry.h"

namespace eng {
class Label;
class ParticleSystem;
class ProgressTimer;
class Sprite;
}  // namespace eng

class Level_2 : public GameLevel {
  public:
    static constexpr int kContainers = 6;
    static constexpr int kSpoonMode = 7;
    static constexpr int kStartTime = 60;
    static constexpr int kCycleMoves = DoughStir::kCycleMoves;
    static constexpr int kCycles = DoughStir::kCycles;
    static constexpr eng::Rect kStirZone = DoughStir::kStirZone;
    static constexpr eng::Vec2 kSpoonHome = DoughStir::kSpoonHome;

    static eng::Scene* createScene();
    bool init() override;

    // The phase step numbered Thumb_Step: the pairs of ingredients (1 to 3),
    // the stirring phase (4) and the replay's reset (5).
    void SetThumb();
    // Starts the hint hand's loop from the ingredient numbered Hand_Step (1 to 6).
    void Hand_Set();
    // One countdown tick; the failure popup at 0.
    void SetTimer();
    // A stirring cycle is complete; the sixth wins.
    void Set_Mix();
    // The tool-complete sparkle at the bowl.
    void ToolComplet();

    int timeLeft() const { return Time_Left; }
    int mixMoves() const { return Stir.moves(); }
    int mixCycle() const { return Stir.cycle(); }
    int touchMode() const { return Touch_Mode; }
    int thumbStep() const { return Thumb_Step; }
    int handStep() const { return Hand_Step; }
    int starCount() const { return Str_Cnt; }
    void setHandStep(int step) { Hand_Step = step; }

  protected:
    bool touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;

  private:
    // Container `mode` (1 water .. 6 sugar), its shadow and its home point.
    eng::Sprite* container(int mode) const;
    eng::Sprite* shadow(int mode) const {
        return mode >= 1 && mode <= kContainers ? Shadow[mode - 1] : nullptr;
    }
    static eng::Vec2 homePoint(int mode);

    void buildStage();
    void buildIngredients();
    void buildPours();
    void bringPair(int step);
    void startStirPhase();
    void resetStir();

    bool pickAt(eng::Vec2 p);
    void dragContainer();
    void finishLevel();
    void pressPopup(eng::Sprite* button);

    // The six pours, one sequence each (Level_2_pour.cpp).
    void pour(int mode);
    void pourWater();
    void pourFlour();
    void pourOil();
    void pourPowder();
    void pourSalt();
    void pourSugar();

    eng::Sprite* Bowl_Back = nullptr;
    eng::Sprite* Bowl_Front = nullptr;
    eng::Sprite* Table_Cloth = nullptr;
    eng::Sprite* Water_Use = nullptr;
    eng::Sprite* Flour_Use = nullptr;
    eng::Sprite* Oil_Use = nullptr;
    eng::Sprite* Powder_Use = nullptr;
    eng::Sprite* Salt_Use = nullptr;
    eng::Sprite* Sugar_Use = nullptr;
    eng::Sprite* Water_Jug = nullptr;
    eng::Sprite* Flour_Bag = nullptr;
    eng::Sprite* Olive_Oil = nullptr;
    eng::Sprite* Sugar = nullptr;
    eng::Sprite* Salt = nullptr;
    eng::Sprite* Baking_Powder = nullptr;
    std::array<eng::Sprite*, kContainers> Shadow{};  // by Touch_Mode - 1
    eng::Sprite* Water_Stream = nullptr;
    eng::Sprite* Oil_Stream = nullptr;
    eng::ParticleSystem* Ring_Hint = nullptr;
    eng::Sprite* Flour_Pour = nullptr;
    eng::Sprite* Powder_Flow = nullptr;
    eng::Sprite* Salt_Sprinkle = nullptr;
    eng::Sprite* Sugar_Pour = nullptr;
    eng::Sprite* Hint_Hand = nullptr;

    game::TimerClock Clock;
    game::ProgressBar Bar;
    game::ResultPopup Popup;
    DoughStir Stir;

    int Touch_Mode = 0;
    int Thumb_Step = 1;
    int Hand_Step = 0;
    int Time_Left = kStartTime;
    int Str_Cnt = 1;
};
