// Level 7: bite the pizza on the plate all over, row by row, until the
// tasty popup opens; then its level button back to the level select.
#include <cmath>
#include <vector>

#include "desktop/autoplay/screens.h"

namespace desk::autoplay {
namespace {

constexpr float kBiteStep = 90;      // between two bites: less than a bite's width
constexpr float kPizzaShare = 0.4f;  // the pizza's radius over the plate's width
constexpr int kRounds = 3;

class Level7Play : public ScreenPlay {
  public:
    Decision next(const Look& look) override {
        const SceneView& v = look.now;
        if (const SeenNode* bg = v.find("Popup_Bg"); bg && bg->opacity > 0) {
            const SeenNode* layer = v.find("Popup_Layer");
            if (bg->opacity != 255 || !layer || !look.still(layer))
                return Decision::wait("the tasty popup to open");
            const SeenNode* levels = v.findIn(*layer, "Level_Btn");
            if (!SceneView::onScreen(levels)) return Decision::fail("the tasty popup has no level button");
            if (leave_.exhausted()) return Decision::fail("the level select did not open");
            if (!leave_.ready(look)) return Decision::wait("the level select to open");
            leave_.mark(look);
            return Decision::act(tap(centre(levels->box)));
        }
        const SeenNode* plate = v.find("Plate");
        if (!SceneView::onScreen(plate)) return Decision::wait("the plate");
        if (bites_.empty()) {
            if (round_ == kRounds)
                return Decision::fail("the pizza is bitten all over but the popup did not open");
            plan(plate->box, round_++);
        }
        const eng::Vec2 p = bites_.back();
        bites_.pop_back();
        return Decision::act(tap(p));
    }

  private:
    // A grid over the pizza, each round shifted by a third of a step.
    void plan(const eng::Rect& plate, int round) {
        const eng::Vec2 c = centre(plate);
        const float r = plate.size.width * kPizzaShare;
        const float shift = kBiteStep * float(round) / 3;
        for (float y = c.y + r; y >= c.y - r - kBiteStep; y -= kBiteStep) {
            for (float x = c.x - r; x <= c.x + r + kBiteStep; x += kBiteStep) {
                const eng::Vec2 p{x + shift, y - shift};
                if (std::hypot(p.x - c.x, p.y - c.y) <= r + kBiteStep / 2) bites_.push_back(p);
            }
        }
        // Eaten from the top row first.
        std::vector<eng::Vec2> order(bites_.rbegin(), bites_.rend());
        bites_ = std::move(order);
    }

    Pacer leave_;
    std::vector<eng::Vec2> bites_;
    int round_ = 0;
};

}  // namespace

std::unique_ptr<ScreenPlay> playLevel7(const Course&) {
    return std::make_unique<Level7Play>();
}

}  // namespace desk::autoplay
