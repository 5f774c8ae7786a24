// Plays level 7 headless by touches and writes three moments as PNGs:
//   level7_screens <out dir>  ->  level7-served.png (the pizza on the plate),
//   level7-half.png (half of it eaten) and level7-tasty.png (the popup and
//   its stars).
#include <cstdio>
#include <string>

#include "Level_7.h"
#include "engine/files/file_utils.h"
#include "tests/game-level7/saved_pizza.h"
#include "tests/game-support/screen_shooter.h"

namespace {

using level7test::Piece;

// A baked pizza as level 6 leaves it, with a few of each topping.
const std::vector<Piece> kToppings = {
    {"Back_Use_1.png", {430, 500}, 20},  {"Back_Use_1.png", {600, 340}, 200},
    {"Back_Use_2.png", {560, 520}, 45},  {"Back_Use_2.png", {420, 360}, 120},
    {"Back_Use_3.png", {512, 430}, 80},  {"Back_Use_4.png", {640, 440}, 10},
    {"Back_Use_4.png", {380, 430}, 170}, {"Back_Use_5.png", {500, 300}, 0},
    {"Back_Use_5.png", {520, 570}, 90},  {"Back_Use_6.png", {620, 560}, 30},
    {"Back_Use_6.png", {400, 560}, 300}, {"Back_Use_7.png", {580, 260}, 60},
    {"Back_Use_7.png", {460, 420}, 140},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out dir>\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    gametest::ScreenShooter shooter;
    eng::testing::Harness& h = shooter.h();
    if (!level7test::writeBakedPizza(eng::getWritablePath() + "/" + Level_7::kSavedPizza, kToppings))
        return 1;

    h.run(Level_7::createScene());
    h.stepSeconds(1.0f);  // the sign up and bobbing
    bool ok = shooter.save(out + "/level7-served.png");

    // The top half, ring by ring, a child's taps half a second apart.
    for (int i = 1; i <= 60; i += 2) {
        h.tap(Level_7::kPointCentres[size_t(i - 1)]);
        h.stepSeconds(0.1f);
    }
    h.tap({512, 470});
    h.stepSeconds(0.15f);  // crumbs in the air
    ok = shooter.save(out + "/level7-half.png") && ok;

    for (int i = 1; i <= Level_7::kEatPoints; ++i) {
        h.tap(Level_7::kPointCentres[size_t(i - 1)]);
        if (h.findNode("Popup_Bg")->getNumberOfRunningActions() > 0) break;
    }
    h.stepSeconds(1.5f);  // the popup open, the stars in
    ok = shooter.save(out + "/level7-tasty.png") && ok;
    return ok ? 0 : 1;
}
