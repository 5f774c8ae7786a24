// Level 3, rolling the base and spreading the sauce: two hands knead the
// dough in three series of three cycles and a toss, which fill the bar; the
// rolling pin rolls it lengthwise and crosswise into a base; the base is
// carried into the pan; the brush is dipped and painted over it with mustard,
// then with red chilli. The last coat unlocks level 4 and shows Next.
#pragma once

#include <array>
#include <cstdint>

#include "GameLevel.h"
#include "TimedLevel.h"
#include "engine/base/geometry.h"

namespace eng {
class ParticleSystem;
class RenderTexture;
class Sprite;
}  // namespace eng

class Level_3 : public GameLevel {
  public:
    // What the current touch drives.
    static constexpr int kNoMode = 0;
    static constexpr int kKneadMode = 1;
    static constexpr int kTossMode = 2;
    static constexpr int kPinMode = 3;
    static constexpr int kBaseMode = 4;
    static constexpr int kMustardMode = 5;
    static constexpr int kChilliMode = 6;

    // Dough opacity once hand rolling is over (255 and 254 are the up and down steps).
    static constexpr uint8_t kHandRollingDone = 253;
    // Dough tag: completed kneading cycles, from 3; at 6 the dough is tossed.
    static constexpr int kFirstCycleTag = 3;
    static constexpr int kTossTag = 6;
    // Rolling pin tags.
    static constexpr int kPinLengthwise = 1;
    static constexpr int kPinCrosswise = 2;
    static constexpr int kPinDone = 3;
    // Brush tag once it has been dipped.
    static constexpr int kBrushDipped = 1;
    // Check point tags: not covered, covered by the mustard, by the chilli.
    static constexpr int kUncovered = 0;
    static constexpr int kMustardCover = 1;
    static constexpr int kChilliCover = 2;
    // Dumy_check values that complete each coat.
    static constexpr int kMustardComplete = 46;
    static constexpr int kChilliComplete = 48;

    static constexpr int kStartTime = 30;
    static constexpr int kCheckPoints = 50;
    static constexpr float kKneadStep = 20;
    static constexpr float kTossHeight = 200;
    static constexpr float kSnapDistance = 30;
    static constexpr float kBrushReach = 150;  // the tip hangs this far below the finger
    static constexpr eng::Vec2 kPanPoint{240, 384};
    static constexpr eng::Vec2 kCoatPoint{330, 404};
    static constexpr eng::Rect kMustardDip{765.58f, 518.78f, 100, 100};
    static constexpr eng::Rect kChilliDip{765.58f, 253, 100, 100};
    static const std::array<eng::Vec2, kCheckPoints> kCheckPoint;

    static eng::Scene* createScene();
    bool init() override;

    // The countdown tick; it stops at 0.
    void Set_Time();
    // The end of a toss: the next series of kneading, or the rolling pin.
    void Set_Parcentage();

    int touchMode() const { return Touch_Mode; }
    float doughScale() const { return Dough_Scale; }
    int timeLeft() const { return Time_Left; }
    int dummyCheck() const { return Dumy_check; }
    unsigned soundId() const { return Sound_Id; }
    eng::Vec2 rollLast() const { return Roll_Last; }
    eng::RenderTexture* sauceCanvas() const { return Sauce_Canvas; }

  protected:
    bool touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;

  private:
    void buildTable();
    void buildPanAndSauces();
    void startIntro();
    void startHintSwipe();
    void advanceBar();
    void stopSound();

    // Level_3_rolling.cpp
    void knead();
    void toss();
    void endHandRolling();
    void rollPin();
    void baseRolled();
    void carryBase();
    void baseInPan();

    // Level_3_sauce.cpp
    struct Coat;
    Coat coat(int mode) const;
    void brush(eng::Vec2 previous);
    void dip(const Coat& c);
    void paint(const Coat& c, eng::Vec2 previous);
    void stampStroke(eng::Vec2 from, eng::Vec2 to);
    void mustardDone();
    void chilliDone();

    eng::Sprite* Bg = nullptr;
    game::TimerClock Clock;
    game::ProgressBar Bar;
    eng::Sprite* Flour = nullptr;
    eng::Sprite* Dough_Shadow = nullptr;
    eng::Sprite* Dough = nullptr;
    eng::Sprite* Pizza_Base = nullptr;
    eng::Sprite* Up_Hint = nullptr;
    eng::Sprite* UpDown_Hint = nullptr;
    eng::Sprite* Hint_Hand = nullptr;
    eng::Sprite* Rolling_Pin = nullptr;
    eng::Sprite* Left_Hand = nullptr;
    eng::Sprite* Right_Hand = nullptr;
    eng::Sprite* Brush_Thumb = nullptr;
    eng::Sprite* Brush = nullptr;
    eng::Sprite* Mustard = nullptr;
    eng::Sprite* Red_Chilli = nullptr;
    eng::Sprite* Pan_Down = nullptr;
    eng::Sprite* Pan_Pizza = nullptr;
    eng::Sprite* Pan_Up = nullptr;
    eng::ParticleSystem* Ring_Pan = nullptr;
    eng::ParticleSystem* Ring_Mustard = nullptr;
    eng::ParticleSystem* Ring_Chilli = nullptr;
    eng::Sprite* Pan_Mustard = nullptr;
    eng::Sprite* Brush_Tip = nullptr;
    eng::Sprite* Pan_Chilli = nullptr;
    eng::RenderTexture* Sauce_Canvas = nullptr;
    eng::Sprite* Next_Btn = nullptr;
    std::array<eng::Sprite*, kCheckPoints> Pizza_Dumy_Check{};

    int Touch_Mode = kNoMode;
    eng::Vec2 Roll_Last;
    eng::Vec2 Drag_Start;
    float Dough_Scale = 1.0f;
    unsigned Sound_Id = 0;
    int Dumy_check = 1;
    int Time_Left = kStartTime;
};
