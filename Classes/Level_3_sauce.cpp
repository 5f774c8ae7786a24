// Level 3's sauces: the brush dipped in the mustard, then in the red chilli,
// and painted over the base in the pan. At each dip the sauce canvas is
// filled with the base as it was, hiding the new coat; the brush's stamps
// erase the canvas so the coat shows where it went.
#include <vector>

#include "ActionKit.h"
#include "Level_3.h"
#include "SceneKit.h"
#include "StepMarks.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/render/render_texture.h"
#include "engine/scene/sprite.h"
#include "engine/sound/sound_engine.h"

using namespace eng;
using game::wait;

// What tells the two coats apart.
struct Level_3::Coat {
    Rect dip;
    bool refusedOnceDipped;
    ParticleSystem* ring;
    Sprite* layer;
    const char* loadedBrush;
    std::vector<const char*> before;  // drawn into the canvas at the dip
    int cover;                        // tag of a check point this coat covered
    int complete;                     // Dumy_check that completes the coat
};

Level_3::Coat Level_3::coat(int mode) const {
    if (mode == kMustardMode)
        return {kMustardDip,
                true,
                Ring_Mustard,
                Pan_Mustard,
                "Level3_brush_use_mustard.png",
                {"Level3_pan_pizza.png"},
                kMustardCover,
                kMustardComplete};
    return {kChilliDip,
            false,
            Ring_Chilli,
            Pan_Chilli,
            "Level3_brush_use_redchillisause.png",
            {"Level3_pan_pizza.png", "Level3_pan_mustard.png"},
            kChilliCover,
            kChilliComplete};
}

void Level_3::brush(Vec2 previous) {
    const Coat c = coat(Touch_Mode);
    Brush->setPosition(Touch_Pos);
    Brush_Tip->setPosition(Touch_Pos.x, Touch_Pos.y - kBrushReach);
    if (!game::isWaiting(Brush)) {
        const bool refused = c.refusedOnceDipped && Brush->getTag() == kBrushDipped;
        if (!refused && Brush_Tip->getBoundingBox().intersectsRect(c.dip)) dip(c);
        return;
    }
    paint(c, previous);
}

void Level_3::dip(const Coat& c) {
    c.ring->setVisible(false);
    Hint_Hand->stopAllActions();
    Hint_Hand->setPosition(Ring_Pan->getPosition());
    Hint_Hand->setVisible(true);
    Hint_Hand->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.5f, {150, 0}), MoveBy::create(0.5f, {-150, 0}), nullptr)));

    c.layer->setVisible(true);
    Brush->setTag(kBrushDipped);
    game::markWaiting(Brush);
    Brush->setTexture(c.loadedBrush);

    std::vector<Sprite*> copies;
    int z = 10;
    for (const char* picture : c.before) {
        copies.push_back(game::addSprite(this, picture, kCoatPoint, "Canvas_Copy", z));
        z = 0;
    }
    Sauce_Canvas->beginWithClear(0, 0, 0, 0);
    for (Sprite* s : copies) s->visit(Sauce_Canvas->renderer());
    Sauce_Canvas->end();
    for (Sprite* s : copies) s->setVisible(false);
}

void Level_3::paint(const Coat& c, Vec2 previous) {
    if (Brush_Tip->getBoundingBox().intersectsRect(Pan_Chilli->getBoundingBox())) {
        stopHintHand(Hint_Hand);
        if (Sound_Id == 0) Sound_Id = SoundEngine::getInstance().playEffect("Pizza_Applay.mp3", true);
    } else {
        stopSound();
    }
    stampStroke(Touch_Pos, previous);

    const Rect tip = Brush_Tip->getBoundingBox();
    for (Sprite* point : Pizza_Dumy_Check) {
        if (point->getTag() != c.cover && point->getBoundingBox().intersectsRect(tip)) {
            point->setTag(c.cover);
            ++Dumy_check;
        }
    }
    log("Dumy_check %d", Dumy_check);
    // Several points can be covered by one move, so the count may pass the mark.
    if (Dumy_check >= c.complete) {
        if (Touch_Mode == kMustardMode)
            mustardDone();
        else
            chilliDone();
    }
}

// Eraser stamps every unit along the stroke, each 150 below the finger.
void Level_3::stampStroke(Vec2 from, Vec2 to) {
    const float length = from.distance(to);
    if (!(length > 0)) return;
    Sprite* stamp = Sprite::create("Brush_1.png");
    stamp->setScale(1.5f);
    stamp->setBlendFunc(BlendFunc::eraser());
    Sauce_Canvas->begin();
    for (int k = 0; static_cast<float>(k) <= length; ++k) {
        const Vec2 at = from + (to - from) * (static_cast<float>(k) / length);
        stamp->setPosition(at.x, at.y - kBrushReach);
        stamp->visit(Sauce_Canvas->renderer());
    }
    Sauce_Canvas->end();
}

void Level_3::mustardDone() {
    stopSound();
    Dumy_check = 0;
    game::markEnabled(Brush);
    Brush->setVisible(false);
    Touch_Mode = kNoMode;
    Brush_Thumb->setVisible(true);
    Sauce_Canvas->clear(0, 0, 0, 0);
    game::toolCompleteSparkle(this, Pan_Mustard->getPosition(), 20);
    game::markDone(Mustard);
    game::markEnabled(Red_Chilli);
    Brush->setTexture("Level3_brush_use_normal.png");
}

void Level_3::chilliDone() {
    stopSound();
    game::markEnabled(Brush);
    Touch_Mode = kNoMode;
    Brush->setPosition(-500, -500);
    Brush_Thumb->setVisible(true);
    Dumy_check = 0;
    Sauce_Canvas->clear(0, 0, 0, 0);
    game::toolCompleteSparkle(this, Pan_Mustard->getPosition(), 20);
    game::markDone(Mustard);
    game::markDone(Red_Chilli);

    for (Sprite* s : {Brush_Thumb, Mustard, Red_Chilli})
        s->runAction(Sequence::create(wait(0.2f), game::moveX(s, 0.4f, 1324), nullptr));
    for (Sprite* s : {Pan_Down, Pan_Up, Pan_Chilli, Pan_Mustard})
        s->runAction(Sequence::create(wait(0.2f), game::moveX(s, 0.4f, 512), nullptr));
    unlockAndPulseNext(4, Next_Btn, 0.7f, 0.8f, 0.3f);
}
