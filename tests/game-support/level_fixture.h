// One level under the harness: the scene of T made and stepped once, the
// layer found by its class name.
//
//   class Level3Test : public gametest::LevelTest<Level_3> {};
//   TEST_F(Level3Test, Opens) { Level_3* l = start(); ... }
#pragma once

#include <string>

#include "tests/game-support/game_fixture.h"

namespace gametest {

template <class T>
class LevelTest : public GameTest {
  protected:
    // `name` is what the level's createScene names its layer ("Level_3").
    explicit LevelTest(std::string name = {}) : name_(std::move(name)) {}

    T* start() {
        h().run(T::createScene());
        h().step();
        return level();
    }
    // The level layer: the scene's child of type T.
    T* level() {
        if (!name_.empty()) return h().template find<T>(name_);
        eng::Scene* s = h().scene();
        if (!s) return nullptr;
        for (eng::Node* child : s->getChildren())
            if (T* l = dynamic_cast<T*>(child)) return l;
        return nullptr;
    }

  private:
    std::string name_;
};

}  // namespace gametest
