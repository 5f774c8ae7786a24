// The title screen: once the play button has popped up and holds still, tap it.
#include "desktop/autoplay/screens.h"

namespace desk::autoplay {
namespace {

class TitlePlay : public ScreenPlay {
  public:
    Decision next(const Look& look) override {
        const SeenNode* play = look.now.find("Play_Btn");
        if (!SceneView::onScreen(play) || !look.still(play))
            return Decision::wait("the play button to settle");
        if (pacer_.exhausted()) return Decision::fail("the play button did not open the level select");
        if (!pacer_.ready(look)) return Decision::wait("the level select to open");
        pacer_.mark(look);
        return Decision::act(tap(centre(play->box)));
    }

  private:
    Pacer pacer_;
};

}  // namespace

std::unique_ptr<ScreenPlay> playTitle(const Course&) {
    return std::make_unique<TitlePlay>();
}

}  // namespace desk::autoplay
