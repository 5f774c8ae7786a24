// The level select: seven level buttons with thumbnails on a strip three
// screens wide that the player drags sideways. Unlocked levels are opaque
// and open their level; the home button and the back key go to the title.
#pragma once

#include "engine/base/geometry.h"
#include "engine/input/event.h"
#include "engine/input/event_listener.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

class LevelScreen : public eng::Layer {
  public:
    static constexpr int kLevels = 7;
    // The strip's x stays between these (three screens of 1024).
    static constexpr float kStripMin = -2048;
    static constexpr float kStripMax = 0;
    // Horizontal travel from touch down to touch up below which a touch is a tap.
    static constexpr float kTapSlop = 10;
    // Opacity of an unlocked level's button, and of a locked one.
    static constexpr uint8_t kOpen = 255;
    static constexpr uint8_t kLocked = 150;
    // Tag of the "selected" ring inside each button.
    static constexpr int kSelectedTag = 5;

    static eng::Scene* createScene();
    bool init() override;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event* event);

    // Opens the level in LevelNo; only the pick's timer calls it.
    void GotoPlay(float dt);

  private:
    // The first unlocked level whose button or thumbnail holds the strip point, or 0.
    int levelAt(eng::Vec2 stripPoint) const;
    void PickLevel(int level);

    eng::Layer* Level_Layer = nullptr;
    eng::Sprite* Home_Btn = nullptr;
    eng::Sprite* Level_Icon[kLevels] = {};
    eng::Sprite* Level_Thumb[kLevels] = {};
    eng::Vec2 Touch_Point;
    eng::Vec2 Touch_Start;
    eng::Vec2 Touch_Last;
    eng::Vec2 Layer_Pos;
    bool isDrag = false;
    eng::EventListenerTouchOneByOne* Touch_Listener = nullptr;
};
