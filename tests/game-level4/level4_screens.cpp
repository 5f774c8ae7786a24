// Plays level 4 headless by touches and writes six moments as PNGs:
//   level4_screens <out dir>  ->  level4-start.png (the tomato on the plate),
//   level4-board.png (the tomato on the board,
//   its first line pulsing), level4-cutting.png (mid-cut, the finger on the
//   line), level4-cross-cut.png (the meat's cross cut, the knife turned),
//   level4-bowl.png (three mushrooms in the bowl) and level4-finished.png.
#include <cstdio>
#include <string>
#include <vector>

#include "Level_4.h"
#include "StepMarks.h"
#include "tests/game-support/screen_shooter.h"

namespace {

using eng::Vec2;
using Harness = eng::testing::Harness;
constexpr Vec2 kBoardRing{410, 384};

eng::Node* node(Harness& h, const std::string& name) {
    return h.findNode(name);
}
std::vector<eng::Node*> line(Harness& h, int topping, int n) {
    std::vector<eng::Node*> dashes;
    for (int k = 1;; ++k) {
        eng::Node* d = node(
            h, "Path_Dash_" + std::to_string(topping) + "_" + std::to_string(n) + "_" + std::to_string(k));
        if (!d) return dashes;
        dashes.push_back(d);
    }
}
bool knifeBusy(Harness& h) {
    return node(h, "Knife")->getNumberOfRunningActions() > 0;
}

// Thumb i to the board, from a point no earlier thumb covers.
void layThumb(Harness& h, int i) {
    eng::Node* t = node(h, "Plate_Thumb_" + std::to_string(i));
    eng::Node* plate = node(h, "Plate");
    h.stepUntil(
        [&] {
            return plate->getNumberOfRunningActions() == 0 && plate->getPositionX() < 1024 &&
                   game::isEnabled(t);
        },
        5.0f);
    const eng::Rect box = t->getBoundingBox();
    Vec2 from = t->getPosition();
    for (float sx : {0.5f, 0.4f, 0.6f, 0.3f, 0.7f, 0.2f, 0.8f, 0.1f, 0.9f}) {
        const Vec2 p{box.getMinX() + box.size.width * sx, box.getMidY()};
        bool covered = false;
        for (int j = 1; j < i; ++j) {
            eng::Node* o = node(h, "Plate_Thumb_" + std::to_string(j));
            covered |= game::isEnabled(o) && o->getBoundingBox().containsPoint(p);
        }
        if (!covered) {
            from = p;
            break;
        }
    }
    h.drag(from, kBoardRing, 12);
}
void waitForLine(Harness& h, int topping, int n) {
    h.stepUntil(
        [&] {
            auto d = line(h, topping, n);
            return !d.empty() && d.front()->isVisible() && !knifeBusy(h);
        },
        5.0f);
}
void cutLine(Harness& h, int topping, int n) {
    waitForLine(h, topping, n);
    auto d = line(h, topping, n);
    h.touchDown(d.front()->getPosition());
    for (size_t k = 1; k < d.size(); ++k) h.touchMove(d[k]->getPosition());
    h.touchUp(d.back()->getPosition());
}
void toBowl(Harness& h, int index) {
    eng::Node* bowl = node(h, "Bowl");
    h.stepUntil(
        [&] {
            return !knifeBusy(h) && bowl->getNumberOfRunningActions() == 0 && bowl->getPositionX() < 1024;
        },
        5.0f);
    eng::Node* piece = node(h, "Topping_" + std::to_string(index));
    h.drag(piece->getPosition(), {876, bowl->getPositionY()}, 12);
}
void playPiece(Harness& h, int index) {
    const int t = Level_4::toppingOf(index);
    layThumb(h, index);
    for (int n = 1; n <= Level_4::lineCount(t); ++n) cutLine(h, t, n);
    toBowl(h, index);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out dir>\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    gametest::ScreenShooter shooter;
    Harness& h = shooter.h();
    h.run(Level_4::createScene());
    h.stepSeconds(1.2f);  // the tomato on the plate, the hand on its way to the board
    bool ok = shooter.save(out + "/level4-start.png");

    layThumb(h, 1);
    waitForLine(h, 1, 1);
    h.stepSeconds(0.8f);  // the first dash turning green
    ok = shooter.save(out + "/level4-board.png") && ok;

    cutLine(h, 1, 1);
    cutLine(h, 1, 2);
    waitForLine(h, 1, 3);
    auto d = line(h, 1, 3);
    h.touchDown(d[0]->getPosition());
    h.touchMove(d[1]->getPosition());
    h.touchMove(d[2]->getPosition());  // two dashes red, the finger on the third
    ok = shooter.save(out + "/level4-cutting.png") && ok;
    h.touchMove(d[3]->getPosition());
    h.touchUp(d[3]->getPosition());
    for (int n = 4; n <= 7; ++n) cutLine(h, 1, n);
    toBowl(h, 1);

    for (int i : {2, 8}) playPiece(h, i);
    layThumb(h, 9);
    for (int n = 1; n <= 4; ++n) cutLine(h, 2, n);
    toBowl(h, 9);
    h.stepSeconds(0.15f);  // three mushrooms in the bowl, before it leaves
    ok = shooter.save(out + "/level4-bowl.png") && ok;

    for (int i : {3, 4, 5, 10, 11, 6}) playPiece(h, i);
    layThumb(h, 7);
    for (int n = 1; n <= 4; ++n) cutLine(h, 7, n);
    h.stepSeconds(0.25f);  // the knife turned, halfway across line 4
    ok = shooter.save(out + "/level4-cross-cut.png") && ok;
    for (int n = 5; n <= 6; ++n) cutLine(h, 7, n);
    toBowl(h, 7);
    h.stepSeconds(2.0f);
    ok = shooter.save(out + "/level4-finished.png") && ok;
    return ok ? 0 : 1;
}
