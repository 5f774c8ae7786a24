// Level 2's stirring phase: counted spoon moves in the zone, cycles of 100
// filling the bar, the countdown, success, failure and the replay's reset.
#include <algorithm>
#include <cstdio>

#include "GameState.h"
#include "Level_2.h"
#include "Level_2_kit.h"
#include "engine/base/log.h"
#include "engine/progress/progress_timer.h"
#include "engine/scene/sprite.h"
#include "engine/sound/sound_engine.h"
#include "engine/text/label.h"

using namespace eng;
using namespace level2;

void Level_2::stir() {
    if (!kStirZone.containsPoint(Touch_Pos) || Mix_Dough->getTag() == 5) {
        // Out of the bowl: sound off and the dough holds still; nothing counts.
        stopStirSound();
        pauseDough();
        return;
    }
    if (Sound_Id == 0) Sound_Id = SoundEngine::getInstance().playEffect("mixing.mp3", true);
    if (Mix_Dough->getTag() == 1) {
        if (Mix_Dough->getOpacity() == 254) {
            Mix_Dough->setOpacity(255);
            Mix_Dough->resumeActions();
        }
    } else {
        Mix_Dough->setTag(1);
        Mix_Dough->setOpacity(255);
        Mix_Dough->resumeActions();
        Mix_Dough->runAction(RepeatForever::create(frames("mixing_ani%d.png", 1, 5, 0.2f)));
    }
    Spoon->setPositionX(Touch_Pos.x);
    ++Mix_Moves;
    log("Dly=%f Cnt = %d", static_cast<double>(Mix_Pace), Mix_Moves);
    if (Mix_Moves % 20 == 0) {
        game::stepProgress(Bar.Progress_Bar, 4);
        Mix_Pace -= 0.1f;
    }
    if (Mix_Moves == kCycleMoves) Set_Mix();
}

void Level_2::stopStirSound() {
    if (Sound_Id != 0) SoundEngine::getInstance().stopEffect(Sound_Id);
    Sound_Id = 0;
}

void Level_2::pauseDough() {
    // 254 marks the paused dough; it looks the same.
    Mix_Dough->setOpacity(254);
    Mix_Dough->pauseActions();
}

void Level_2::endStir() {
    // A cycle is stirred in one touch: lifting the finger loses its moves,
    // not the cycles already done or the bar.
    SoundEngine::getInstance().stopAllEffects();
    Sound_Id = 0;
    Mix_Pace = 0.6f;
    Touch_Mode = 0;
    Mix_Moves = 0;
    Spoon->stopAllActions();
    Spoon->setPosition(kSpoonHome);
    pauseDough();
}

void Level_2::Set_Mix() {
    Mix_Pace = 0.6f;
    Mix_Moves = 0;
    ++Mix_Cycle;
    log("Mix_Cycle %d", Mix_Cycle);
    if (Mix_Cycle >= kCycles) finishLevel();
}

void Level_2::finishLevel() {
    char picture[32];
    std::snprintf(picture, sizeof picture, "mixing_ani%d.png", Mix_Cycle);
    Mix_Dough->stopAllActions();
    Mix_Dough->resumeActions();
    Mix_Dough->setTexture(picture);
    Mix_Dough->setTag(5);

    Bar.Progress_Bar->setPercentage(100);
    SoundEngine::getInstance().stopAllEffects();
    Sound_Id = 0;
    Touch_Mode = 0;

    // Done before the first tick is the fastest of all, not the slowest.
    Str_Cnt = game::starsForTimeLeft(std::min(Time_Left, kStartTime - 1));
    log("Tm %d Str_Cnt %d", Time_Left, Str_Cnt);
    game::openSuccessPopup(Popup, Str_Cnt);
    game::setLevelUnlocked(3, true);

    unschedule("SetTimer");
    ToolComplet();
    Spoon->setOpacity(254);
    Spoon->stopAllActions();
    Spoon->setPosition(kSpoonHome);
}

void Level_2::SetTimer() {
    game::countdownTick(Time_Left, Clock.Timer_Label);
    if (Time_Left > 0) return;
    unschedule("SetTimer");
    if (Touch_Mode == kSpoonMode) {
        // Time is up mid-stir: the stir ends here, so a lost level stays lost.
        stopStirSound();
        Mix_Pace = 0.6f;
        Mix_Moves = 0;
        Touch_Mode = 0;
        Spoon->stopAllActions();
        Spoon->setPosition(kSpoonHome);
        pauseDough();
    }
    game::openFailurePopup(Popup);
}

void Level_2::resetStir() {
    // The ingredients stay in the bowl; only the stirring is played again.
    Bar.Progress_Bar->setPercentage(0);
    Mix_Cycle = 0;
    Mix_Pace = 0.6f;
    Mix_Moves = 0;
    Touch_Mode = 0;

    Mix_Dough->stopAllActions();
    Mix_Dough->resumeActions();
    Mix_Dough->setTexture("mixing_ani1.png");
    Mix_Dough->setTag(0);
    Mix_Dough->setOpacity(255);
    Mix_Dough->setVisible(false);
    for (Sprite* heap : {Salt_Use, Sugar_Use, Oil_Use, Powder_Use, Water_Use, Flour_Use})
        heap->setVisible(true);

    Spoon->setTag(0);
    Spoon->setOpacity(255);
    Spoon->stopAllActions();
    Spoon->setPosition(kSpoonHome);

    unschedule("SetTimer");
    Time_Left = kStartTime;
    Clock.Timer_Label->setString(game::timerStartText(Time_Left));
    game::closePopup(Popup);
}
