// Draws the two menu screens headless and writes them as PNGs:
//   menu_screens <out dir>  ->  <out dir>/title.png, <out dir>/level-select.png
// The title is caught after its intro, the level select after its slide.
#include <cstdio>
#include <string>

#include "GameState.h"
#include "LevelScreen.h"
#include "MainScreen.h"
#include "engine/files/file_utils.h"
#include "engine/picture/picture.h"
#include "engine/render/pixman_renderer.h"
#include "engine/settings/settings_store.h"
#include "engine/testing/harness.h"
#include "tests/media-support/temp_dir.h"

namespace {

bool shoot(eng::testing::Harness& h, eng::Scene* scene, float seconds, const std::string& path) {
    h.run(scene);
    h.stepSeconds(seconds);
    const eng::TexturePtr frame = eng::PixmanRenderer::shared().snapshot();
    const bool ok = frame && eng::savePng(path, *frame);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", path.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out dir>\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    eng::testing_support::TempDir data;
    eng::setAssetsPath(CRUSTLING_ASSETS_DIR);
    eng::setWritablePath(data.path());
    eng::SettingsStore::getInstance().setFilePath(data.file("settings.xml"));
    // A player part-way through: levels 1 to 3 open.
    for (int n = 1; n <= 3; ++n) game::setLevelUnlocked(n, true);

    eng::testing::Harness h;
    h.director().setRenderer(&eng::PixmanRenderer::shared());
    bool ok = shoot(h, MainScreen::createScene(), 3.0f, out + "/title.png");
    ok = shoot(h, LevelScreen::createScene(), 2.8f, out + "/level-select.png") && ok;
    h.director().setRenderer(nullptr);
    return ok ? 0 : 1;
}
