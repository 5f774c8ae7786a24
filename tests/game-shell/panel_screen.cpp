// Draws a settings panel unfolded over a plain test scene (the level 1
// kitchen picture) headless and writes it as a PNG:
//   panel_screen <out file>
#include <cstdio>
#include <string>

#include "SceneKit.h"
#include "Setting_panel.h"
#include "engine/files/file_utils.h"
#include "engine/picture/picture.h"
#include "engine/render/pixman_renderer.h"
#include "engine/scene/sprite.h"
#include "engine/settings/settings_store.h"
#include "engine/testing/harness.h"
#include "tests/media-support/temp_dir.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out file>\n", argv[0]);
        return 2;
    }
    eng::testing_support::TempDir data;
    eng::setAssetsPath(CRUSTLING_ASSETS_DIR);
    eng::setWritablePath(data.path());
    eng::SettingsStore::getInstance().setFilePath(data.file("settings.xml"));

    eng::testing::Harness h;
    h.director().setRenderer(&eng::PixmanRenderer::shared());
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

    const eng::TexturePtr frame = eng::PixmanRenderer::shared().snapshot();
    const bool ok = frame && eng::savePng(argv[1], *frame);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", argv[1]);
    h.director().setRenderer(nullptr);
    return ok ? 0 : 1;
}
