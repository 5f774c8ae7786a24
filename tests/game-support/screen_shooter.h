// Draws screens headless for docs/screens: the generated art, a throwaway
// writable folder and settings file, and the harness drawing through the
// pixman renderer.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "engine/files/file_utils.h"
#include "engine/picture/picture.h"
#include "engine/render/pixman_renderer.h"
#include "engine/settings/settings_store.h"
#include "engine/testing/harness.h"
#include "tests/media-support/temp_dir.h"

namespace gametest {

class ScreenShooter {
  public:
    ScreenShooter() {
        eng::setAssetsPath(CRUSTLING_ASSETS_DIR);
        eng::setWritablePath(data_.path());
        eng::SettingsStore::getInstance().setFilePath(data_.file("settings.xml"));
        h_ = std::make_unique<eng::testing::Harness>();
        h_->director().setRenderer(&eng::PixmanRenderer::shared());
    }
    ~ScreenShooter() { h_->director().setRenderer(nullptr); }
    ScreenShooter(const ScreenShooter&) = delete;
    ScreenShooter& operator=(const ScreenShooter&) = delete;

    eng::testing::Harness& h() { return *h_; }

    // Saves the frame as shown and says so.
    bool save(const std::string& path) {
        const eng::TexturePtr frame = eng::PixmanRenderer::shared().snapshot();
        const bool ok = frame && eng::savePng(path, *frame);
        std::printf("%s %s\n", ok ? "wrote" : "could not write", path.c_str());
        return ok;
    }

  private:
    eng::testing_support::TempDir data_;
    std::unique_ptr<eng::testing::Harness> h_;
};

}  // namespace gametest
