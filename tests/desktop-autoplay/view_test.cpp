// What the autoplayer sees of a screen is what a state dump shows of it:
// node for node, in the dump's order, the same names, kinds, pictures, boxes,
// opacity and visibility; a node is shown only when its ancestors are.
#include "desktop/autoplay/view.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "LevelScreen.h"
#include "Level_1.h"
#include "Level_5.h"
#include "MainScreen.h"
#include "desktop/state_dump.h"
#include "engine/director/director.h"
#include "tests/game-support/game_fixture.h"

namespace autoplaytest {
namespace {

using desk::autoplay::SceneView;
using desk::autoplay::SeenNode;

// One node as the dump's text gives it. The four floats of box are x, y, width and height, the
// order in which expectViewIsTheDump compares them.
struct Dumped {
    std::string name, kind, picture;
    float box[4] = {};
    int opacity = 0;
    bool visible = false;
};

// Reads the nodes of a dumped tree in order: each node's own keys come before its children.
std::vector<Dumped> readNodes(const std::string& text) {
    std::vector<Dumped> out;
    size_t at = 0;
    // Returns the quoted value of the next `key` at or after `at`, and leaves `at` on its closing
    // quote so that the next search goes on from there. The 5 counts the characters around the
    // key: for "name" the pattern is 4 + 5 = 9 long. The keys must therefore be asked for in the
    // dump's own order, and a value ends at the first quote met.
    auto string = [&](const std::string& key) {
        at = text.find("\"" + key + "\": \"", at) + key.size() + 5;
        const size_t end = text.find('"', at);
        std::string s = text.substr(at, end - at);
        at = end;
        return s;
    };
    while ((at = text.find("\"name\": \"", at)) != std::string::npos) {
        Dumped d;
        at -= 1;
        d.name = string("name");
        d.kind = string("kind");
        d.picture = string("picture");
        at = text.find("\"box\": [", at) + 8;
        char* end = nullptr;
        for (float& v : d.box) {
            v = std::strtof(text.c_str() + at, &end);
            // strtof leaves `end` just past the number, and the 1 steps over the comma, or over
            // the closing bracket after the fourth number. Blanks before the next number are
            // skipped by strtof itself.
            at = size_t(end - text.c_str()) + 1;
        }
        at = text.find("\"opacity\": ", at) + 11;
        d.opacity = std::atoi(text.c_str() + at);
        at = text.find("\"visible\": ", at) + 11;
        d.visible = text.compare(at, 4, "true") == 0;
        out.push_back(d);
    }
    return out;
}

class ViewTest : public gametest::GameTest {
  protected:
    // Compares the view with the dump of the same running scene. No step may come between taking
    // the two, or a moving node would differ. A failed ASSERT leaves only this helper, not the
    // test that called it.
    void expectViewIsTheDump(const std::string& screen) {
        const eng::Node* scene = eng::Director::getInstance()->getRunningScene();
        ASSERT_NE(scene, nullptr);
        const SceneView view = SceneView::current();
        EXPECT_EQ(view.screen(), screen);
        const std::vector<Dumped> dumped = readNodes(desk::nodeJson(*scene).dump());
        const std::vector<SeenNode>& seen = view.nodes();
        ASSERT_EQ(seen.size(), dumped.size()) << screen;
        // Without a lower bound, two nearly empty lists would agree and prove nothing.
        ASSERT_GT(seen.size(), 10u) << screen;
        for (size_t i = 0; i < seen.size(); ++i) {
            const SeenNode& s = seen[i];
            const Dumped& d = dumped[i];
            EXPECT_EQ(s.name, d.name) << screen << " node " << i;
            EXPECT_EQ(s.kind, d.kind) << s.name;
            EXPECT_EQ(s.picture, d.picture) << s.name;
            // These are exact comparisons of floats, so the dump must write enough digits for
            // strtof to give back the very same value.
            EXPECT_EQ(s.box.origin.x, d.box[0]) << s.name;
            EXPECT_EQ(s.box.origin.y, d.box[1]) << s.name;
            EXPECT_EQ(s.box.size.width, d.box[2]) << s.name;
            EXPECT_EQ(s.box.size.height, d.box[3]) << s.name;
            EXPECT_EQ(s.opacity, d.opacity) << s.name;
            EXPECT_EQ(s.visible, d.visible) << s.name;
            // A parent is an index into the same list, negative for the root. Asking only for the
            // parent's shown is enough, since that in turn depends on its own parent: under a
            // hidden node, a visible child is not shown, and so neither is its visible grandchild.
            const bool parentShown = s.parent < 0 || seen[size_t(s.parent)].shown;
            EXPECT_EQ(s.shown, s.visible && parentShown) << s.name;
        }
    }
};

TEST_F(ViewTest, EachScreenIsSeenAsItsDumpShowsIt) {
    h().run(MainScreen::createScene());
    h().stepSeconds(1.0f);
    expectViewIsTheDump("MainScreen");
    h().run(LevelScreen::createScene());
    h().stepSeconds(1.5f);  // the strip still sliding
    expectViewIsTheDump("LevelScreen");
    h().run(Level_1::createScene());
    h().stepSeconds(1.0f);
    expectViewIsTheDump("Level_1");
    h().run(Level_5::createScene());
    h().stepSeconds(1.5f);
    expectViewIsTheDump("Level_5");
}

TEST_F(ViewTest, AFadeIsSeenAndTheIncomingScreenIsNamed) {
    h().run(MainScreen::createScene());
    h().stepSeconds(1.0f);
    EXPECT_FALSE(SceneView::current().fading());
    // Held in a variable because `play` is a pointer got from this view and is still used some
    // statements later.
    const SceneView title = SceneView::current();
    const SeenNode* play = title.find("Play_Btn");
    ASSERT_TRUE(SceneView::onScreen(play));
    h().tap(desk::autoplay::centre(play->box));
    ASSERT_TRUE(h().stepUntil([] { return SceneView::current().screen() == "LevelScreen"; }, 2));
    // The new screen's name is reported while the fade is still running, so waiting for the name
    // alone does not mean that the screen has settled. The second wait is for the end of the fade.
    EXPECT_TRUE(SceneView::current().fading());
    ASSERT_TRUE(h().stepUntil([] { return !SceneView::current().fading(); }, 2));
    EXPECT_EQ(SceneView::current().screen(), "LevelScreen");
}

TEST_F(ViewTest, ANodeUnderAHiddenParentIsNotShownThoughItsOwnFlagIsSet) {
    h().run(Level_1::createScene());
    h().stepSeconds(1.0f);
    const SceneView view = SceneView::current();
    const SeenNode* panel = view.find("Hint_Panel");
    const SeenNode* thumb = view.find("Hint_Thumb");
    ASSERT_TRUE(panel && thumb);
    // The thumb has to be shown at first, or its not being shown later would say nothing about the
    // panel.
    EXPECT_TRUE(thumb->shown);
    eng::Node* panelNode = h().find<eng::Node>("Hint_Panel");
    ASSERT_NE(panelNode, nullptr);
    panelNode->setVisible(false);
    // A new view is taken after the change. Only the panel's flag was cleared, so the thumb keeps
    // visible as true while shown turns false.
    const SceneView hidden = SceneView::current();
    const SeenNode* t = hidden.find("Hint_Thumb");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->visible);
    EXPECT_FALSE(t->shown);
    EXPECT_FALSE(SceneView::onScreen(t));
}

}  // namespace
}  // namespace autoplaytest
