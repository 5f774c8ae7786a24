/*
 * Drives the eating level around the picture work of loadPizzaPicture, servePizza and bite. init
 * builds the table, the hidden check points and the popup, then serves the pizza. Bites are taken
 * on touch down while the popup is closed; the popup's buttons react on release. The first bite
 * starts the Star_Count timer, finishEating stops it and turns the count into stars, and ReTry
 * puts the same objects back to their starting state.
 */
#include "Level_7.h"

#include <string>

#include "ActionKit.h"
#include "SceneKit.h"
#include "Screens.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/render/render_texture.h"
#include "engine/scene/sprite.h"

using namespace eng;

namespace {
constexpr Vec2 kCentre{512, 384};
constexpr float kReplayPress = 0.4f;  // the replay button's 0.8 and 1.0, 0.2 s each
constexpr float kPopupHold = 1.0f;
constexpr float kLevelFade = 0.5f;
}  // namespace

Scene* Level_7::createScene() {
    return game::sceneWithLayer<Level_7>("Level_7");
}

bool Level_7::init() {
    if (!initLevel()) return false;
    buildTable();
    buildEatPoints();
    Popup = game::createResultPopup(this, game::tastyPopupStyle());
    // Never shown: its bounding box tells bite whether a tap landed on the pizza.
    Bite_Area = game::addSprite(this, kFallbackPizza, kPizzaCentre, "Bite_Area", 0);
    Bite_Area->setVisible(false);
    // Must come before servePizza, which draws Pizza_Pic into the Eat_Canvas created here.
    loadPizzaPicture();
    servePizza();
    Can_Eat = true;
    return true;
}

void Level_7::buildTable() {
    game::addSprite(this, "level7_bg.png", kCentre, "level7_bg", 0);
    // At z -1 it lies behind the background, yet its bounding box still serves to find the check
    // points near a tap.
    Bite_Probe = game::addSprite(this, "Brush_1.png", kCentre, "Bite_Probe", -1);
    Plate = game::addSprite(this, "Level7_plate.png", {512, 414}, "Plate", 0);
    Table_Knife = game::addSprite(this, "Level7_knife.png", {912, 384}, "Table_Knife", 0);
    Table_Spoon = game::addSprite(this, "Level7_spoon.png", {112, 384}, "Table_Spoon", 0);
    Tap_Sign = game::addSprite(this, "Level7_tap_to_eat.png", {512, 690}, "Tap_Sign", 0);
    Tap_Sign->setAnchorPoint({0.5f, 0.3f});
    Tap_Sign->setScale(1, 0);
    startTapSign();
}

void Level_7::buildEatPoints() {
    for (int i = 0; i < kEatPoints; ++i) {
        Eat_Points[i] =
            game::addSprite(this, "Brush_1.png", kPointCentres[i], "Eat_Points_" + std::to_string(i + 1), 0);
        Eat_Points[i]->setVisible(false);
        // Tag 0 means not yet eaten; markEatenPoints changes it to kEatenTag.
        Eat_Points[i]->setTag(0);
    }
}

// Springs up from flat, then bobs between full and 0.8 height for ever.
void Level_7::startTapSign() {
    Tap_Sign->stopAllActions();
    Tap_Sign->runAction(RepeatForever::create(
        Sequence::create(EaseBackOut::create(ScaleTo::create(0.3f, 1, 1)),
                         EaseBackOut::create(ScaleTo::create(0.3f, 1, 0.8f)), nullptr)));
}

// The touch is claimed even when no bite is taken, because touchEnded needs its release for the
// popup buttons.
bool Level_7::touchBegan() {
    if (Can_Eat && !game::popupBusy(Popup) && game::popupClosed(Popup)) bite();
    return true;
}

void Level_7::touchEnded() {
    log("Vec2(%0.2f,%0.2f)", Touch_Pos.x, Touch_Pos.y);
    if (!game::popupOpen(Popup) || game::popupBusy(Popup)) return;
    if (Sprite* button = game::popupButtonAt(Popup, Touch_Pos)) pressPopup(button);
}

void Level_7::pressPopup(Sprite* button) {
    game::holdPopup(Popup, kPopupHold);
    if (button == Popup.Replay_Btn) {
        game::pressPopupButton(button);
        // ReTry waits until the button's 0.4 s press animation has played, as it closes the popup.
        afterSeconds(kReplayPress, [this] { ReTry(); });
    } else if (button == Popup.Level_Btn) {
        game::pressPopupButton(button, 0.6f, 0.8f);
        game::changeScene(game::createLevelSelectScene(), kLevelFade);
    }
}

void Level_7::Star_Count() {
    game::countUpTick(Time_Cnt);
}

void Level_7::finishEating() {
    Tap_Sign->stopAllActions();
    Tap_Sign->setScale(1, 0);
    // Stopping the timer also lets the first bite after a replay schedule it afresh, since bite
    // checks isScheduled.
    unschedule("Star_Count");
    Str_Cnt = game::starsForTimeCount(Time_Cnt);
    game::openSuccessPopup(Popup, Str_Cnt);
}

void Level_7::ReTry() {
    Eaten_Cnt = 1;
    game::closePopup(Popup);
    servePizza();
    Tap_Sign->setScale(1, 0);
    startTapSign();
    unschedule("Star_Count");
    Time_Cnt = 1;
    // Without this reset the points would be passed over as already eaten, and Eaten_Cnt could not
    // climb past kEatPoints again.
    for (Sprite* point : Eat_Points) point->setTag(0);
}
