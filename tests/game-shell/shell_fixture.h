// The shell's pieces under the headless harness: the shared screen fixture
// and a plain layer standing in for a level.
#pragma once

#include "engine/input/event_listener.h"
#include "engine/scene/layer.h"
#include "tests/game-support/game_fixture.h"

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

class ShellTest : public gametest::GameTest {
  protected:
    // A scene holding one plain layer, run at once; returns the layer.
    PlainLayer* runPlainScene() {
        eng::Scene* scene = eng::Scene::create();
        PlainLayer* layer = PlainLayer::create();
        layer->setName("Plain_Layer");
        scene->addChild(layer);
        h().run(scene);
        h().step();
        return layer;
    }
};

}  // namespace shell
