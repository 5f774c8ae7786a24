// A running scene without a director: steps actions and timers at 1/60 s.
// Engine-core tests that need no input or director use it.
#pragma once

#include "engine/scene/layer.h"
#include "engine/scene/node_runtime.h"
#include "engine/scene/ref.h"

namespace eng::test {

constexpr float kStep = 1.0f / 60.0f;

struct Stage {
    Scene* scene = nullptr;

    Stage() {
        scene = Scene::create();
        scene->retain();
        scene->onEnter();
        AutoreleasePool::shared().drain();
    }
    ~Stage() {
        scene->onExit();
        scene->cleanup();
        scene->release();
        AutoreleasePool::shared().drain();
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // Adds a node to the running scene and returns it.
    template <class T>
    T* add(T* node) {
        scene->addChild(node);
        return node;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ActionRunner::update(scene, kStep);
            Scheduler::update(scene, kStep);
            AutoreleasePool::shared().drain();
        }
    }
};

}  // namespace eng::test
