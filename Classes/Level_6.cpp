/*
 * Runs the baking level from two switches. init builds the scene and both pizzas, startOpening
 * slides the raw pizza in and enables On, and touchEnded hands taps to SwitchOn or SwitchOff.
 * SwitchOn starts several timed actions side by side, counted from the same tap, and Off reacts
 * only once kBakeSeconds have passed. SwitchOff ends the burning, unlocks level 7 and captures the
 * pizza. Sound_Id links the two switches and the destructor, with 0 meaning there is no loop to
 * stop, while Topping_Count and the topping tags link rebuildPizza to SwitchOn.
 */
#include "Level_6.h"

#include <cstdio>
#include <string>

#include "ActionKit.h"
#include "GameState.h"
#include "SoundAction.h"
#include "StepMarks.h"
#include "TimedLevel.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/picture/texture.h"
#include "engine/progress/progress_timer.h"
#include "engine/progress/progress_to.h"
#include "engine/render/render_texture.h"
#include "engine/scene/sprite.h"
#include "engine/sound/sound_engine.h"

using namespace eng;

namespace {

constexpr Vec2 kFirePos[Level_6::kFlames] = {{160, 600}, {790, 600}, {790, 300}, {160, 300}};
constexpr Vec2 kOnPos{979, 384};
constexpr Vec2 kOffPos{979, 319};
// The hand points from 20 right of and 30 below a switch.
constexpr Vec2 kHandAtOn{999, 354};
constexpr Vec2 kHandAtOff{999, 284};
constexpr const char* kOvenSound = "Ovan_Fair.mp3";
constexpr const char* kColdPipes = "oven_pipes.png";
constexpr const char* kHotPipes = "Fair_pipes.png";

// Puts kind into the pattern's single %d: "Back_Use_%d.png" with 3 gives "Back_Use_3.png".
// snprintf cuts the text at 63 characters plus the terminator, so a longer pattern would name a
// wrong file rather than overrun the buffer.
std::string numbered(const char* pattern, int kind) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, kind);
    return name;
}

FiniteTimeAction* backOut(ActionInterval* a) {
    return EaseBackOut::create(a);
}

}  // namespace

Scene* Level_6::createScene() {
    return game::sceneWithLayer<Level_6>("Level_6");
}

Level_6::~Level_6() {
    // Leaving while the oven burns must not leave its loop sounding.
    if (Sound_Id != 0) SoundEngine::getInstance().stopEffect(Sound_Id);
}

bool Level_6::init() {
    if (!initLevel()) return false;

    game::addSprite(this, "level6_bg.png", {512, 384}, "Level6_Bg");
    const game::ProgressBar bar = game::createProgressBar(this, {512, 1300}, {512, 700});
    Progress_Bg = bar.Progress_Bg;
    Progress_Bar = bar.Progress_Bar;
    Next_Btn = game::createNextButton(this, 0);
    buildFlames();
    Oven_Pipes = game::addSprite(this, kColdPipes, {512, 424}, "Oven_Pipes");
    Deco_Board = game::addSprite(this, "Dec_board_level5.png", {512, 1264}, "Deco_Board");
    Deco_Pizza = game::addSprite(this, "Dec_pizza_for_decoration.png", {512, 1219}, "Deco_Pizza");
    // Placed at kPizzaPos, where startOpening brings Deco_Pizza to rest, and fully transparent at
    // first, so baking is nothing more than raising this opacity.
    Baked_Pizza = game::addSprite(this, "pizza_baked.png", kPizzaPos, "Baked_Pizza", 2);
    Baked_Pizza->setOpacity(0);
    // Both pizzas must exist by now, because the toppings are added as their children.
    rebuildPizza();

    Oven_Meter = game::addSprite(this, "Level6_meter.png", {959, 424}, "Oven_Meter");
    Oven_On = game::addSprite(this, "Level6_on.png", kOnPos, "Oven_On");
    Oven_Off = game::addSprite(this, "Level6_off.png", kOffPos, "Oven_Off");
    // Neither switch reacts yet, since touchEnded asks isEnabled. startOpening enables On after
    // 0.5 s; SwitchOn enables Off when the baking time is over.
    game::markWaiting(Oven_On);
    game::markWaiting(Oven_Off);

    Hint_Hand = game::createHintHand(this, 10);
    Hint_Hand->setPosition(kHandAtOn);
    Hint_Hand->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.3f, 1, 0.9f), ScaleTo::create(0.3f, 1, 1), nullptr)));

    startOpening();
    return true;
}

// Creates the flames hidden but with their animation already under way, so the switches only have
// to toggle visibility.
void Level_6::buildFlames() {
    for (int i = 0; i < kFlames; ++i) {
        Sprite* fire =
            game::addSprite(this, "Level6_fire1.png", kFirePos[i], "Oven_Fire_" + std::to_string(i + 1));
        fire->setVisible(false);
        // Each flame starts 0.5 to 1.0 s in, so the four never flicker in step.
        const float delay = 0.5f + 0.5f * static_cast<float>(random32() / 4294967295.0);
        // The endless flicker is started by a call after the wait, because a Sequence cannot
        // contain an action that never finishes.
        fire->runAction(Sequence::create(game::wait(delay), game::call([fire] {
                                             fire->runAction(RepeatForever::create(game::frames(
                                                 {"Level6_fire1.png", "Level6_fire2.png"}, 0.2f)));
                                         }),
                                         nullptr));
        Oven_Fire[i] = fire;
    }
}

// Walks the recorded toppings and gives each one a baked picture on Baked_Pizza and a raw one on
// Deco_Pizza, with the same place and rotation so that the two coincide. The three lists are
// parallel: an entry lacking a rotation or a position, or whose baked picture does not load, is
// skipped on both pizzas.
void Level_6::rebuildPizza() {
    Topping_Count = static_cast<int>(Topings.size());
    for (int i = 0; i < Topping_Count; ++i) {
        if (static_cast<size_t>(i) >= Top_Rotation.size() || static_cast<size_t>(i) >= Top_Pos.size()) {
            log("Item Null");
            continue;
        }
        const std::string baked = numbered("Back_Use_%d.png", Topings[i]);
        if (!loadPicture(baked)) {
            log("Item Null");
            continue;
        }
        Sprite* top = Sprite::create(baked);
        top->setRotation(Top_Rotation[i]);
        top->setPosition(Top_Pos[i]);
        top->setOpacity(0);
        // The tag follows the record index, not the number of toppings created. If the second of
        // three entries is skipped, tags 501 and 503 exist and Topping_Count is still 3, so
        // lookups by tag must accept a null result.
        top->setTag(kToppingTag + i);
        Baked_Pizza->addChild(top);

        Sprite* raw = Sprite::create(numbered("Dec_Use_%d.png", Topings[i]));
        raw->setRotation(Top_Rotation[i]);
        raw->setPosition(Top_Pos[i]);
        raw->setTag(kToppingTag + i);
        Deco_Pizza->addChild(raw);
    }
}

// The raw pizza and the board drop in together over 0.5 s. On is enabled at that same moment,
// while the board still waits 0.2 s and then takes 0.5 s to leave.
void Level_6::startOpening() {
    Deco_Board->runAction(Sequence::create(backOut(MoveTo::create(0.5f, {512, 464})), game::wait(0.2f),
                                           backOut(MoveTo::create(0.5f, {512, 1064})), nullptr));
    Deco_Pizza->runAction(backOut(MoveTo::create(0.5f, kPizzaPos)));
    Hint_Hand->runAction(Sequence::create(game::wait(0.5f), Show::create(), nullptr));
    Oven_On->runAction(Sequence::create(game::wait(0.5f), game::enable(), nullptr));
}

void Level_6::touchEnded() {
    log("Vec2(%0.2f,%0.2f)", Touch_Pos.x, Touch_Pos.y);
    if (Oven_On->getBoundingBox().containsPoint(Touch_Pos) && game::isEnabled(Oven_On))
        SwitchOn();
    else if (Oven_Off->getBoundingBox().containsPoint(Touch_Pos) && game::isEnabled(Oven_Off))
        SwitchOff();
    // Still at scale 0 here, so the switch-off tap cannot press it.
    if (nextButtonHit(Next_Btn, Touch_Pos)) pressNext();
}

// Starts the whole bake at once. Toppings finish fading at 0.2 + 5.5 = 5.7 s, the pizza at 0.8 +
// 6.0 = 6.8 s and the bar at 0.5 + 8.0 = 8.5 s, which equals kBakeSeconds. Keep the fades shorter
// than that, or SwitchOff could capture a half-transparent pizza.
void Level_6::SwitchOn() {
    Sound_Id = SoundEngine::getInstance().playEffect(kOvenSound, true);
    game::playClick();
    Hint_Hand->setVisible(false);
    // On must stop reacting here: another tap would start a second loop and overwrite Sound_Id,
    // leaving the first loop with no id to stop it by.
    game::markWaiting(Oven_On);
    Progress_Bg->runAction(backOut(MoveTo::create(0.4f, {512, 700})));
    for (int i = 0; i < Topping_Count; ++i) {
        if (Node* top = Baked_Pizza->getChildByTag(kToppingTag + i))
            top->runAction(Sequence::create(game::wait(0.2f), FadeTo::create(5.5f, 255), nullptr));
    }
    Baked_Pizza->runAction(Sequence::create(game::wait(0.8f), FadeTo::create(6.0f, 255), nullptr));
    Progress_Bar->runAction(Sequence::create(game::wait(0.5f), ProgressTo::create(8.0f, 100), nullptr));
    // Moved while hidden, so the hand is next seen at the Off switch when the Show below runs.
    Hint_Hand->setPosition(kHandAtOff);
    // The chime and the enabling are separate actions on the same node, so Off reacts at 8.5 s
    // without waiting for the 1.44 s sound to end.
    Oven_Off->runAction(
        Sequence::create(game::wait(kBakeSeconds), SoundAction::create("bakingok.mp3", 1.44f), nullptr));
    Oven_Off->runAction(Sequence::create(game::wait(kBakeSeconds), game::enable(), nullptr));
    Hint_Hand->runAction(Sequence::create(game::wait(kBakeSeconds), Show::create(), nullptr));
    Oven_Pipes->setTexture(kHotPipes);
    for (Sprite* fire : Oven_Fire) fire->setVisible(true);
}

void Level_6::SwitchOff() {
    if (Sound_Id != 0) SoundEngine::getInstance().stopEffect(Sound_Id);
    // Forgetting the id keeps the destructor from stopping it a second time.
    Sound_Id = 0;
    game::playClick();
    Progress_Bar->runAction(MoveBy::create(0.2f, {0, 700}));
    unlockAndPulseNext(7, Next_Btn, 1.0f, 0.8f);
    // Bar and background rise by the same amount to leave together; the background goes from y 700
    // to 1400, above the 768-high scene.
    Progress_Bg->runAction(MoveBy::create(0.2f, {0, 700}));
    Hint_Hand->setVisible(false);
    for (Sprite* fire : Oven_Fire) fire->setVisible(false);
    Oven_Pipes->setTexture(kColdPipes);
    SavePizzaImg();
}

// Draws only Baked_Pizza and its toppings onto a transparent canvas, hands a copy to
// game::keepBakedPizza and then writes the file. The result tells whether the file was written;
// SwitchOff ignores it and the level goes on either way.
bool Level_6::SavePizzaImg() {
    const Size win = Director::getInstance()->getWinSize();
    if (!Pizza_Canvas) {
        Pizza_Canvas = RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
        Pizza_Canvas->setName("Pizza_Canvas");
        Pizza_Canvas->setPosition(win.width / 2, win.height / 2);
        addChild(Pizza_Canvas, 0);
    }
    // Cleared each time: a second capture must not blend over the first one's soft edges.
    Pizza_Canvas->beginWithClear(0, 0, 0, 0);
    // Passing this layer's transform puts the pizza at its on-screen place within the window-sized
    // picture. Level 7 relies on that: it centres the whole picture and the pizza appears at (512,
    // 419) again.
    Baked_Pizza->visit(Pizza_Canvas->renderer(), getNodeToWorldTransform());
    Pizza_Canvas->end();
    // The drawing must be carried out before copyTexture reads the canvas.
    Pizza_Canvas->renderer().flush();
    // Level 7 gets it from memory as well, so a file that could not be
    // written (a full disk) never serves the pizza of an earlier game.
    game::keepBakedPizza(Pizza_Canvas->copyTexture());
    const bool saved = Pizza_Canvas->saveToFile(kPictureFile);
    Pizza_Canvas->renderer().flush();
    if (!saved)
        warn("Level_6: the baked pizza was not saved to %s; level 7 serves it from memory", kPictureFile);
    return saved;
}

// Reached only through a hit on Next, which has scale 0 until SwitchOff, so level 7 is unlocked
// and the pizza captured by then.
void Level_6::pressNext() {
    pressNextButton(Next_Btn, 0.6f, 0.8f);
    openLevel(7, 0.5f, true);
}
