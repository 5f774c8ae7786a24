// Level 7's table, the saved pizza in the eating canvas, the fallback to the
// art set's pizza, and the back key.
#include <cstdio>

#include "engine/base/log.h"
#include "engine/picture/texture.h"
#include "level7_fixture.h"

namespace level7test {
namespace {

using eng::Vec2;

TEST_F(Level7Test, LaysTheTableInItsPlaces) {
    serve();
    struct Case {
        const char* name;
        const char* picture;
        Vec2 pos;
        int z;
        bool visible;
    };
    // Popup_Bg counts as visible although the popup is closed: what hides it is its layer's scale
    // of 0 and its own opacity of 0, both checked below the loop. Bite_Area is the reverse,
    // present in the scene with its visible flag off.
    const Case cases[] = {
        {"level7_bg", "level7_bg.png", {512, 384}, 0, true},
        {"Bite_Probe", "Brush_1.png", {512, 384}, -1, true},
        {"Plate", "Level7_plate.png", {512, 414}, 0, true},
        {"Table_Knife", "Level7_knife.png", {912, 384}, 0, true},
        {"Table_Spoon", "Level7_spoon.png", {112, 384}, 0, true},
        {"Tap_Sign", "Level7_tap_to_eat.png", {512, 690}, 0, true},
        {"Bite_Area", "pizza_baked.png", {512, 419}, 0, false},
        {"Popup_Bg", "Mix_popup_bg.png", {512, 384}, 18, true},
    };
    for (const Case& c : cases) {
        eng::Sprite* s = sprite(c.name);
        // The assert ends the test on a missing sprite because the next lines dereference it. The
        // other checks are expects, so one wrong property does not hide the rest.
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->getPictureName(), c.picture) << c.name;
        EXPECT_EQ(s->getPosition(), c.pos) << c.name;
        EXPECT_EQ(s->getLocalZOrder(), c.z) << c.name;
        EXPECT_EQ(s->isVisible(), c.visible) << c.name;
    }
    EXPECT_NE(h().findNode("Panel_Menu"), nullptr) << "the settings panel";
    EXPECT_EQ(sprite("Popup_Title")->getPictureName(), "Pop_tasty.png");
    EXPECT_EQ(sprite("Replay_Btn")->getPosition(), (Vec2{460, 110}));
    EXPECT_EQ(sprite("Level_Btn")->getPosition(), (Vec2{610, 110}));
    EXPECT_EQ(h().findNode("Popup_Layer")->getScale(), 0);
    EXPECT_EQ(popupBg()->getOpacity(), 0);
}

TEST_F(Level7Test, HidesOneUneatenCheckPointAtEachTablePoint) {
    serve();
    // Check points are numbered from 1, not 0. Tag 0 marks a point as not yet eaten.
    for (int i = 1; i <= Level_7::kEatPoints; ++i) {
        eng::Sprite* p = point(i);
        ASSERT_NE(p, nullptr) << i;
        EXPECT_EQ(p->getPictureName(), "Brush_1.png") << i;
        EXPECT_EQ(p->getPosition(), centre(i)) << i;
        EXPECT_FALSE(p->isVisible()) << i;
        EXPECT_EQ(p->getTag(), 0) << i;
    }
    // The loop compares positions with centre(i), so these literals pin two of the centres
    // themselves; a table edit that moved sprite and centre together would otherwise pass.
    EXPECT_EQ(centre(1), (Vec2{386.71f, 594.85f}));
    EXPECT_EQ(centre(130), (Vec2{549.44f, 311.32f}));
    // The count stands at 1 before the first bite, not at 0. Any comparison with kEatPoints has to
    // allow for that.
    EXPECT_EQ(level()->eatenCount(), 1);
}

TEST_F(Level7Test, TheSignSpringsUpThenBobs) {
    serve();
    eng::Sprite* sign = sprite("Tap_Sign");
    EXPECT_EQ(sign->getAnchorPoint(), (Vec2{0.5f, 0.3f}));
    EXPECT_LT(sign->getScaleY(), 0.3f);  // one step into its spring
    // The starting values lie outside the range the sign can reach, so the first sample replaces
    // both.
    float high = 0, low = 2;
    for (int i = 0; i < 120; ++i) {
        h().step();
        // At 60 steps a second the first 37 steps, a little over 0.6 s, are skipped. The sign
        // grows from below 0.3 during that time, which would spoil the low of 0.8.
        if (i > 36) {  // past the first spring
            high = std::max(high, sign->getScaleY());
            low = std::min(low, sign->getScaleY());
        }
    }
    EXPECT_EQ(sign->getScaleX(), 1);
    EXPECT_NEAR(high, 1.0f, 0.1f);  // back-out overshoots a little
    EXPECT_NEAR(low, 0.8f, 0.05f);
    // An action still running after two seconds shows that the bobbing goes on after the spring.
    EXPECT_GT(sign->getNumberOfRunningActions(), 0u);
}

// The canvas holds what the file holds, pixel for pixel, and the hidden
// picture stays out of sight.
TEST_F(Level7Test, TheCanvasHoldsTheSavedPicture) {
    serve();
    EXPECT_TRUE(level()->canEat());
    EXPECT_TRUE(level()->servesSavedPizza());
    eng::RenderTexture* c = canvas();
    EXPECT_EQ(c->getPixelWidth(), 1024);
    EXPECT_EQ(c->getPixelHeight(), 768);
    EXPECT_EQ(c->getPosition(), (Vec2{512, 384}));
    eng::Sprite* pic = sprite("Pizza_Pic");
    EXPECT_FALSE(pic->isVisible());
    EXPECT_EQ(pic->getLocalZOrder(), 2);
    EXPECT_EQ(pic->getPosition(), (Vec2{512, 384}));

    const eng::TexturePtr file = eng::loadPicture(savedPath());
    ASSERT_NE(file, nullptr);
    // The sizes must agree before the pixels are compared, and a mismatch here reports two numbers
    // instead of a bare false.
    ASSERT_EQ(file->pixels().size(), c->getTexture()->pixels().size());
    EXPECT_TRUE(file->pixels() == c->getTexture()->pixels());
    EXPECT_EQ(alpha({512, 419}), 255);
    EXPECT_EQ(alpha({20, 20}), 0);
    // The topping's middle is not bare crust.
    const eng::TexturePtr bare = eng::loadPicture("pizza_baked.png");
    ASSERT_NE(bare, nullptr);
    // Rows are stored one after another, so this is row height / 2, column width / 2. The pizza is
    // centred on (512, 419), which puts its middle pixel at the canvas point read next.
    const uint32_t bareMiddle =
        bare->pixels()[size_t(bare->height / 2) * size_t(bare->width) + size_t(bare->width / 2)];
    const auto mid = pixel({512, 419});
    // The four channel bytes, alpha last, are packed the way a picture stores a pixel, with alpha
    // on top: {200, 40, 40, 255} would become 0xffc82828.
    EXPECT_NE((uint32_t(mid[3]) << 24 | uint32_t(mid[0]) << 16 | uint32_t(mid[1]) << 8 | mid[2]), bareMiddle);
}

// Missing, unreadable or of the wrong size: the art set's pizza is served at
// the pizza's place, one line says so, and the pizza can be eaten up.
TEST_F(Level7Test, FallsBackToTheArtSetsPizzaAndStillPlays) {
    struct Case {
        const char* what;
        int kind;  // 0 none, 1 junk, 2 small picture, 3 empty file, 4 whole chunks that don't decode
        const char* logged;
    };
    const Case cases[] = {{"missing", 0, "no saved pizza"},
                          {"junk", 1, "unreadable"},
                          {"wrong size", 2, "is 512 x 384, not 1024 x 768"},
                          {"empty file", 3, "unreadable"},
                          {"data that is not zlib", 4, "cannot be decoded"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh fixture inside the one test, so bites, sounds and the scene of
        // one case cannot leak into the next.
        TearDown();
        SetUp();
        // The result is ignored because a file that is already absent is just as good. Kind 0
        // writes nothing afterwards and so starts without a saved pizza.
        std::remove(savedPath().c_str());
        if (c.kind == 1) {
            ASSERT_TRUE(writeJunk(savedPath()));
        }
        if (c.kind == 2) {
            // A perfectly readable picture, so its size is the sole reason to turn it down. The
            // numbers must match the logged text in the table above.
            ASSERT_TRUE(writeFilledPicture(savedPath(), 512, 384, {200, 40, 40, 255}));
        }
        if (c.kind == 3) {
            ASSERT_TRUE(eng::writeFileAtomically(savedPath(), "", 0));
        }
        if (c.kind == 4) {
            ASSERT_TRUE(writeUndecodable(savedPath()));
        }
        // The capture has to exist before start(), since the line is logged while the level is
        // being set up.
        eng::LogCapture log;
        Level_7* l = start();
        ASSERT_NE(l, nullptr);
        EXPECT_FALSE(l->servesSavedPizza());
        EXPECT_TRUE(log.contains(c.logged));
        size_t mine = 0;
        // rfind with position 0 is a prefix test. Exactly one such line means the fallback is
        // neither silent nor reported twice.
        for (const std::string& line : log.lines()) mine += line.rfind("Level_7:", 0) == 0 ? 1 : 0;
        EXPECT_EQ(mine, 1u);

        eng::Sprite* pic = sprite("Pizza_Pic");
        EXPECT_EQ(pic->getPictureName(), "pizza_baked.png");
        // The bare pizza is a small picture and sits at the pizza's own place. A saved picture
        // covers the whole window and is centred on (512, 384) instead.
        EXPECT_EQ(pic->getPosition(), (Vec2{512, 419}));
        EXPECT_EQ(alpha({512, 419}), 255);
        EXPECT_EQ(alpha({20, 20}), 0);

        h().tap(centre(60));
        // Alpha 0 at the tapped centre means the bite really cut through the fallback pizza.
        EXPECT_EQ(alpha(centre(60)), 0);
        EXPECT_EQ(plays("bite.mp3"), 1u);
        eatAll();
        EXPECT_TRUE(popupStarted());
        // The count starts at 1, so eating all the points takes it past kEatPoints, not just up to
        // it.
        EXPECT_GT(l->eatenCount(), Level_7::kEatPoints);
    }
}

TEST_F(Level7Test, BackKeySilencesTheLevelAndOpensTheLevelSelect) {
    serve();
    h().tap(centre(40));
    // Without a bite sounding at this moment, the check for silence after the key would prove
    // nothing.
    ASSERT_TRUE(sound().isPlaying("bite.mp3"));
    h().keyRelease(eng::testing::Harness::kBackKey);
    h().step();
    EXPECT_FALSE(sound().isPlaying("bite.mp3"));
    EXPECT_EQ(plays("tapbutton.mp3"), 1u);
    EXPECT_NE(h().findNode("Level_Layer"), nullptr);
    // The select's layer is found and the level is not, so the level has been replaced, not
    // covered.
    EXPECT_EQ(level(), nullptr);
}

}  // namespace
}  // namespace level7test
