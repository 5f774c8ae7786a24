/*
 * Turns raw touch and key events into the handlers a level overrides, and supplies the steps that
 * levels share for hints and for their ending. Each touch entry point runs track() first, so the
 * handler and touchIn() work from the same stored event. At the end of a level,
 * unlockAndPulseNext() stores the flag and wakes the button, nextButtonHit() tests it,
 * pressNextButton() animates it and openLevel() changes the scene.
 */
#include "GameLevel.h"

#include <utility>

#include "ActionKit.h"
#include "GameState.h"
#include "Screens.h"
#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"

using namespace eng;

bool GameLevel::initLevel() {
    if (!Layer::init()) return false;
    game::addSettingsPanel(this);
    game::listenToScreen(this);
    return true;
}

void GameLevel::track(const Touch* touch) {
    Touch_World = touch->getLocation();
    // The old position has to be saved before the new one overwrites it. When a touch begins, this
    // is still the point where the previous touch left off.
    Touch_Prev = Touch_Pos;
    Touch_Pos = convertToNodeSpace(Touch_World);
}

bool GameLevel::onTouchBegan(Touch* touch, Event*) {
    track(touch);
    return touchBegan();
}

void GameLevel::onTouchMoved(Touch* touch, Event*) {
    track(touch);
    touchMoved();
}

void GameLevel::onTouchEnded(Touch* touch, Event*) {
    track(touch);
    touchEnded();
}

void GameLevel::onTouchCancelled(Touch* touch, Event*) {
    track(touch);
    touchCancelled();
}

void GameLevel::onKeyReleased(EventKeyboard::KeyCode code, Event*) {
    if (game::isBackKey(code)) backKey();
}

Vec2 GameLevel::touchIn(const Node* node) const {
    return node ? node->convertToNodeSpace(Touch_World) : Touch_World;
}

void GameLevel::afterSeconds(float seconds, std::function<void()> fn) {
    runAction(Sequence::create(game::wait(seconds), game::call(std::move(fn)), nullptr));
}

void GameLevel::loopHintHand(Sprite* hand, Vec2 from, Vec2 to, float seconds, float lead) {
    if (!hand) return;
    hand->stopAllActions();
    hand->setPosition(from);
    auto* loop =
        lead > 0 ? Sequence::create(Place::create(from), Show::create(), game::wait(lead),
                                    MoveTo::create(seconds, to), game::wait(0.2f), Hide::create(), nullptr)
                 : Sequence::create(Place::create(from), Show::create(), MoveTo::create(seconds, to),
                                    game::wait(0.2f), Hide::create(), nullptr);
    hand->runAction(RepeatForever::create(loop));
}

void GameLevel::stopHintHand(Sprite* hand) {
    if (!hand) return;
    hand->stopAllActions();
    hand->setVisible(false);
}

void GameLevel::unlockAndPulseNext(int level, Sprite* next, float small, float big, float delay) {
    // Stored before the null check, so the level is unlocked even when there is no button to
    // pulse.
    game::setLevelUnlocked(level, true);
    if (!next) return;
    if (delay > 0) {
        // The pulse never ends, so it cannot be a step of a finite sequence; a callback starts it
        // once the wait is over.
        next->runAction(Sequence::create(
            game::wait(delay),
            game::call([next, small, big] { next->runAction(game::pulseForever(small, big)); }), nullptr));
    } else {
        next->runAction(game::pulseForever(small, big));
    }
}

bool GameLevel::nextButtonHit(const Sprite* next, Vec2 p) {
    return next && next->getScaleX() > 0 && next->getBoundingBox().containsPoint(p);
}

void GameLevel::pressNextButton(Sprite* next, float down, float up) {
    game::playClick();
    if (!next) return;
    // An endless pulse would keep writing the scale, so it has to go before the press animates it.
    next->stopAllActions();
    next->runAction(Sequence::create(ScaleTo::create(0.2f, down), ScaleTo::create(0.2f, up), nullptr));
}

void GameLevel::openLevel(int level, float fadeSeconds, bool withAd) {
    if (withAd) game::requestFullAd();
    if (Scene* next = game::createLevelScene(static_cast<uint32_t>(level)))
        game::changeScene(next, fadeSeconds);
}
