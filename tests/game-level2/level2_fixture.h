// Level 2 under the harness: the containers poured by dragging them to the
// ring, the spoon stirred by moves inside the zone.
#pragma once

#include <string>

#include "Level_2.h"
#include "StepMarks.h"
#include "engine/particles/particle_system.h"
#include "engine/progress/progress_timer.h"
#include "engine/text/label.h"
#include "tests/game-support/level_fixture.h"

namespace level2test {

using eng::Sprite;
using eng::Vec2;

constexpr Vec2 kRing{331.8f, 575.82f};
constexpr const char* kContainer[Level_2::kContainers + 1] = {
    "", "Water_Jug", "Flour_Bag", "Olive_Oil", "Baking_Powder", "Salt", "Sugar"};
// Two points inside the stirring zone the spoon goes back and forth between.
constexpr Vec2 kStirA{420, 480};
constexpr Vec2 kStirB{660, 480};

class Level2Test : public gametest::LevelTest<Level_2> {
  protected:
    Sprite* item(int mode) { return sprite(kContainer[mode]); }
    bool enabled(int mode) { return item(mode)->getOpacity() == game::kEnabled; }
    bool onScreen(const Sprite* s) {
        const eng::Rect b = s->getBoundingBox();
        return b.getMaxX() > 0 && b.getMinX() < 1024 && b.getMaxY() > 0 && b.getMinY() < 768;
    }
    float bar() { return h().find<eng::ProgressTimer>("Progress_Bar")->getPercentage(); }
    std::string clock() { return h().find<eng::Label>("Timer_Label")->getString(); }
    bool ringShown() { return h().findNode("Ring_Hint")->isVisible(); }

    // Waits for the container to be enabled, then drags it onto the ring.
    void pour(int mode) {
        ASSERT_TRUE(h().stepUntil([&] { return enabled(mode); }, 5.0f)) << kContainer[mode];
        h().drag(centreOnScreen(item(mode)), kRing);
        ASSERT_EQ(item(mode)->getOpacity(), game::kWaiting) << kContainer[mode] << " did not pour";
    }
    void pourAll() {
        for (int mode = 1; mode <= Level_2::kContainers; ++mode) ASSERT_NO_FATAL_FAILURE(pour(mode));
    }
    // All six poured, the spoon enabled and the bowl centred.
    void toStirring() {
        start();
        ASSERT_NO_FATAL_FAILURE(pourAll());
        ASSERT_TRUE(h().stepUntil([&] { return sprite("Spoon")->getOpacity() == game::kEnabled; }, 5.0f));
        h().stepSeconds(0.5f);
    }
    void grabSpoon() { h().touchDown(centreOnScreen("Spoon")); }
    // `n` moves back and forth inside the zone, one per step.
    void stir(int n) {
        for (int i = 0; i < n; ++i) h().touchMove(i % 2 ? kStirB : kStirA);
    }
    void release() { h().touchUp(kStirA); }
    // Five full cycles and 99 moves of the sixth, the finger still down.
    void stirToTheLastMove() {
        grabSpoon();
        stir(Level_2::kCycleMoves * (Level_2::kCycles - 1) + Level_2::kCycleMoves - 1);
    }
    bool popupOpenNow() {
        return sprite("Popup_Bg")->getOpacity() == 255 &&
               sprite("Popup_Bg")->getNumberOfRunningActions() == 0;
    }
    void waitForPopup() {
        ASSERT_TRUE(h().stepUntil([&] { return popupOpenNow(); }, 3.0f));
    }
    int starsShown() {
        int n = 0;
        for (int i = 1; i <= 3; ++i) n += sprite("Star_" + std::to_string(i))->getScaleX() > 0.99f;
        return n;
    }
};

}  // namespace level2test
