/*
 * Builds the bowl scene and drives it with two pieces of state, a step counter and a touch mode.
 * SetThumb runs the step held in Thumb_Step and advances it, bringing in three pairs of containers
 * and then the stirring phase. Touch_Mode carries a pick from touchBegan to touchMoved and
 * touchEnded: 1 to 6 is a dragged container, 7 the spoon, 0 nothing held. A container that reaches
 * the ring is poured, and the pour's delayed actions enable the next container or call SetThumb
 * again. The spoon's moves go to Stir; its last cycle or the clock at 0 opens the popup, whose
 * replay returns to the stirring alone.
 */
#include "Level_2.h"

#include <algorithm>

#include "ActionKit.h"
#include "GameState.h"
#include "SceneKit.h"
#include "Screens.h"
#include "StepMarks.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/particles/particle_system.h"
#include "engine/progress/progress_timer.h"
#include "engine/scene/sprite.h"
#include "engine/text/label.h"

using namespace eng;
using game::addSprite;
using game::call;
using game::enable;
using game::moveX;
using game::wait;

namespace {

// Where the ring sits: dragContainer tests the held item against the ring's box here, and the hint
// hand's path ends here.
constexpr Vec2 kRingPoint{331.8f, 575.82f};

}  // namespace

Scene* Level_2::createScene() {
    return game::sceneWithLayer<Level_2>("Level_2");
}

// The order matters: SetThumb moves containers that buildIngredients must have created. Hint_Hand
// may be created after SetThumb only because Hand_Set runs from an action, 0.35 s later at the
// earliest (0.15 s wait, 0.2 s slide).
bool Level_2::init() {
    if (!initLevel()) return false;
    buildStage();
    buildIngredients();

    Ring_Hint = game::createRingHint(this, 2, "Ring_Hint");
    Ring_Hint->setPosition(kRingPoint);
    Thumb_Step = 1;
    SetThumb();

    Popup = game::createResultPopup(this, game::mixPopupStyle());
    buildPours();
    Hint_Hand = game::createHintHand(this, 10, "Hint_Hand");

    return true;
}

void Level_2::buildStage() {
    addSprite(this, "level2_bg.png", {512, 384}, "Level2_Bg");

    // Clock and bar wait above the screen until the stirring phase.
    Clock = game::createTimerClock(this, {915, 1300}, Time_Left, 0);
    // Dark digits: white ones vanish on the clock's pale window.
    Clock.Timer_Label->setTextColor({92, 46, 20, 255});
    Bar = game::createProgressBar(this, {512, 1300}, {512, 1300}, 0);

    Bowl_Back = addSprite(this, "Mix_bowlback.png", {300, 384}, "Bowl_Back");
    const Size b = Bowl_Back->getContentSize();
    Table_Cloth = Sprite::create("tablecloth.png");
    Table_Cloth->setName("Table_Cloth");
    Table_Cloth->setPosition(Table_Cloth->getContentSize().width / 2, 90);
    // As a child of the bowl at z -1 the cloth is drawn behind it, and it travels along when
    // startStirPhase slides the bowl to x 512.
    Bowl_Back->addChild(Table_Cloth, -1);
    Bowl_Front = addSprite(this, "Mix_bowlfront.png", {300, 384}, "Bowl_Front");

    // The heaps grow from nothing as each ingredient lands.
    Water_Use = addSprite(Bowl_Back, "Mix_water_use.png", {b.width / 2, b.height / 2 - 60}, "Water_Use");
    Flour_Use = addSprite(Bowl_Back, "Mix_flour_use.png", {b.width / 2, b.height / 2 + 20}, "Flour_Use");
    Oil_Use = addSprite(Bowl_Back, "Mix_oliveoil_use.png", {b.width / 2, b.height / 2 + 20}, "Oil_Use");
    // Starts translucent; pourOil fades it to 255 once it has grown.
    Oil_Use->setOpacity(180);
    Powder_Use =
        addSprite(Bowl_Back, "baking_powder_use.png", {b.width / 2 + 120, b.height / 2}, "Powder_Use");
    Salt_Use = addSprite(Bowl_Back, "Mix_salt_use.png", {b.width / 2 - 120, b.height / 2}, "Salt_Use");
    Sugar_Use = addSprite(Bowl_Back, "Mix_sugar_use.png", {b.width / 2 + 50, b.height / 2 - 50}, "Sugar_Use");
    for (Sprite* heap : {Water_Use, Flour_Use, Oil_Use, Powder_Use, Salt_Use, Sugar_Use}) heap->setScale(0);
    // Scaling keeps the anchor point in place, so with y at 0.2 these three grow mostly upwards
    // from near their base.
    for (Sprite* heap : {Powder_Use, Salt_Use, Sugar_Use}) heap->setAnchorPoint({0.5f, 0.2f});

    // This comes last because it passes on the bowl, the heaps and the bar by pointer; any of them
    // created later would arrive here as null.
    Stir.build(this, Bowl_Back, {Salt_Use, Sugar_Use, Oil_Use, Powder_Use, Water_Use, Flour_Use},
               Bar.Progress_Bar);
}

void Level_2::buildIngredients() {
    // Every container waits off the screen: it looks enabled but cannot be
    // picked until its step enables it.
    struct Item {
        Sprite** member;
        const char* picture;
        const char* shadow;
        const char* name;
        Vec2 pos;
        bool jugAnchor;
    };
    // The row order is the mode numbering less one, shared with container(), homePoint() and
    // kPourPoint: row 3, Baking_Powder, is mode 4. Reordering one means reordering all. The y
    // values equal those in homePoint, because the slide on stage changes only x.
    const Item items[kContainers] = {
        {&Water_Jug, "Mix_waterjug.png", "Mix_waterjug_shadow.png", "Water_Jug", {1400, 580}, true},
        {&Flour_Bag, "Mix_flour.png", "Mix_flour_shadow.png", "Flour_Bag", {1320, 280}, false},
        {&Olive_Oil, "Mix_oliveoil.png", "Mix_oliveoil_shadow.png", "Olive_Oil", {1400, 580}, true},
        {&Baking_Powder, "bakingpowder.png", "bakingpowder_shadow.png", "Baking_Powder", {1320, 300}, false},
        {&Salt, "Mix_salt.png", "Mix_salt_shadow.png", "Salt", {1400, 550}, false},
        {&Sugar, "Mix_sugar.png", "Mix_sugar_shadow.png", "Sugar", {1400, 300}, false},
    };
    // Added in the stage's stacking order: sugar before salt, the tin last.
    for (int i : {0, 1, 2, 5, 4, 3}) {
        // i stays the row number although the loop runs out of order, so Shadow[i] belongs to mode
        // i + 1 whatever the stacking.
        const Item& it = items[i];
        Sprite* s = addSprite(this, it.picture, it.pos, it.name, 5);
        // The anchor is the point that setPosition places, so a dragged jug or bottle hangs from
        // this spot under the finger, and a rotation turns about it.
        if (it.jugAnchor) s->setAnchorPoint({0.75f, 0.67f});
        game::markWaiting(s);
        *it.member = s;
        const Size c = s->getContentSize();
        Shadow[i] = Sprite::create(it.shadow);
        Shadow[i]->setName("Shadow_" + std::to_string(i + 1));
        Shadow[i]->setPosition(c.width / 2, c.height / 2);
        s->addChild(Shadow[i], -1);
    }

    Water_Stream = addSprite(this, "Mix_waterani1.png", {331.8f, 495.82f}, "Water_Stream", 5);
    Water_Stream->setAnchorPoint({0.9f, 0.9f});
    // A y scale of 0 hides the stream; from its anchor near the top it unrolls downwards when the
    // pour scales it to 1.
    Water_Stream->setScaleY(0);
    Oil_Stream = addSprite(this, "Mix_oliveoil_anii1.png", {309.8f, 510.82f}, "Oil_Stream", 7);
    Oil_Stream->setAnchorPoint({0.9f, 0.9f});
    Oil_Stream->setScaleY(0);
}

void Level_2::buildPours() {
    Flour_Pour = addSprite(this, "mix_Atta_1.png", {332.35f, 664.24f}, "Flour_Pour", 10);
    Flour_Pour->setAnchorPoint({0.6f, 1.0f});
    Flour_Pour->setScale(0);
    Powder_Flow = addSprite(this, "BakingPowder_Flow_1.png", {409.67f, 567.71f}, "Powder_Flow", 10);
    Powder_Flow->setAnchorPoint({0.6f, 1.0f});
    Powder_Flow->setScale(0);
    Salt_Sprinkle = addSprite(this, "salt_ani_1.png", {213.04f, 451.44f}, "Salt_Sprinkle", 50);
    Salt_Sprinkle->setColor({150, 150, 150});
    Salt_Sprinkle->setVisible(false);
    Sugar_Pour = addSprite(this, "sugar_1.png", {357.75f, 408.01f}, "Sugar_Pour", 50);
    Sugar_Pour->setRotation(20);
    Sugar_Pour->setVisible(false);
}

// Modes outside 1 to 6, such as 0 for nothing held and 7 for the spoon, give null. dragContainer
// and touchEnded don't test the result, so they rely on a range check made before the call.
Sprite* Level_2::container(int mode) const {
    Sprite* const all[kContainers] = {Water_Jug, Flour_Bag, Olive_Oil, Baking_Powder, Salt, Sugar};
    return mode >= 1 && mode <= kContainers ? all[mode - 1] : nullptr;
}

// The x values are the ones bringPair slides the items to, so an item that is let go or has
// finished pouring lands where it came in.
Vec2 Level_2::homePoint(int mode) {
    static constexpr Vec2 kHome[kContainers] = {{900, 580}, {820, 280}, {900, 580},
                                                {820, 300}, {800, 550}, {800, 300}};
    return mode >= 1 && mode <= kContainers ? kHome[mode - 1] : Vec2{};
}

// --- phase steps --------------------------------------------------------------

void Level_2::bringPair(int step) {
    // Each step sends the last pair off to the right and brings the next one in;
    // the first of the new pair is enabled, the second waits for its pour.
    struct Pair {
        Sprite* leaving[2];  // off to x 1400 and 1320
        Sprite* first;
        float firstDelay, firstX;
        Sprite* second;
        float secondDelay, secondX;
    };
    const Pair pairs[] = {
        {{nullptr, nullptr}, Water_Jug, 0.15f, 900, Flour_Bag, 0, 820},
        {{Water_Jug, Flour_Bag}, Olive_Oil, 0.25f, 900, Baking_Powder, 0.1f, 820},
        {{Olive_Oil, Baking_Powder}, Salt, 0.25f, 800, Sugar, 0.1f, 800},
    };
    // step is an unchecked index: only 1 to 3 may come in, and SetThumb passes nothing else.
    const Pair& p = pairs[step - 1];
    // Step 1 has no earlier pair to send off, hence the null tests.
    if (p.leaving[0])
        p.leaving[0]->runAction(Sequence::create(moveX(p.leaving[0], 0.2f, 1400), enable(), nullptr));
    if (p.leaving[1]) p.leaving[1]->runAction(moveX(p.leaving[1], 0.2f, 1320));
    // Hand_Set comes after the move because it reads the item's position at that moment, and
    // Hand_Step must already name this item. In steps 2 and 3 the 0.25 s wait lets the old pair
    // finish its 0.2 s exit first.
    p.first->runAction(Sequence::create(wait(p.firstDelay), moveX(p.first, 0.2f, p.firstX), enable(),
                                        call([this] { Hand_Set(); }), nullptr));
    FiniteTimeAction* in = moveX(p.second, 0.2f, p.secondX);
    p.second->runAction(p.secondDelay > 0 ? Sequence::create(wait(p.secondDelay), in, nullptr) : in);
}

// Thumb_Step is the step to run next; it stops at 5, so that replay can be chosen again and again.
// Hand_Step is raised here only for the first item of a pair, and the pours of water, oil and salt
// raise it for the second: 1 here, 2 in pourWater, 3 here, 4 in pourOil, 5 here, 6 in pourSalt.
void Level_2::SetThumb() {
    log("Thumb_Step %d", Thumb_Step);
    switch (Thumb_Step) {
        case 1:
            Hand_Step = 1;
            bringPair(1);
            Thumb_Step = 2;
            break;
        case 2:
        case 3:
            ++Hand_Step;
            bringPair(Thumb_Step);
            ++Thumb_Step;
            break;
        case 4:
            startStirPhase();
            Thumb_Step = 5;
            break;
        case 5:
            resetStir();
            break;
        default:
            warn("SetThumb: no step %d", Thumb_Step);
            break;
    }
}

void Level_2::startStirPhase() {
    Salt->runAction(Sequence::create(moveX(Salt, 0.2f, 1300), enable(), nullptr));
    Sugar->runAction(moveX(Sugar, 0.2f, 1300));
    Stir.show();
    // Half a second in, when salt and sugar have left, bar and clock drop from y 1300 to 700 while
    // the bowl slides to the middle. The casts give the braced list the single element type a
    // range-for needs.
    for (Node* n : {static_cast<Node*>(Bar.Progress_Bg), static_cast<Node*>(Bar.Progress_Bar),
                    static_cast<Node*>(Clock.Timer_Bg)})
        n->runAction(Sequence::create(wait(0.5f), MoveTo::create(0.3f, {n->getPositionX(), 700}), nullptr));
    for (Sprite* n : {Bowl_Back, Bowl_Front})
        n->runAction(Sequence::create(wait(0.5f), moveX(n, 0.3f, 512), nullptr));
}

void Level_2::Hand_Set() {
    // A Hand_Step outside 1 to 6 gives null and leaves the current hint alone. For the flour bag
    // at (820, 280) the hand sets off from (785, 260).
    Sprite* item = container(Hand_Step);
    if (!item) return;
    // One loop at a time: a new hint replaces the old one.
    loopHintHand(Hint_Hand, item->getPosition() + Vec2{-35, -20}, Ring_Hint->getPosition(), 1.0f);
}

void Level_2::ToolComplet() {
    game::toolCompleteSparkle(this, Bowl_Back->getPosition(), 10);
}

// --- touches ----------------------------------------------------------------------

bool Level_2::touchBegan() {
    // A busy popup refuses the touch; an open one takes it for its buttons only, so nothing behind
    // the popup can be picked.
    if (game::popupBusy(Popup)) return false;
    if (game::popupOpen(Popup)) {
        if (Sprite* button = game::popupButtonAt(Popup, Touch_Pos)) pressPopup(button);
        return true;
    }
    // The result is ignored: after a miss Touch_Mode stays 0, and the move and end events that
    // follow drag nothing.
    pickAt(Touch_Pos);
    return true;
}

bool Level_2::pickAt(Vec2 p) {
    for (int mode = 1; mode <= kContainers; ++mode) {
        Sprite* item = container(mode);
        // Where boxes overlap the lower mode wins, and containers are tried before the spoon.
        if (!game::isEnabled(item) || !item->getBoundingBox().containsPoint(p)) continue;
        stopHintHand(Hint_Hand);
        game::playTap();
        item->setLocalZOrder(6);
        Ring_Hint->setVisible(true);
        shadow(mode)->setVisible(false);
        Touch_Mode = mode;
        return true;
    }
    if (!Stir.canTake(p)) return false;
    Touch_Mode = kSpoonMode;
    // The attempt's first touch starts the clock.
    if (Stir.take()) schedule([this](float) { SetTimer(); }, 1.0f, "SetTimer");
    return true;
}

void Level_2::touchMoved() {
    if (Touch_Mode >= 1 && Touch_Mode <= kContainers) {
        dragContainer();
    } else if (Touch_Mode == kSpoonMode) {
        if (Stir.stir(Touch_Pos)) Set_Mix();
    }
}

void Level_2::dragContainer() {
    Sprite* item = container(Touch_Mode);
    item->setPosition(Touch_Pos);
    // The first overlap of the two boxes pours at once, without waiting for the finger to lift.
    // pour clears Touch_Mode, which keeps touchEnded from sending the item home in mid-pour.
    if (item->getBoundingBox().intersectsRect(Ring_Hint->getBoundingBox())) pour(Touch_Mode);
}

void Level_2::touchEnded() {
    if (Touch_Mode >= 1 && Touch_Mode <= kContainers) {
        // Short of the bowl: back home, no penalty.
        Ring_Hint->setVisible(false);
        shadow(Touch_Mode)->setVisible(true);
        container(Touch_Mode)->setPosition(homePoint(Touch_Mode));
        Touch_Mode = 0;
    } else if (Touch_Mode == kSpoonMode) {
        // A cycle is stirred in one touch: lifting the finger loses its moves.
        Stir.endStroke(DoughStir::Silence::AllEffects);
        Touch_Mode = 0;
    }
    log("Vec2(%0.2f,%0.2f)", Touch_Pos.x, Touch_Pos.y);
}

void Level_2::pressPopup(Sprite* button) {
    game::pressPopupButton(button);
    if (button == Popup.Replay_Btn) {
        // The 0.9 s hold outlasts the 0.7 s before SetThumb, which with Thumb_Step at 5 runs
        // resetStir and closes the popup.
        game::holdPopup(Popup, 0.9f);
        afterSeconds(0.7f, [this] { SetThumb(); });
    } else if (button == Popup.Next_Btn) {
        openLevel(3, 0.7f, true);
    } else if (button == Popup.Level_Btn) {
        game::changeScene(game::createLevelSelectScene(), 0.7f);
    }
}

// --- the stirring's outcome ---------------------------------------------------------

void Level_2::Set_Mix() {
    if (Stir.done()) finishLevel();
}

void Level_2::finishLevel() {
    Stir.finish();
    Touch_Mode = 0;
    // Done before the first tick is the fastest of all, not the slowest.
    Str_Cnt = game::starsForTimeLeft(std::min(Time_Left, kStartTime - 1));
    log("Tm %d Str_Cnt %d", Time_Left, Str_Cnt);
    game::openSuccessPopup(Popup, Str_Cnt);
    game::setLevelUnlocked(3, true);
    // Left scheduled, the countdown would go on behind the success popup and open the failure
    // popup at 0.
    unschedule("SetTimer");
    ToolComplet();
}

void Level_2::SetTimer() {
    game::countdownTick(Time_Left, Clock.Timer_Label);
    // Only a tick that finds no time left gets past here, and it ends its own schedule so that the
    // failure popup isn't opened again a second later.
    if (Time_Left > 0) return;
    unschedule("SetTimer");
    if (Touch_Mode == kSpoonMode) {
        // Time is up mid-stir: the stir ends here, so a lost level stays lost.
        Stir.endStroke(DoughStir::Silence::StirSound);
        Touch_Mode = 0;
    }
    game::openFailurePopup(Popup);
}

// Containers and Hand_Step stay as they are. The clock isn't restarted here but by the next
// attempt's first spoon touch in pickAt, and its label is written by hand because the next tick is
// still to come.
void Level_2::resetStir() {
    Stir.reset();
    Touch_Mode = 0;
    unschedule("SetTimer");
    Time_Left = kStartTime;
    Clock.Timer_Label->setString(game::clockText(Time_Left));
    game::closePopup(Popup);
}
