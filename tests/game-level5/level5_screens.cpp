// Plays level 5 headless by touches and writes three moments as PNGs:
//   level5_screens <out dir>  ->  level5-start.png (the panel scrolling up,
//   the pizza landing), level5-choosing.png (a kind chosen, the hand over the
//   pizza), level5-decorating.png (two kinds on the pizza, no Next yet) and
//   level5-finished.png (three kinds on the pizza and the Next button shown).
#include <cmath>
#include <cstdio>
#include <string>

#include "Level_5.h"
#include "tests/game-support/screen_shooter.h"

namespace {

using eng::Vec2;

Vec2 centre(eng::testing::Harness& h, const std::string& name) {
    eng::Node* n = h.findNode(name);
    if (!n) return {};
    const eng::Size s = n->getContentSize();
    return n->convertToWorldSpace({s.width / 2, s.height / 2});
}

void choose(eng::testing::Harness& h, int kind) {
    h.tap(centre(h, "Thumb_Btn_" + std::to_string(kind)));
    h.step();
}

// Taps a ring of points around the pizza's centre.
void sprinkle(eng::testing::Harness& h, int count, float radius, float turn) {
    for (int i = 0; i < count; ++i) {
        const float a = turn + 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        h.tap({512 + radius * std::cos(a), 419 + radius * std::sin(a)});
    }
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
    h.run(Level_5::createScene());
    h.stepSeconds(0.35f);  // the pizza overshooting, the panel on its way up
    bool ok = shooter.save(out + "/level5-start.png");

    h.stepSeconds(1.0f);
    choose(h, 1);
    h.stepSeconds(0.5f);  // the tomato dimmed, the hand pulsing over the pizza
    ok = shooter.save(out + "/level5-choosing.png") && ok;

    sprinkle(h, 3, 150, 0.3f);
    choose(h, 2);
    sprinkle(h, 4, 80, 0.9f);
    h.stepSeconds(0.5f);
    ok = shooter.save(out + "/level5-decorating.png") && ok;

    const Vec2 from = centre(h, "Thumb_Btn_3");
    h.drag(from, {from.x, from.y + 420}, 12);
    h.stepSeconds(0.5f);
    choose(h, 6);
    sprinkle(h, 5, 120, 1.4f);
    h.tap({512, 419});
    h.stepSeconds(1.0f);
    ok = shooter.save(out + "/level5-finished.png") && ok;
    return ok ? 0 : 1;
}
