// Level 4: take each topping from the plate to the ring on the board, run
// the finger along each dashed line in order, carry the cut piece to the
// ring over the bowl; after the last topping, Next.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/autoplay/screens.h"

namespace desk::autoplay {
namespace {

constexpr int kEnabled = 255;  // a plate thumb that may be taken
constexpr int kTries = 6;
constexpr double kLineGap = 1.2;  // longer than a line takes to show

struct Dash {
    int line;
    int order;
    const SeenNode* node;
};

class Level4Play : public ScreenPlay {
  public:
    Decision next(const Look& look) override {
        const SceneView& v = look.now;
        if (look.holding) return carry(look);
        if (const SeenNode* go = v.find("Next_Btn"); SceneView::onScreen(go))
            return leaveLevel(look, leave_, *go, 4);
        if (const SeenNode* knife = v.find("Knife"); knife && knife->shown) {
            busyAt_ = look.seconds;
            return Decision::wait("the knife to finish its cut");
        }

        const std::vector<Dash> line = shownLine(v);
        if (!line.empty()) {
            busyAt_ = look.seconds;
            if (!count(line.front().node->name))
                return Decision::fail("cutting along " + line.front().node->name + " did nothing");
            Gesture g = press(centre(line.front().node->box));
            for (size_t i = 1; i < line.size(); ++i) {
                for (const Touch& t : slide(centre(line[i - 1].node->box), centre(line[i].node->box), 3))
                    g.push_back(t);
            }
            g.push_back({Touch::Kind::Up, centre(line.back().node->box)});
            return Decision::act(std::move(g));
        }
        const SeenNode* bowl = v.find("Bowl");
        if (const SeenNode* piece = pieceOnBoard(v)) {
            // A piece with no line on show may yet get one: the lines come a moment apart.
            if (look.seconds - busyAt_ < kLineGap || !SceneView::onScreen(bowl) || !look.still(bowl))
                return Decision::wait("the next cut line or the bowl");
            if (!count(piece->name + " to the bowl"))
                return Decision::fail(piece->name + " would not go into the bowl");
            return Decision::act(press(centre(piece->box)));
        }
        const SeenNode* plate = v.find("Plate");
        if (SceneView::onScreen(plate) && look.still(plate)) {
            for (const SeenNode& n : v.nodes()) {
                if (n.name.rfind("Plate_Thumb_", 0) != 0 || n.opacity != kEnabled || !SceneView::onScreen(&n))
                    continue;
                if (!look.still(&n)) return Decision::wait("the toppings to settle on the plate");
                if (!count(n.name)) return Decision::fail(n.name + " would not go onto the board");
                return Decision::act(press(centre(n.box)));
            }
        }
        return Decision::wait("a topping to cut or to carry");
    }

  private:
    // The dashes on show, all of one line, in the order the finger runs.
    static std::vector<Dash> shownLine(const SceneView& v) {
        std::vector<Dash> dashes;
        for (const SeenNode& n : v.nodes()) {
            int topping = 0, line = 0, order = 0;
            if (!n.shown || std::sscanf(n.name.c_str(), "Path_Dash_%d_%d_%d", &topping, &line, &order) != 3)
                continue;
            dashes.push_back({line, order, &n});
        }
        if (dashes.empty()) return dashes;
        const int first = std::min_element(dashes.begin(), dashes.end(), [](const Dash& a, const Dash& b) {
                              return a.line < b.line;
                          })->line;
        std::erase_if(dashes, [first](const Dash& d) { return d.line != first; });
        std::sort(dashes.begin(), dashes.end(),
                  [](const Dash& a, const Dash& b) { return a.order < b.order; });
        return dashes;
    }

    // A topping shown on the board, cut or waiting for its lines.
    static const SeenNode* pieceOnBoard(const SceneView& v) {
        for (const SeenNode& n : v.nodes()) {
            if (n.name.rfind("Topping_", 0) == 0 && SceneView::onScreen(&n)) return &n;
        }
        return nullptr;
    }

    // The held thumb or piece goes to whichever ring came up when it was taken.
    Decision carry(const Look& look) {
        busyAt_ = look.seconds;
        for (const char* name : {"Ring_Board", "Ring_Bowl"}) {
            const SeenNode* ring = look.now.find(name);
            if (!ring || !ring->shown) continue;
            const eng::Vec2 to = centre(ring->box);
            Gesture g = slide(look.fingerAt, to, 12);
            g.push_back({Touch::Kind::Up, to});
            return Decision::act(std::move(g));
        }
        return Decision::act(lift(look.fingerAt));
    }

    // Counts the tries at one thing; false once there were too many.
    bool count(const std::string& what) {
        if (what != trying_) {
            trying_ = what;
            tries_ = 0;
        }
        return ++tries_ <= kTries;
    }

    Pacer leave_;
    std::string trying_;
    int tries_ = 0;
    double busyAt_ = 0;  // when a line, the knife or a carried piece was last seen
};

}  // namespace

std::unique_ptr<ScreenPlay> playLevel4(const Course&) {
    return std::make_unique<Level4Play>();
}

}  // namespace desk::autoplay
