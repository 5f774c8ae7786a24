// Level 5 under the harness: kinds chosen by tapping their thumbnails on the
// panel, toppings placed by tapping the pizza, and a stand-in for level 6
// that counts how often it is made.
#pragma once

#include <string>
#include <vector>

#include "GameState.h"
#include "Level_5.h"
#include "engine/scene/layer.h"
#include "engine/widgets/ui_button.h"
#include "engine/widgets/ui_scroll_view.h"
#include "tests/game-support/level_fixture.h"

namespace level5test {

using eng::Sprite;
using eng::Vec2;

// Points on the bare pizza (around its resting centre), spread so toppings do not pile up.
inline Vec2 onPizza(int i) {
    const float dx[] = {0, 60, -60, 0, 0, 110, -110, 80, -80, 40};
    const float dy[] = {0, 0, 0, 60, -60, 30, -30, -100, 100, 140};
    return {Level_5::kPizzaRest.x + dx[i % 10], Level_5::kPizzaRest.y + dy[i % 10]};
}

class Level5Test : public gametest::LevelTest<Level_5> {
  protected:
    void TearDown() override {
        Level_5::Level6_Maker = nullptr;
        gametest::LevelTest<Level_5>::TearDown();
    }

    // The scene opened and the board, pizza and panel come to rest.
    Level_5* arrive() {
        Level_5* l = start();
        h().stepSeconds(1.2f);
        return l;
    }

    eng::ui::Button* thumb(int kind) {
        auto* b = h().find<eng::ui::Button>("Thumb_Btn_" + std::to_string(kind));
        EXPECT_NE(b, nullptr) << kind;
        return b;
    }
    eng::ui::ScrollView* panel() { return h().find<eng::ui::ScrollView>("Thumb_Scroll"); }
    float panelY() { return panel()->getInnerContainerPosition().y; }
    // The thumbnail's centre on screen lies inside the panel's view.
    bool thumbShown(int kind) {
        const Vec2 c = centreOnScreen(thumb(kind));
        const eng::Rect view = panel()->getBoundingBox();
        return view.containsPoint(c);
    }
    // Taps the thumbnail of `kind`; it must be in view.
    void choose(int kind) {
        ASSERT_TRUE(thumbShown(kind)) << "kind " << kind << " is scrolled out of view";
        h().tap(centreOnScreen(thumb(kind)));
    }
    // Drags the panel by `dy` (up is positive), starting between two thumbnails' centres.
    void scrollPanel(float dy) {
        const Vec2 from{60, 400};
        h().drag(from, {from.x, from.y + dy}, 10);
        h().step();
    }

    Sprite* pizza() { return sprite("Deco_Pizza"); }
    size_t toppingsOnPizza() { return pizza()->getChildren().size(); }
    Sprite* next() { return sprite("Next_Btn"); }
    bool nextShown() { return next()->getTag() == Level_5::kShownTag; }

    // Chooses each kind in turn (when not selected already) and taps the pizza once for it.
    void decorate(const std::vector<int>& kinds) {
        for (int kind : kinds) {
            if (level()->selectedKind() != kind) {
                ASSERT_NO_FATAL_FAILURE(choose(kind));
            }
            h().tap(onPizza(level()->toppingCount()));
        }
    }

    // The count of level 6 scenes made by SetLevel6, through the stand-in.
    static int& madeLevel6() {
        static int n = 0;
        return n;
    }
    static eng::Scene* standInLevel6() {
        ++madeLevel6();
        eng::Scene* s = eng::Scene::create();
        s->setName("Level_6_StandIn");
        return s;
    }
    void useStandInLevel6() {
        madeLevel6() = 0;
        Level_5::Level6_Maker = &standInLevel6;
    }
};

}  // namespace level5test
