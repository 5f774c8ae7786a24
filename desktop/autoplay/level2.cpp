// Level 2: drag each ingredient that slides in to the ring over the bowl,
// then hold the spoon and stir inside the bowl without lifting until the
// result popup opens; Next on the popup (or Replay if the clock ran out).
#include <cmath>
#include <string>

#include "desktop/autoplay/screens.h"

namespace desk::autoplay {
namespace {

constexpr const char* kIngredients[] = {"Water_Jug",     "Flour_Bag", "Olive_Oil",
                                        "Baking_Powder", "Salt",      "Sugar"};
constexpr int kEnabled = 255;  // an ingredient or spoon that may be taken
constexpr int kStirChunk = 50;

// Works as a small state machine driven by whether the finger is down. A look with the finger up
// presses something; the looks after it carry, stir or lift, with `stirring_` telling the spoon
// from an ingredient.
class Level2Play : public ScreenPlay {
  public:
    Decision next(const Look& look) override {
        const SceneView& v = look.now;
        // The popup goes ahead of everything else, even a held spoon, since the stirring is over
        // once it begins to show.
        if (const SeenNode* bg = v.find("Popup_Bg"); bg && bg->opacity > 0) return popup(look, *bg);
        if (look.holding) return holding(look);
        // With the finger up nothing is being stirred, so the flag is cleared before a new press
        // is chosen.
        stirring_ = false;

        const SeenNode* spoon = v.find("Spoon");
        if (SceneView::onScreen(spoon) && spoon->opacity == kEnabled && look.still(spoon)) {
            // Set along with the press, because holding() sees only a finger that is down and not
            // what it took.
            stirring_ = true;
            return Decision::act(press(centre(spoon->box)));
        }
        // The first ingredient that is on screen, enabled and at rest is taken; the press alone is
        // sent, and the carrying follows at a later look.
        for (const char* name : kIngredients) {
            const SeenNode* item = v.find(name);
            if (SceneView::onScreen(item) && item->opacity == kEnabled && look.still(item))
                return Decision::act(press(centre(item->box)));
        }
        return Decision::wait("an ingredient or the spoon to be ready");
    }

  private:
    Decision popup(const Look& look, const SeenNode& bg) {
        // The finger must come up before a button can be tapped.
        if (look.holding) return Decision::act(lift(look.fingerAt));
        const SeenNode* layer = look.now.find("Popup_Layer");
        // Buttons are looked for only when the popup is fully opaque and at rest, so the tap lands
        // where the button really is.
        if (bg.opacity != 255 || !layer || !look.still(layer))
            return Decision::wait("the result popup to open");
        if (const SeenNode* go = look.now.findIn(*layer, "Next_Btn"); SceneView::onScreen(go))
            return leaveLevel(look, leave_, *go, 2);
        const SeenNode* replay = look.now.findIn(*layer, "Replay_Btn");
        if (!SceneView::onScreen(replay))
            return Decision::fail("the result popup shows neither Next nor Replay");
        // Giving up is tested before waiting, and the try is marked before the tap, so each replay
        // counts towards the limit.
        if (replays_.exhausted()) return Decision::fail("the dough was not stirred in time, again and again");
        if (!replays_.ready(look)) return Decision::wait("the stirring to start again");
        replays_.mark(look);
        return Decision::act(tap(centre(replay->box)));
    }

    Decision holding(const Look& look) {
        const SceneView& v = look.now;
        if (stirring_) {
            const SeenNode* spoon = v.find("Spoon");
            const SeenNode* bowl = v.find("Bowl_Back");
            // A spoon that is no longer enabled, or has gone, ends the stirring, so the finger
            // lets go.
            if (!spoon || spoon->opacity != kEnabled || !bowl) return Decision::act(lift(look.fingerAt));
            // Back and forth across the middle of the bowl, at the spoon's height.
            Gesture g;
            // For a bowl 400 wide centred on 500, the strokes run between 400 and 600, well inside
            // the rim.
            const float mid = bowl->box.getMidX(), reach = bowl->box.size.width * 0.25f;
            // `strokes_` carries on from look to look, so the sine continues where it stopped and
            // the spoon does not jump. One full swing takes about 21 moves, so a chunk holds a
            // little over two.
            for (int i = 0; i < kStirChunk; ++i, ++strokes_) {
                const float x = mid + reach * std::sin(float(strokes_) * 0.3f);
                g.push_back({Touch::Kind::Move, {x, look.fingerAt.y}});
            }
            return Decision::act(std::move(g));
        }
        const SeenNode* ring = v.find("Ring_Hint");
        // Without a visible ring there is nowhere to drop the ingredient, so it is let go and can
        // be taken again.
        if (!ring || !ring->shown) return Decision::act(lift(look.fingerAt));
        const eng::Vec2 to = centre(ring->box);
        Gesture g = slide(look.fingerAt, to, 10);
        // The release belongs to the same gesture, so the drop happens exactly at the ring's
        // centre.
        g.push_back({Touch::Kind::Up, to});
        return Decision::act(std::move(g));
    }

    Pacer leave_;
    Pacer replays_{2, 3};
    bool stirring_ = false;
    int strokes_ = 0;
};

}  // namespace

std::unique_ptr<ScreenPlay> playLevel2(const Course&) {
    return std::make_unique<Level2Play>();
}

}  // namespace desk::autoplay
