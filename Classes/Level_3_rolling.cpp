// Level 3's first three phases: kneading and tossing by hand, the rolling
// pin's two passes and carrying the base into the pan.
#include "ActionKit.h"
#include "Level_3.h"
#include "SceneKit.h"
#include "SoundAction.h"
#include "StepMarks.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/progress/progress_timer.h"
#include "engine/scene/sprite.h"
#include "engine/sound/sound_engine.h"
#include "engine/text/label.h"

using namespace eng;
using game::call;
using game::wait;

namespace {

// 0.1 or 0.004 added in double precision and kept as a float.
float addStep(float value, double step) {
    // The rounding matters because knead compares with ==. From 1.0f four steps up end just above
    // 1.4f, and four steps down pass 1.2f again and land on exactly 1.0f. Another step size or
    // type could miss those values, and the cycle would not be counted.
    return static_cast<float>(static_cast<double>(value) + step);
}

// Up 160 and back down, as the dough and both hands do in a toss.
FiniteTimeAction* tossUpAndDown() {
    // Takes 0.5 + 0.1 + 0.5 = 1.1 s, which the delays in toss build on. Each call makes a new
    // action, as the dough and both hands each run their own.
    return Sequence::create(EaseBackOut::create(MoveBy::create(0.5f, {0, 160})), wait(0.1f),
                            EaseBackIn::create(MoveBy::create(0.5f, {0, -160})), nullptr);
}

// Flattens, narrows and ends at scale 1 on both axes, in 0.6 s.
FiniteTimeAction* squash() {
    return Sequence::create(ScaleTo::create(0.2f, 1, 0.8f), ScaleTo::create(0.2f, 0.8f, 1),
                            ScaleTo::create(0.2f, 1, 1), nullptr);
}

}  // namespace

// One cycle is four steps up and four down, each needing more than kKneadStep of travel since the
// last step. The dough's mark says which direction counts; travel the other way is ignored. A move
// event gives one step at most, so a single jump of 100 still adds only 0.1.
void Level_3::knead() {
    const bool up = game::isEnabled(Dough) && Touch_Pos.y - Roll_Last.y > kKneadStep;
    const bool down = game::isWaiting(Dough) && Roll_Last.y - Touch_Pos.y > kKneadStep;
    if (!up && !down) return;
    // The background carries the sound action as a lock: while it runs, further steps start no
    // second sound.
    if (Bg->getNumberOfRunningActions() == 0) Bg->runAction(SoundAction::create("Call_Rec_Cut.mp3", 0.5f));

    if (up) {
        UpDown_Hint->setVisible(false);
        Dough_Scale = addStep(Dough_Scale, 0.1);
        Roll_Last = Touch_Pos;
        Dough->setScaleY(Dough_Scale);
        Dough_Shadow->setScaleY(Dough_Scale);
        // Half way up the hands change their grip and the bar gets the first of this cycle's two
        // advances; the other comes at 1.0 on the way down.
        if (Dough_Scale == 1.2f) {
            Left_Hand->setTexture("level3_hand2.png");
            Right_Hand->setTexture("level3_hand2.png");
            Left_Hand->runAction(MoveBy::create(0.2f, {30, 0}));
            Right_Hand->runAction(MoveBy::create(0.2f, {-30, 0}));
            advanceBar();
        }
        // From here only downward travel counts, until the dough is back at 1.0.
        if (Dough_Scale >= 1.4f) game::markWaiting(Dough);
        return;
    }

    Dough_Scale = addStep(Dough_Scale, -0.1);
    Roll_Last = Touch_Pos;
    Dough->setScaleY(Dough_Scale);
    Dough_Shadow->setScaleY(Dough_Scale);
    if (Dough_Scale == 1.0f) {
        // The tag goes up once per finished cycle, so three cycles take it from 3 to 6, the toss
        // tag.
        Dough->setTag(Dough->getTag() + 1);
        Left_Hand->setTexture("level3_hand1.png");
        Right_Hand->setTexture("level3_hand1.png");
        game::markEnabled(Dough);
        Left_Hand->runAction(MoveBy::create(0.2f, {-30, 0}));
        Right_Hand->runAction(MoveBy::create(0.2f, {30, 0}));
        advanceBar();
    }
    log("Dough %d", Dough->getTag());
    if (Dough->getTag() == kTossTag) {
        // Ends this touch's kneading. The finger has to come down on the dough again, where
        // touchBegan sees the tag and chooses the toss.
        Touch_Mode = kNoMode;
        Up_Hint->setVisible(true);
    }
}

// Waits for the finger to be more than kTossHeight above Roll_Last, then starts all the animations
// together. The right hand's sequence is the longest chain, 1.1 + 0.3 + 0.6 + 0.2 = 2.2 s, and its
// last step calls Set_Parcentage.
void Level_3::toss() {
    const float d = Touch_Pos.y - Roll_Last.y;
    log("Dly %f", d);
    if (d <= kTossHeight) return;
    Up_Hint->setVisible(false);

    Dough->runAction(Sequence::create(tossUpAndDown(), squash(), nullptr));
    Dough->runAction(Sequence::create(wait(1.2f), SoundAction::create("sc3_kremica.mp3", 0.6f), nullptr));
    // Shrinks to half while the dough is up, is back at full size after 1.0 s and then squashes
    // along with it.
    Dough_Shadow->runAction(Sequence::create(Show::create(), ScaleTo::create(0.4f, 0.5f), wait(0.4f),
                                             ScaleTo::create(0.2f, 1), squash(), Hide::create(), nullptr));
    const float y = Left_Hand->getPositionY();
    Left_Hand->runAction(Sequence::create(tossUpAndDown(), MoveTo::create(0.3f, {-300, y}), wait(0.6f),
                                          MoveTo::create(0.2f, {300, y}), nullptr));
    Right_Hand->runAction(Sequence::create(tossUpAndDown(), MoveTo::create(0.3f, {1300, y}), wait(0.6f),
                                           MoveTo::create(0.2f, {740, y}), call([this] { Set_Parcentage(); }),
                                           nullptr));
    // True only for the third toss, when the bar stands at 100; before the first two it is at 30
    // and 65. The hands vanish on their way out and make the trip back unseen.
    if (Bar.Progress_Bar->getPercentage() > 90) {
        for (Sprite* hand : {Left_Hand, Right_Hand})
            hand->runAction(Sequence::create(wait(1.3f), Hide::create(), nullptr));
    }
    Touch_Mode = kNoMode;
}

// Each series adds 3 cycles x 2 advances x 5 = 30, and this call 5 more. The value read on entry
// is therefore 30, 65 and 100 for the three tosses, and only the last reaches 95. endHandRolling
// must come after markEnabled, because it overwrites the dough's mark; the other way round
// kneading would open again.
void Level_3::Set_Parcentage() {
    Dough_Scale = 1.0f;
    startHintSwipe();
    UpDown_Hint->setVisible(true);
    Dough->setTag(kFirstCycleTag);
    game::markEnabled(Dough);
    const float percentage = Bar.Progress_Bar->getPercentage();
    advanceBar();
    if (percentage >= 95) endHandRolling();
}

void Level_3::endHandRolling() {
    for (Sprite* s : {Left_Hand, Right_Hand, Hint_Hand}) {
        s->stopAllActions();
        s->setVisible(false);
    }
    UpDown_Hint->setVisible(false);
    // Neither enabled nor waiting, so touchBegan no longer lets the dough be kneaded.
    Dough->setOpacity(kHandRollingDone);
    // Both start at 0.7 so that the pin has something to stretch, and they stay equal in size for
    // the cross-fade in rollPin.
    Dough->setScale(0.7f);
    Pizza_Base->setScale(0.7f);
    Rolling_Pin->runAction(game::moveX(Rolling_Pin, 0.3f, 512));
    for (Node* n : {static_cast<Node*>(Bar.Progress_Bar), static_cast<Node*>(Bar.Progress_Bg)})
        n->runAction(Sequence::create(wait(0.3f), game::moveY(n, 0.3f, 800), nullptr));
    Clock.Timer_Bg->runAction(Sequence::create(wait(0.3f), game::moveX(Clock.Timer_Bg, 0.3f, 1300), nullptr));
    // The flour dusted the board for kneading; it settles away with the hands.
    Flour->runAction(Sequence::create(FadeTo::create(0.6f, 0), Hide::create(), nullptr));
}

void Level_3::rollPin() {
    Rolling_Pin->setPosition(Touch_Pos);
    Brush_Tip->setPosition(Touch_Pos);
    if (!Brush_Tip->getBoundingBox().intersectsRect(Dough->getBoundingBox())) {
        stopSound();
        return;
    }
    // A nonzero id keeps later moves from starting the sound again until the finger leaves the
    // dough or lifts.
    if (Sound_Id == 0) Sound_Id = SoundEngine::getInstance().playEffect("Rolling_Pin.mp3");

    if (Rolling_Pin->getTag() == kPinLengthwise) {
        const float sy = addStep(Dough->getScaleY(), 0.004);
        Dough->setScaleY(sy);
        // The still invisible base takes the same scale, so it fits the dough when it fades in.
        Pizza_Base->setScaleY(sy);
        if (sy >= 1.1f) {
            Rolling_Pin->setRotation(90);
            Rolling_Pin->setTag(kPinCrosswise);
        }
    } else if (Rolling_Pin->getTag() == kPinCrosswise) {
        const float sx = addStep(Dough->getScaleX(), 0.004);
        Dough->setScaleX(sx);
        Pizza_Base->setScaleX(sx);
        // Over the last stretch, about 75 moves, the base fades in to around 150 while the dough
        // loses about 75. The limit of 252 keeps the sum at 254 or less, within the opacity range.
        if (sx >= 0.8f && Pizza_Base->getOpacity() <= 252) {
            Pizza_Base->setOpacity(Pizza_Base->getOpacity() + 2);
            Dough->setOpacity(Dough->getOpacity() - 1);
        }
        if (sx >= 1.1f) baseRolled();
    }
    log("Dough %f", Dough->getScaleY());
}

// Finishes the cross-fade at once, then clears the table: the dough goes, the pans slide in, and
// the base moves from x 512 to 762 to make room for them.
void Level_3::baseRolled() {
    stopSound();
    Rolling_Pin->setTag(kPinDone);
    Pizza_Base->setOpacity(255);
    const Vec2 base = Pizza_Base->getPosition();
    const Vec2 aside{base.x + 250, base.y};
    // Marked only on arrival, after 0.9 + 0.25 = 1.15 s, so touchBegan cannot pick up the base
    // while it is still sliding.
    Pizza_Base->runAction(Sequence::create(wait(0.9f), MoveTo::create(0.25f, aside),
                                           call([this] { game::markWaiting(Pizza_Base); }), nullptr));

    Dough->setOpacity(0);
    game::toolCompleteSparkle(this, Dough->getPosition(), 20);
    Dough->runAction(
        Sequence::create(wait(0.7f), FadeTo::create(0, 0), Place::create({-900, -800}), nullptr));
    for (Sprite* pan : {Pan_Down, Pan_Up})
        pan->runAction(Sequence::create(wait(0.9f), game::moveX(pan, 0.25f, kPanPoint.x), nullptr));

    Hint_Hand->stopAllActions();
    const Vec2 pan{kPanPoint.x, Pan_Up->getPositionY()};
    Hint_Hand->runAction(Sequence::create(
        wait(1), call([this, aside, pan] {
            // The endless loop is started from a call because it could never finish as a step of
            // the sequence. The two points are captured by value, as the locals are gone by then.
            Hint_Hand->runAction(RepeatForever::create(Sequence::create(
                Place::create(aside), Show::create(), MoveTo::create(1.4f, pan), Hide::create(), nullptr)));
        }),
        nullptr));
    game::markDone(Rolling_Pin);
    Rolling_Pin->runAction(game::moveX(Rolling_Pin, 0.3f, 1324));
    // The pin is put away: further moves of this touch must not drag it back.
    Touch_Mode = kNoMode;
}

// The base snaps in during the drag, without waiting for the release. At (260, 400), for example,
// it is about 26 from the ring at (240, 384), which is under kSnapDistance.
void Level_3::carryBase() {
    Pizza_Base->setPosition(Touch_Pos);
    if (Pizza_Base->getPosition().distance(Ring_Pan->getPosition()) < kSnapDistance) baseInPan();
}

void Level_3::baseInPan() {
    Pizza_Base->setVisible(false);
    // Takes away the waiting mark; touchBegan tests the base's box but not its visibility, so the
    // hidden base could otherwise be picked up again.
    Pizza_Base->setOpacity(0);
    Pan_Pizza->setVisible(true);
    Ring_Pan->setVisible(false);
    // Brings the pans from x 240 to 330, the x of kCoatPoint, where the coats and check points
    // already lie.
    for (Sprite* pan : {Pan_Down, Pan_Up}) pan->runAction(MoveBy::create(0.2f, {90, 0}));
    Brush_Thumb->runAction(
        Sequence::create(game::moveX(Brush_Thumb, 0.2f, 680),
                         call([this] { Brush_Thumb->runAction(game::pulseForever(0.8f, 1)); }), nullptr));
    Mustard->runAction(Sequence::create(wait(0.4f), game::moveX(Mustard, 0.2f, 840), nullptr));
    Red_Chilli->runAction(Sequence::create(wait(0.6f), game::moveX(Red_Chilli, 0.2f, 840), nullptr));
    // Keeps touchEnded from treating the coming release as a dropped base.
    Touch_Mode = kNoMode;
}
