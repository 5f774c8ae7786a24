// Level 5: choose three kinds from the topping panel, lay three toppings of
// each on the pizza, then Next.
#include <cmath>
#include <string>
#include <vector>

#include "desktop/autoplay/screens.h"

namespace desk::autoplay {
namespace {

// Thumbnail numbers run from 1 to this.
constexpr int kKinds = 7;
constexpr int kKindsToUse = 3;
constexpr int kEach = 3;
constexpr int kSelectedOpacity = 150;  // the chosen thumbnail is dimmed

std::string thumbName(int kind) {
    return "Thumb_Btn_" + std::to_string(kind);
}

// Each look starts from what the screen shows: the count of toppings on the pizza picks both the
// kind to use and the next spot. A tap that lays nothing leaves the count as it was, so the same
// spot is tried again.
class Level5Play : public ScreenPlay {
  public:
    Decision next(const Look& look) override {
        const SceneView& v = look.now;
        if (const SeenNode* go = v.find("Next_Btn"); SceneView::onScreen(go)) {
            if (!look.still(go)) return Decision::wait("the Next button to grow");
            return leaveLevel(look, leave_, *go, 5);
        }
        const SeenNode* pizza = v.find("Deco_Pizza");
        const SeenNode* panel = v.find("Thumb_Scroll");
        if (!SceneView::onScreen(pizza) || !look.still(pizza)) return Decision::wait("the pizza to land");
        if (!panel) return Decision::fail("there is no topping panel");

        std::vector<const SeenNode*> inView;
        // A thumbnail is in view when its middle lies inside the panel's box. One that still moves
        // holds everything up, as a tap aimed at its present place could miss.
        for (int k = 1; k <= kKinds; ++k) {
            const SeenNode* t = v.find(thumbName(k));
            if (!t || !t->shown || !panel->box.containsPoint(centre(t->box))) continue;
            if (!look.still(t)) return Decision::wait("the topping panel to stop scrolling");
            inView.push_back(t);
        }
        // The kinds are fixed once, at the first look with three in view, and kept by name because
        // nodes belong to one look's view.
        if (kinds_.empty()) {
            if (int(inView.size()) < kKindsToUse)
                return Decision::wait("three toppings in view on the panel");
            for (int i = 0; i < kKindsToUse; ++i) kinds_.push_back(inView[size_t(i)]->name);
        }

        const int placed = toppingsOn(v, *pizza);
        // Whole division gives the index of the kind: 0 to 2 laid is 0, 3 to 5 is 1, 6 to 8 is 2,
        // and 9 means all are laid.
        const int phase = placed / kEach;
        if (phase >= kKindsToUse) {
            if (placed > kKindsToUse * kEach) return Decision::fail("the Next button never showed");
            return Decision::wait("the Next button");
        }
        const SeenNode* thumb = v.find(kinds_[size_t(phase)]);
        if (!thumb || !panel->box.containsPoint(centre(thumb->box)))
            return Decision::fail(kinds_[size_t(phase)] + " went out of view");
        if (thumb->opacity != kSelectedOpacity) {
            if (++chooseTries_ > 5) return Decision::fail("tapping " + thumb->name + " did not choose it");
            return Decision::act(tap(centre(thumb->box)));
        }
        chooseTries_ = 0;
        // The first tap at a count is free and five repeats may follow. Starting from -1 makes
        // even a bare pizza a new count.
        if (placed == lastPlaced_ && ++placeTries_ > 5) return Decision::fail("the pizza took no topping");
        if (placed != lastPlaced_) placeTries_ = 0;
        lastPlaced_ = placed;
        return Decision::act(tap(spot(pizza->box, placed)));
    }

  private:
    static int toppingsOn(const SceneView& v, const SeenNode& pizza) {
        int n = 0;
        for (const SeenNode& t : v.nodes()) {
            if (t.shown && t.name.rfind("Topping_", 0) == 0 && v.isAncestor(pizza, t)) ++n;
        }
        return n;
    }

    // Spread around the middle of the pizza, well inside its crust.
    static eng::Vec2 spot(const eng::Rect& pizza, int i) {
        // Number 3 goes to the very middle. The others turn by 2.4 radians each, so number 1 lies
        // 0.27 of the width out and number 2 lies 0.17 out at 4.8 radians.
        if (i % kEach == 0 && i / kEach == 1) return centre(pizza);
        const float a = float(i) * 2.4f;
        const float r = pizza.size.width * (i % 2 ? 0.27f : 0.17f);
        return centre(pizza) + eng::Vec2{r * std::cos(a), r * std::sin(a)};
    }

    Pacer leave_;
    std::vector<std::string> kinds_;
    int chooseTries_ = 0;
    int placeTries_ = 0;
    int lastPlaced_ = -1;
};

}  // namespace

std::unique_ptr<ScreenPlay> playLevel5(const Course&) {
    return std::make_unique<Level5Play>();
}

}  // namespace desk::autoplay
