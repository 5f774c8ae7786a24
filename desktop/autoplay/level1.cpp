// Level 1: the hint panel shows the ingredient it wants; drag one of that
// picture from the shelves into the basket, thirteen times, then Next.
#include <string>

#include "desktop/autoplay/screens.h"

namespace desk::autoplay {
namespace {

constexpr int kTriesPerItem = 4;

// Decides one step per look at the screen: it waits while things move, otherwise makes one
// complete drag, and fails when the game stops responding. Between looks it remembers only what
// was asked for last and how often that was tried.
class Level1Play : public ScreenPlay {
  public:
    Decision next(const Look& look) override {
        const SceneView& v = look.now;
        // Tested first, because once Next is on screen the level is over and the hint no longer
        // matters.
        if (const SeenNode* go = v.find("Next_Btn"); SceneView::onScreen(go))
            return leaveLevel(look, leave_, *go, 1);

        const SeenNode* panel = v.find("Hint_Panel");
        const SeenNode* wanted = v.find("Hint_Thumb");
        const SeenNode* shelf = v.find("Shelf_Layer");
        // Both must be at rest: a box read while the panel slides would differ at the next look
        // and pass for a new request.
        if (!SceneView::onScreen(wanted) || !look.still(panel) || !look.still(wanted))
            return Decision::wait("the hint panel to ask for an ingredient");
        if (!look.still(shelf)) return Decision::wait("the shelves to stop panning");

        const SeenNode* item = topmost(v, *shelf, wanted->picture);
        if (!item) return Decision::fail("no " + wanted->picture + " left on the shelves in view");
        // The same picture in the same place means that the last drag changed nothing. The first
        // try sets the count to 0 and repeats raise it to 1, 2 and 3, so at most four drags are
        // made before it gives up.
        if (wanted->picture == lastWanted_ && wanted->box == lastBox_) {
            if (++tries_ >= kTriesPerItem)
                return Decision::fail("the basket did not take " + wanted->picture);
        } else {
            tries_ = 0;
        }
        lastWanted_ = wanted->picture;
        lastBox_ = wanted->box;
        const SeenNode* basket = v.find("Basket_Up");
        if (!SceneView::onScreen(basket)) return Decision::wait("the basket");
        // The item is gripped where it is uncovered, as a press on an overlapped spot could pick
        // up its neighbour.
        return Decision::act(drag(pickPoint(v, *shelf, *item), centre(basket->box), 12));
    }

  private:
    // The last drawn (so topmost) item of that picture on the shelves in view.
    static const SeenNode* topmost(const SceneView& v, const SeenNode& shelf, const std::string& picture) {
        const SeenNode* found = nullptr;
        const int s = v.indexOf(shelf);
        for (const SeenNode& n : v.nodes()) {
            // There is no early exit: a later match replaces an earlier one, which leaves the one
            // drawn last.
            if (n.parent == s && n.picture == picture && SceneView::onScreen(&n)) found = &n;
        }
        return found;
    }

    // A point of the item that no item drawn after it covers.
    static eng::Vec2 pickPoint(const SceneView& v, const SeenNode& shelf, const SeenNode& item) {
        const int s = v.indexOf(shelf);
        const eng::Rect& b = item.box;
        // Tries up to 25 points, the centre first. In a box starting at x 100 and 80 wide, the x
        // values are 140, 124, 156, 112 and 168.
        for (float fy : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
            for (float fx : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
                const eng::Vec2 p{b.getMinX() + b.size.width * fx, b.getMinY() + b.size.height * fy};
                bool covered = false;
                // Only nodes after the item can cover it, and only its siblings on the shelf
                // count. Whole boxes are compared, so a clear corner of a neighbour's picture
                // still counts as covered.
                for (size_t i = size_t(v.indexOf(item)) + 1; i < v.nodes().size() && !covered; ++i) {
                    const SeenNode& n = v.nodes()[i];
                    covered = n.parent == s && n.box.size.width > 0 && n.box.containsPoint(p);
                }
                if (!covered) return p;
            }
        }
        // With all 25 points covered, the centre is still worth a try; the limit on tries ends it
        // if that fails.
        return centre(b);
    }

    Pacer leave_;
    std::string lastWanted_;
    eng::Rect lastBox_;
    int tries_ = 0;
};

}  // namespace

std::unique_ptr<ScreenPlay> playLevel1(const Course&) {
    return std::make_unique<Level1Play>();
}

}  // namespace desk::autoplay
