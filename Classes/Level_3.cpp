/*
 * Builds the level's nodes, plays the entrance and turns each touch into one step of the level.
 * touchBegan picks a Touch_Mode from what lies under the finger and which step is due, touchMoved
 * hands the moves to that mode's handler, and touchEnded puts back a base that was let go. Which
 * step is due is held mostly in the sprites themselves, as opacity marks and tags, so changing an
 * opacity or a tag can open or close a step. init has to build the table before the intro, which
 * animates the table's nodes.
 */
#include "Level_3.h"

#include "ActionKit.h"
#include "SceneKit.h"
#include "StepMarks.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/particles/particle_system.h"
#include "engine/progress/progress_timer.h"
#include "engine/progress/progress_to.h"
#include "engine/render/render_texture.h"
#include "engine/scene/sprite.h"
#include "engine/sound/sound_engine.h"
#include "engine/text/label.h"

using namespace eng;
using game::addSprite;
using game::call;
using game::wait;

// Fixed scene coordinates around kCoatPoint (330, 404): x runs from about 195 to 446, y from about
// 333 to 471. They fit the pizza only after baseInPan has shifted the pan by 90, from x 240 to
// 330, so a change to the pan's place or to that shift means moving these as well. A shorter list
// would still compile and leave default points at the end.
const std::array<Vec2, Level_3::kCheckPoints> Level_3::kCheckPoint = {{
    {221.98f, 405.16f}, {259.92f, 397.18f}, {266.40f, 359.74f}, {298.85f, 368.22f}, {242.45f, 439.61f},
    {310.33f, 454.58f}, {382.21f, 453.08f}, {422.65f, 433.62f}, {445.61f, 403.66f}, {434.63f, 370.72f},
    {403.18f, 346.26f}, {365.74f, 336.78f}, {323.81f, 333.28f}, {284.38f, 342.27f}, {228.47f, 362.73f},
    {195.02f, 399.17f}, {288.87f, 425.63f}, {345.28f, 439.11f}, {387.21f, 419.14f}, {378.72f, 379.71f},
    {409.67f, 397.18f}, {344.78f, 366.73f}, {297.85f, 402.17f}, {357.26f, 404.16f}, {318.32f, 430.12f},
    {274.39f, 444.10f}, {319.82f, 383.70f}, {321.81f, 359.74f}, {240.45f, 387.69f}, {258.42f, 426.13f},
    {340.28f, 470.56f}, {364.74f, 428.62f}, {371.23f, 361.24f}, {405.68f, 376.21f}, {404.18f, 429.12f},
    {215.99f, 428.62f}, {282.88f, 468.06f}, {204.01f, 375.71f}, {356.76f, 460.07f}, {381.22f, 401.67f},
    {281.38f, 385.20f}, {240.45f, 417.14f}, {255.42f, 456.08f}, {258.42f, 377.21f}, {352.26f, 385.20f},
    {343.28f, 346.76f}, {407.17f, 452.59f}, {426.14f, 414.65f}, {422.15f, 356.24f}, {389.70f, 359.24f},
}};

Scene* Level_3::createScene() {
    return game::sceneWithLayer<Level_3>("Level_3");
}

bool Level_3::init() {
    if (!initLevel()) return false;
    buildTable();
    startIntro();
    Dough_Scale = 1.0f;
    Dough->setTag(kFirstCycleTag);
    buildPanAndSauces();
    Dumy_check = 1;
    return true;
}

// Nodes of later phases are created here too, hidden or parked beyond the window's right edge, so
// the later steps only have to move or show them.
void Level_3::buildTable() {
    const Size win = Director::getInstance()->getWinSize();
    Bg = addSprite(this, "level3_bg.png", {win.width / 2, win.height / 2}, "Bg");
    Clock = game::createTimerClock(this, {915, 700}, Time_Left, 0);
    // Dark digits: white ones vanish on the clock's pale window.
    Clock.Timer_Label->setTextColor({92, 46, 20, 255});
    Bar = game::createProgressBar(this, {512, 1300}, {512, 700}, 0);

    Flour = addSprite(this, "level3_flour.png", {512, 350}, "Flour");
    Dough_Shadow = addSprite(this, "level3_dough_shadow.png", {512, 900}, "Dough_Shadow");
    Dough_Shadow->setVisible(false);
    Dough = addSprite(this, "level3_dough.png", {512, 900}, "Dough");
    Pizza_Base = addSprite(this, "Level3_pizza.png", {512, 350}, "Pizza_Base");
    // Opacity 0 hides the base and also keeps it from counting as waiting, so touchBegan cannot
    // pick it up before baseRolled marks it.
    Pizza_Base->setOpacity(0);
    Up_Hint = addSprite(this, "level3_up_hint.png", {512, 384}, "Up_Hint");
    Up_Hint->setVisible(false);
    UpDown_Hint = addSprite(this, "level3_up_down_hint.png", {512, 384}, "UpDown_Hint");
    UpDown_Hint->setVisible(false);
    Hint_Hand = game::createHintHand(this, 5, "Hint_Hand");
    Hint_Hand->setPosition(0, 0);

    Rolling_Pin = addSprite(this, "level3_rolling_pin.png", {win.width + 300, 344}, "Rolling_Pin");
    Rolling_Pin->setTag(kPinLengthwise);
    const Size pin = Rolling_Pin->getContentSize();
    // As a child of the pin, the shadow follows its moves and its quarter turn.
    addSprite(Rolling_Pin, "level3_rolling_pin_shadow.png", {pin.width / 2, pin.height / 2}, "Pin_Shadow",
              -1);

    Left_Hand = addSprite(this, "level3_hand1.png", {300, -350}, "Left_Hand");
    Right_Hand = addSprite(this, "level3_hand1.png", {740, -350}, "Right_Hand");
    Right_Hand->setScaleX(-1);

    Brush_Thumb = addSprite(this, "Level3_brush_thumb.png", {win.width + 120, 384}, "Brush_Thumb");
    Brush = addSprite(this, "Level3_brush_use_normal.png", {win.width + 120, -400}, "Brush", 10);
    // The brush is placed by a point 70% up its height, so most of it hangs below the finger.
    Brush->setAnchorPoint({0.5f, 0.7f});
    Mustard = addSprite(this, "Level3_mustard.png", {win.width + 120, 514}, "Mustard");
    // This mark and the chilli's below set the order of the coats: touchBegan takes the mustard
    // for as long as it is enabled, and the chilli only after that.
    game::markEnabled(Mustard);
    Red_Chilli = addSprite(this, "Level3_redchillisause.png", {win.width + 120, 254}, "Red_Chilli");
    game::markWaiting(Red_Chilli);
}

void Level_3::buildPanAndSauces() {
    const Size win = Director::getInstance()->getWinSize();
    Pan_Down = addSprite(this, "Level3_pan_down.png", {-400, 384}, "Pan_Down");
    const Size pan = Pan_Down->getContentSize();
    // A child of the lower pan, so it slides in and shifts with it. Its 20 above the pan's centre
    // gives y 384 + 20 = 404, the height of kCoatPoint.
    Pan_Pizza =
        addSprite(Pan_Down, "Level3_pan_pizza.png", {pan.width / 2, pan.height / 2 + 20}, "Pan_Pizza");
    Pan_Pizza->setVisible(false);
    Pan_Up = addSprite(this, "Level3_pan_up.png", {-400, 384}, "Pan_Up");

    Ring_Pan = game::createRingHint(this, 0, "Ring_Pan");
    Ring_Pan->setPosition(kPanPoint);
    Ring_Mustard = game::createRingHint(this, 0, "Ring_Mustard");
    Ring_Mustard->setPosition(835.97f, 551.72f);
    Ring_Chilli = game::createRingHint(this, 0, "Ring_Chilli");
    Ring_Chilli->setPosition(835.97f, 280);

    Pan_Mustard = addSprite(this, "Level3_pan_mustard.png", kCoatPoint, "Pan_Mustard");
    Pan_Mustard->setVisible(false);
    // Never shown: only its box is used, at the finger or under the brush.
    Brush_Tip = addSprite(this, "Brush_1.png", kCoatPoint, "Brush_Tip", 10);
    Brush_Tip->setVisible(false);
    Pan_Chilli = addSprite(this, "Level3_pan_redchillisause.png", kCoatPoint, "Pan_Chilli");
    Pan_Chilli->setVisible(false);

    // The canvas has the window's size and is centred in it, so a point on the canvas matches the
    // same point in the scene. At z 2 it stays under the brush, which has 10.
    Sauce_Canvas = RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    Sauce_Canvas->setName("Sauce_Canvas");
    Sauce_Canvas->setPosition(win.width / 2, win.height / 2);
    addChild(Sauce_Canvas, 2);

    Next_Btn = game::createNextButton(this, 500);

    for (int i = 0; i < kCheckPoints; ++i) {
        Pizza_Dumy_Check[i] = addSprite(this, "Brush_1.png", {}, "Pizza_Dumy_Check_" + std::to_string(i));
        Pizza_Dumy_Check[i]->setVisible(false);
        Pizza_Dumy_Check[i]->setTag(kUncovered);
    }
    for (int i = 0; i < kCheckPoints; ++i) Pizza_Dumy_Check[i]->setPosition(kCheckPoint[i]);
}

// The delays are tuned to one another: the dough lands after 0.3 + 0.8 = 1.1 s, which is when the
// hint hand and the up-down hint appear. Until then touchBegan refuses touches, because the dough
// still has a running action.
void Level_3::startIntro() {
    Bar.Progress_Bg->runAction(
        Sequence::create(wait(0.8f), EaseBackOut::create(MoveTo::create(0.4f, {512, 700})), nullptr));

    // Returns a new jump at each call, since both halves of the loop below need their own.
    auto hop = [] { return JumpBy::create(0.3f, {0, 0}, 13, 1); };
    // Runs from the start although the hint is hidden; knead and toss only switch its visibility.
    Up_Hint->runAction(RepeatForever::create(
        Sequence::create(Spawn::create(ScaleTo::create(0.3f, 1, 1.15f), hop(), nullptr),
                         Spawn::create(ScaleTo::create(0.3f, 1, 1), hop(), nullptr), nullptr)));

    Dough->runAction(
        Sequence::create(wait(0.3f), EaseBackOut::create(MoveTo::create(0.8f, {512, 350})), nullptr));
    Hint_Hand->runAction(Sequence::create(wait(1.1f), call([this] { startHintSwipe(); }), nullptr));
    UpDown_Hint->runAction(Sequence::create(wait(1.1f), Show::create(), nullptr));
    // Moves unseen to its place under the dough; the first toss shows it.
    Dough_Shadow->runAction(
        Sequence::create(wait(0.3f), EaseBackOut::create(MoveTo::create(0.8f, {512, 220})), nullptr));
    Left_Hand->runAction(Sequence::create(wait(0.4f), MoveTo::create(0.8f, {300, 130}), nullptr));
    Right_Hand->runAction(Sequence::create(wait(0.4f), MoveTo::create(0.8f, {740, 130}), nullptr));
}

// The hand at the dough swiping up and back, for ever.
void Level_3::startHintSwipe() {
    // Set_Parcentage calls this again after each toss, so an older loop must go first or two
    // swipes would add up. The two moves cancel out, +120 and -120, so the hand does not drift.
    Hint_Hand->stopAllActions();
    Hint_Hand->setPosition(532, 284);
    Hint_Hand->setVisible(true);
    Hint_Hand->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(1, {0, 120}), MoveBy::create(1, {0, -120}), nullptr)));
}

// Running out of time only stops the tick; no failure is raised here and the level can still be
// played on.
void Level_3::Set_Time() {
    game::countdownTick(Time_Left, Clock.Timer_Label);
    if (Time_Left <= 0) unschedule("Set_Time");
}

// The target is read from the bar's present value, so two calls within the 0.02 s of one fill
// would count for less than 10 points. Set_Parcentage describes how the steps add up.
void Level_3::advanceBar() {
    ProgressTimer* bar = Bar.Progress_Bar;
    bar->runAction(ProgressTo::create(0.02f, bar->getPercentage() + 5));
}

// Sound_Id 0 means that nothing is playing. Clearing it lets rollPin start the sound again, and a
// second call does nothing.
void Level_3::stopSound() {
    if (Sound_Id != 0) SoundEngine::getInstance().stopEffect(Sound_Id);
    Sound_Id = 0;
}

// The branches are tried in the order of the phases, and each one tests a mark as well as a box,
// because finished or faded sprites can still lie under the finger. While the dough is moving, in
// the intro, a toss or its removal, the whole touch is refused.
bool Level_3::touchBegan() {
    if (Dough->getNumberOfRunningActions() > 0) return false;

    // The dough drives the hands only while hand rolling lasts (up or down step).
    const bool handRolling = game::isEnabled(Dough) || game::isWaiting(Dough);
    if (handRolling && Dough->getBoundingBox().containsPoint(Touch_Pos)) {
        game::playTap();
        // The left hand's mark serves as a one-time flag: the first touch on the dough starts the
        // countdown, and the waiting mark set next keeps later touches from starting it again.
        if (game::isEnabled(Left_Hand)) schedule([this](float) { Set_Time(); }, 1.0f, "Set_Time");
        game::markWaiting(Left_Hand);
        stopHintHand(Hint_Hand);
        if (Dough->getTag() == kTossTag) {
            Touch_Mode = kTossMode;
        } else {
            Touch_Mode = kKneadMode;
            // Set for kneading only. A toss is measured from the point where the last kneading
            // step left Roll_Last.
            Roll_Last = Touch_Pos;
        }
    } else if (Rolling_Pin->getBoundingBox().containsPoint(Touch_Pos) &&
               Rolling_Pin->getNumberOfRunningActions() == 0 && game::isEnabled(Rolling_Pin)) {
        game::playTap();
        Drag_Start = Rolling_Pin->getPosition();
        Touch_Mode = kPinMode;
    } else if (Pizza_Base->getBoundingBox().containsPoint(Touch_Pos) &&
               Rolling_Pin->getNumberOfRunningActions() == 0 && game::isWaiting(Pizza_Base)) {
        stopHintHand(Hint_Hand);
        game::playTap();
        // Kept for touchEnded, which returns the base here if it is let go before reaching the
        // pan.
        Drag_Start = Pizza_Base->getPosition();
        Touch_Mode = kBaseMode;
        Ring_Pan->setVisible(true);
        // Lifts the base above the pans, which were added after it and would otherwise cover it.
        Pizza_Base->setLocalZOrder(10);
    } else if (Brush_Thumb->isVisible() && (game::isEnabled(Mustard) || game::isEnabled(Red_Chilli)) &&
               Brush_Thumb->getBoundingBox().containsPoint(Touch_Pos)) {
        // The thumb is there only while no brush is in hand and a coat is still to do.
        game::playTap();
        const bool mustardToDo = game::isEnabled(Mustard);
        (mustardToDo ? Ring_Mustard : Ring_Chilli)->setVisible(true);
        Brush->setPosition(Touch_Pos);
        Brush->setVisible(true);
        Brush_Thumb->setVisible(false);
        Touch_Mode = mustardToDo ? kMustardMode : kChilliMode;
    }
    // Also true for a touch that hit nothing above, such as a press on Next, which is tested in
    // touchEnded.
    return true;
}

// knead, toss, rollPin and carryBase clear Touch_Mode once their step is complete, so the
// remaining moves of that touch fall through to the default.
void Level_3::touchMoved() {
    switch (Touch_Mode) {
        case kKneadMode:
            knead();
            break;
        case kTossMode:
            toss();
            break;
        case kPinMode:
            rollPin();
            break;
        case kBaseMode:
            carryBase();
            break;
        case kMustardMode:
        case kChilliMode:
            brush(Touch_Prev);
            break;
        default:
            break;
    }
}

void Level_3::touchEnded() {
    log("Pizza_Dumy_Check[%d]->setPosition(Vec2(%0.2f,%0.2f));", Dumy_check, Next_Btn->getPositionX(),
        Next_Btn->getPositionY());
    log("Vec2(%0.2f,%0.2f)", Touch_Pos.x, Touch_Pos.y);
    stopSound();
    if (nextButtonHit(Next_Btn, Touch_Pos)) {
        pressNextButton(Next_Btn, 0.6f, 0.8f);
        openLevel(4, 0.5f);
    }
    // Still in this mode means the base never came within the snap distance, as baseInPan clears
    // the mode when it does. The base goes back to its pick-up point and keeps its waiting mark,
    // so it can be tried again.
    if (Touch_Mode == kBaseMode) {
        Pizza_Base->setPosition(Drag_Start);
        Touch_Mode = kNoMode;
        Ring_Pan->setVisible(false);
    }
}
