/*
 * Holds the values that pass from one scene to the next, and reads and writes the unlock flags in
 * the settings store. Both setters end in setLevelsUnlocked(), which checks the range and flushes,
 * while isLevelOpen() puts a run-only override on top of the stored flag.
 */
#include "GameState.h"

#include <cstdio>
#include <utility>

#include "engine/base/log.h"
#include "engine/settings/settings_store.h"

uint32_t LevelNo = 0;
float Level_Pos = 0;
bool isMainScreen = false;
bool isSoundOnOff = false;
bool isMusicOnOff = false;

std::vector<int32_t> Topings;
std::vector<float> Top_Rotation;
std::vector<eng::Vec2> Top_Pos;

namespace game {
namespace {
eng::TexturePtr bakedPizza;
bool allLevelsOpen = false;
}  // namespace

const eng::TexturePtr& lastBakedPizza() {
    return bakedPizza;
}

void keepBakedPizza(eng::TexturePtr picture) {
    bakedPizza = std::move(picture);
}

// Saved flags are found by this exact spelling; changing it would make unlocks already stored read
// as false.
std::string levelFlagKey(int level) {
    char key[32];
    std::snprintf(key, sizeof key, "Level_Compelet_%d", level);
    return key;
}

bool isLevelUnlocked(int level) {
    if (level < 1 || level > kLevelCount) return false;
    return eng::SettingsStore::getInstance().getBoolForKey(levelFlagKey(level), false);
}

void openAllLevels() {
    allLevelsOpen = true;
}

bool isLevelOpen(int level) {
    // The range is checked before the override, so a number such as 8 is refused even with all
    // levels open.
    if (level < 1 || level > kLevelCount) return false;
    return allLevelsOpen || isLevelUnlocked(level);
}

void setLevelUnlocked(int level, bool unlocked) {
    setLevelsUnlocked({{level, unlocked}});
}

void setLevelsUnlocked(std::initializer_list<std::pair<int, bool>> flags) {
    auto& store = eng::SettingsStore::getInstance();
    bool changed = false;
    for (const auto& [level, unlocked] : flags) {
        if (level < 1 || level > kLevelCount) {
            eng::warn("setLevelUnlocked: no level %d", level);
            continue;
        }
        store.setBoolForKey(levelFlagKey(level), unlocked);
        changed = true;
    }
    // One flush covers the whole list, and a list of nothing but unknown levels writes nothing.
    if (changed) store.flush();
}

namespace {
std::string text(bool b) {
    return b ? "true" : "false";
}
std::string text(float f) {
    char buf[32];
    // Six significant digits without trailing zeros: 0.5 gives "0.5" and -2048 gives "-2048".
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
    return buf;
}
}  // namespace

std::vector<std::pair<std::string, std::string>> gameStateValues() {
    std::vector<std::pair<std::string, std::string>> out;
    out.emplace_back("LevelNo", std::to_string(LevelNo));
    out.emplace_back("Level_Pos", text(Level_Pos));
    out.emplace_back("isMainScreen", text(isMainScreen));
    out.emplace_back("isSoundOnOff", text(isSoundOnOff));
    out.emplace_back("isMusicOnOff", text(isMusicOnOff));
    std::string kinds, rotations, positions;
    for (size_t i = 0; i < Topings.size(); ++i) {
        const char* sep = i ? " " : "";
        kinds += sep + std::to_string(Topings[i]);
        // Each list is checked against its own length, so if the three ever differ the dump leaves
        // entries out instead of reading past an end.
        if (i < Top_Rotation.size()) rotations += sep + text(Top_Rotation[i]);
        if (i < Top_Pos.size()) positions += sep + text(Top_Pos[i].x) + "," + text(Top_Pos[i].y);
    }
    out.emplace_back("Toppings", kinds);
    out.emplace_back("Top_Rotation", rotations);
    out.emplace_back("Top_Pos", positions);
    return out;
}

void resetGameState() {
    LevelNo = 0;
    Level_Pos = 0;
    isMainScreen = false;
    isSoundOnOff = false;
    isMusicOnOff = false;
    Topings.clear();
    Top_Rotation.clear();
    Top_Pos.clear();
    bakedPizza.reset();
    allLevelsOpen = false;
}

}  // namespace game
