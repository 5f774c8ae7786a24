// The menus under the headless harness: generated art, a fresh settings file
// and writable folder per test, the recording sound and host backends.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameState.h"
#include "engine/files/file_utils.h"
#include "engine/host/host.h"
#include "engine/host/recording_host.h"
#include "engine/scene/sprite.h"
#include "engine/settings/settings_store.h"
#include "engine/sound/recording_sound.h"
#include "engine/sound/sound_engine.h"
#include "engine/testing/harness.h"
#include "tests/media-support/temp_dir.h"

namespace menus {

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setAssetsPath(CRUSTLING_ASSETS_DIR);
        eng::setWritablePath(dir_.path());
        eng::setSearchPaths({});
        eng::SettingsStore::getInstance().setFilePath(dir_.file("settings.xml"));
        eng::SoundEngine::getInstance().reset();
        eng::Host::setBackend(nullptr);
        game::resetGameState();
        h_ = std::make_unique<eng::testing::Harness>();
        // Sound and host calls are stamped with the simulation time.
        sound().setClock([this] { return seconds(); });
        host().setClock([this] { return seconds(); });
    }
    void TearDown() override {
        eng::SoundEngine::getInstance().reset();
        eng::Host::setBackend(nullptr);
        h_.reset();
        game::resetGameState();
        eng::SettingsStore::getInstance().setFilePath({});
        eng::setWritablePath({});
    }

    eng::testing::Harness& h() { return *h_; }
    double seconds() const { return h_ ? static_cast<double>(h_->frames()) / 60.0 : 0.0; }
    eng::RecordingSound& sound() { return *eng::SoundEngine::getInstance().recording(); }
    eng::RecordingHost& host() { return *eng::Host::recording(); }
    size_t plays(const std::string& file) { return sound().events("play", file).size(); }

    eng::Sprite* sprite(const std::string& name) {
        auto* s = h_->find<eng::Sprite>(name);
        EXPECT_NE(s, nullptr) << name;
        return s;
    }
    std::string picture(const std::string& name) {
        eng::Sprite* s = sprite(name);
        return s ? s->getPictureName() : std::string();
    }
    // The centre of a node's box, in the design (screen) coordinates of the touch.
    eng::Vec2 centreOnScreen(const std::string& name) {
        eng::Node* n = h_->findNode(name);
        EXPECT_NE(n, nullptr) << name;
        if (!n) return {};
        const eng::Size s = n->getContentSize();
        return n->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    // Call right after the step that started a fade: steps to its end and
    // returns its length in steps, that first step included.
    int fadeSteps() {
        int steps = 1;
        while (h_->director().isInTransition() && steps < 600) {
            h_->step();
            ++steps;
        }
        return steps;
    }

    eng::testing_support::TempDir dir_;
    std::unique_ptr<eng::testing::Harness> h_;
};

}  // namespace menus
