// Level 6 under the harness: the record filled by hand, the oven switched by
// taps on its buttons, and the saved picture read back from the writable folder.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "GameState.h"
#include "Level_6.h"
#include "engine/picture/picture.h"
#include "engine/progress/progress_timer.h"
#include "tests/game-support/level_fixture.h"

namespace level6test {

using eng::Sprite;
using eng::Vec2;

struct Topping {
    int kind;
    float rotation;
    Vec2 pos;  // local to the pizza picture
};

// Fills the record the way level 5 leaves it.
inline void fillRecord(const std::vector<Topping>& toppings) {
    for (const Topping& t : toppings) {
        Topings.push_back(t.kind);
        Top_Rotation.push_back(t.rotation);
        Top_Pos.push_back(t.pos);
    }
}

// Straight RGBA of pixel (x, y), counted from the top left, of a premultiplied picture.
inline std::array<int, 4> rgbaAt(const eng::Texture& t, int x, int y) {
    const uint32_t p =
        t.pixels()[static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x)];
    const int a = static_cast<int>(p >> 24);
    auto straight = [a](uint32_t c) { return a == 0 ? 0 : static_cast<int>((c & 0xff) * 255 + a / 2) / a; };
    return {straight(p >> 16), straight(p >> 8), straight(p), a};
}

class Level6Test : public gametest::LevelTest<Level_6> {
  protected:
    Sprite* ovenOn() { return sprite("Oven_On"); }
    Sprite* ovenOff() { return sprite("Oven_Off"); }
    Sprite* next() { return sprite("Next_Btn"); }
    Sprite* baked() { return sprite("Baked_Pizza"); }
    Sprite* raw() { return sprite("Deco_Pizza"); }
    float bar() { return h().find<eng::ProgressTimer>("Progress_Bar")->getPercentage(); }
    std::string picturePath() { return dir_.file(Level_6::kPictureFile); }

    // Started, and stepped until the switch-on button reacts.
    void toCold() {
        start();
        ASSERT_TRUE(h().stepUntil([&] { return ovenOn()->getOpacity() == 255; }, 2.0f));
    }
    void tapOn() { h().tap(centreOnScreen("Oven_On")); }
    void tapOff() { h().tap(centreOnScreen("Oven_Off")); }
    // Switched on, and stepped until the switch-off button reacts.
    void toBaked() {
        ASSERT_NO_FATAL_FAILURE(toCold());
        tapOn();
        ASSERT_TRUE(h().stepUntil([&] { return ovenOff()->getOpacity() == 255; }, 10.0f));
    }
    // Baked and switched off.
    void toDone() {
        ASSERT_NO_FATAL_FAILURE(toBaked());
        tapOff();
    }
    // The saved picture, read afresh from the folder.
    eng::TexturePtr savedPicture() {
        eng::clearPictureCache();
        return eng::loadPicture(picturePath());
    }
};

}  // namespace level6test
