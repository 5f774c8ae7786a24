// Draws the two menu screens headless and writes them as PNGs:
//   menu_screens <out dir>  ->  <out dir>/title.png, <out dir>/level-select.png
// The title is caught after its intro, the level select after its slide.
#include <cstdio>
#include <string>

#include "GameState.h"
#include "LevelScreen.h"
#include "MainScreen.h"
#include "tests/game-support/screen_shooter.h"

namespace {

bool shoot(gametest::ScreenShooter& shooter, eng::Scene* scene, float seconds, const std::string& path) {
    shooter.h().run(scene);
    shooter.h().stepSeconds(seconds);
    return shooter.save(path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out dir>\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    gametest::ScreenShooter shooter;
    // A player part-way through: levels 1 to 3 open.
    for (int n = 1; n <= 3; ++n) game::setLevelUnlocked(n, true);

    bool ok = shoot(shooter, MainScreen::createScene(), 3.0f, out + "/title.png");
    ok = shoot(shooter, LevelScreen::createScene(), 2.8f, out + "/level-select.png") && ok;
    return ok ? 0 : 1;
}
