// The small conventions every screen shares: back keys, scene changes
// through white, the sparkle, next button, hint hand and ring
// hint, the settings panel and the listener set-up; the button sounds and
// host requests come with it (ButtonSounds.h, HostRequests.h).
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "ButtonSounds.h"
#include "HostRequests.h"
#include "engine/base/geometry.h"
#include "engine/input/event.h"
#include "engine/scene/layer.h"

namespace eng {
class EventListenerTouchOneByOne;
class Node;
class ParticleSystem;
class Sprite;
}  // namespace eng
class Setting_panel;

namespace game {

constexpr int kBackKeyCode = 6;
constexpr const char* kSparkleSound = "object_tap_sparkle.mp3";
constexpr const char* kSparkleParticle = "ToolCompleteParticle.plist";
constexpr const char* kRingHintParticle = "Ring_Hint.plist";
constexpr const char* kNextButtonPicture = "Next_View.png";
constexpr const char* kHintHandPicture = "Inidication_hand.png";
constexpr float kNextButtonX = 983.0f;
constexpr float kNextButtonY = 723.94f;
constexpr int kSettingsPanelZ = 100;

// --- back key -----------------------------------------------------------------
bool isBackKey(eng::EventKeyboard::KeyCode code);
// Title: "tapbutton.mp3", then the host's exit dialog; the scene stays.
void titleBackKey();
// Level select: back to the title through a 0.1 s fade.
void levelSelectBackKey();
// Any level: stop all effects, "tapbutton.mp3", a new level select at once.
void levelBackKey();

// --- scenes -----------------------------------------------------------------------
// A screen's createScene: a new scene holding one layer of T, named `name`
// for state dumps. A layer whose creation step fails is left out.
template <class T>
eng::Scene* sceneWithLayer(const char* name) {
    eng::Scene* scene = eng::Scene::create();
    if (T* layer = eng::createLayer<T>()) {
        layer->setName(name);
        scene->addChild(layer);
    }
    return scene;
}

// --- scene changes ----------------------------------------------------------------
// Replaces the running scene through a fade through white of `fadeSeconds`;
// 0 (or less) swaps at once. A null scene is logged and ignored.
void changeScene(eng::Scene* next, float fadeSeconds);

// --- shared elements ------------------------------------------------------------------
// "object_tap_sparkle.mp3" and a "ToolCompleteParticle.plist" system at `pos`
// in `parent`, at `z`. It is never removed: it ends with its scene.
eng::ParticleSystem* toolCompleteSparkle(eng::Node* parent, eng::Vec2 pos, int z);
// "Next_View.png" at (983, 723.94), scale 0 (invisible, empty hit box), named "Next_Btn".
eng::Sprite* createNextButton(eng::Node* parent, int z);
// "Inidication_hand.png", hidden.
eng::Sprite* createHintHand(eng::Node* parent, int z, const std::string& name = "Hint_Hand");
// "Ring_Hint.plist" at scale 0.8, hidden.
eng::ParticleSystem* createRingHint(eng::Node* parent, int z, const std::string& name);
// The settings panel, created and added to `level` at z-order 100.
Setting_panel* addSettingsPanel(eng::Node* level);

// --- listeners ----------------------------------------------------------------------------
struct ScreenHandlers {
    std::function<bool(eng::Touch*, eng::Event*)> began;
    std::function<void(eng::Touch*, eng::Event*)> moved;
    std::function<void(eng::Touch*, eng::Event*)> ended;
    std::function<void(eng::EventKeyboard::KeyCode, eng::Event*)> keyReleased;
    std::function<void(eng::Touch*, eng::Event*)> cancelled;  // none: a cancel is not handled
};
// The one-by-one touch listener (swallowing) and the key listener, both with
// `layer`'s scene-graph priority. Returns the touch listener.
eng::EventListenerTouchOneByOne* addScreenListeners(eng::Layer* layer, ScreenHandlers handlers);
// addScreenListeners bound to `screen`'s onTouchBegan, onTouchMoved,
// onTouchEnded and onKeyReleased, and to its onTouchCancelled if it has one
// (without, a cancel is not handled).
template <class T>
eng::EventListenerTouchOneByOne* listenToScreen(T* screen) {
    ScreenHandlers h{[screen](eng::Touch* t, eng::Event* e) { return screen->onTouchBegan(t, e); },
                     [screen](eng::Touch* t, eng::Event* e) { screen->onTouchMoved(t, e); },
                     [screen](eng::Touch* t, eng::Event* e) { screen->onTouchEnded(t, e); },
                     [screen](eng::EventKeyboard::KeyCode c, eng::Event* e) { screen->onKeyReleased(c, e); },
                     {}};
    if constexpr (requires(eng::Touch * t, eng::Event * e) { screen->onTouchCancelled(t, e); })
        h.cancelled = [screen](eng::Touch* t, eng::Event* e) { screen->onTouchCancelled(t, e); };
    return addScreenListeners(screen, std::move(h));
}
// The touch's position in `node`'s coordinates (or design units for none).
eng::Vec2 touchInNode(const eng::Touch* touch, const eng::Node* node);

}  // namespace game
