// Level 3's sauces: the dip, the eraser stamps on the sauce canvas read
// back pixel by pixel, the check points that complete each coat, the
// painting sound, and the end with Next.
#include <array>

#include "GameState.h"
#include "Screens.h"
#include "engine/base/log.h"
#include "engine/render/render_texture.h"
#include "engine/scene/sprite.h"
#include "level3_fixture.h"

namespace level3test {
namespace {

using Rgba = std::array<uint8_t, 4>;

class Level3SauceTest : public Level3Test {
  protected:
    // The level as drawn now, at one design point.
    Rgba shown(Vec2 p) {
        eng::RenderTexture* shot = eng::RenderTexture::create(1024, 768);
        shot->beginWithClear(0, 0, 0, 0);
        level()->visit(shot->renderer());
        shot->end();
        return shot->readPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // One picture alone at the coat point, at one design point.
    Rgba pictureAt(const char* picture, Vec2 p) {
        eng::RenderTexture* shot = eng::RenderTexture::create(1024, 768);
        eng::Sprite* s = eng::Sprite::create(picture);
        s->setPosition(Level_3::kCoatPoint);
        shot->beginWithClear(0, 0, 0, 0);
        s->visit(shot->renderer());
        shot->end();
        return shot->readPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // From the dip to the point where the coat is complete, move by move:
    // the coat goes on while fewer than `needed` points carry `tag`, and
    // ends on the move that brings them to `needed` or more.
    // Returns the number of points with `tag` at the end.
    int paintCheckingTheCount(int tag, int needed, int firstCount) {
        bool done = false;
        for (int i = 0; i < Level_3::kCheckPoints && !done; ++i) {
            const int before = covered(tag);
            h().touchMove(fingerOver(Level_3::kCheckPoint[i]));
            const int now = covered(tag);
            if (mode() == Level_3::kNoMode) {
                EXPECT_LT(before, needed) << i;
                EXPECT_GE(now, needed) << i;
                done = true;
            } else {
                EXPECT_LT(now, needed) << i;
                EXPECT_EQ(level()->dummyCheck(), firstCount + now) << i;
            }
        }
        EXPECT_TRUE(done);
        return covered(tag);
    }
};

TEST_F(Level3SauceTest, ADryBrushNeitherErasesNorCounts) {
    ASSERT_NO_FATAL_FAILURE(toSauces());
    takeBrush();
    EXPECT_EQ(mode(), Level_3::kMustardMode);
    EXPECT_TRUE(h().findNode("Ring_Mustard")->isVisible());
    EXPECT_FALSE(sprite("Brush_Thumb")->isVisible());
    for (const Vec2& p : Level_3::kCheckPoint) h().touchMove(fingerOver(p));
    EXPECT_EQ(covered(Level_3::kUncovered), Level_3::kCheckPoints);
    EXPECT_EQ(level()->dummyCheck(), 1);
    EXPECT_EQ(plays("Pizza_Applay.mp3"), 0u);
    EXPECT_FALSE(sprite("Pan_Mustard")->isVisible());
    EXPECT_EQ(canvasAlpha(Level_3::kCoatPoint), 0);
    EXPECT_EQ(brush()->getOpacity(), game::kEnabled);
    EXPECT_EQ(brush()->getPosition(), fingerOver(Level_3::kCheckPoint.back()));
}

TEST_F(Level3SauceTest, TheDipLoadsTheBrushAndTheCanvasHidesTheNewCoat) {
    ASSERT_NO_FATAL_FAILURE(toSauces());
    takeBrush();
    h().touchMove(kMustardDipFinger);
    EXPECT_EQ(brush()->getOpacity(), game::kWaiting);
    EXPECT_EQ(brush()->getTag(), Level_3::kBrushDipped);
    EXPECT_EQ(picture("Brush"), "Level3_brush_use_mustard.png");
    EXPECT_FALSE(h().findNode("Ring_Mustard")->isVisible());
    EXPECT_TRUE(sprite("Pan_Mustard")->isVisible());
    EXPECT_TRUE(sprite("Hint_Hand")->isVisible());
    // The hand brushes to and fro from the pan's ring.
    const Vec2 hand = sprite("Hint_Hand")->getPosition();
    EXPECT_FLOAT_EQ(hand.y, Level_3::kPanPoint.y);
    EXPECT_GE(hand.x, Level_3::kPanPoint.x);
    EXPECT_LT(hand.x, Level_3::kPanPoint.x + 20);
    EXPECT_EQ(canvasAlpha(Level_3::kCoatPoint), 255);
    // The screen shows the bare base over the pan, not the mustard beneath.
    EXPECT_EQ(shown(Level_3::kCoatPoint), pictureAt("Level3_pan_pizza.png", Level_3::kCoatPoint));
    EXPECT_NE(shown(Level_3::kCoatPoint), pictureAt("Level3_pan_mustard.png", Level_3::kCoatPoint));
}

TEST_F(Level3SauceTest, StampsShowTheCoatWhereTheyWentAndTheBaseElsewhere) {
    ASSERT_NO_FATAL_FAILURE(toSauces());
    takeBrush();
    h().touchMove(kMustardDipFinger);
    h().touchUp(kMustardDipFinger);
    // Down at an empty point, then a stroke along y 404, 150 below the finger.
    h().touchDown({200, 700});
    h().touchMove({200, 554});
    h().touchMove({420, 554});
    // Points the brush itself (around the finger's last place) does not cover.
    const Vec2 stamped{260, 404}, alsoStamped{300, 404}, below{330, 340};
    ASSERT_EQ(pictureAt("Level3_pan_pizza.png", below)[3], 255);
    EXPECT_EQ(canvasAlpha(stamped), 0);
    EXPECT_EQ(canvasAlpha(alsoStamped), 0);
    EXPECT_EQ(canvasAlpha({200, 500}), 0);  // the first, vertical stroke
    EXPECT_EQ(canvasAlpha(below), 255);
    EXPECT_EQ(shown(stamped), pictureAt("Level3_pan_mustard.png", stamped));
    EXPECT_EQ(shown(alsoStamped), pictureAt("Level3_pan_mustard.png", alsoStamped));
    EXPECT_EQ(shown(below), pictureAt("Level3_pan_pizza.png", below));
    EXPECT_NE(shown(below), pictureAt("Level3_pan_mustard.png", below));

    // A move of no length draws nothing.
    h().touchMove({420, 554});
    EXPECT_EQ(canvasAlpha(below), 255);
}

TEST_F(Level3SauceTest, TheMustardCoatCompletesAtTheFortyFifthPointAndTheChilliAtTheFortyEighth) {
    ASSERT_NO_FATAL_FAILURE(toSauces());
    eng::LogCapture logs;
    takeBrush();
    h().touchMove(kMustardDipFinger);
    const int mustard = paintCheckingTheCount(Level_3::kMustardCover, 45, 1);
    EXPECT_TRUE(logs.contains("Dumy_check " + std::to_string(1 + mustard)));
    EXPECT_EQ(level()->dummyCheck(), 0);
    EXPECT_EQ(sprite("Mustard")->getOpacity(), game::kWaiting);
    EXPECT_EQ(sprite("Red_Chilli")->getOpacity(), game::kEnabled);
    EXPECT_EQ(brush()->getOpacity(), game::kEnabled);
    EXPECT_FALSE(brush()->isVisible());
    EXPECT_EQ(picture("Brush"), "Level3_brush_use_normal.png");
    EXPECT_TRUE(sprite("Brush_Thumb")->isVisible());
    EXPECT_EQ(canvasAlpha({240, 404}), 0);  // cleared: the whole coat shows
    EXPECT_EQ(level()->soundId(), 0u);
    EXPECT_EQ(plays("object_tap_sparkle.mp3"), 2u);      // the rolled base's and this one
    h().touchMove(fingerOver(Level_3::kCheckPoint[0]));  // the same finger paints no more
    EXPECT_EQ(level()->dummyCheck(), 0);
    h().touchUp(kEmptyPoint);
    h().stepSeconds(1.0f);  // the sparkle over the pan is gone

    takeBrush();
    EXPECT_EQ(mode(), Level_3::kChilliMode);
    EXPECT_TRUE(brush()->isVisible());
    EXPECT_TRUE(h().findNode("Ring_Chilli")->isVisible());
    h().touchMove(kChilliDipFinger);
    EXPECT_EQ(picture("Brush"), "Level3_brush_use_redchillisause.png");
    EXPECT_TRUE(sprite("Pan_Chilli")->isVisible());
    // The canvas now shows the mustard coat over the base.
    EXPECT_EQ(shown(Level_3::kCoatPoint), pictureAt("Level3_pan_mustard.png", Level_3::kCoatPoint));
    paintCheckingTheCount(Level_3::kChilliCover, 48, 0);
    EXPECT_TRUE(game::isLevelUnlocked(4));
}

TEST_F(Level3SauceTest, LiftingTheFingerSilencesThePaintAndTheBrushStaysInHand) {
    ASSERT_NO_FATAL_FAILURE(toSauces());
    takeBrush();
    h().touchMove(kMustardDipFinger);
    h().touchMove(fingerOver(Level_3::kCheckPoint[0]));
    ASSERT_EQ(plays("Pizza_Applay.mp3"), 1u);
    EXPECT_TRUE(sound().events("play", "Pizza_Applay.mp3").front().loop);
    EXPECT_FALSE(sprite("Hint_Hand")->isVisible());
    const unsigned first = level()->soundId();
    h().touchMove(fingerOver(Level_3::kCheckPoint[1]));
    EXPECT_EQ(plays("Pizza_Applay.mp3"), 1u);

    h().touchMove({900, 200});  // the tip off the pan
    EXPECT_EQ(stops(first), 1u);
    EXPECT_EQ(level()->soundId(), 0u);
    h().touchMove(fingerOver(Level_3::kCheckPoint[2]));
    EXPECT_EQ(plays("Pizza_Applay.mp3"), 2u);
    const unsigned second = level()->soundId();
    h().touchUp(fingerOver(Level_3::kCheckPoint[2]));
    EXPECT_EQ(stops(second), 1u);
    EXPECT_FALSE(sound().isPlaying("Pizza_Applay.mp3"));

    // Where the thumb was there is nothing while the brush is in hand.
    h().touchDown({680, 384});
    EXPECT_FALSE(h().findNode("Ring_Mustard")->isVisible());
    EXPECT_EQ(brush()->getOpacity(), game::kWaiting);
    h().touchUp({680, 384});

    // A touch on nothing goes on with the same brush.
    const int count = level()->dummyCheck();
    h().touchDown(kEmptyPoint);
    EXPECT_EQ(mode(), Level_3::kMustardMode);
    h().touchMove(fingerOver(Level_3::kCheckPoint[30]));
    EXPECT_GT(level()->dummyCheck(), count);
    EXPECT_TRUE(sound().isPlaying("Pizza_Applay.mp3"));
}

TEST_F(Level3SauceTest, TheEndStoresTheFlagMovesThePizzaToTheMiddleAndNextOpensLevelFour) {
    ASSERT_NO_FATAL_FAILURE(toSauces());
    paintCoat(kMustardDipFinger);
    h().tap({983, 723.94f});  // not there yet
    EXPECT_EQ(plays("click.mp3"), 0u);
    EXPECT_FALSE(game::isLevelUnlocked(4));
    paintCoat(kChilliDipFinger);
    EXPECT_TRUE(game::isLevelUnlocked(4));
    EXPECT_EQ(brush()->getPosition(), (Vec2{-500, -500}));

    // The thumb on its way out is no brush to take.
    h().touchDown({680, 384});
    EXPECT_EQ(mode(), Level_3::kNoMode);
    h().touchUp({680, 384});

    h().stepSeconds(0.9f);
    for (const char* name : {"Pan_Down", "Pan_Up", "Pan_Chilli", "Pan_Mustard"})
        EXPECT_FLOAT_EQ(sprite(name)->getPositionX(), 512) << name;
    for (const char* name : {"Brush_Thumb", "Mustard", "Red_Chilli"})
        EXPECT_FLOAT_EQ(sprite(name)->getPositionX(), 1324) << name;
    EXPECT_GT(sprite("Next_Btn")->getScaleX(), 0.6f);

    h().tap({983, 723.94f});
    EXPECT_EQ(plays("click.mp3"), 1u);
    ASSERT_TRUE(h().stepUntil([&] { return h().findNode("Level_4") != nullptr; }, 2.0f));
}

}  // namespace
}  // namespace level3test
