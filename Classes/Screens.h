// Where scenes come from: the title, the level select and the levels by
// number. A level that is not built yet is simply absent from the table.
#pragma once

#include <cstdint>

namespace eng {
class Scene;
}

namespace game {

using SceneFactory = eng::Scene* (*)();

eng::Scene* createTitleScene();
eng::Scene* createLevelSelectScene();
// The createScene of level n (1..7), or nullptr when there is no such level.
SceneFactory levelSceneFactory(uint32_t level);
bool hasLevelScene(uint32_t level);
// A new scene of level n, or nullptr (no log: the level select just stays).
eng::Scene* createLevelScene(uint32_t level);

}  // namespace game
