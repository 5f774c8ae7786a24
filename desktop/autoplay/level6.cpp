// Level 6: switch the oven on when its switch lights up, off when the other
// one does after the bake, then Next.
#include "desktop/autoplay/screens.h"

namespace desk::autoplay {
namespace {

constexpr int kEnabled = 255;  // a switch that may be pressed

class Level6Play : public ScreenPlay {
  public:
    Decision next(const Look& look) override {
        const SceneView& v = look.now;
        if (const SeenNode* go = v.find("Next_Btn"); SceneView::onScreen(go))
            return leaveLevel(look, leave_, *go, 6);
        const SeenNode* off = v.find("Oven_Off");
        if (SceneView::onScreen(off) && off->opacity == kEnabled) {
            if (offs_.exhausted()) return Decision::fail("the oven did not switch off");
            if (!offs_.ready(look)) return Decision::wait("the Next button");
            offs_.mark(look);
            return Decision::act(tap(centre(off->box)));
        }
        const SeenNode* on = v.find("Oven_On");
        if (SceneView::onScreen(on) && on->opacity == kEnabled && look.still("Deco_Pizza")) {
            if (ons_.exhausted()) return Decision::fail("the oven did not switch on");
            if (!ons_.ready(look)) return Decision::wait("the oven to light");
            ons_.mark(look);
            return Decision::act(tap(centre(on->box)));
        }
        return Decision::wait(ons_.done() ? "the pizza to bake" : "the oven's switch");
    }

  private:
    Pacer leave_;
    Pacer ons_;
    Pacer offs_;
};

}  // namespace

std::unique_ptr<ScreenPlay> playLevel6(const Course&) {
    return std::make_unique<Level6Play>();
}

}  // namespace desk::autoplay
