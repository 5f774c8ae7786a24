/*
 * Runs a game session step by step, feeding touches before each advance and handing the session to
 * the caller's callback after it. The autoplayer supplies the touches, except on level 5's own
 * screen, where a small state machine taps toppings onto the pizza. Either source can end the
 * loop, as can leaving the level or running out of steps.
 */
#include "bench/busy/busy_play.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "Classes/GameState.h"
#include "desktop/autoplay/player.h"
#include "desktop/autoplay/view.h"
#include "desktop/game_link.h"
#include "engine/sound/sdl/sdl_sound_length.h"

namespace busy {
namespace {

using desk::autoplay::SceneView;
using T = desk::StepEvent::Type;

constexpr int kToppings = 40;

// Level 5 with 40 toppings: three kinds from the panel, taps spread over the pizza.
class ToppingDriver {
  public:
    // True while it has the finger; false once the 40 are down.
    bool step(desk::Session& s) {
        // One tap takes ten steps: Down, Up on the next step, then eight idle ones. Because these
        // branches return first, the last topping's touch is released before the driver reports
        // that it is done.
        if (rest_ > 0) {
            --rest_;
            return true;
        }
        if (up_) {
            s.input({s.tick(), T::Up, *up_, {}});
            up_.reset();
            rest_ = 8;
            return true;
        }
        SceneView v = SceneView::current();
        const auto* pizza = v.find("Deco_Pizza");
        // The count rises only on idle steps with the pizza on screen, so the first press comes on
        // the 120th of them.
        if (!SceneView::onScreen(pizza) || ++settle_ < 120) return true;  // the pizza slides in
        if (placed_ >= kToppings) return false;
        // Toppings 0 to 13 use kind 1, 14 to 27 kind 2 and 28 to 39 kind 3.
        const int kind = placed_ / 14 + 1;
        if (kind != chosen_) {
            const auto* thumb = v.find("Thumb_Btn_" + std::to_string(kind));
            if (!thumb) return false;
            press(s, desk::autoplay::centre(thumb->box));
            chosen_ = kind;
            return true;
        }
        // Turning 2.4 radians per topping while the radius grows with the square root spreads the
        // taps evenly by area, from about 0.05 to 0.33 of the pizza's width.
        const float a = float(placed_) * 2.4f;
        const float r = pizza->box.size.width * 0.33f * std::sqrt(float(placed_ + 1) / kToppings);
        press(s, desk::autoplay::centre(pizza->box) + eng::Vec2{r * std::cos(a), r * std::sin(a)});
        ++placed_;
        return true;
    }

    int placed() const { return placed_; }

  private:
    void press(desk::Session& s, eng::Vec2 p) {
        s.input({s.tick(), T::Down, p, {}});
        up_ = p;
    }
    int rest_ = 0, settle_ = 0, placed_ = 0, chosen_ = 0;
    std::optional<eng::Vec2> up_;
};

}  // namespace

int playLevel(int level, int maxSteps, const std::function<void(desk::Session&)>& frame) {
    const std::string screen = "Level_" + std::to_string(level);
    std::unique_ptr<eng::Application> app = desk::createGame();
    desk::muteGame();
    desk::SessionSetup setup{
        app.get(), desk::openLevelSelect, desk::gameState, 7, true, eng::sdlSoundLength, {}, false};
    desk::Session session(setup);
    if (!session.launch()) return -1;
    for (int l = 2; l <= 7; ++l) game::setLevelUnlocked(l, true);
    desk::autoplay::Autoplayer player(desk::autoplay::Course{level, level});
    ToppingDriver toppings;
    bool reached = false;
    int steps = 0;
    // Bounds the whole run, menus included, whereas maxSteps counts only steps on the level's
    // screen.
    for (int64_t guard = 0; guard < 60 * 600 && !session.quitRequested(); ++guard) {
        const bool on = SceneView::current().screen() == screen;
        if (reached && !on) break;
        reached = reached || on;
        if (on && level == 5) {
            if (!toppings.step(session)) break;
        } else if (std::optional<int> end = player.beforeStep(session)) {
            if (*end != 0)
                std::fprintf(stderr, "busy: the autoplayer stopped on level %d (%d)\n", level, *end);
            break;
        }
        session.advance();
        if (on) {
            frame(session);
            if (++steps >= maxSteps) break;
        }
    }
    if (!reached) std::fprintf(stderr, "busy: level %d never showed\n", level);
    if (level == 5) std::fprintf(stderr, "busy: %d toppings laid\n", toppings.placed());
    return reached ? steps : -1;
}

}  // namespace busy
