// The level select: the run's next level is brought into view by dragging
// the strip, then tapped. Back here after the course's last level, the run
// is over.
#include <algorithm>
#include <string>

#include "desktop/autoplay/screens.h"

namespace desk::autoplay {
namespace {

constexpr int kOpenOpacity = 255;  // a locked level's button is dimmed
constexpr float kMargin = 150;     // a button this near an edge is dragged further in

class LevelSelectPlay : public ScreenPlay {
  public:
    Decision next(const Look& look) override {
        const SeenNode* strip = look.now.find("Level_Layer");
        if (!strip || !look.still(strip)) return Decision::wait("the level strip to stop sliding");
        const Course& c = look.course;
        if (c.lastEntered >= c.to) {
            if (look.seconds < 1) return Decision::wait("a last look at the levels");
            return Decision::finished();
        }
        const int level = c.lastEntered == 0 ? c.from : c.lastEntered + 1;
        const std::string name = "Level_Icon_" + std::to_string(level);
        const SeenNode* icon = look.now.find(name);
        if (!icon) return Decision::fail("there is no button for level " + std::to_string(level));
        if (icon->opacity != kOpenOpacity)
            return Decision::fail("level " + std::to_string(level) + " is locked");
        const float x = icon->box.getMidX();
        if (x < kMargin || x > SceneView::kScreen.size.width - kMargin) {
            // The strip follows the finger: drag it by the button's distance from the middle.
            const float dx = std::clamp(SceneView::kScreen.getMidX() - x, -600.0f, 600.0f);
            const eng::Vec2 from{512 - dx / 2, 400};
            return Decision::act(drag(from, {from.x + dx, from.y}, 15));
        }
        if (pacer_.exhausted()) return Decision::fail("level " + std::to_string(level) + " did not open");
        if (!pacer_.ready(look)) return Decision::wait("level " + std::to_string(level) + " to open");
        pacer_.mark(look);
        return Decision::act(tap(centre(icon->box)));
    }

  private:
    Pacer pacer_;
};

}  // namespace

std::unique_ptr<ScreenPlay> playLevelSelect(const Course&) {
    return std::make_unique<LevelSelectPlay>();
}

}  // namespace desk::autoplay
