// Level 2's six pours. Each starts the same way (the ring goes, the item is
// used up and jumps to its pour point), then runs its own animation, sound
// and follow-ups. Times are seconds after the pour.
#include "ActionKit.h"
#include "Level_2.h"
#include "SoundAction.h"
#include "StepMarks.h"
#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"

using namespace eng;
using game::call;
using game::enable;
using game::frames;
using game::wait;

namespace {
// Indexed by mode - 1, in the order of container(). A point places the item's anchor, which for
// the water jug and the oil bottle is (0.75, 0.67), so moving that anchor shifts their pour as
// well.
constexpr Vec2 kPourPoint[Level_2::kContainers] = {
    {416.66f, 585.67f}, {439.19f, 693.35f}, {466.66f, 585.67f},
    {516.66f, 585.67f}, {326.59f, 559.25f}, {462.08f, 535.48f},
};
}  // namespace

// Reached from dragContainer on the first overlap with the ring; a mode without a container
// changes nothing. The item is marked done before its animation starts, so that it counts as used
// from the first moment. mode is a copy, so clearing Touch_Mode doesn't disturb the choice of pour
// below.
void Level_2::pour(int mode) {
    Sprite* item = container(mode);
    if (!item) {
        warn("pour: no container %d", mode);
        return;
    }
    Ring_Hint->setVisible(false);
    game::markDone(item);
    Touch_Mode = 0;  // later moves of this finger do nothing
    item->setPosition(kPourPoint[mode - 1]);
    if (mode == 1) pourWater();
    if (mode == 2) pourFlour();
    if (mode == 3) pourOil();
    if (mode == 4) pourPowder();
    if (mode == 5) pourSalt();
    if (mode == 6) pourSugar();
}

void Level_2::pourWater() {
    // Below the 5 of Water_Stream, so the stream is drawn over the jug.
    Water_Jug->setLocalZOrder(3);
    Water_Jug->setTexture("Mix_waterjug_ani1.png");
    Water_Jug->runAction(RotateTo::create(0.2f, -80));
    Water_Jug->runAction(SoundAction::create("add_water.mp3", 2.56f));
    // The jug is home at 2.9 s: 0.4 of waiting and six frames of 0.3 make 2.2, then 0.2 of
    // waiting, 0.2 to turn upright and 0.3 to travel. The shadow and the flour bag's enabling
    // below wait for the same 2.9, so a change here must be repeated there.
    Water_Jug->runAction(Sequence::create(wait(0.4f), frames("Mix_waterjug_ani%d.png", 1, 6, 0.3f),
                                          wait(0.2f), RotateTo::create(0.2f, 0),
                                          MoveTo::create(0.3f, homePoint(1)), nullptr));
    // Hides at 2.2 s, with the jug's last frame: 0.2 + 0.2, seven loops of two 0.1 s frames, then
    // 0.4.
    Water_Stream->runAction(Sequence::create(wait(0.2f), ScaleTo::create(0.2f, 1),
                                             frames({"Mix_waterani1.png", "Mix_waterani2.png"}, 0.1f, 7),
                                             wait(0.4f), Hide::create(), nullptr));
    // The water rises as it fills.
    Water_Use->runAction(Sequence::create(wait(0.5f), ScaleTo::create(1.5f, 1), nullptr));
    // Water_Use was built 60 below the bowl's middle, so it climbs 70 and arrives at 2.1 s, just
    // after reaching full size at 2.0 s.
    const float risen = Bowl_Back->getContentSize().height / 2 + 10;
    Water_Use->runAction(
        Sequence::create(wait(0.65f), MoveTo::create(1.45f, {Water_Use->getPositionX(), risen}), nullptr));
    Shadow[0]->runAction(Sequence::create(wait(2.9f), Show::create(), nullptr));
    afterSeconds(2.0f, [this] { ToolComplet(); });
    // Must be raised before the delayed Hand_Set reads it, or the hand would point at the jug
    // again.
    ++Hand_Step;
    afterSeconds(2.2f, [this] { Hand_Set(); });
    Flour_Bag->runAction(Sequence::create(wait(2.9f), enable(), nullptr));
}

// Hand_Step isn't raised here, because the SetThumb at 2.0 s does it while bringing in oil and
// baking powder. The bag is home at 1.8 s (0.2 + 1.2 + 0.2 + 0.2), so the pairs change 0.2 s
// later. That call hangs on the shadow's sequence: without it the level would not move on.
void Level_2::pourFlour() {
    Flour_Pour->setLocalZOrder(20);
    Flour_Pour->runAction(Sequence::create(wait(0.2f), ScaleTo::create(0.1f, 1),
                                           frames({"mix_Atta_1.png", "mix_Atta_2.png"}, 0.2f, 3),
                                           Hide::create(), nullptr));
    Flour_Bag->runAction(Sequence::create(RotateTo::create(0.2f, -70), wait(1.2f), RotateTo::create(0.2f, 0),
                                          MoveTo::create(0.2f, homePoint(2)), nullptr));
    Flour_Bag->runAction(SoundAction::create("sand_pouring.mp3", 1.3f));
    Flour_Use->runAction(Sequence::create(wait(0.4f), ScaleTo::create(1.0f, 1), nullptr));
    afterSeconds(1.9f, [this] { ToolComplet(); });
    // The next pair comes in once the bag is home.
    Shadow[1]->runAction(Sequence::create(wait(2.0f), Show::create(), call([this] { SetThumb(); }), nullptr));
}

void Level_2::pourOil() {
    Olive_Oil->setTexture("Mix_oliveoiluse.png");  // the tilted bottle
    Olive_Oil->setLocalZOrder(2);
    Olive_Oil->runAction(SoundAction::create("add_water.mp3", 2.0f));
    // The one-picture animation puts the bottle's first picture back at a set time within the
    // sequence. The bottle is home at 2.5 s (2.2 + 0.1 + 0.2), when its shadow returns.
    Olive_Oil->runAction(Sequence::create(wait(2.2f), frames({"Mix_oliveoil.png"}, 0.1f),
                                          MoveTo::create(0.2f, homePoint(3)), nullptr));
    Oil_Stream->runAction(Sequence::create(
        ScaleTo::create(0.2f, 1), frames({"Mix_oliveoil_anii1.png", "Mix_oliveoil_anii2.png"}, 0.15f, 5),
        Hide::create(), nullptr));
    ++Hand_Step;
    // The oil is fully opaque at 2.1 s (0.2 + 0.9 + 1.0), and the hint moves on then.
    // Baking_Powder is enabled by a separate wait of 2.1 s below, so the two have to be kept
    // equal.
    Oil_Use->runAction(Sequence::create(wait(0.2f), ScaleTo::create(0.9f, 1), FadeTo::create(1.0f, 255),
                                        call([this] { ToolComplet(); }), call([this] { Hand_Set(); }),
                                        nullptr));
    Shadow[2]->runAction(Sequence::create(wait(2.5f), Show::create(), nullptr));
    Baking_Powder->runAction(Sequence::create(wait(2.1f), enable(), nullptr));
}

void Level_2::pourPowder() {
    Baking_Powder->setRotation(-80);
    // Home at 2.0 s, matching the shadow's wait below; 0.3 s later SetThumb runs step 3 and raises
    // Hand_Step itself, so this pour must not.
    Baking_Powder->runAction(Sequence::create(wait(1.6f), RotateTo::create(0.2f, 0),
                                              MoveTo::create(0.2f, homePoint(4)), wait(0.3f),
                                              call([this] { SetThumb(); }), nullptr));
    Powder_Flow->runAction(Sequence::create(
        ScaleTo::create(0.1f, 1), frames({"BakingPowder_Flow_1.png", "BakingPowder_Flow_2.png"}, 0.2f, 4),
        Hide::create(), nullptr));
    Powder_Flow->runAction(SoundAction::create("Pellet_Falling.mp3", 1.6f));
    Powder_Use->runAction(
        Sequence::create(ScaleTo::create(1.6f, 1), call([this] { ToolComplet(); }), nullptr));
    Shadow[3]->runAction(Sequence::create(wait(2.0f), Show::create(), nullptr));
}

void Level_2::pourSalt() {
    // The two moves cancel out, so each shake ends back at the pour point. A shake lasts 0.6 s, as
    // does a sprinkle burst with its pause (six frames of 0.05 plus 0.3), so both start at 0.2,
    // 0.8 and 1.4 s.
    auto shake = [] {
        return Sequence::create(EaseBackOut::create(MoveBy::create(0.3f, {-30, -20})),
                                EaseBackIn::create(MoveBy::create(0.3f, {30, 20})), nullptr);
    };
    Salt->runAction(Sequence::create(RotateTo::create(0.2f, -130), Repeat::create(shake(), 3),
                                     RotateTo::create(0.2f, 0), MoveTo::create(0.2f, homePoint(5)), nullptr));
    Salt_Sprinkle->runAction(Sequence::create(
        wait(0.2f),
        Repeat::create(
            Sequence::create(SoundAction::create("salt_peppersprinkle.mp3", 0.3f), wait(0.3f), nullptr), 3),
        nullptr));
    // It keeps showing the last (empty) frame.
    Salt_Sprinkle->runAction(Sequence::create(
        wait(0.2f), Show::create(), frames("salt_ani_%d.png", 2, 7, 0.05f), wait(0.3f),
        frames("salt_ani_%d.png", 2, 7, 0.05f), wait(0.3f), frames("salt_ani_%d.png", 2, 7, 0.05f), nullptr));
    ++Hand_Step;
    // Four rounds of 0.3 waiting and 0.1 growing reach full size at 1.6 s; after the last wait the
    // sparkle and the hint follow at 1.9 s, just before the sugar is enabled at 2.0 s.
    Salt_Use->runAction(
        Sequence::create(wait(0.3f), ScaleTo::create(0.1f, 0.25f), wait(0.3f), ScaleTo::create(0.1f, 0.5f),
                         wait(0.3f), ScaleTo::create(0.1f, 0.75f), wait(0.3f), ScaleTo::create(0.1f, 1),
                         wait(0.3f), call([this] { ToolComplet(); }), call([this] { Hand_Set(); }), nullptr));
    Shadow[4]->runAction(Sequence::create(wait(2.0f), Show::create(), nullptr));
    Sugar->runAction(Sequence::create(wait(2.0f), enable(), nullptr));
}

void Level_2::pourSugar() {
    Sugar_Pour->setVisible(true);
    // An endless repeat never finishes, so nothing can be chained after it; the separate action
    // below shrinks the sprite to 0 at 1.4 s while the frames run on unseen.
    Sugar_Pour->runAction(RepeatForever::create(frames({"sugar_1.png", "sugar_2.png"}, 0.2f)));
    Sugar_Pour->runAction(Sequence::create(wait(1.4f), ScaleTo::create(0, 0), nullptr));
    // Home at 1.6 s, when the shadow shows, and at 1.9 s SetThumb runs step 4, the stirring phase.
    Sugar->runAction(Sequence::create(RotateTo::create(0.2f, -50), wait(1.0f), RotateTo::create(0.2f, 0),
                                      MoveTo::create(0.2f, homePoint(6)), wait(0.3f),
                                      call([this] { SetThumb(); }), nullptr));
    // The sound has a sequence of its own, so that its length doesn't hold back the growth below.
    Sugar_Use->runAction(
        Sequence::create(wait(0.2f), SoundAction::create("sc7_clean_wool.mp3", 1.0f), nullptr));
    Sugar_Use->runAction(
        Sequence::create(wait(0.2f), ScaleTo::create(1.0f, 1), call([this] { ToolComplet(); }), nullptr));
    Shadow[5]->runAction(Sequence::create(wait(1.6f), Show::create(), nullptr));
}
