/*
 * Runs the stirring as a small state machine kept in sprite tags, two counters and the id of the
 * looping sound. build must come first, since the other methods use its pointers unchecked. A
 * touch then goes through canTake, take, a stir per move and endStroke; finish closes the attempt
 * and reset opens a new one.
 */
#include "DoughStir.h"

#include <cstdio>
#include <utility>

#include "ActionKit.h"
#include "SceneKit.h"
#include "StepMarks.h"
#include "TimedLevel.h"
#include "engine/base/log.h"
#include "engine/progress/progress_timer.h"
#include "engine/scene/sprite.h"
#include "engine/sound/sound_engine.h"

using namespace eng;

// The heaps and the bar are kept as raw pointers and used again up to reset, so they must live as
// long as this object is used.
void DoughStir::build(Node* level, Sprite* bowl, std::vector<Sprite*> heaps, ProgressTimer* bar) {
    Heaps = std::move(heaps);
    Bar = bar;
    const Size b = bowl->getContentSize();
    Mix_Dough = game::addSprite(bowl, "mixing_ani1.png", {b.width / 2, b.height / 2 + 20}, "Mix_Dough");
    Mix_Dough->setOpacity(0);
    Mix_Dough->setTag(kDoughStill);

    Mix_Hint = game::addSprite(level, "Mix_Hint_1.png", {532, 425}, "Mix_Hint");
    Mix_Hint->setVisible(false);
    Spoon = game::addSprite(level, "Mix_spoon.png", kSpoonHome, "Spoon");
    Spoon->setVisible(false);
    game::markWaiting(Spoon);
    Spoon->setTag(0);
}

void DoughStir::show() {
    Spoon->runAction(Sequence::create(game::wait(0.7f), Show::create(), game::enable(), nullptr));
    Mix_Hint->runAction(Sequence::create(
        game::wait(0.7f), Show::create(), game::call([this] {
            // An endless action can't be a step of a sequence, so a callback starts it.
            Mix_Hint->runAction(RepeatForever::create(game::frames("Mix_Hint_%d.png", 1, 7, 0.1f)));
        }),
        nullptr));
}

bool DoughStir::canTake(Vec2 p) const {
    // The spoon is a child of the level, so its box, and therefore `p`, is in the level's
    // coordinates.
    return game::isEnabled(Spoon) && Spoon->getBoundingBox().containsPoint(p);
}

bool DoughStir::take() {
    Mix_Hint->stopAllActions();
    Mix_Hint->setVisible(false);
    game::playTap();
    // Later touches of the same attempt still hide the hint and play the tap, but change nothing
    // else.
    if (Spoon->getTag() == kSpoonUsed) return false;
    // The first touch of this attempt: the heaps become dough.
    Mix_Dough->setOpacity(255);
    // Needed on a replay: build hides the dough by opacity, reset by visibility.
    Mix_Dough->setVisible(true);
    for (Sprite* heap : Heaps) heap->setVisible(false);
    Spoon->setTag(kSpoonUsed);
    return true;
}

bool DoughStir::stir(Vec2 p) {
    if (!kStirZone.containsPoint(p) || Mix_Dough->getTag() == kDoughDone) {
        // Out of the bowl: sound off and the dough holds still; nothing counts.
        stopSound();
        pauseDough();
        return false;
    }
    // An id of 0 means no stir sound is running; without the test each move would start another
    // loop.
    if (Sound_Id == 0) Sound_Id = SoundEngine::getInstance().playEffect("mixing.mp3", true);
    if (Mix_Dough->getTag() == kDoughTurning) {
        if (game::isWaiting(Mix_Dough)) {
            game::markEnabled(Mix_Dough);
            Mix_Dough->resumeActions();
        }
    } else {
        // The tag keeps later moves from stacking a second endless animation. The resume comes
        // first because a move outside the zone may already have paused the still dough.
        Mix_Dough->setTag(kDoughTurning);
        game::markEnabled(Mix_Dough);
        Mix_Dough->resumeActions();
        Mix_Dough->runAction(RepeatForever::create(game::frames("mixing_ani%d.png", 1, 5, 0.2f)));
    }
    Spoon->setPositionX(p.x);
    ++Mix_Moves;
    log("Dly=%f Cnt = %d", static_cast<double>(Mix_Pace), Mix_Moves);
    // True at moves 20, 40, 60, 80 and 100, so a full cycle asks for five steps of 4. endStroke
    // drops the moves but does not take these steps back.
    if (Mix_Moves % 20 == 0) {
        game::stepProgress(Bar, 4);
        Mix_Pace -= 0.1f;
    }
    // Past this line the count restarts at 0, so a finger that stays down can go straight on to
    // the next cycle.
    if (Mix_Moves != kCycleMoves) return false;
    Mix_Pace = 0.6f;
    Mix_Moves = 0;
    ++Mix_Cycle;
    log("Mix_Cycle %d", Mix_Cycle);
    return true;
}

void DoughStir::endStroke(Silence silence) {
    if (silence == Silence::AllEffects) {
        SoundEngine::getInstance().stopAllEffects();
        // The stir's loop ended with the rest; a stale id here would keep the next stroke silent.
        Sound_Id = 0;
    } else {
        stopSound();
    }
    Mix_Pace = 0.6f;
    Mix_Moves = 0;
    parkSpoon();
    pauseDough();
}

void DoughStir::finish() {
    char picture[32];
    // With six cycles done this names mixing_ani6.png, one past the five frames of the turning
    // loop.
    std::snprintf(picture, sizeof picture, "mixing_ani%d.png", Mix_Cycle);
    Mix_Dough->stopAllActions();
    Mix_Dough->resumeActions();
    Mix_Dough->setTexture(picture);
    Mix_Dough->setTag(kDoughDone);
    Bar->setPercentage(100);
    SoundEngine::getInstance().stopAllEffects();
    Sound_Id = 0;
    game::markDone(Spoon);
    parkSpoon();
}

void DoughStir::reset() {
    // The ingredients stay in the bowl; only the stirring is played again.
    Bar->setPercentage(0);
    Mix_Cycle = 0;
    Mix_Pace = 0.6f;
    Mix_Moves = 0;

    Mix_Dough->stopAllActions();
    // pauseDough may have left the dough paused, and stopping its actions is not relied on to undo
    // that.
    Mix_Dough->resumeActions();
    Mix_Dough->setTexture("mixing_ani1.png");
    Mix_Dough->setTag(kDoughStill);
    game::markEnabled(Mix_Dough);
    Mix_Dough->setVisible(false);
    for (Sprite* heap : Heaps) heap->setVisible(true);

    Spoon->setTag(0);
    game::markEnabled(Spoon);
    Spoon->stopAllActions();
    Spoon->setPosition(kSpoonHome);
}

void DoughStir::parkSpoon() {
    Spoon->stopAllActions();
    Spoon->setPosition(kSpoonHome);
}

void DoughStir::pauseDough() {
    // The paused dough waits; it looks the same.
    game::markWaiting(Mix_Dough);
    Mix_Dough->pauseActions();
}

void DoughStir::stopSound() {
    if (Sound_Id != 0) SoundEngine::getInstance().stopEffect(Sound_Id);
    Sound_Id = 0;
}
