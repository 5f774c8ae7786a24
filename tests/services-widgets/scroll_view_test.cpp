// The vertical scroll view: bounds, gliding, dragging, clipping, and how it
// takes a drag over from a button inside it.
#include <cmath>
#include <functional>

#include "engine/render/pixman_renderer.h"
#include "engine/widgets/ui_button.h"
#include "engine/widgets/ui_scroll_view.h"
#include "tests/services-widgets/widget_fixture.h"

namespace {

using eng::Vec2;
using Phase = eng::ui::Widget::TouchEventType;
using eng::ui::ScrollView;

// The level-5 panel: a 150 x 445 view at (0, 175) over a container 880 high.
class ScrollViewTest : public eng::testing_support::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        picture("thumb.png", 100, 100);
        scroll_ = ScrollView::create();
        scroll_->setClippingEnabled(true);
        scroll_->setScrollBarEnabled(false);
        // Lets the layer's listener hear touches that land on the view itself, which several tests
        // use to tell the view's touches from a button's.
        scroll_->setSwallowTouches(false);
        scroll_->setContentSize({150, 445});
        scroll_->setPosition(0, 175);
        scroll_->setDirection(ScrollView::Direction::VERTICAL);
        // The width of 130 is less than the view's 150 on purpose: the view has to widen it, as
        // the first test checks.
        scroll_->setInnerContainerSize({130, 880});
        layer_->addChild(scroll_, 20);
    }
    // A button in the container at inner height y.
    eng::ui::Button* button(float y) {
        // The picture is 100 x 100 and centred at x = 50, so the button covers x 0..100 and
        // reaches 50 above and below y.
        auto* b = eng::ui::Button::create("thumb.png", "thumb.png");
        b->setPressedActionEnabled(false);
        b->setPosition(50, y);
        b->addTouchEventListener([this](eng::Ref*, Phase p) {
            // Indexed by the phase's integer value, so the order of the words must match the order
            // of the enum.
            const char* n[] = {"began", "moved", "ended", "cancelled"};
            phases_.push_back(n[int(p)]);
        });
        // Adding to the view places the button in the inner container, so it moves when the
        // container scrolls.
        scroll_->addChild(b);
        return b;
    }
    // Container position inside the view: kTop (-435) when the top shows, 0 when the bottom shows.
    // Scrolling towards the top makes it more negative.
    float innerY() const { return scroll_->getInnerContainerPosition().y; }

    ScrollView* scroll_ = nullptr;
    std::vector<std::string> phases_;
};

// The container's origin is its lower edge, so its top meets the view's top when y + 880 = 445,
// giving -435.
constexpr float kTop = 445 - 880;  // container y when its top shows

TEST_F(ScrollViewTest, ContainerIsAtLeastTheViewAndStartsAtTheTop) {
    EXPECT_EQ(scroll_->getInnerContainerSize(), eng::Size(150, 880));
    EXPECT_FLOAT_EQ(innerY(), kTop);
    scroll_->jumpToBottom();
    EXPECT_FLOAT_EQ(innerY(), 0);
    scroll_->jumpToTop();
    EXPECT_FLOAT_EQ(innerY(), kTop);
    // Height allows y from -435 to 0, so 100 is cut to 0. The container is exactly as wide as the
    // view, which leaves 0 as the one possible x.
    scroll_->setInnerContainerPosition({40, 100});  // out of bounds both ways
    EXPECT_EQ(scroll_->getInnerContainerPosition(), Vec2(0, 0));
}

struct GlideCase {
    const char* name;
    bool attenuated;
    // Frames stepped after the glide starts; 60 of them make up its one second.
    int frame;
    float expected;  // fraction of the way from bottom to top
};

TEST_F(ScrollViewTest, ScrollToTopGlidesOverItsTime) {
    const GlideCase cases[] = {
        {"linear, half way", false, 30, 0.5f},
        {"linear, a quarter", false, 15, 0.25f},
        {"eased, half way", true, 30, 1 - std::pow(0.5f, 5.0f)},
        {"eased, a quarter", true, 15, 1 - std::pow(0.75f, 5.0f)},
        {"linear, done", false, 60, 1},
        {"eased, done", true, 60, 1},
        {"eased, long after", true, 200, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each glide must start at y = 0, as the expected position is simply a fraction of kTop.
        scroll_->jumpToBottom();
        scroll_->scrollToTop(1.0f, c.attenuated);
        EXPECT_TRUE(scroll_->isAutoScrolling());
        h_.step(c.frame);
        EXPECT_NEAR(innerY(), kTop * c.expected, 0.05f);
        EXPECT_EQ(scroll_->isAutoScrolling(), c.frame < 60);
    }
}

TEST_F(ScrollViewTest, BottomFirstThenUpToTheTop) {
    // A 0.02 second glide is over well within the 0.05 seconds stepped, so the second glide starts
    // from rest at the bottom.
    scroll_->scrollToBottom(0.02f, false);
    h_.stepSeconds(0.05f);
    EXPECT_FLOAT_EQ(innerY(), 0);
    scroll_->scrollToTop(1.0f, true);
    h_.stepSeconds(0.5f);
    EXPECT_GT(innerY(), kTop);
    // Both values are negative, so less than 0.9 * kTop (-391.5) means closer to the top.
    EXPECT_LT(innerY(), kTop * 0.9f);  // most of the way after half the time
    h_.stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(innerY(), kTop);
}

struct DragCase {
    const char* name;
    float startY;  // container y before the drag
    Vec2 from, to;
    float endY;
};

// The container follows the finger one for one and stops at its limits: from -50 a rise of 400
// would give 350 and is held at 0, and from -405 a drop of 400 is held at -435. The last drag
// starts at x = 300, right of the 150 wide view.
TEST_F(ScrollViewTest, DraggingMovesTheContainerVerticallyWithinBounds) {
    const DragCase cases[] = {
        {"up by 100", kTop, {75, 300}, {75, 400}, kTop + 100},
        {"sideways is ignored", kTop, {20, 300}, {140, 300}, kTop},
        {"up past the bottom stops there", -50, {75, 200}, {75, 600}, 0},
        {"down past the top stops there", kTop + 30, {75, 600}, {75, 200}, kTop},
        {"outside the view nothing moves", kTop, {300, 300}, {300, 500}, kTop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set afresh so that one drag's result does not carry over into the next case.
        scroll_->setInnerContainerPosition({0, c.startY});
        h_.drag(c.from, c.to, 8);
        EXPECT_NEAR(innerY(), c.endY, 1e-3);
    }
}

TEST_F(ScrollViewTest, NoDirectionMeansNoScrolling) {
    scroll_->setDirection(ScrollView::Direction::NONE);
    h_.drag({75, 300}, {75, 400}, 4);
    EXPECT_FLOAT_EQ(innerY(), kTop);
}

// The glide is 10 of 60 frames along when the finger lands, so it is caught between the two ends.
// Holding still for 20 more frames must not move the container.
TEST_F(ScrollViewTest, ATouchStopsAGlide) {
    scroll_->scrollToBottom(1.0f, false);
    h_.step(10);
    h_.touchDown({75, 300});
    float held = innerY();
    h_.step(20);
    EXPECT_FALSE(scroll_->isAutoScrolling());
    EXPECT_FLOAT_EQ(innerY(), held);
    h_.touchUp({75, 300});
}

TEST_F(ScrollViewTest, WithSwallowingOffTheSceneListenerStillHearsTouches) {
    h_.tap({75, 300});
    EXPECT_EQ(layerTouches_, (std::vector<std::string>{"began", "ended"}));
    scroll_->setSwallowTouches(true);
    layerTouches_.clear();
    h_.tap({75, 300});
    EXPECT_TRUE(layerTouches_.empty());
}

struct PressCase {
    const char* name;
    float dy;  // how far the finger travels up
    std::vector<std::string> phases;
    float scrolled;
};

// Longer gestures move in two halves: with dy 40 the finger goes to 320 and then 340. The
// container ends a full 40 higher, so distance covered before the view took over is not lost. With
// dy 4 the view leaves the press to the button.
TEST_F(ScrollViewTest, DraggingAwayFromAButtonCancelsItsPressAndScrolls) {
    // At the top the container starts at 175 - 435 = -260, so inner y 560 is at 300.
    const PressCase cases[] = {
        {"tap", 0, {"began", "ended"}, 0},
        {"a tremble stays a press", 4, {"began", "moved", "moved", "ended"}, 0},
        {"a drag becomes a scroll", 40, {"began", "moved", "moved", "cancelled"}, 40},
    };
    button(560);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Scrolling carries the button along, so the container goes back to the top to bring it
        // under (50, 300) again.
        scroll_->jumpToTop();
        phases_.clear();
        layerTouches_.clear();
        h_.touchDown({50, 300});
        // A tap sends no moves at all, since even a move of zero length might be reported as
        // moved.
        if (c.dy > 0) {
            h_.touchMove({50, 300 + c.dy / 2});
            h_.touchMove({50, 300 + c.dy});
        }
        h_.touchUp({50, 300 + c.dy});
        EXPECT_EQ(phases_, c.phases);
        // The move that crosses the threshold already scrolls.
        EXPECT_NEAR(innerY(), kTop + c.scrolled, 1e-3);
        EXPECT_TRUE(layerTouches_.empty());  // the button swallows
    }
}

TEST_F(ScrollViewTest, OnceCancelledThePressStaysCancelled) {
    button(560);
    h_.touchDown({50, 300});
    h_.touchMove({50, 340});
    h_.touchMove({50, 301});  // back over the button, near where it came down
    h_.touchUp({50, 301});
    // (50, 301) is inside the button's box (250..350), so a press that was still alive would
    // finish with ended here.
    EXPECT_EQ(phases_.back(), "cancelled");
}

// The button covers 70..170 on screen, all of it below the view's edge at 175. With clipping on it
// must not be hit and the layer hears the tap; with clipping off it is hit and swallows the tap.
TEST_F(ScrollViewTest, AButtonOutsideTheClipIsNotHit) {
    // Inner y 380 sits at 120 on screen: below the view (175..620), still on screen.
    button(380);
    const std::pair<bool, std::vector<std::string>> cases[] = {
        {true, {}},
        {false, {"began", "ended"}},
    };
    for (const auto& [clipping, phases] : cases) {
        SCOPED_TRACE(clipping ? "clipping on" : "clipping off");
        scroll_->setClippingEnabled(clipping);
        phases_.clear();
        layerTouches_.clear();
        h_.tap({50, 120});
        EXPECT_EQ(phases_, phases);
        EXPECT_EQ(layerTouches_.empty(), !clipping);
    }
}

// The second way calls through a Node pointer, so it must reach the view's own version and spare
// the container just as the direct call does.
TEST_F(ScrollViewTest, EmptyingTheViewKeepsItsContainerAndItsGlide) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"on the view", [this] { scroll_->removeAllChildren(); }},
        {"through a plain node", [this] { static_cast<eng::Node*>(scroll_)->removeAllChildren(); }},
    };
    for (const auto& [label, empty] : ways) {
        SCOPED_TRACE(label);
        button(560);
        scroll_->jumpToBottom();
        scroll_->scrollToTop(1.0f, true);
        // Emptying happens a sixth of the way into the glide; the 60 frames stepped afterwards are
        // enough to finish it.
        h_.step(10);
        empty();
        EXPECT_EQ(scroll_->getInnerContainer()->getParent(), scroll_);
        EXPECT_TRUE(scroll_->getInnerContainer()->getChildren().empty());
        h_.step(60);
        EXPECT_FLOAT_EQ(innerY(), kTop) << "the glide went on to its end";
        phases_.clear();
        // A fresh button proves that the container still takes children and passes touches on to
        // them.
        eng::ui::Button* b = button(560);
        h_.tap({50, 300});
        EXPECT_EQ(phases_, (std::vector<std::string>{"began", "ended"}));
        b->removeFromParent();
    }
}

// The view goes on moving and reading the container after it has left the tree, so the view has to
// keep it alive itself. The 10 + 60 frames run past the end of the one-second glide.
TEST_F(ScrollViewTest, AGlideOutlivesItsContainerLeaving) {
    scroll_->jumpToBottom();
    scroll_->scrollToTop(1.0f, false);
    h_.step(10);
    scroll_->getInnerContainer()->removeFromParent();
    h_.step(60);
    EXPECT_FALSE(scroll_->isAutoScrolling());
    EXPECT_FLOAT_EQ(innerY(), kTop);
    scroll_->jumpToBottom();
    EXPECT_FLOAT_EQ(innerY(), 0);
}

// The clip box is the view: 175 + 445 = 620. The button's centre is at 175 - 435 + 560 = 300,
// giving 250..350. The pop must follow the quad, so that the clip covers the content and ends with
// it.
TEST_F(ScrollViewTest, ClipsItsContentToTheViewWhenDrawn) {
    button(560);
    eng::testing_support::RecordingRenderer r;
    scene_->visit(r);
    EXPECT_EQ(r.ops, (std::vector<std::string>{"clip 0 175 150 620", "quad thumb.png 0 250 100 350", "pop"}));
    scroll_->setClippingEnabled(false);
    r.ops.clear();
    scene_->visit(r);
    EXPECT_EQ(r.ops, std::vector<std::string>{"quad thumb.png 0 250 100 350"});
}

// This one checks real pixels instead of recorded calls. The button covers x 0..100 and y
// 125..225, and the view starts at y = 175. So (50, 150) is on the button but outside the view,
// and (120, 200) is in the view but beside the button.
TEST_F(ScrollViewTest, NothingShowsOutsideTheViewOnScreen) {
    // Inner y 435 sits at 175: the button straddles the view's bottom edge.
    button(435);
    eng::PixmanRenderer r;
    // Green is the fixture's default picture colour 0xff20a040 with its bytes as red, green, blue,
    // alpha; black is what shows where nothing was drawn.
    const std::array<uint8_t, 4> green{0x20, 0xa0, 0x40, 0xff}, black{0, 0, 0, 0xff};
    struct Probe {
        int x, y;
        bool clipping;
        std::array<uint8_t, 4> expected;
    };
    const Probe probes[] = {
        {50, 200, true, green}, {50, 150, true, black}, {50, 150, false, green}, {120, 200, true, black}};
    for (const auto& p : probes) {
        SCOPED_TRACE(std::to_string(p.y) + (p.clipping ? " clipped" : " unclipped"));
        scroll_->setClippingEnabled(p.clipping);
        r.drawScene(scene_);
        EXPECT_EQ(r.readPixel(p.x, p.y), p.expected);
    }
}

}  // namespace
