// The UI button's touch phases, swallowing and pressed look.
#include "engine/base/log.h"
#include "engine/widgets/ui_button.h"
#include "tests/services-widgets/widget_fixture.h"

namespace {

using eng::Vec2;
using Phase = eng::ui::Widget::TouchEventType;

// Turns a phase into a word so a whole gesture can be compared as a list of strings. The default
// branch takes the one phase not named above it, the cancelled one.
const char* name(Phase p) {
    switch (p) {
        case Phase::BEGAN:
            return "began";
        case Phase::MOVED:
            return "moved";
        case Phase::ENDED:
            return "ended";
        default:
            return "cancelled";
    }
}

// Puts one button on the fixture's layer and keeps two logs: phases_ for what the button's
// listener reports, and layerTouches_ for what got past it to the layer. Comparing the two shows
// who received a touch and whether it was swallowed.
class ButtonTest : public eng::testing_support::WidgetTest {
  protected:
    void SetUp() override {
        // Has to come first: it sets the search path and creates layer_, which is null until then.
        // Button::create looks its pictures up by name and addChild needs the layer.
        WidgetTest::SetUp();
        picture("thumb.png", 60, 40);
        picture("thumb_down.png", 60, 40, 0xff0000ffu);
        button_ = eng::ui::Button::create("thumb.png", "thumb_down.png");
        button_->setPosition(200, 200);  // box 170..230 x 180..220
        // The sender is checked on each report, so a listener called with some other object fails
        // whichever test is running.
        button_->addTouchEventListener([this](eng::Ref* sender, Phase p) {
            EXPECT_EQ(sender, button_);
            phases_.push_back(name(p));
        });
        layer_->addChild(button_);
    }
    eng::ui::Button* button_ = nullptr;
    // Grows with each report until a test clears it, so tests that loop over cases clear it
    // between gestures.
    std::vector<std::string> phases_;
};

struct PhaseCase {
    const char* name;
    // Steps of a phase letter and a screen point: d is down, m is move, u is up, and any other
    // letter plays a cancel.
    std::vector<std::pair<char, Vec2>> gesture;
    std::vector<std::string> phases;
    bool layerSees;
};

// All cases share one button whose box is 170..230 by 180..220. The point (300, 300) lies outside
// it, so a lift there reports cancelled, while (200, 210) is inside again and the lift reports
// ended. A touch that starts at (100, 100) belongs to the layer, and moving it onto the button
// later starts no press.
TEST_F(ButtonTest, ReportsEachPhaseAndSwallowsItsTouches) {
    const PhaseCase cases[] = {
        {"tap", {{'d', {200, 200}}, {'u', {200, 200}}}, {"began", "ended"}, false},
        {"wiggle inside",
         {{'d', {200, 200}}, {'m', {210, 205}}, {'u', {210, 205}}},
         {"began", "moved", "ended"},
         false},
        {"leave and lift outside",
         {{'d', {200, 200}}, {'m', {300, 300}}, {'u', {300, 300}}},
         {"began", "moved", "cancelled"},
         false},
        {"leave and come back",
         {{'d', {200, 200}}, {'m', {300, 300}}, {'m', {200, 210}}, {'u', {200, 210}}},
         {"began", "moved", "moved", "ended"},
         false},
        {"cancelled by the system", {{'d', {200, 200}}, {'c', {200, 200}}}, {"began", "cancelled"}, false},
        {"down beside it", {{'d', {100, 100}}, {'m', {200, 200}}, {'u', {200, 200}}}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        phases_.clear();
        layerTouches_.clear();
        for (const auto& [ph, at] : c.gesture) {
            if (ph == 'd')
                h_.touchDown(at);
            else if (ph == 'm')
                h_.touchMove(at);
            else if (ph == 'u')
                h_.touchUp(at);
            else
                h_.touchCancel(at);
        }
        EXPECT_EQ(phases_, c.phases);
        // The layer's listener claims and logs each began it is offered, so an empty log means the
        // button kept the touch to itself.
        EXPECT_EQ(!layerTouches_.empty(), c.layerSees);
    }
}

TEST_F(ButtonTest, DisabledHiddenOrUntouchableButtonsIgnoreTouches) {
    // Each entry takes true to switch the button off and false to restore it, hence the negation
    // before the setter.
    const std::pair<const char*, std::function<void(bool)>> switches[] = {
        {"disabled", [&](bool off) { button_->setEnabled(!off); }},
        {"hidden", [&](bool off) { button_->setVisible(!off); }},
        {"touch off", [&](bool off) { button_->setTouchEnabled(!off); }},
    };
    for (const auto& [label, turnOff] : switches) {
        SCOPED_TRACE(label);
        turnOff(true);
        phases_.clear();
        layerTouches_.clear();
        h_.tap({200, 200});
        EXPECT_TRUE(phases_.empty());
        // One began and one ended: the touch the button ignored went through to the layer in full.
        EXPECT_EQ(layerTouches_.size(), 2u);
        // Restoring the switch shows that the button recovers, and it keeps one row's setting out
        // of the next. phases_ was just found empty, so the two words expected below come from the
        // second tap alone.
        turnOff(false);
        h_.tap({200, 200});
        EXPECT_EQ(phases_, (std::vector<std::string>{"began", "ended"}));
    }
}

// A scale of zero has no inverse, so a screen point cannot be turned into the button's own
// coordinates. The hit test has to answer no here instead of using the point unconverted. The last
// row flattens the parent, as the whole chain of transforms counts.
TEST_F(ButtonTest, AButtonSquashedToNothingIsNotHit) {
    // (30, 20) lies in the button's own 60 x 40 rectangle, as if it were not moved.
    const std::pair<const char*, std::function<void(bool)>> squashes[] = {
        {"scale 0", [&](bool flat) { button_->setScale(flat ? 0 : 1); }},
        {"x scale 0", [&](bool flat) { button_->setScaleX(flat ? 0 : 1); }},
        {"layer scale 0", [&](bool flat) { layer_->setScale(flat ? 0 : 1); }},
    };
    for (const auto& [label, squash] : squashes) {
        SCOPED_TRACE(label);
        squash(true);
        phases_.clear();
        // (30, 20) and (0, 0) fall in the unmoved 60 x 40 rectangle and would hit if the point
        // were used unconverted; (200, 200) is where the button stands.
        for (Vec2 p : {Vec2{30, 20}, Vec2{200, 200}, Vec2{0, 0}}) h_.tap(p);
        EXPECT_TRUE(phases_.empty());
        squash(false);
        h_.tap({200, 200});
        EXPECT_EQ(phases_, (std::vector<std::string>{"began", "ended"}));
    }
}

// The two logs are separate, so this shows that both receivers hear the whole tap, not which of
// them hears it first.
TEST_F(ButtonTest, WithSwallowingOffTheLayerBelowHearsTheTouchToo) {
    button_->setSwallowTouches(false);
    h_.tap({200, 200});
    EXPECT_EQ(phases_, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(layerTouches_, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(ButtonTest, ContentSizeFollowsTheNormalPicture) {
    EXPECT_EQ(button_->getContentSize(), eng::Size(60, 40));
    // The anchor is the middle of the picture: 200 - 60 / 2 = 170 and 200 - 40 / 2 = 180.
    EXPECT_EQ(button_->getBoundingBox().origin, Vec2(170, 180));
}

struct LookCase {
    const char* name;
    bool zoomOn;
    float zoomScale;
    // The exact line RecordingRenderer writes: texture name, then left, bottom, right and top.
    std::string pressedQuad;
};

TEST_F(ButtonTest, DrawsThePressedPictureAndZoomsOnlyWhenAsked) {
    const LookCase cases[] = {
        {"zoom off", false, 0.1f, "quad thumb_down.png 170 180 230 220"},
        {"zoom on", true, 0.5f, "quad thumb_down.png 155 170 245 230"},
        {"zoom on, scale 0", true, 0, "quad thumb_down.png 170 180 230 220"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        button_->setPressedActionEnabled(c.zoomOn);
        button_->setZoomScale(c.zoomScale);
        eng::testing_support::RecordingRenderer idle, pressed;
        button_->visit(idle, layer_->getNodeToWorldTransform());
        // The second drawing has to happen while the finger is still down. The lift after it
        // returns the button to its idle look, which the next row's idle check relies on.
        h_.touchDown({200, 200});
        button_->visit(pressed, layer_->getNodeToWorldTransform());
        h_.touchUp({200, 200});
        EXPECT_EQ(idle.ops, std::vector<std::string>{"quad thumb.png 170 180 230 220"});
        EXPECT_EQ(pressed.ops, std::vector<std::string>{c.pressedQuad});
    }
}

TEST_F(ButtonTest, OpacityAndTintReachTheQuad) {
    struct Spy : eng::Renderer {
        eng::Color4B color;
        void drawQuad(const eng::QuadDraw& q) override { color = q.color; }
        // Runs a queued command at once, so a quad drawn from inside one is seen before visit
        // returns.
        void addCommand(std::function<void()> c) override { c(); }
    } spy;
    button_->setOpacity(150);
    button_->setColor({10, 20, 30});
    button_->visit(spy);
    // The tint supplies red, green and blue, and the opacity becomes the alpha.
    EXPECT_EQ(spy.color, (eng::Color4B{10, 20, 30, 150}));
}

TEST_F(ButtonTest, AMissingPictureGivesAnEmptyButtonAndOneLogLine) {
    // Must exist before the button is created, since the message is logged during the calls that
    // follow.
    eng::LogCapture logs;
    auto* b = eng::ui::Button::create("no_such.png", "no_such.png");
    b->setPosition(600, 600);
    b->addTouchEventListener([this](eng::Ref*, Phase p) { phases_.push_back(name(p)); });
    layer_->addChild(b);
    EXPECT_EQ(b->getContentSize(), eng::Size(0, 0));
    EXPECT_EQ(b->currentTexture(), nullptr);
    EXPECT_TRUE(logs.contains("no_such.png"));
    eng::testing_support::RecordingRenderer r;
    b->visit(r);
    EXPECT_TRUE(r.ops.empty());
    // Just 5 units from the button's position, yet a 0 x 0 box has no room for a hit. No earlier
    // tap was made in this test, so the two layer entries are this one's.
    h_.tap({605, 605});
    EXPECT_TRUE(phases_.empty());
    EXPECT_EQ(layerTouches_.size(), 2u);
}

}  // namespace
