// A small stand-in game for the program's session and frame loop, and a
// fixture that runs it with its sounds found and recorded.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/HostRequests.h"
#include "desktop/session.h"
#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/host/host.h"
#include "engine/input/event_listener.h"
#include "engine/scene/layer.h"
#include "engine/sound/recording_sound.h"
#include "engine/sound/sound_engine.h"

namespace desk::test {

// Counts how often it is drawn.
class DrawCounter : public eng::Node {
  public:
    int* draws = nullptr;
    void draw(eng::Renderer&, const eng::AffineTransform&) override { ++*draws; }
};

// Counts its steps, touches and draws; the back key asks for a dialog; the four
// hooks do what the game's do.
class TinyGame : public eng::Application {
  public:
    int steps = 0, touches = 0, levelSelects = 0, draws = 0;
    // Every touch event the game heard: its design and view locations.
    std::vector<std::pair<eng::Vec2, eng::Vec2>> heard;
    unsigned effect = 0;
    const char* backRequest = game::kShowExitDialog;
    // Counting steps makes every step a change; without it the game stands still.
    bool scheduled = true;

    bool applicationDidFinishLaunching() override {
        auto* d = eng::Director::getInstance();
        d->setOpenGLView(eng::View::create("Crustling"));
        auto& sound = eng::SoundEngine::getInstance();
        sound.playBackgroundMusic("BG_Sound.mp3", true);
        effect = sound.playEffect("sizzle.mp3", true);
        auto* scene = eng::Scene::create();
        auto* layer = eng::Layer::create();
        scene->addChild(layer);
        if (scheduled) layer->schedule([this](float) { ++steps; }, 0, "count");
        auto* counter = new DrawCounter;
        counter->autorelease();
        counter->draws = &draws;
        layer->addChild(counter);
        auto* touch = eng::EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
            heard.push_back({t->getLocation(), t->getLocationInView()});
            return ++touches, true;
        };
        touch->onTouchMoved = [this](eng::Touch* t, eng::Event*) {
            heard.push_back({t->getLocation(), t->getLocationInView()});
        };
        touch->onTouchEnded = touch->onTouchMoved;
        touch->onTouchCancelled = touch->onTouchMoved;
        d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, layer);
        auto* keys = eng::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](eng::EventKeyboard::KeyCode code, eng::Event*) {
            if (code == eng::EventKeyboard::KeyCode::KEY_BACK) eng::Host::request(backRequest);
        };
        d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
        d->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        eng::Director::getInstance()->stopAnimation();
        eng::SoundEngine::getInstance().pauseBackgroundMusic();
        eng::SoundEngine::getInstance().pauseAllEffects();
    }
    void applicationWillEnterForeground() override {
        eng::Director::getInstance()->startAnimation();
        eng::SoundEngine::getInstance().resumeBackgroundMusic();
        eng::SoundEngine::getInstance().resumeAllEffects();
    }
};

// A session over the stand-in game, its sounds found in a temporary folder.
struct TinyGameTest : testing::Test {
    TinyGame game;
    std::unique_ptr<Session> session;
    std::filesystem::path sounds =
        std::filesystem::temp_directory_path() / ("crustling_tiny_game_sounds_" + std::to_string(::getpid()));

    // The sound files only need to be found: their length is made up below.
    void SetUp() override {
        std::filesystem::create_directories(sounds);
        for (const char* f : {"BG_Sound.mp3", "sizzle.mp3"})
            eng::writeFileAtomically((sounds / f).string(), "x", 1);
        eng::setSearchPaths({sounds.string()});
    }
    void TearDown() override {
        session.reset();
        eng::setSearchPaths({});
        std::filesystem::remove_all(sounds);
    }

    SessionSetup setup() {
        SessionSetup s;
        s.app = &game;
        s.openLevelSelect = [this] { ++game.levelSelects; };
        s.seed = 11;
        return s;
    }
    void start(const SessionSetup& s) {
        session = std::make_unique<Session>(s);
        // Sounds that do not exist still last a while, so pauses show.
        eng::SoundEngine::getInstance().setBackend(
            std::make_unique<eng::RecordingSound>([](const std::string&) { return 10.0; }));
        eng::SoundEngine::getInstance().recording()->setClock([this] { return session->now(); });
        ASSERT_TRUE(session->launch());
    }
    eng::RecordingSound& sound() { return *eng::SoundEngine::getInstance().recording(); }
};

}  // namespace desk::test
