// Plays level 2 headless by touches and writes five moments as PNGs:
//   level2_screens <out dir>  ->  level2-pour.png (the water pouring),
//   level2-stir.png (stirring, clock and bar on screen), level2-success.png
//   (the popup with its stars), level2-failure.png (the clock ran out) and
//   level2-drop-marker.png (the marker over the bowl while the jug is dragged).
#include <cstdio>
#include <string>

#include "GameState.h"
#include "Level_2.h"
#include "StepMarks.h"
#include "tests/game-support/screen_shooter.h"

namespace {

using eng::Vec2;
constexpr Vec2 kRing{331.8f, 575.82f};
const char* const kContainer[] = {"Water_Jug", "Flour_Bag", "Olive_Oil", "Baking_Powder", "Salt", "Sugar"};

Vec2 centre(eng::testing::Harness& h, const std::string& name) {
    eng::Node* n = h.findNode(name);
    if (!n) return {};
    const eng::Size s = n->getContentSize();
    return n->convertToWorldSpace({s.width / 2, s.height / 2});
}

// Drags container i (0..5) to the bowl once it may be picked.
void pour(eng::testing::Harness& h, int i) {
    eng::Node* item = h.findNode(kContainer[i]);
    h.stepUntil([&] { return item->getOpacity() == game::kEnabled; }, 5.0f);
    h.stepSeconds(0.3f);
    h.drag(centre(h, kContainer[i]), kRing, 12);
}

void toStirring(eng::testing::Harness& h) {
    h.run(Level_2::createScene());
    for (int i = 0; i < 6; ++i) pour(h, i);
    h.stepUntil([&] { return h.findNode("Spoon")->getOpacity() == game::kEnabled; }, 5.0f);
    h.stepSeconds(0.5f);
}

void stir(eng::testing::Harness& h, int moves) {
    for (int i = 0; i < moves; ++i) h.touchMove(i % 2 ? Vec2{660, 480} : Vec2{420, 480});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out dir>\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    gametest::ScreenShooter shooter;
    eng::testing::Harness& h = shooter.h();
    h.run(Level_2::createScene());
    pour(h, 0);
    h.stepSeconds(1.0f);  // the jug tipped, the stream running, the water rising
    bool ok = shooter.save(out + "/level2-pour.png");

    toStirring(h);
    h.touchDown(centre(h, "Spoon"));
    stir(h, 2 * 100 + 43);  // two cycles and a bit, the finger still down
    ok = shooter.save(out + "/level2-stir.png") && ok;
    stir(h, 600 - 243);
    h.touchUp({420, 480});
    h.stepSeconds(2.0f);  // the popup open, the stars in
    ok = shooter.save(out + "/level2-success.png") && ok;

    toStirring(h);
    h.touchDown(centre(h, "Spoon"));
    stir(h, 140);
    h.touchUp({420, 480});
    h.stepSeconds(61.5f);
    ok = shooter.save(out + "/level2-failure.png") && ok;

    // The drop marker over the bowl while the jug is on its way there.
    h.run(Level_2::createScene());
    eng::Node* jug = h.findNode(kContainer[0]);
    h.stepUntil([&] { return jug->getOpacity() == game::kEnabled; }, 5.0f);
    h.stepSeconds(0.3f);
    h.touchDown(centre(h, kContainer[0]));
    const Vec2 from = centre(h, kContainer[0]), held{700, 430};
    for (int i = 1; i <= 10; ++i) h.touchMove(from + (held - from) * (i / 10.0f));
    h.stepSeconds(1.0f);
    ok = shooter.save(out + "/level2-drop-marker.png") && ok;
    h.touchUp(held);

    return ok ? 0 : 1;
}
