/*
 * Builds labels from a real TrueType font and checks their size, their drawn pixels and how they
 * behave without a usable font. The fixture copies a system font into a temporary asset folder
 * under a fixed name, and skips the tests when none is found. The font can differ between
 * machines, so glyph sizes are compared between labels or held to loose bounds. TearDown drains
 * the autorelease pool, so label pointers are good only within their own test.
 */
#include "engine/text/label.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/render/pixman_renderer.h"
#include "engine/scene/layer.h"
#include "tests/media-support/temp_dir.h"

using namespace eng;
using eng::testing_support::TempDir;

namespace {

// A TrueType font from the system (the set-up script installs Comfortaa),
// copied in under the game's font name.
std::string systemFont() {
    // The first font that exists wins, so the second is only a fallback.
    for (const char* p : {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        if (std::filesystem::exists(p)) return p;
    }
    return {};
}

class LabelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string font = systemFont();
        // GTEST_SKIP returns from SetUp, so the copy below is not tried without a font, and the
        // test body does not run.
        if (font.empty()) GTEST_SKIP() << "no TrueType font installed";
        std::filesystem::copy_file(font, dir_.file("timerfont.ttf"));
        setAssetsPath(dir_.path());
        setSearchPaths({});
    }
    void TearDown() override { AutoreleasePool::shared().drain(); }
    TempDir dir_;
};

TEST_F(LabelTest, SizeGrowsWithTheText) {
    // Each text is longer than the one before, and `lastWidth` starts at 0, so the first width
    // must be positive too.
    const char* texts[] = {"0", "00", "00:", "00::6", "00::60", "00::600"};
    float lastWidth = 0, height = 0;
    for (const char* t : texts) {
        Label* l = Label::createWithTTF(t, "timerfont.ttf", 30);
        Size s = l->getContentSize();
        EXPECT_GT(s.width, lastWidth) << t;
        if (height == 0) height = s.height;
        EXPECT_EQ(s.height, height) << "one line keeps one height: " << t;
        lastWidth = s.width;
    }
    EXPECT_GE(height, 30.0f);
    EXPECT_LT(height, 60.0f);
}

TEST_F(LabelTest, LinesFontSizesAndEmptyText) {
    Label* one = Label::createWithTTF("00::60", "timerfont.ttf", 30);
    Label* two = Label::createWithTTF("00::60\n00::60", "timerfont.ttf", 30);
    Label* big = Label::createWithTTF("00::60", "timerfont.ttf", 60);
    Label* empty = Label::createWithTTF("", "timerfont.ttf", 30);
    EXPECT_EQ(two->getContentSize().width, one->getContentSize().width);
    EXPECT_EQ(two->getContentSize().height, 2 * one->getContentSize().height);
    EXPECT_NEAR(big->getContentSize().width, 2 * one->getContentSize().width, 4);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    EXPECT_EQ(one->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Absurd requests stay bounded instead of allocating without end.
    Label* huge = Label::createWithTTF("8", "timerfont.ttf", 1e9f);
    EXPECT_LE(huge->getContentSize().height, 2048);
    // Even at 10 pixels a letter this line would be 200000 pixels wide. The label ends up with no
    // size at all rather than a shortened picture.
    Label* endless = Label::createWithTTF(std::string(20000, 'W'), "timerfont.ttf", 30);
    EXPECT_EQ(endless->getContentSize(), Size(0, 0));
}

TEST_F(LabelTest, SetStringRebuildsThePicture) {
    Label* l = Label::createWithTTF("00::60", "timerfont.ttf", 30);
    Size before = l->getContentSize();
    l->setString("00::9");
    EXPECT_EQ(l->getString(), "00::9");
    EXPECT_LT(l->getContentSize().width, before.width);
    // Going back to the first text must give exactly the first size, so nothing of the shorter
    // text may linger.
    l->setString("00::60");
    EXPECT_EQ(l->getContentSize(), before);
}

TEST_F(LabelTest, DrawsGlyphsInsideItsBoxOnly) {
    PixmanRenderer r(128, 64);
    Scene* scene = Scene::create();
    scene->retain();
    Label* l = Label::createWithTTF("88", "timerfont.ttf", 40);
    l->setPosition(64, 32);
    l->setTextColor({255, 255, 0, 255});
    scene->addChild(l);
    r.drawScene(scene);
    Rect box = l->getBoundingBox();
    int inside = 0, outside = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 128; ++x) {
            auto px = r.readPixel(x, y);
            // The background is black and the text colour has full red, so any red at all, faint
            // edge pixels included, marks a glyph. The box check below uses pixel centres, hence
            // the added 0.5.
            bool lit = px[0] > 0;
            if (!lit) continue;
            EXPECT_EQ(px[2], 0) << "yellow glyphs have no blue";
            (box.containsPoint(Vec2(x + 0.5f, y + 0.5f)) ? inside : outside)++;
        }
    }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
    scene->release();
}

// `litRows` draws the text alone and counts bright pixels in the chosen half of the label's box.
// With `rightHalf` false the side is not restricted, so the T calls compare the whole top with the
// whole bottom, while the L calls look only right of the middle.
TEST_F(LabelTest, TextIsUprightAndReadsLeftToRight) {
    // "T" is wide at the top; "L" has its foot on the right of its stem.
    auto litRows = [](const char* text, bool topHalf, bool rightHalf) {
        PixmanRenderer r(64, 64);
        Label* l = Label::createWithTTF(text, "timerfont.ttf", 48);
        l->setPosition(32, 32);
        l->visit(r);
        Rect box = l->getBoundingBox();
        int count = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Leaves out faint edge pixels. This relies on the default text colour being
                // bright in red.
                if (r.readPixel(x, y)[0] < 128) continue;
                // y counts upwards here, so the top half has the larger values.
                bool top = y + 0.5f > box.getMidY(), right = x + 0.5f > box.getMidX();
                if (top == topHalf && (rightHalf ? right : true)) ++count;
            }
        }
        return count;
    };
    EXPECT_GT(litRows("T", true, false), 2 * litRows("T", false, false));
    EXPECT_GT(litRows("L", false, true), litRows("L", true, true));
}

// Two labels share each bad font and only one line may appear, so the failure has to be remembered
// for the second label.
TEST_F(LabelTest, UnusableFontLogsOnceAndDrawsNothing) {
    std::ofstream(dir_.file("broken.ttf")) << "not a font at all";
    struct Case {
        const char* font;
    };
    for (const Case c : {Case{"missing_font.ttf"}, Case{"broken.ttf"}}) {
        // A new capture for each font keeps the two counts apart.
        LogCapture logs;
        Label* a = Label::createWithTTF("00::60", c.font, 30);
        Label* b = Label::createWithTTF("00::59", c.font, 30);
        ASSERT_EQ(logs.lines().size(), 1u) << c.font;
        EXPECT_NE(logs.lines()[0].find(c.font), std::string::npos);
        EXPECT_FALSE(a->hasFont());
        EXPECT_EQ(a->getContentSize(), Size(0, 0));
        // A label without a font still takes and returns its text; only the picture is absent, so
        // the pixel at its centre stays background black.
        b->setString("00::58");
        EXPECT_EQ(b->getString(), "00::58");
        PixmanRenderer r(32, 32);
        b->setPosition(16, 16);
        b->visit(r);
        EXPECT_EQ(r.readPixel(16, 16), (std::array<uint8_t, 4>{0, 0, 0, 255}));
    }
}

}  // namespace
