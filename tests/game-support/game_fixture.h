// A screen under the headless harness: the generated art, a fresh settings
// file and writable folder per test, and the recording sound and host
// backends stamped with the simulation time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameState.h"
#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/host/host.h"
#include "engine/host/recording_host.h"
#include "engine/scene/sprite.h"
#include "engine/settings/settings_store.h"
#include "engine/sound/recording_sound.h"
#include "engine/sound/sound_engine.h"
#include "engine/testing/harness.h"
#include "tests/media-support/temp_dir.h"

namespace gametest {

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::setAssetsPath(CRUSTLING_ASSETS_DIR);
        eng::setWritablePath(dir_.path());
        eng::setSearchPaths({});
        eng::SettingsStore::getInstance().setFilePath(dir_.file("settings.xml"));
        eng::SoundEngine::getInstance().reset();
        eng::Host::setBackend(nullptr);
        game::resetGameState();
        makeHarness();
    }
    void TearDown() override {
        eng::SoundEngine::getInstance().reset();
        eng::Host::setBackend(nullptr);
        h_.reset();
        game::resetGameState();
        eng::SettingsStore::getInstance().setFilePath({});
        eng::setSearchPaths({});
        eng::setWritablePath({});
    }
    // A fresh harness (a fresh director) with a window of `frame` pixels.
    void makeHarness(eng::Size frame = {1024, 768}, uint32_t seed = 5489u) {
        h_.reset();
        h_ = std::make_unique<eng::testing::Harness>(frame, frame, seed);
        sound().setClock([this] { return seconds(); });
        host().setClock([this] { return seconds(); });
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
    // The centre of a node's content, in screen (design) coordinates.
    eng::Vec2 centreOnScreen(const eng::Node* n) {
        const eng::Size s = n->getContentSize();
        return n->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    eng::Vec2 centreOnScreen(const std::string& name) {
        eng::Node* n = h_->findNode(name);
        EXPECT_NE(n, nullptr) << name;
        return n ? centreOnScreen(n) : eng::Vec2{};
    }
    std::string picture(const std::string& name) {
        eng::Sprite* s = sprite(name);
        return s ? s->getPictureName() : std::string();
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
    // Steps until no transition runs (at most two seconds).
    bool settle() {
        return h_->stepUntil([this] { return !h_->director().isInTransition(); }, 2.0f);
    }

    eng::testing_support::TempDir dir_;
    std::unique_ptr<eng::testing::Harness> h_;
};

}  // namespace gametest
