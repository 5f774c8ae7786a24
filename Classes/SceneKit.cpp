/*
 * Gives screens their shared moves: answering the back key, swapping the running scene, building
 * common sprites and particles, and hooking up input. The two back-key functions that leave a
 * screen build the target scene first and hand it to changeScene, which drops a null one and
 * passes others to the director. The element builders return the node they made and attach it if a
 * parent is given; with a null parent the caller receives a loose node and has to add it.
 */
#include "SceneKit.h"

#include "Screens.h"
#include "Setting_panel.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/input/event_listener.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/sound/sound_engine.h"

namespace game {

bool isBackKey(eng::EventKeyboard::KeyCode code) {
    // Compared as a plain int, so kBackKeyCode need not match a named enumerator.
    return static_cast<int>(code) == kBackKeyCode;
}

void titleBackKey() {
    playTap();
    requestExitDialog();
}

void levelSelectBackKey() {
    changeScene(createTitleScene(), 0.1f);
}

void levelBackKey() {
    // Effects outlive scenes, so a level silences its own before leaving.
    eng::SoundEngine::getInstance().stopAllEffects();
    // Comes after the stop, which would otherwise cut off the tap as well.
    playTap();
    changeScene(createLevelSelectScene(), 0);
}

void changeScene(eng::Scene* next, float fadeSeconds) {
    if (!next) {
        eng::warn("changeScene: no scene to change to");
        return;
    }
    eng::Director* d = eng::Director::getInstance();
    if (fadeSeconds > 0) {
        d->replaceScene(next, fadeSeconds, eng::Color3B::white());
    } else {
        d->replaceScene(next);
    }
}

eng::ParticleSystem* toolCompleteSparkle(eng::Node* parent, eng::Vec2 pos, int z) {
    eng::SoundEngine::getInstance().playEffect(kSparkleSound);
    eng::ParticleSystem* p = eng::ParticleSystem::create(kSparkleParticle);
    p->setPosition(pos);
    if (parent) parent->addChild(p, z);
    return p;
}

eng::Sprite* createNextButton(eng::Node* parent, int z) {
    eng::Sprite* s = eng::Sprite::create(kNextButtonPicture);
    s->setPosition(kNextButtonX, kNextButtonY);
    s->setScale(0);
    s->setName("Next_Btn");
    if (parent) parent->addChild(s, z);
    return s;
}

eng::Sprite* createHintHand(eng::Node* parent, int z, const std::string& name) {
    eng::Sprite* s = eng::Sprite::create(kHintHandPicture);
    s->setVisible(false);
    s->setName(name);
    if (parent) parent->addChild(s, z);
    return s;
}

eng::ParticleSystem* createRingHint(eng::Node* parent, int z, const std::string& name) {
    eng::ParticleSystem* p = eng::ParticleSystem::create(kRingHintParticle);
    p->setScale(0.8f);
    p->setVisible(false);
    p->setName(name);
    if (parent) parent->addChild(p, z);
    return p;
}

Setting_panel* addSettingsPanel(eng::Node* level) {
    Setting_panel* panel = Setting_panel::create();
    if (!panel) {
        eng::warn("addSettingsPanel: the settings panel could not be built");
        return nullptr;
    }
    panel->setName("Setting_Panel");
    if (level) level->addChild(panel, kSettingsPanelZ);
    return panel;
}

eng::EventListenerTouchOneByOne* addScreenListeners(eng::Layer* layer, ScreenHandlers handlers) {
    auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    auto* touch = eng::EventListenerTouchOneByOne::create();
    // With swallowing on, a touch that `began` claims by returning true is kept from the touch
    // listeners behind this one.
    touch->setSwallowTouches(true);
    touch->onTouchBegan = std::move(handlers.began);
    touch->onTouchMoved = std::move(handlers.moved);
    touch->onTouchEnded = std::move(handlers.ended);
    // Assigned just when given, so that without a handler the listener keeps its own default.
    if (handlers.cancelled) touch->onTouchCancelled = std::move(handlers.cancelled);
    dispatcher->addEventListenerWithSceneGraphPriority(touch, layer);
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = std::move(handlers.keyReleased);
    dispatcher->addEventListenerWithSceneGraphPriority(keys, layer);
    return touch;
}

eng::Vec2 touchInNode(const eng::Touch* touch, const eng::Node* node) {
    // The conversion undoes the position, scale and rotation of `node` and its ancestors, so the
    // result can be compared with the positions of `node`'s children.
    const eng::Vec2 design = touch->getLocation();
    return node ? node->convertToNodeSpace(design) : design;
}

}  // namespace game
