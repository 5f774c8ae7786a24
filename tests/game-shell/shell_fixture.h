// The shell's pieces under the headless harness: generated art, a fresh
// settings file and writable folder per test, the recording sound and host
// backends stamped with the simulation time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameState.h"
#include "engine/files/file_utils.h"
#include "engine/host/host.h"
#include "engine/host/recording_host.h"
#include "engine/input/event_listener.h"
#include "engine/scene/layer.h"
#include "engine/settings/settings_store.h"
#include "engine/sound/recording_sound.h"
#include "engine/sound/sound_engine.h"
#include "engine/testing/harness.h"
#include "tests/media-support/temp_dir.h"

namespace shell {

// A plain screen standing in for a level: it claims every touch and counts them.
class PlainLayer : public eng::Layer {
public:
    static PlainLayer* create() { return eng::createLayer<PlainLayer>(); }
    bool init() override {
        auto* l = eng::EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            ++touches;
            return true;
        };
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, this);
        return true;
    }
    int touches = 0;
};

class ShellTest : public ::testing::Test {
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
    void makeHarness(eng::Size frame = {1024, 768}) {
        h_.reset();
        h_ = std::make_unique<eng::testing::Harness>(frame, frame);
        sound().setClock([this] { return seconds(); });
        host().setClock([this] { return seconds(); });
    }

    eng::testing::Harness& h() { return *h_; }
    double seconds() const { return h_ ? static_cast<double>(h_->frames()) / 60.0 : 0.0; }
    eng::RecordingSound& sound() { return *eng::SoundEngine::getInstance().recording(); }
    eng::RecordingHost& host() { return *eng::Host::recording(); }
    size_t plays(const std::string& file) { return sound().events("play", file).size(); }

    // A scene holding one plain layer, run at once; returns the layer.
    PlainLayer* runPlainScene() {
        eng::Scene* scene = eng::Scene::create();
        PlainLayer* layer = PlainLayer::create();
        layer->setName("Plain_Layer");
        scene->addChild(layer);
        h_->run(scene);
        h_->step();
        return layer;
    }

    eng::testing_support::TempDir dir_;
    std::unique_ptr<eng::testing::Harness> h_;
};

}  // namespace shell
