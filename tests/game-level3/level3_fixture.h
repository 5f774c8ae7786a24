// Level 3 under the harness: the dough kneaded by vertical moves of one
// finger, tossed by a new touch moved up, the pin dragged over the dough,
// the base carried to the pan and the brush moved 150 above each point it
// should paint.
#pragma once

#include <string>

#include "Level_3.h"
#include "StepMarks.h"
#include "engine/progress/progress_timer.h"
#include "engine/render/render_texture.h"
#include "engine/text/label.h"
#include "tests/game-support/level_fixture.h"

namespace level3test {

using eng::Sprite;
using eng::Vec2;

// Where a finger starts kneading, inside the landed dough's box.
constexpr Vec2 kDoughPoint{512, 300};
constexpr float kKneadMove = 25;
// A finger that puts the brush tip into each dip box.
constexpr Vec2 kMustardDipFinger{815, 720};
constexpr Vec2 kChilliDipFinger{815, 450};
// Nothing of the level lies here.
constexpr Vec2 kEmptyPoint{620, 120};

class Level3Test : public gametest::LevelTest<Level_3> {
  protected:
    Level3Test() : LevelTest("Level_3") {}

    Sprite* dough() { return sprite("Dough"); }
    Sprite* pin() { return sprite("Rolling_Pin"); }
    Sprite* base() { return sprite("Pizza_Base"); }
    Sprite* brush() { return sprite("Brush"); }
    float bar() { return h().find<eng::ProgressTimer>("Progress_Bar")->getPercentage(); }
    std::string clock() { return h().find<eng::Label>("Timer_Label")->getString(); }
    bool idle(const std::string& name) { return sprite(name)->getNumberOfRunningActions() == 0; }
    int mode() { return level()->touchMode(); }
    size_t stops(unsigned id) {
        size_t n = 0;
        for (const eng::SoundEvent& e : sound().events("stop")) n += e.id == id;
        return n;
    }

    // Started, the dough landed and idle.
    void startAndLand() {
        start();
        ASSERT_NO_FATAL_FAILURE(land());
    }
    void land() {
        ASSERT_TRUE(h().stepUntil([&] { return idle("Dough"); }, 3.0f));
    }
    // One kneading cycle of the finger that is down at kDoughPoint's height:
    // four moves up and four down, 25 each, ending where it began.
    void kneadCycle() {
        for (int k = 1; k <= 4; ++k) h().touchMove({kDoughPoint.x, kDoughPoint.y + kKneadMove * k});
        for (int k = 3; k >= 0; --k) h().touchMove({kDoughPoint.x, kDoughPoint.y + kKneadMove * k});
    }
    // Three cycles in one touch, then the finger lifted.
    void kneadSeries() {
        h().touchDown(kDoughPoint);
        for (int i = 0; i < 3; ++i) kneadCycle();
        h().touchUp(kDoughPoint);
    }
    // A new touch on the dough moved 220 up: tossed on its first move.
    void toss() {
        h().touchDown(kDoughPoint);
        h().touchMove({kDoughPoint.x, kDoughPoint.y + 220});
        h().touchUp({kDoughPoint.x, kDoughPoint.y + 220});
    }
    void waitForTossEnd() {
        ASSERT_TRUE(h().stepUntil([&] { return idle("Right_Hand") && idle("Dough"); }, 4.0f));
    }
    void series() {
        kneadSeries();
        toss();
        ASSERT_NO_FATAL_FAILURE(waitForTossEnd());
    }
    // Three series: the pin in place and idle.
    void handRolling() {
        for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(series());
        ASSERT_TRUE(h().stepUntil([&] { return idle("Rolling_Pin") && pin()->getPositionX() == 512; }, 2.0f));
    }
    void toPinPhase() {
        ASSERT_NO_FATAL_FAILURE(startAndLand());
        ASSERT_NO_FATAL_FAILURE(handRolling());
    }
    void grabPin() { h().touchDown(centreOnScreen("Rolling_Pin")); }
    // `n` moves of the pin across the dough's middle, the finger kept down.
    void rollMoves(int n) {
        for (int i = 0; i < n; ++i) h().touchMove({i % 2 ? 516.0f : 508.0f, 350});
    }
    void rollOut() {
        grabPin();
        for (int i = 0; i < 400 && pin()->getTag() != Level_3::kPinDone; ++i) rollMoves(1);
        h().touchUp({512, 350});
    }
    // Rolled, the base aside and ready to be carried.
    void rollToBase() {
        rollOut();
        ASSERT_EQ(pin()->getTag(), Level_3::kPinDone);
        ASSERT_TRUE(h().stepUntil(
            [&] { return base()->getOpacity() == game::kWaiting && idle("Pizza_Base"); }, 2.0f));
    }
    void toBaseReady() {
        ASSERT_NO_FATAL_FAILURE(toPinPhase());
        ASSERT_NO_FATAL_FAILURE(rollToBase());
    }
    void baseToPan() {
        h().drag(centreOnScreen("Pizza_Base"), Level_3::kPanPoint, 20);
        ASSERT_TRUE(h().stepUntil(
            [&] { return idle("Red_Chilli") && sprite("Red_Chilli")->getPositionX() == 840; }, 2.0f));
    }
    // The base in the pan, the brush thumb and the bottles in place.
    void toSauces() {
        ASSERT_NO_FATAL_FAILURE(toBaseReady());
        ASSERT_NO_FATAL_FAILURE(baseToPan());
    }
    void takeBrush() { h().touchDown(centreOnScreen("Brush_Thumb")); }
    static Vec2 fingerOver(Vec2 point) { return {point.x, point.y + Level_3::kBrushReach}; }
    // Check points with this tag.
    int covered(int tag) {
        int n = 0;
        for (int i = 0; i < Level_3::kCheckPoints; ++i)
            n += sprite("Pizza_Dumy_Check_" + std::to_string(i))->getTag() == tag;
        return n;
    }
    // The brush taken, dipped and moved over each check point in turn until the coat is done.
    void paintCoat(Vec2 dipFinger) {
        takeBrush();
        h().touchMove(dipFinger);
        for (int i = 0; i < Level_3::kCheckPoints && mode() != Level_3::kNoMode; ++i)
            h().touchMove(fingerOver(Level_3::kCheckPoint[i]));
        h().touchUp(kEmptyPoint);
    }
    uint8_t canvasAlpha(Vec2 p) {
        return level()->sauceCanvas()->readPixel(static_cast<int>(p.x), static_cast<int>(p.y))[3];
    }
};

}  // namespace level3test
