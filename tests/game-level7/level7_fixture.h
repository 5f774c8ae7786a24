// Level 7 under the harness, served the baked pizza written into the test's
// writable folder, with helpers that read the eating canvas and the points.
#pragma once

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "Level_7.h"
#include "engine/render/render_texture.h"
#include "tests/game-level7/saved_pizza.h"
#include "tests/game-support/level_fixture.h"

namespace level7test {

// A topping in the middle, so the saved picture differs from the bare art.
inline const std::vector<Piece> kTopping{{"Back_Use_1.png", {512, 419}}};

class Level7Test : public gametest::LevelTest<Level_7> {
  protected:
    Level7Test() : LevelTest("Level_7") {}

    std::string savedPath() const { return dir_.file(Level_7::kSavedPizza); }
    // Level 7 opened on the baked pizza with a topping.
    Level_7* serve() {
        EXPECT_TRUE(writeBakedPizza(savedPath(), kTopping));
        return start();
    }

    eng::RenderTexture* canvas() {
        auto* c = h().find<eng::RenderTexture>("Eat_Canvas");
        EXPECT_NE(c, nullptr);
        return c;
    }
    std::array<uint8_t, 4> pixel(eng::Vec2 p) {
        return canvas()->readPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    uint8_t alpha(eng::Vec2 p) { return pixel(p)[3]; }

    eng::Sprite* point(int i) { return sprite("Eat_Points_" + std::to_string(i)); }
    static eng::Vec2 centre(int i) { return Level_7::kPointCentres[size_t(i - 1)]; }
    bool eaten(int i) { return point(i)->getTag() == Level_7::kEatenTag; }
    int eatenPoints() {
        int n = 0;
        for (int i = 1; i <= Level_7::kEatPoints; ++i) n += eaten(i) ? 1 : 0;
        return n;
    }

    eng::Sprite* popupBg() { return sprite("Popup_Bg"); }
    // Opening, open or busy: anything but closed and idle.
    bool popupStarted() { return popupBg()->getOpacity() != 0 || popupBg()->getNumberOfRunningActions() > 0; }
    // Stars grown to full size.
    int poppedStars() {
        int n = 0;
        for (int i = 1; i <= 3; ++i) n += sprite("Star_" + std::to_string(i))->getScale() > 0.99f;
        return n;
    }
    size_t crumbs() {
        size_t n = 0;
        for (eng::Node* c : level()->getChildren()) n += c->getName() == "Crumbs" ? 1 : 0;
        return n;
    }

    // Taps every point still uneaten at its centre until the popup starts;
    // returns the taps made.
    int eatAll() {
        int taps = 0;
        for (int i = 1; i <= Level_7::kEatPoints && !popupStarted(); ++i) {
            if (eaten(i)) continue;
            h().tap(centre(i));
            ++taps;
        }
        return taps;
    }
    // Eats every point but `last`, by taps whose probe box misses it.
    void eatAllBut(int last) {
        const eng::Vec2 keep = centre(last);
        const float w = sprite("Bite_Probe")->getContentSize().width + 1;
        for (int i = 1; i <= Level_7::kEatPoints; ++i) {
            if (i == last || eaten(i)) continue;
            const eng::Vec2 c = centre(i);
            const float dx = c.x >= keep.x ? 1.f : -1.f, dy = c.y >= keep.y ? 1.f : -1.f;
            // The point itself if far enough, else shifted away from the kept one.
            eng::Vec2 at = c;
            if (std::abs(c.x - keep.x) <= w && std::abs(c.y - keep.y) <= w) {
                if (std::abs(c.x - keep.x) >= std::abs(c.y - keep.y))
                    at.x = keep.x + dx * w;
                else
                    at.y = keep.y + dy * w;
            }
            h().tap(at);
        }
    }
    // Taps the popup button `name` at its centre.
    void pressButton(const std::string& name) { h().tap(centreOnScreen(name)); }
};

}  // namespace level7test
