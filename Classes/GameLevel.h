// The base of every level: the scene, the settings panel, one swallowing
// touch listener and the key listener, and the steps that all levels share.
//
// A level derives from GameLevel, builds its art in init() after initLevel()
// and overrides the touch handlers it needs. Before each handler runs,
// Touch_Pos holds the touch in the layer's coordinates; a cancelled touch
// ends like a lifted one, so no item is ever left held.
//
//   class Level_8 : public GameLevel {
//   public:
//       static eng::Scene* createScene() { return game::sceneWithLayer<Level_8>("Level_8"); }
//       bool init() override;   // if (!initLevel()) return false; ...build...
//   protected:
//       bool touchBegan() override;
//   };
#pragma once

#include <functional>

#include "SceneKit.h"
#include "engine/base/geometry.h"
#include "engine/input/event.h"
#include "engine/scene/layer.h"

namespace eng {
class Sprite;
}

class GameLevel : public eng::Layer {
  public:
    // The listeners' entry points: they convert the touch and call the handlers below.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onTouchCancelled(eng::Touch* touch, eng::Event* event);
    void onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event* event);

  protected:
    // The layer's own init, the settings panel and the two listeners.
    bool initLevel();

    // The touch is in Touch_Pos. Began returns whether the level claims the touch.
    virtual bool touchBegan() { return true; }
    virtual void touchMoved() {}
    virtual void touchEnded() {}
    virtual void touchCancelled() { touchEnded(); }
    // The back key: effects off, the tap, the level select at once.
    virtual void backKey() { game::levelBackKey(); }

    // The touch being handled, in `node`'s coordinates.
    eng::Vec2 touchIn(const eng::Node* node) const;

    // Runs `fn` after `seconds`, as an action on the level (it dies with the scene).
    void afterSeconds(float seconds, std::function<void()> fn);

    // The hint hand's loop: placed at `from`, shown, after `lead` seconds moved
    // to `to` in `seconds`, hidden 0.2 s later, and again. Replaces any loop it ran.
    static void loopHintHand(eng::Sprite* hand, eng::Vec2 from, eng::Vec2 to, float seconds, float lead = 0);
    // Ends the loop and hides the hand.
    static void stopHintHand(eng::Sprite* hand);

    // The level is done: stores the unlock flag of `level` and, after
    // `delay`, the Next button pulses between `small` and `big` for ever.
    static void unlockAndPulseNext(int level, eng::Sprite* next, float small = 0.7f, float big = 0.8f,
                                   float delay = 0);
    // Whether `p` is on the next button; at scale 0 it is not there yet.
    static bool nextButtonHit(const eng::Sprite* next, eng::Vec2 p);
    // A press on Next: "click.mp3", its actions stopped, scaled to `down` and back to `up`.
    static void pressNextButton(eng::Sprite* next, float down = 0.6f, float up = 0.8f);
    // Opens `level` through a fade of `fadeSeconds`, after the advertisement
    // request when `withAd`. A level not built yet leaves the scene as it is.
    static void openLevel(int level, float fadeSeconds, bool withAd = false);

    eng::Vec2 Touch_Pos;   // the handled touch in the layer's coordinates
    eng::Vec2 Touch_Prev;  // Touch_Pos as the handler before this one saw it

  private:
    // Keeps the touch members up to date for the handler about to run.
    void track(const eng::Touch* touch);

    eng::Vec2 Touch_World;  // the handled touch in design units
};
