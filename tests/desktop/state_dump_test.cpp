/*
 * Checks the text of the state dump against small inputs built by hand. A little scene tree gives
 * the node fields, world boxes and draw order, and filled and empty inputs give the layout of the
 * top level. A long list of sound events then goes through the streaming writer, whose joined
 * pieces must equal the text made in one go. Most comparisons are on exact text, so a change to
 * spacing, key order or number format in the dump shows up here.
 */
#include "desktop/state_dump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include "engine/actions/transform_actions.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

namespace desk {
namespace {

eng::TexturePtr plainTexture(const std::string& name, int w, int h) {
    auto t = std::make_shared<eng::Texture>();
    t->name = name;
    t->width = w;
    t->height = h;
    // One value for each pixel, so the buffer agrees with the width and height set above.
    t->pixels().assign(size_t(w * h), 0xff0000ffu);
    return t;
}

// A scene -> holder (moved and scaled) -> sprite tree, owned by the test.
struct Tree {
    // The nodes come from create() and are held only by the autorelease pool at first. Retaining
    // the scene keeps it for the test's length, and the scene keeps what is added below it.
    eng::Scene* scene = eng::Scene::create();
    eng::Node* holder = eng::Node::create();
    eng::Sprite* sprite = eng::Sprite::createWithTexture(plainTexture("box.png", 10, 20));
    eng::Node* back = eng::Node::create();
    Tree() {
        scene->retain();
        holder->setName("Holder");
        holder->setPosition(100, 50);
        holder->setScale(2);
        scene->addChild(holder);
        sprite->setName("Say \"cheese\"");
        sprite->setPosition(10, 10);
        sprite->setRotation(90);
        sprite->setOpacity(254);
        sprite->setTag(7);
        // The sprite is added before the node with the lower z, so the order of adding is the
        // reverse of the draw order and the two cannot be confused.
        holder->addChild(sprite, 3);
        back->setName("Back");
        back->setVisible(false);
        holder->addChild(back, -1);
        // Only there to be counted: no time passes in these tests, so the sprite stays at (10,
        // 10).
        sprite->runAction(eng::MoveBy::create(1, {5, 5}));
    }
    ~Tree() {
        // Release first, then drain: the pool drops the references left from create(), so no nodes
        // linger into the next test.
        scene->release();
        eng::AutoreleasePool::shared().drain();
    }
};

TEST(StateDump, NodesCarryEveryFieldWithWorldBoxes) {
    Tree tree;
    // The 10x20 sprite, turned, covers x 0 to 20 and y 5 to 15 in the holder. Doubled that is 0 to
    // 40 and 10 to 30, and the holder's (100, 50) makes it 100 to 140 and 60 to 80, hence the box
    // [100, 60, 40, 20]. The quotes in its name check the escaping.
    std::string sprite = nodeJson(*tree.sprite).dump();
    // Rotated a quarter turn about its centre (10, 10): 20 wide, 10 high in the
    // holder, then doubled and moved by the holder.
    EXPECT_EQ(sprite,
              "{\n"
              "  \"name\": \"Say \\\"cheese\\\"\",\n"
              "  \"kind\": \"Sprite\",\n"
              "  \"picture\": \"box.png\",\n"
              "  \"position\": [10, 10],\n"
              "  \"box\": [100, 60, 40, 20],\n"
              "  \"scale\": [1, 1],\n"
              "  \"rotation\": 90,\n"
              "  \"opacity\": 254,\n"
              "  \"visible\": true,\n"
              "  \"tag\": 7,\n"
              "  \"z\": 3,\n"
              "  \"actions\": 1,\n"
              "  \"children\": []\n"
              "}\n");
}

TEST(StateDump, ChildrenComeInDrawOrder) {
    Tree tree;
    std::string holder = nodeJson(*tree.holder).dump();
    size_t back = holder.find("\"Back\""), sprite = holder.find("Say");
    // Both must be found before they are compared: npos is the largest size_t, so a missing sprite
    // would pass as coming later.
    ASSERT_NE(back, std::string::npos);
    ASSERT_NE(sprite, std::string::npos);
    EXPECT_LT(back, sprite) << "z -1 is drawn before z 3";
    EXPECT_NE(holder.find("\"visible\": false"), std::string::npos);
    EXPECT_NE(holder.find("\"box\": [100, 50, 0, 0]"), std::string::npos) << "a sizeless node is its point";
}

TEST(StateDump, TopLevelHoldsTheFiveSections) {
    Tree tree;
    DumpInputs in;
    in.scene = tree.scene;
    in.state.set("LevelNo", 3);
    in.settings.set("Level_Compelet_1", true);
    in.host.push_back({0.5, "showFullAd"});
    eng::SoundEvent e;
    e.t = 1.25;
    e.event = "play";
    e.file = "click.mp3";
    e.id = 4;
    in.sounds.push_back(e);
    std::string out = stateDumpText(in);
    const char* expected[] = {
        "{\n  \"scene\": {\n    \"name\": \"\",\n    \"kind\": \"Scene\"",
        "\"state\": {\n    \"LevelNo\": 3\n  }",
        "\"settings\": {\n    \"Level_Compelet_1\": true\n  }",
        "\"host\": [\n    {\n      \"t\": 0.5,\n      \"call\": \"showFullAd\"\n    }\n  ]",
        ("\"sounds\": [\n    {\n      \"t\": 1.25,\n      \"event\": \"play\",\n      \"file\": "
         "\"click.mp3\",\n"
         "      \"id\": 4\n    }\n  ]\n}\n"),
    };
    // Each part is looked for on its own, and a failure prints the part with the whole dump. The
    // last part also ends the document, so it fixes the sounds as the final section.
    for (const char* part : expected) EXPECT_NE(out.find(part), std::string::npos) << part << "\nin\n" << out;

    // Without any input each section is still written, the scene as null and the others empty, so
    // a reader can count on the keys.
    DumpInputs empty;
    EXPECT_EQ(stateDumpText(empty),
              "{\n  \"scene\": null,\n  \"state\": {},\n  \"settings\": {},\n  \"host\": [],\n  \"sounds\": "
              "[]\n}\n");
}

// Many sound events: the dump reaches its sink in pieces of bounded size that
// add up to the whole text, and the events let go are counted after them.
TEST(StateDump, IsWrittenInBoundedPiecesWithTheDroppedSoundsCounted) {
    DumpInputs in;
    for (int i = 0; i < 20000; ++i) {
        eng::SoundEvent e;
        e.t = i / 60.0;
        e.event = i % 2 ? "stop" : "play";
        e.file = "bite.mp3";
        // A play and the stop after it share an id: events 0 and 1 get 1, events 2 and 3 get 2.
        e.id = unsigned(i / 2 + 1);
        in.sounds.push_back(e);
    }
    const std::string whole = stateDumpText(in);
    EXPECT_EQ(whole.find("sounds_dropped"), std::string::npos) << "nothing dropped, nothing said";
    std::string joined;
    size_t largest = 0, pieces = 0;
    ASSERT_TRUE(writeStateDump(in, [&](std::string_view piece) {
        joined += piece;
        largest = std::max(largest, piece.size());
        ++pieces;
        return true;
    }));
    EXPECT_EQ(joined, whole);
    // Guards against a writer that gathers everything and hands it over at once, which would still
    // join up to the right text.
    EXPECT_GT(pieces, 10u);
    EXPECT_LE(largest, kDumpPieceBytes + 200) << "a piece is at most one event past the buffer";

    size_t offered = 0;
    // The sink takes two pieces and refuses the third. The writer must stop there and report the
    // failure.
    EXPECT_FALSE(writeStateDump(in, [&](std::string_view) { return ++offered < 3; }));
    EXPECT_EQ(offered, 3u) << "a refusing sink is not offered more";

    // The total is the sum of the counts by kind, 5 + 7 = 12, and is written ahead of them. The
    // closing braces in the text looked for show that this section comes last.
    in.soundsDropped = {{"end", 5}, {"play", 7}};
    const std::string counted = stateDumpText(in);
    const size_t sounds = counted.find("\n  \"sounds\": ["), dropped = counted.find("\"sounds_dropped\"");
    ASSERT_NE(dropped, std::string::npos);
    EXPECT_LT(sounds, dropped);
    EXPECT_NE(
        counted.find("\"sounds_dropped\": {\n    \"all\": 12,\n    \"end\": 5,\n    \"play\": 7\n  }\n}\n"),
        std::string::npos)
        << counted.substr(counted.size() - 200);
}

}  // namespace
}  // namespace desk
