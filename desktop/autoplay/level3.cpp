// Level 3: knead the dough up and down until the up arrow asks for a toss,
// three times over; roll the pin over the dough until the base is done;
// carry the base to the ring over the pan; take the brush, dip it in each
// sauce in turn and paint the base row by row; then Next.
#include <cmath>
#include <string>

#include "desktop/autoplay/screens.h"

namespace desk::autoplay {
namespace {

constexpr int kEnabled = 255;     // the dough kneads upwards, an item may be taken
constexpr int kDown = 254;        // the dough kneads downwards; the base waits to be carried
constexpr float kKneadStep = 25;  // more than the move the dough takes for a knead
constexpr float kTossRise = 260;  // more than a toss needs
constexpr int kRollChunk = 40;
constexpr int kPaintPasses = 3;

enum class Holding { Nothing, Dough, Pin, Base, Brush };

class Level3Play : public ScreenPlay {
  public:
    Decision next(const Look& look) override {
        const SceneView& v = look.now;
        if (look.holding) return holding(look);
        holding_ = Holding::Nothing;
        if (const SeenNode* go = v.find("Next_Btn"); SceneView::onScreen(go))
            return leaveLevel(look, leave_, *go, 3);

        const SeenNode* dough = v.find("Dough");
        if (SceneView::onScreen(dough) && (dough->opacity == kEnabled || dough->opacity == kDown)) {
            // The shadow shows while the dough is in the air.
            const SeenNode* shadow = v.find("Dough_Shadow");
            if (!look.still(dough) || (shadow && shadow->shown)) return Decision::wait("the dough to rest");
            const eng::Vec2 at = centre(dough->box);
            if (const SeenNode* up = v.find("Up_Hint"); up && up->shown) {
                // The toss: one long swipe upwards.
                return Decision::act(drag(at, {at.x, at.y + kTossRise}, 6));
            }
            holding_ = Holding::Dough;
            idleMoves_ = 0;
            lastScale_ = dough->scale.y;
            return Decision::act(press(at));
        }
        const SeenNode* pin = v.find("Rolling_Pin");
        if (SceneView::onScreen(pin) && pin->opacity == kEnabled) {
            if (!look.still(pin)) return Decision::wait("the rolling pin to come in");
            holding_ = Holding::Pin;
            return Decision::act(press(centre(pin->box)));
        }
        const SeenNode* base = v.find("Pizza_Base");
        if (SceneView::onScreen(base) && base->opacity == kDown) {
            if (!look.still(base)) return Decision::wait("the base to be put aside");
            holding_ = Holding::Base;
            return Decision::act(press(centre(base->box)));
        }
        const SeenNode* thumb = v.find("Brush_Thumb");
        const SeenNode* mustard = v.find("Mustard");
        const SeenNode* chilli = v.find("Red_Chilli");
        const bool sauceToDo =
            (SceneView::onScreen(mustard) && mustard->opacity == kEnabled && look.still(mustard)) ||
            (SceneView::onScreen(chilli) && chilli->opacity == kEnabled && look.still(chilli));
        if (SceneView::onScreen(thumb) && sauceToDo) {
            holding_ = Holding::Brush;
            passes_ = 0;
            dips_ = 0;
            return Decision::act(press(centre(thumb->box)));
        }
        return Decision::wait("the next step of the dough");
    }

  private:
    Decision holding(const Look& look) {
        const SceneView& v = look.now;
        const eng::Vec2 f = look.fingerAt;
        switch (holding_) {
            case Holding::Dough: {
                const SeenNode* dough = v.find("Dough");
                const SeenNode* up = v.find("Up_Hint");
                if (!dough || (up && up->shown) || (dough->opacity != kEnabled && dough->opacity != kDown))
                    return Decision::act(lift(f));
                // A dough that does not answer was not taken: let go and take it again.
                if (dough->scale.y == lastScale_ && ++idleMoves_ > 2) return Decision::act(lift(f));
                if (dough->scale.y != lastScale_) idleMoves_ = 0;
                lastScale_ = dough->scale.y;
                const float dy = dough->opacity == kEnabled ? kKneadStep : -kKneadStep;
                return Decision::act({{Touch::Kind::Move, {f.x, f.y + dy}}});
            }
            case Holding::Pin: {
                const SeenNode* pin = v.find("Rolling_Pin");
                const SeenNode* dough = v.find("Dough");
                if (!pin || pin->opacity != kEnabled || !dough) return Decision::act(lift(f));
                // Small circles over the middle of the dough.
                Gesture g;
                const eng::Vec2 c = centre(dough->box);
                for (int i = 0; i < kRollChunk; ++i, ++turn_) {
                    const float a = float(turn_) * 0.5f;
                    g.push_back({Touch::Kind::Move, c + eng::Vec2{30 * std::cos(a), 30 * std::sin(a)}});
                }
                return Decision::act(std::move(g));
            }
            case Holding::Base: {
                const SeenNode* ring = v.find("Ring_Pan");
                if (!ring || !ring->shown) return Decision::act(lift(f));
                Gesture g = slide(f, centre(ring->box), 12);
                g.push_back({Touch::Kind::Up, centre(ring->box)});
                return Decision::act(std::move(g));
            }
            case Holding::Brush:
                return brush(look);
            case Holding::Nothing:
                break;
        }
        return Decision::act(lift(f));
    }

    Decision brush(const Look& look) {
        const SceneView& v = look.now;
        const eng::Vec2 f = look.fingerAt;
        const SeenNode* brush = v.find("Brush");
        const SeenNode* thumb = v.find("Brush_Thumb");
        if (!SceneView::onScreen(brush) || (thumb && thumb->shown)) return Decision::act(lift(f));
        // The brush paints with its tip, a little above the bottom of the picture.
        const float reach = f.y - (brush->box.getMinY() + brush->box.size.height * 0.1f);
        for (const char* name : {"Ring_Mustard", "Ring_Chilli"}) {
            const SeenNode* ring = v.find(name);
            if (!ring || !ring->shown) continue;
            if (dips_++ > 3) return Decision::fail("the brush took no sauce at the ring");
            return Decision::act(slide(f, centre(ring->box) + eng::Vec2{0, reach}, 12));
        }
        if (brush->opacity == kEnabled) return Decision::act(lift(f));  // not dipped: try again
        const SeenNode* base = v.find("Pan_Pizza");
        if (!SceneView::onScreen(base)) return Decision::act(lift(f));
        if (passes_++ == kPaintPasses) return Decision::fail("the sauce did not cover the base");
        // Row by row over the base, the tip just inside its edges.
        Gesture g;
        const eng::Rect& b = base->box;
        const float rowStep = 40, shift = float(passes_ - 1) * 13;
        eng::Vec2 at = f;
        bool rightwards = true;
        for (float y = b.getMaxY() - 20 - shift; y >= b.getMinY() + 10;
             y -= rowStep, rightwards = !rightwards) {
            const float x0 = rightwards ? b.getMinX() + 20 : b.getMaxX() - 20;
            const float x1 = rightwards ? b.getMaxX() - 20 : b.getMinX() + 20;
            const eng::Vec2 start{x0, y + reach}, end{x1, y + reach};
            for (const Touch& t : slide(at, start, 4)) g.push_back(t);
            for (const Touch& t : slide(start, end, 12)) g.push_back(t);
            at = end;
        }
        return Decision::act(std::move(g));
    }

    Pacer leave_;
    Holding holding_ = Holding::Nothing;
    int turn_ = 0;
    int passes_ = 0;
    int dips_ = 0;
    float lastScale_ = 0;
    int idleMoves_ = 0;
};

}  // namespace

std::unique_ptr<ScreenPlay> playLevel3(const Course&) {
    return std::make_unique<Level3Play>();
}

}  // namespace desk::autoplay
