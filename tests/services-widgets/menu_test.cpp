// Touch routing of the image-button menu over a screen layer that claims
// every touch itself.
#include "engine/widgets/menu.h"

#include "engine/scene/sprite.h"
#include "tests/services-widgets/widget_fixture.h"

namespace {

using eng::Vec2;

struct Gesture {
    char phase;  // d(own), m(ove), u(p), c(ancel)
    Vec2 at;
};

// Items log their tags in fired_ when they fire, and the fixture's layerTouches_ shows what the
// menu let through. Each test builds its own menu, because which items it holds and their order
// matter.
class MenuTest : public eng::testing_support::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        picture("item.png", 40, 40);
        picture("item_sel.png", 40, 40, 0xffc02020u);
        picture("wide.png", 80, 20);
    }
    // The position is relative to the menu, not the screen. The callback reads the tag from the
    // sender instead of capturing it, so a wrong sender shows up as a wrong number in fired_.
    eng::MenuItemImage* item(int tag, Vec2 pos) {
        auto* i = eng::MenuItemImage::create("item.png", "item_sel.png", [this](eng::Ref* s) {
            fired_.push_back(static_cast<eng::Node*>(s)->getTag());
        });
        i->setTag(tag);
        i->setPosition(pos);
        return i;
    }
    // Feeds the steps to the harness in order. A gesture should finish with a lift or a cancel, as
    // the next one uses the same harness.
    void play(const std::vector<Gesture>& g) {
        for (const auto& s : g) {
            switch (s.phase) {
                case 'd':
                    h_.touchDown(s.at);
                    break;
                case 'm':
                    h_.touchMove(s.at);
                    break;
                case 'u':
                    h_.touchUp(s.at);
                    break;
                default:
                    h_.touchCancel(s.at);
                    break;
            }
        }
    }
    std::vector<int> fired_;
};

// The menu's origin is the window centre (512, 384), so the item at (-472, 338) lands at 512 - 472
// = 40 and 384 + 338 = 722.
TEST_F(MenuTest, SitsAtTheWindowCentreSoItemPositionsAreFromTheCentre) {
    auto* settings = item(1001, {-472, 338});
    auto* menu = eng::Menu::create(settings);
    layer_->addChild(menu);
    EXPECT_EQ(menu->getPosition(), Vec2(512, 384));
    // (20, 20) is the middle of the 40 x 40 item in its own coordinates, which is the point its
    // position refers to.
    Vec2 centre = settings->convertToWorldSpace({20, 20});
    EXPECT_NEAR(centre.x, 40, 1e-4);
    EXPECT_NEAR(centre.y, 722, 1e-4);
    h_.tap({40, 722});
    EXPECT_EQ(fired_, std::vector<int>{1001});
}

struct RouteCase {
    const char* name;
    std::vector<Gesture> gesture;
    std::vector<int> fired;
    // True when the layer's listener logged anything. A touch can fire no item and still be hidden
    // from the layer, because the menu claimed it when it came down.
    bool layerSees;
};

// Item 1 covers x 492..532 and item 5 covers 522..562, so x = 527 is in both and x = 555 is in
// item 5 alone. The item under the finger at the lift is the one that fires, even if the press
// began on another. Sliding off to (400, 200) fires nothing, but the touch stays with the menu.
TEST_F(MenuTest, ClaimsAndSwallowsOnlyTouchesOnEnabledVisibleItems) {
    // A at the centre; E overlaps A's right edge and was added later (on top);
    // B is disabled, C hidden.
    const RouteCase cases[] = {
        {"tap on an item", {{'d', {500, 384}}, {'u', {500, 384}}}, {1}, false},
        {"the later item wins where two overlap", {{'d', {527, 384}}, {'u', {527, 384}}}, {5}, false},
        {"edge of the box counts", {{'d', {492, 364}}, {'u', {492, 364}}}, {1}, false},
        {"disabled item", {{'d', {612, 384}}, {'u', {612, 384}}}, {}, true},
        {"hidden item", {{'d', {712, 384}}, {'u', {712, 384}}}, {}, true},
        {"beside every item", {{'d', {300, 100}}, {'u', {300, 100}}}, {}, true},
        {"slide off and lift", {{'d', {500, 384}}, {'m', {400, 200}}, {'u', {400, 200}}}, {}, false},
        {"slide onto another item", {{'d', {500, 384}}, {'m', {555, 384}}, {'u', {555, 384}}}, {5}, false},
        {"slide off and back",
         {{'d', {500, 384}}, {'m', {400, 200}}, {'m', {500, 380}}, {'u', {500, 380}}},
         {1},
         false},
        {"cancelled by the system", {{'d', {500, 384}}, {'c', {500, 384}}}, {}, false},
    };
    // The order of the arguments decides which item is on top: 5 comes after 1 and so wins the
    // overlap.
    auto* menu = eng::Menu::create(item(1, {0, 0}), item(5, {30, 0}), item(2, {100, 0}), item(3, {200, 0}));
    layer_->addChild(menu);
    // Items 2 and 3 are switched off once for all the cases; touches on them have to reach the
    // layer as if nothing were there.
    static_cast<eng::MenuItem*>(menu->getChildByTag(2))->setEnabled(false);
    menu->getChildByTag(3)->setVisible(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fired_.clear();
        layerTouches_.clear();
        play(c.gesture);
        EXPECT_EQ(fired_, c.fired);
        EXPECT_EQ(!layerTouches_.empty(), c.layerSees);
    }
}

// The third row hides the parent while the menu's own flag stays on, so the menu has to look at
// its ancestors' visibility too.
TEST_F(MenuTest, AHiddenOrDisabledMenuLetsTouchesThrough) {
    auto* menu = eng::Menu::create(item(1, {0, 0}));
    layer_->addChild(menu);
    const std::pair<const char*, std::function<void(bool)>> switches[] = {
        {"menu hidden", [&](bool off) { menu->setVisible(!off); }},
        {"menu disabled", [&](bool off) { menu->setEnabled(!off); }},
        {"parent hidden", [&](bool off) { layer_->setVisible(!off); }},
    };
    for (const auto& [name, turnOff] : switches) {
        SCOPED_TRACE(name);
        turnOff(true);
        fired_.clear();
        layerTouches_.clear();
        h_.tap({512, 384});
        EXPECT_TRUE(fired_.empty());
        // A hidden layer's own listener still hears; only the menu must not claim.
        EXPECT_EQ(layerTouches_, (std::vector<std::string>{"began", "ended"}));
        turnOff(false);
        // fired_ was empty before this tap, so a single 1 shows that the menu works again and
        // fires once.
        h_.tap({512, 384});
        EXPECT_EQ(fired_, std::vector<int>{1});
    }
}

// The enabled flag has to be looked at again when the finger lifts; checking it at touch-down
// alone would let this item fire.
TEST_F(MenuTest, AnItemDisabledWhileTheFingerIsDownDoesNotFire) {
    auto* a = item(1, {0, 0});
    layer_->addChild(eng::Menu::create(a));
    h_.touchDown({512, 384});
    a->setEnabled(false);
    h_.touchUp({512, 384});
    EXPECT_TRUE(fired_.empty());
}

TEST_F(MenuTest, ThePressedPictureShowsWhileTheFingerIsOnTheItem) {
    auto* a = item(1, {0, 0});
    layer_->addChild(eng::Menu::create(a));
    // Judges by the normal picture's visibility alone, so the selected picture is checked
    // separately once below.
    auto shown = [&] { return a->getNormalImage()->isVisible() ? "normal" : "selected"; };
    EXPECT_STREQ(shown(), "normal");
    h_.touchDown({512, 384});
    EXPECT_STREQ(shown(), "selected");
    EXPECT_TRUE(a->getSelectedImage()->isVisible());
    // The same touch slides off and back: the look follows the finger at each move, not just the
    // first contact.
    h_.touchMove({100, 100});
    EXPECT_STREQ(shown(), "normal");
    h_.touchMove({512, 384});
    EXPECT_STREQ(shown(), "selected");
    h_.touchUp({512, 384});
    EXPECT_STREQ(shown(), "normal");
}

// The new box is 472..552 by 374..394 and the old one was 492..532 by 364..404. So (550, 384) hits
// the new box alone, and (512, 400) would hit the old one alone.
TEST_F(MenuTest, SwappingTheNormalPictureChangesLookAndSize) {
    auto* a = item(1, {0, 0});
    layer_->addChild(eng::Menu::create(a));
    a->setNormalImage("wide.png");
    EXPECT_EQ(a->getNormalImage()->getPictureName(), "wide.png");
    EXPECT_EQ(a->getContentSize(), eng::Size(80, 20));
    h_.tap({550, 384});  // inside the wider box only
    EXPECT_EQ(fired_, std::vector<int>{1});
    h_.tap({512, 400});  // inside the old box only
    // Still a single entry: the second tap added nothing, so the hit box shrank in height along
    // with the picture.
    EXPECT_EQ(fired_, std::vector<int>{1});
}

// The menu is taken out of the tree while it is still handling the lift that fired the item, so
// its touch code must survive its own removal.
TEST_F(MenuTest, ACallbackMayRemoveTheMenu) {
    // Declared ahead of the item because the callback captures it by reference; it gets its value
    // before any tap can run the callback.
    eng::Menu* menu = nullptr;
    auto* a = eng::MenuItemImage::create("item.png", "item.png", [&](eng::Ref*) {
        fired_.push_back(1);
        menu->removeFromParent();
    });
    menu = eng::Menu::create(a);
    layer_->addChild(menu);
    h_.tap({512, 384});
    // Runs a frame with the menu gone before the results are checked.
    h_.step();
    EXPECT_EQ(fired_, std::vector<int>{1});
    layerTouches_.clear();
    h_.tap({512, 384});
    // With the menu removed, its listener must be gone too, so the same spot now belongs to the
    // layer: one began and one ended.
    EXPECT_EQ(layerTouches_.size(), 2u);
}

}  // namespace
