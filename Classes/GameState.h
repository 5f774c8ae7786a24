// The state that outlives scenes: which level opens next, where the level
// strip stood, the two mute flags and the decorated pizza. Plain globals,
// zero at load and never saved; the unlock flags live in the settings store.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/picture/texture.h"

// The level the level select opens next (1 to 7).
extern uint32_t LevelNo;
// The level strip's x when a level was last picked.
extern float Level_Pos;
// True once the level select was shown since the title screen last was.
extern bool isMainScreen;
// True means muted: effects volume 0 / music volume 0.
extern bool isSoundOnOff;
extern bool isMusicOnOff;

// The decorated pizza, one entry per topping placed, oldest first; the three
// lists always have the same length. Level 5 empties it when its scene is
// created: nothing else ever does, and a second visit would otherwise bake
// toppings the player no longer sees.
extern std::vector<int32_t> Topings;     // kind 1..7 ("Dec_Use_%d.png")
extern std::vector<float> Top_Rotation;  // degrees, clockwise
extern std::vector<eng::Vec2> Top_Pos;   // local to "Dec_pizza_for_decoration.png"

namespace game {

constexpr int kLevelCount = 7;
constexpr float kMusicVolume = 0.2f;

// "Level_Compelet_%d" for level n.
std::string levelFlagKey(int level);
// The stored unlock flag, read with default false; false outside 1..7.
bool isLevelUnlocked(int level);
// Stores the flag and flushes at once. Out-of-range levels are logged and ignored.
void setLevelUnlocked(int level, bool unlocked);
// The same for several levels, with one flush.
void setLevelsUnlocked(std::initializer_list<std::pair<int, bool>> flags);

// The picture level 6 baked last in this run, handed to level 7 beside the
// file (which a full disk may have kept from an earlier game); null until a
// pizza is baked. Not part of the state dump.
const eng::TexturePtr& lastBakedPizza();
void keepBakedPizza(eng::TexturePtr picture);

// Every level open on the level select for the rest of the run (a teacher's
// --unlock-all), whatever the stored flags say; nothing is stored.
void openAllLevels();
// Whether the level select opens the level: all open, or its stored flag.
bool isLevelOpen(int level);

// The state above as key/value pairs (text values) for state dumps, keyed
// by the members' names except `Topings`, which the dump spells "Toppings".
std::vector<std::pair<std::string, std::string>> gameStateValues();
// Back to the load-time values, the levels' flags alone again (tests).
void resetGameState();

}  // namespace game
