// Draws a settings panel unfolded over a plain test scene (the level 1
// kitchen picture) headless and writes it as a PNG:
//   panel_screen <out file>
#include <cstdio>
#include <string>

#include "SceneKit.h"
#include "Setting_panel.h"
#include "engine/scene/sprite.h"
#include "tests/game-support/screen_shooter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out file>\n", argv[0]);
        return 2;
    }
    gametest::ScreenShooter shooter;
    eng::testing::Harness& h = shooter.h();
    eng::Scene* scene = eng::Scene::create();
    eng::Layer* level = eng::Layer::create();
    scene->addChild(level);
    eng::Sprite* bg = eng::Sprite::create("level1_bg.png");
    bg->setPosition(512, 384);
    level->addChild(bg);
    game::addSettingsPanel(level);
    h.run(scene);
    h.step();
    h.tap({40, 722});
    h.stepSeconds(1.5f);

    return shooter.save(argv[1]) ? 0 : 1;
}
