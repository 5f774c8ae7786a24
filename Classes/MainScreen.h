// The title screen: the title and the cooking props animate in, the play
// button opens the level select, two toggles mute the effects and the music.
// Tapping the title replays its jingle with a wobble; the back key asks the
// host for its exit dialog.
#pragma once

#include "engine/base/geometry.h"
#include "engine/input/event.h"
#include "engine/input/event_listener.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

class MainScreen : public eng::Layer {
  public:
    static eng::Scene* createScene();
    bool init() override;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event* event);

    // Opens the level select; only the play button's timer calls it.
    void GotoPlay(float dt);

    // The title's opacity while its jingle runs, and when it may be tapped again.
    static constexpr uint8_t kTitleBusy = 254;
    static constexpr uint8_t kTitleReady = 255;

  private:
    void pressBounce(eng::Sprite* icon);
    void ToggleSound();
    void ToggleMusic();

    eng::Sprite* Main_Bg = nullptr;
    eng::Sprite* Main_Title = nullptr;
    eng::Sprite* Sound_Btn = nullptr;
    eng::Sprite* Music_Btn = nullptr;
    eng::Sprite* Main_Salt = nullptr;
    eng::Sprite* Pizza_Plate = nullptr;
    eng::Sprite* Play_Btn = nullptr;
    eng::Sprite* Play_Icon = nullptr;
    eng::Sprite* Chilli_Sauce = nullptr;
    eng::Sprite* Main_Mustard = nullptr;
    eng::Vec2 Touch_Pos;
    eng::EventListenerTouchOneByOne* Touch_Listener = nullptr;
};
