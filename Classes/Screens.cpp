/*
 * Maps a level number to the function that builds its scene, and builds the title and level select
 * scenes. Questions about a level go through levelSceneFactory, which searches a fixed table;
 * hasLevelScene and createLevelScene both rest on its answer, so they agree on which levels exist.
 */
#include "Screens.h"

#include "LevelScreen.h"
#include "MainScreen.h"

// Levels join the table below, one line each, as they land.
#if __has_include("Level_1.h")
#include "Level_1.h"
#endif
#if __has_include("Level_2.h")
#include "Level_2.h"
#endif
#if __has_include("Level_3.h")
#include "Level_3.h"
#endif
#if __has_include("Level_4.h")
#include "Level_4.h"
#endif
#if __has_include("Level_5.h")
#include "Level_5.h"
#endif
#if __has_include("Level_6.h")
#include "Level_6.h"
#endif
#if __has_include("Level_7.h")
#include "Level_7.h"
#endif

namespace game {

namespace {
struct LevelEntry {
    uint32_t level;
    SceneFactory create;
};

constexpr LevelEntry kLevels[] = {
    {0, nullptr},  // keeps the table non-empty; never matches a level
    {1, &Level_1::createScene},
    {2, &Level_2::createScene},
    {3, &Level_3::createScene},
    {4, &Level_4::createScene},
    {5, &Level_5::createScene},
    {6, &Level_6::createScene},
    {7, &Level_7::createScene},
};
}  // namespace

eng::Scene* createTitleScene() {
    return MainScreen::createScene();
}

eng::Scene* createLevelSelectScene() {
    return LevelScreen::createScene();
}

SceneFactory levelSceneFactory(uint32_t level) {
    // 0 is the number of the placeholder row, so it is answered before the search.
    if (level == 0) return nullptr;
    // The first row with the number wins; 8 matches no row and ends at the nullptr below.
    for (const LevelEntry& e : kLevels) {
        if (e.level == level) return e.create;
    }
    return nullptr;
}

bool hasLevelScene(uint32_t level) {
    return levelSceneFactory(level) != nullptr;
}

eng::Scene* createLevelScene(uint32_t level) {
    SceneFactory f = levelSceneFactory(level);
    return f ? f() : nullptr;
}

}  // namespace game
