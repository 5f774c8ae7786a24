// Level 2's stage as it is built, and the timing of the phase steps that
// bring the pairs in and open the stirring phase.
#include <functional>
#include <vector>

#include "Setting_panel.h"
#include "level2_fixture.h"

namespace level2test {
namespace {

// Depth-first search in which a parent is tested before its children and the children in list
// order, so the first match in that order is returned. A name that is nowhere below `n` gives
// nullptr, and `n` itself must not be null.
eng::Node* findIn(eng::Node* n, const std::string& name) {
    if (n->getName() == name) return n;
    for (eng::Node* c : n->getChildren())
        if (eng::Node* f = findIn(c, name)) return f;
    return nullptr;
}

// Builds the scene and compares it with a table of expected nodes, then checks the order of the
// layer's children and the shadows of the containers. Nothing steps the harness here, so the
// values are the ones createScene() left behind.
TEST_F(Level2Test, TheStageIsBuiltWithItsPicturesPlacesAndOrder) {
    eng::Scene* scene = Level_2::createScene();
    h().run(scene);  // not stepped: no action has moved anything yet
    auto node = [&](const std::string& name) { return findIn(scene, name); };
    eng::Node* layer = node("Level_2");
    ASSERT_NE(layer, nullptr);
    // The bowl's children are placed in the bowl's own space, so their expected positions are
    // worked out from the size of its picture instead of being fixed numbers. The cloth's width is
    // read for the same reason: it sits half its own width in.
    const eng::Size b = node("Bowl_Back")->getContentSize();
    const float cw = node("Table_Cloth")->getContentSize().width;

    struct Row {
        const char* name;
        const char* parent;  // "" for the level's layer
        int z;
        Vec2 pos;
        const char* picture;  // nullptr: not a sprite
        Vec2 anchor;
        int opacity;
        bool visible;
        float scaleX, scaleY;
    };
    // Anchors are fractions of the picture's size. A jug hangs from a point up towards its right
    // side, a heap from near its bottom edge and a pour from its top edge, so each scales or turns
    // about that point.
    const Vec2 mid{0.5f, 0.5f}, jug{0.75f, 0.67f}, heap{0.5f, 0.2f}, pour{0.6f, 1.0f}, stream{0.9f, 0.9f};
    const float cx = b.width / 2, cy = b.height / 2;
    const char* bowl = "Bowl_Back";
    // clang-format off
    const Row rows[] = {
        {"Level2_Bg", "", 0, {512, 384}, "level2_bg.png", mid, 255, true, 1, 1},
        {"Timer_Bg", "", 0, {915, 1300}, "Mix_timer.png", mid, 255, true, 1, 1},
        {"Progress_Bg", "", 0, {512, 1300}, "Mix_progressbar_2.png", mid, 255, true, 1, 1},
        {"Progress_Bar", "", 0, {512, 1300}, nullptr, mid, 255, true, 1, 1},
        {"Bowl_Back", "", 0, {300, 384}, "Mix_bowlback.png", mid, 255, true, 1, 1},
        {"Table_Cloth", bowl, -1, {cw / 2, 90}, "tablecloth.png", mid, 255, true, 1, 1},
        {"Bowl_Front", "", 0, {300, 384}, "Mix_bowlfront.png", mid, 255, true, 1, 1},
        {"Water_Use", bowl, 0, {cx, cy - 60}, "Mix_water_use.png", mid, 255, true, 0, 0},
        {"Flour_Use", bowl, 0, {cx, cy + 20}, "Mix_flour_use.png", mid, 255, true, 0, 0},
        {"Oil_Use", bowl, 0, {cx, cy + 20}, "Mix_oliveoil_use.png", mid, 180, true, 0, 0},
        {"Powder_Use", bowl, 0, {cx + 120, cy}, "baking_powder_use.png", heap, 255, true, 0, 0},
        {"Salt_Use", bowl, 0, {cx - 120, cy}, "Mix_salt_use.png", heap, 255, true, 0, 0},
        {"Sugar_Use", bowl, 0, {cx + 50, cy - 50}, "Mix_sugar_use.png", heap, 255, true, 0, 0},
        {"Mix_Dough", bowl, 0, {cx, cy + 20}, "mixing_ani1.png", mid, 0, true, 1, 1},
        {"Mix_Hint", "", 0, {532, 425}, "Mix_Hint_1.png", mid, 255, false, 1, 1},
        {"Spoon", "", 0, {552, 500}, "Mix_spoon.png", mid, game::kWaiting, false, 1, 1},
        {"Water_Jug", "", 5, {1400, 580}, "Mix_waterjug.png", jug, game::kWaiting, true, 1, 1},
        {"Flour_Bag", "", 5, {1320, 280}, "Mix_flour.png", mid, game::kWaiting, true, 1, 1},
        {"Olive_Oil", "", 5, {1400, 580}, "Mix_oliveoil.png", jug, game::kWaiting, true, 1, 1},
        {"Sugar", "", 5, {1400, 300}, "Mix_sugar.png", mid, game::kWaiting, true, 1, 1},
        {"Salt", "", 5, {1400, 550}, "Mix_salt.png", mid, game::kWaiting, true, 1, 1},
        {"Baking_Powder", "", 5, {1320, 300}, "bakingpowder.png", mid, game::kWaiting, true, 1, 1},
        {"Water_Stream", "", 5, {331.8f, 495.82f}, "Mix_waterani1.png", stream, 255, true, 1, 0},
        {"Oil_Stream", "", 7, {309.8f, 510.82f}, "Mix_oliveoil_anii1.png", stream, 255, true, 1, 0},
        {"Ring_Hint", "", 2, {331.8f, 575.82f}, nullptr, mid, 255, false, 0.8f, 0.8f},
        {"Popup_Bg", "", 8, {512, 384}, "Mix_popup_bg.png", mid, 0, true, 1, 1},
        {"Popup_Layer", "", 8, {0, 30}, nullptr, mid, 255, true, 0, 0},
        {"Flour_Pour", "", 10, {332.35f, 664.24f}, "mix_Atta_1.png", pour, 255, true, 0, 0},
        {"Powder_Flow", "", 10, {409.67f, 567.71f}, "BakingPowder_Flow_1.png", pour, 255, true, 0, 0},
        {"Salt_Sprinkle", "", 50, {213.04f, 451.44f}, "salt_ani_1.png", mid, 255, false, 1, 1},
        {"Sugar_Pour", "", 50, {357.75f, 408.01f}, "sugar_1.png", mid, 255, false, 1, 1},
        {"Hint_Hand", "", 10, {0, 0}, "Inidication_hand.png", mid, 255, false, 1, 1},
    };
    // clang-format on
    std::vector<eng::Node*> layerOrder;
    // Rows for the layer's own children must stay in the order the level adds them, because this
    // loop also collects them for the child order check further down.
    for (const Row& r : rows) {
        eng::Node* n = node(r.name);
        // A fatal check, as the lines below use `n` at once. Without it a missing node would end
        // the whole run in a crash, not in one failed test that names the row.
        ASSERT_NE(n, nullptr) << r.name;
        // An empty parent string starts with its terminating zero, so `*r.parent` is false and the
        // layer is expected. Any other string is looked up as a node name.
        EXPECT_EQ(n->getParent(), *r.parent ? node(r.parent) : layer) << r.name;
        EXPECT_EQ(n->getLocalZOrder(), r.z) << r.name;
        // The hand's position is left out of the comparison, so the {0, 0} in its row is only a
        // filler.
        if (std::string(r.name) != "Hint_Hand") {
            EXPECT_EQ(n->getPosition(), r.pos) << r.name;
        }
        if (std::string(r.name) != "Popup_Layer" &&
            std::string(r.name) != "Ring_Hint") {  // no anchor of their own
            EXPECT_EQ(n->getAnchorPoint(), r.anchor) << r.name;
        }
        EXPECT_EQ(n->getOpacity(), r.opacity) << r.name;
        EXPECT_EQ(n->isVisible(), r.visible) << r.name;
        EXPECT_FLOAT_EQ(n->getScaleX(), r.scaleX) << r.name;
        EXPECT_FLOAT_EQ(n->getScaleY(), r.scaleY) << r.name;
        if (r.picture) {
            // A row with a picture must name a Sprite, as the cast result is used directly. Rows
            // with nullptr skip this.
            EXPECT_EQ(dynamic_cast<Sprite*>(n)->getPictureName(), r.picture) << r.name;
        }
        // The bowl's eight children stay out of this list. The other 24 rows go in, so the layer
        // should have 25 children with the settings panel.
        if (!*r.parent) layerOrder.push_back(n);
    }
    EXPECT_EQ(node("Mix_Dough")->getTag(), 0);
    EXPECT_EQ(node("Spoon")->getTag(), 0);
    EXPECT_FLOAT_EQ(node("Sugar_Pour")->getRotation(), 20);
    // Equal channels below 255 make a grey of any depth, so the exact shade can change without
    // breaking this check.
    const eng::Color3B grey = node("Salt_Sprinkle")->getColor();
    EXPECT_TRUE(grey.r == grey.g && grey.g == grey.b && grey.r < 255) << "salt not tinted grey";

    // The settings panel first, then the rest in the order above.
    const auto& children = layer->getChildren();
    // The count has to be fatal, because the lines below index `children` up to the last collected
    // row.
    ASSERT_EQ(children.size(), layerOrder.size() + 1);
    EXPECT_NE(dynamic_cast<Setting_panel*>(children[0]), nullptr);
    // The panel comes first in the list although its z is higher than any z in the rows, where the
    // largest is 50. The list is therefore not sorted by z at this point.
    EXPECT_EQ(children[0]->getLocalZOrder(), 100);
    for (size_t i = 0; i < layerOrder.size(); ++i) EXPECT_EQ(children[i + 1], layerOrder[i]) << i;

    // Each shadow behind its container, at the container's centre.
    struct Shade {
        int mode;
        const char* picture;
    };
    const Shade shades[] = {{1, "Mix_waterjug_shadow.png"}, {2, "Mix_flour_shadow.png"},
                            {3, "Mix_oliveoil_shadow.png"}, {4, "bakingpowder_shadow.png"},
                            {5, "Mix_salt_shadow.png"},     {6, "Mix_sugar_shadow.png"}};
    // The mode ties three things together: the name "Shadow_1" to "Shadow_6", the picture in the
    // table and the container found through kContainer.
    for (const Shade& s : shades) {
        auto* shadow = dynamic_cast<Sprite*>(node("Shadow_" + std::to_string(s.mode)));
        ASSERT_NE(shadow, nullptr) << s.mode;
        eng::Node* box = node(kContainer[s.mode]);
        EXPECT_EQ(shadow->getParent(), box) << s.mode;
        EXPECT_EQ(shadow->getLocalZOrder(), -1) << s.mode;
        EXPECT_EQ(shadow->getPictureName(), s.picture);
        const eng::Size c = box->getContentSize();
        // The shadow is a child of the container, so the container's centre is half its content
        // size and not its place on the screen.
        EXPECT_EQ(shadow->getPosition(), (Vec2{c.width / 2, c.height / 2})) << s.mode;
    }
}

TEST_F(Level2Test, TheStageKeepsItsLandscapeLayoutInEveryWindowShape) {
    // A portrait or square window gets its own design size; the art stays laid out for 1024 x 768.
    for (const eng::Size frame : {eng::Size{1024, 768}, eng::Size{768, 1024}, eng::Size{1024, 1024}}) {
        SCOPED_TRACE(std::to_string(frame.width) + "x" + std::to_string(frame.height));
        // The harness is made anew for each shape, and before start(), so that the level is built
        // under that window size.
        makeHarness(frame);
        start();
        Sprite* bg = sprite("Level2_Bg");
        EXPECT_EQ(bg->getPosition(), (Vec2{512, 384}));
        EXPECT_FLOAT_EQ(bg->getScaleX(), 1);
        EXPECT_FLOAT_EQ(bg->getScaleY(), 1);
        // The jug slides in from x 1400, so its resting place can be read only once it has become
        // touchable.
        ASSERT_TRUE(h().stepUntil([&] { return enabled(1); }, 1.0f));
        EXPECT_EQ(item(1)->getPosition(), (Vec2{900, 580}));
        EXPECT_EQ(h().findNode("Bowl_Back")->getPosition(), (Vec2{300, 384}));
    }
}

// One move of a phase step: `node` reaches `target` on `axis` after `delay`
// plus `seconds`, and is then touchable when `enables`.
struct Move {
    const char* node;
    float delay, seconds;
    // 'x' selects the horizontal position; any other value is read as vertical.
    char axis;
    float target;
    // When set, the node's opacity must still be kWaiting three frames before the end of the move
    // and kEnabled two frames after it.
    bool enables;
};

class Level2StepTest : public Level2Test {
  protected:
    // Steps frame by frame from the call of the step, checking each move a
    // few frames before its end (not there yet) and just after (there).
    void checkMoves(const std::vector<Move>& moves, const char* step) {
        // Looks the node up by name at each reading and returns its coordinate on the axis of the
        // move.
        auto at = [&](const Move& m) {
            eng::Node* n = h().findNode(m.node);
            return m.axis == 'x' ? n->getPositionX() : n->getPositionY();
        };
        // Start positions are taken before the first frame, one per move and in the same order, so
        // `from[i]` belongs to `moves[i]`.
        std::vector<float> from;
        for (const Move& m : moves) from.push_back(at(m));
        // At 60 frames a second the longest move, 0.5 s of delay plus 0.3 s, ends at frame 48 and
        // is checked at frame 50. 80 frames cover that and leave the items at rest for the next
        // step.
        for (int f = 1; f <= 80; ++f) {
            h().step();
            for (size_t i = 0; i < moves.size(); ++i) {
                const Move& m = moves[i];
                // Adding 0.5 before the cast rounds to the nearest frame, since a product such as
                // 0.15 * 60 need not be exact in float. The jug in step 1 starts at frame 9 and
                // ends at 21, so it is checked at frames 7, 18 and 23.
                const int startF = static_cast<int>(m.delay * 60 + 0.5f);
                const int endF = static_cast<int>((m.delay + m.seconds) * 60 + 0.5f);
                eng::Node* n = h().findNode(m.node);
                // A move without a delay has no earlier frame to look at, so it skips this check.
                // From a start at frame 3 on, the checked frame is 1 or later.
                if (startF >= 3 && f == startF - 2) {
                    EXPECT_FLOAT_EQ(at(m), from[i]) << step << ' ' << m.node << " left before its delay";
                }
                if (f == endF - 3) {
                    EXPECT_NE(at(m), m.target) << step << ' ' << m.node << " there too early";
                    if (m.enables) {
                        EXPECT_EQ(n->getOpacity(), game::kWaiting) << step << ' ' << m.node;
                    }
                }
                // Two frames of slack allow for rounding and for the frame in which an action
                // starts.
                if (f == endF + 2) {
                    EXPECT_FLOAT_EQ(at(m), m.target) << step << ' ' << m.node << " not there";
                    if (m.enables) {
                        EXPECT_EQ(n->getOpacity(), game::kEnabled) << step << ' ' << m.node;
                    }
                }
            }
        }
    }
};

TEST_F(Level2StepTest, EachPhaseStepMovesItsItemsWithTheirDelays) {
    h().run(Level_2::createScene());
    // Step 1 belongs to the scene's own start, so it is checked without a SetThumb() call. Both
    // items slide in, but only the jug becomes touchable; the flour has to wait for its turn.
    checkMoves({{"Water_Jug", 0.15f, 0.2f, 'x', 900, true}, {"Flour_Bag", 0, 0.2f, 'x', 820, false}},
               "step 1");
    EXPECT_EQ(level()->handStep(), 1);
    EXPECT_FALSE(enabled(2));

    // Steps 2 to 4 called straight after one another, as the pours would.
    Level_2* l = level();
    // thumbStep() gives the step that the next SetThumb() will run, while handStep() has the
    // number of the step just done. It is asserted before each call so that the table checked
    // afterwards belongs to the right step.
    ASSERT_EQ(l->thumbStep(), 2);
    l->SetThumb();
    // The old pair leaves without delay and is gone at 0.2 s. The powder sets off at 0.1 s, while
    // they are still moving, and the oil at 0.25 s, after they have left.
    checkMoves({{"Water_Jug", 0, 0.2f, 'x', 1400, false},
                {"Flour_Bag", 0, 0.2f, 'x', 1320, false},
                {"Olive_Oil", 0.25f, 0.2f, 'x', 900, true},
                {"Baking_Powder", 0.1f, 0.2f, 'x', 820, false}},
               "step 2");
    EXPECT_EQ(l->handStep(), 2);
    EXPECT_FALSE(enabled(4));
    ASSERT_EQ(l->thumbStep(), 3);
    l->SetThumb();
    checkMoves({{"Olive_Oil", 0, 0.2f, 'x', 1400, false},
                {"Baking_Powder", 0, 0.2f, 'x', 1320, false},
                {"Salt", 0.25f, 0.2f, 'x', 800, true},
                {"Sugar", 0.1f, 0.2f, 'x', 800, false}},
               "step 3");
    EXPECT_EQ(l->handStep(), 3);
    EXPECT_FALSE(enabled(6));
    EXPECT_EQ(item(5)->getPositionY(), 550);
    EXPECT_EQ(item(6)->getPositionY(), 300);  // salt above sugar
    ASSERT_EQ(l->thumbStep(), 4);
    l->SetThumb();
    // Read straight after the call, before any frame: the step itself does not make the spoon
    // touchable. It is enabled later, as the checks after the moves show.
    EXPECT_EQ(sprite("Spoon")->getOpacity(), game::kWaiting);
    // Salt and sugar leave to 1300, not to the 1400 where they were built. The bar, clock and bowl
    // start at frame 30 and end at 48.
    checkMoves({{"Salt", 0, 0.2f, 'x', 1300, false},
                {"Sugar", 0, 0.2f, 'x', 1300, false},
                {"Progress_Bg", 0.5f, 0.3f, 'y', 700, false},
                {"Progress_Bar", 0.5f, 0.3f, 'y', 700, false},
                {"Timer_Bg", 0.5f, 0.3f, 'y', 700, false},
                {"Bowl_Back", 0.5f, 0.3f, 'x', 512, false},
                {"Bowl_Front", 0.5f, 0.3f, 'x', 512, false}},
               "step 4");
    EXPECT_EQ(l->thumbStep(), 5);
    EXPECT_EQ(sprite("Spoon")->getOpacity(), game::kEnabled);
    EXPECT_TRUE(sprite("Spoon")->isVisible());
    EXPECT_TRUE(sprite("Mix_Hint")->isVisible());
    // The bowl moved in x only, the clock and bar in y only.
    EXPECT_EQ(h().findNode("Bowl_Back")->getPositionY(), 384);
    EXPECT_EQ(h().findNode("Timer_Bg")->getPositionX(), 915);
}

// 0.7 s is 42 frames, so the spoon and hint are looked at after 40 frames and again after 44, one
// on each side of the change.
TEST_F(Level2StepTest, SpoonAndStirHintComeSevenTenthsAfterTheStirringStep) {
    Level_2* l = start();
    // Step 1 is over after 0.35 s, so nothing from it is still moving when the later steps are
    // called.
    h().stepSeconds(0.5f);
    // No frame passes between the calls, so the delay of step 4 is counted from this same moment.
    for (int i = 0; i < 3; ++i) l->SetThumb();  // steps 2, 3, 4
    Sprite* spoon = sprite("Spoon");
    Sprite* hint = sprite("Mix_Hint");
    h().step(40);  // 0.67 s
    EXPECT_FALSE(spoon->isVisible());
    EXPECT_EQ(spoon->getOpacity(), game::kWaiting);
    EXPECT_FALSE(hint->isVisible());
    h().step(4);  // 0.73 s
    EXPECT_TRUE(spoon->isVisible());
    EXPECT_EQ(spoon->getOpacity(), game::kEnabled);
    EXPECT_TRUE(hint->isVisible());
    // Seven frames of 0.1 s, over and over.
    std::vector<std::string> seen;
    // A picture is recorded only when it differs from the last one, so the list holds changes and
    // not frames. 120 frames at 0.1 s a picture give about 20 entries.
    for (int f = 0; f < 60 * 2; ++f) {
        h().step();
        if (seen.empty() || seen.back() != hint->getPictureName()) seen.push_back(hint->getPictureName());
    }
    // Fourteen entries are two full rounds of seven, enough to see the step from the last picture
    // back to the first.
    ASSERT_GE(seen.size(), 14u);
    for (size_t i = 1; i < seen.size(); ++i) {
        // The prefix "Mix_Hint_" is nine characters long, and stoi stops at the dot. Picture 3
        // gives 3 % 7 + 1 = 4, and picture 7 gives 0 + 1 = 1.
        const std::string want =
            "Mix_Hint_" + std::to_string((std::stoi(seen[i - 1].substr(9)) % 7) + 1) + ".png";
        EXPECT_EQ(seen[i], want) << i;
    }
}

}  // namespace
}  // namespace level2test
