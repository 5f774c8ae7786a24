// Plays level 3 headless by touches and writes four moments as PNGs:
//   level3_screens <out dir>  ->  level3-knead.png (the dough stretched
//   between the hands), level3-rolled.png (the base rolled and set aside,
//   the pan in), level3-brush.png (the mustard half brushed on) and
//   level3-finished.png (both coats, the pizza in the middle, Next).
#include <cstdio>
#include <string>

#include "Level_3.h"
#include "tests/game-support/screen_shooter.h"

namespace {

using eng::Vec2;

bool idle(eng::testing::Harness& h, const char* name) {
    eng::Node* n = h.findNode(name);
    return n && n->getNumberOfRunningActions() == 0;
}

Vec2 centre(eng::testing::Harness& h, const char* name) {
    eng::Node* n = h.findNode(name);
    if (!n) return {};
    const eng::Size s = n->getContentSize();
    return n->convertToWorldSpace({s.width / 2, s.height / 2});
}

// Up and down 25 at a time, one kneading cycle.
void kneadCycle(eng::testing::Harness& h) {
    for (int k = 1; k <= 4; ++k) h.touchMove({512, 300.0f + 25 * k});
    for (int k = 3; k >= 0; --k) h.touchMove({512, 300.0f + 25 * k});
}

void series(eng::testing::Harness& h) {
    h.touchDown({512, 300});
    for (int i = 0; i < 3; ++i) kneadCycle(h);
    h.touchUp({512, 300});
    h.touchDown({512, 300});
    h.touchMove({512, 520});
    h.touchUp({512, 520});
    h.stepUntil([&] { return idle(h, "Right_Hand") && idle(h, "Dough"); }, 4.0f);
}

void roll(eng::testing::Harness& h) {
    h.stepUntil([&] { return idle(h, "Rolling_Pin"); }, 2.0f);
    h.touchDown(centre(h, "Rolling_Pin"));
    for (int i = 0; i < 202; ++i) h.touchMove({i % 2 ? 516.0f : 508.0f, 350});
    h.touchUp({512, 350});
}

// The brush over check points first..last-1, 150 above each.
void paint(eng::testing::Harness& h, int first, int last) {
    for (int i = first; i < last; ++i) {
        const Vec2 p = Level_3::kCheckPoint[i];
        h.touchMove({p.x, p.y + Level_3::kBrushReach});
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
    h.run(Level_3::createScene());
    h.stepUntil([&] { return idle(h, "Dough"); }, 3.0f);
    h.stepSeconds(0.5f);
    h.touchDown({512, 300});
    kneadCycle(h);
    for (int k = 1; k <= 4; ++k) h.touchMove({512, 300.0f + 25 * k});
    h.stepSeconds(0.3f);  // the hands pressed in, the dough at its tallest
    bool ok = shooter.save(out + "/level3-knead.png");
    for (int k = 3; k >= 0; --k) h.touchMove({512, 300.0f + 25 * k});
    kneadCycle(h);
    h.touchUp({512, 300});
    h.touchDown({512, 300});
    h.touchMove({512, 520});
    h.touchUp({512, 520});
    h.stepUntil([&] { return idle(h, "Right_Hand") && idle(h, "Dough"); }, 4.0f);
    series(h);
    series(h);

    roll(h);
    h.stepSeconds(1.6f);  // the base aside, the pan in, the hint hand on its way
    ok = shooter.save(out + "/level3-rolled.png") && ok;

    h.drag(centre(h, "Pizza_Base"), Level_3::kPanPoint, 20);
    h.stepSeconds(1.0f);
    h.touchDown(centre(h, "Brush_Thumb"));
    h.touchMove({815, 720});
    paint(h, 0, 4);
    h.stepSeconds(0.2f);
    ok = shooter.save(out + "/level3-brush.png") && ok;
    paint(h, 4, Level_3::kCheckPoints);
    h.touchUp({620, 120});
    h.stepSeconds(1.0f);
    h.touchDown(centre(h, "Brush_Thumb"));
    h.touchMove({815, 450});
    paint(h, 0, Level_3::kCheckPoints);
    h.touchUp({620, 120});
    h.stepSeconds(1.5f);
    ok = shooter.save(out + "/level3-finished.png") && ok;
    return ok ? 0 : 1;
}
